#pragma once

#include "basics/SafeReplace_win.h"
#include "engine/FileSystem.h"

// The engine's file functions on the Win32 ANSI file API (which follows the
// process's OEM/ANSI switch).
class Win32FileSystem final : public FileSystem {
 public:
  explicit Win32FileSystem(ReplaceWay replaceWay = ReplaceWay::asTheSystemAnswers) : replaceWay(replaceWay) {}

  std::unique_ptr<FileSearch> findFirst(const std::string& pattern, FindData& entry, std::uint32_t& error) override;
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, std::uint32_t& error) override;
  std::unique_ptr<OutputFile> createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                    std::uint32_t& error) override;
  std::unique_ptr<InputFile> openForReading(const std::string& path, std::uint32_t& error) override;
  std::uint32_t replaceFile(const std::string& temporaryPath, const std::string& path) override;
  std::uint32_t deleteFile(const std::string& path) override;
  bool fileAttributes(const std::string& path, std::uint32_t& attributes) override;
  std::uint32_t setFileAttributes(const std::string& path, std::uint32_t attributes) override;

 private:
  ReplaceWay replaceWay;
};

// The program's one instance.
Win32FileSystem& win32FileSystem();
