#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <iostream>
#include <ostream>
#include <set>
#include <string>

#include "engine/FileSystem.h"

// The batch file on the machine the program runs on. It is written to a new
// file made beside it under a name no other file has (never through a link),
// seen to the disk and renamed over it when the run ends well, so a run that
// fails or is stopped leaves no partial file and replaces no old one. "-"
// stands for standard output, which gets the bytes as they are written.
//
// The walk lists the image, never this machine, so nothing stands in for the
// batch file while it is written; and only files made here are ever deleted.
class HostFiles {
 public:
  // "-" writes to standardOutput.
  explicit HostFiles(std::ostream& standardOutput = std::cout) : standardOutput(standardOutput) {}
  // Removes any temporary file still there.
  ~HostFiles();
  HostFiles(const HostFiles&) = delete;
  HostFiles& operator=(const HostFiles&) = delete;

  static constexpr const char* standardOutputName = "-";

  // Why no batch file can be written at path ("it is a folder"); empty when one can.
  static std::string targetProblem(const std::string& path);

  bool fileAttributes(const std::string& path, std::uint32_t& attributes) const;
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, std::uint32_t& error);
  std::unique_ptr<OutputFile> createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                    std::uint32_t& error);
  // A temporary file made here, read again; standard output cannot be.
  std::unique_ptr<InputFile> openForReading(const std::string& path, std::uint32_t& error);
  std::uint32_t replaceFile(const std::string& temporaryPath, const std::string& path);
  std::uint32_t deleteFile(const std::string& path);
  // Why the last replaceFile failed.
  const std::string& ReplaceError() const { return replaceError; }
  // Asked before a temporary file takes the place of an existing one: why
  // it may not; empty when it may.
  using ReplaceCheck = std::function<std::string(const std::string& temporaryPath, const std::string& path)>;
  void SetReplaceCheck(ReplaceCheck check) { replaceCheck = std::move(check); }

 private:
  std::ostream& standardOutput;
  std::set<std::string> temporaryFiles;  // made here and not yet renamed or deleted
  std::string replaceError;
  ReplaceCheck replaceCheck;
};
