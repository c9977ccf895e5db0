#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/FileSystem.h"

// Where the benchmarks write, ending in "/": a folder of their own (gone when
// the program ends) on a memory file system when one has room, so that what is timed is the program's work and the copying of its
// bytes, the same for every writer, and not when the disk's file system
// chooses to write them back (ext4 writes a whole file out when a rename
// replaces another file with it, as every run's batch file does).
std::string benchOutputFolder();

// A tree made up on the fly, so that only the walk's own memory counts: the
// start folder holds folderCount folders with long names, each of which holds
// the same filesPerFolder files with long names. Batch files go to real files.
class SyntheticTree final : public FileSystem {
 public:
  SyntheticTree(int folderCount, int filesPerFolder);

  static constexpr const char* root = "C:\\Bench\\";
  long long entries() const {
    return static_cast<long long>(folders.size()) * static_cast<long long>(files.size() + 1);
  }

  std::unique_ptr<FileSearch> findFirst(const std::string& pattern, FindData& entry, std::uint32_t& error) override;
  // The batch file lies outside the tree: nothing needs to stand in for it.
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, std::uint32_t& error) override;
  std::unique_ptr<OutputFile> createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                    std::uint32_t& error) override;
  // Its names are short: no line of its batch file is too long for a DOS box, and nothing is read back.
  std::unique_ptr<InputFile> openForReading(const std::string&, std::uint32_t& error) override {
    error = errorFileNotFound;
    return nullptr;
  }
  std::uint32_t replaceFile(const std::string& temporaryPath, const std::string& path) override;
  std::uint32_t deleteFile(const std::string& path) override;
  // The batch file is the tree's only file, and it is never protected.
  bool fileAttributes(const std::string&, std::uint32_t&) override { return false; }
  std::uint32_t setFileAttributes(const std::string&, std::uint32_t) override { return errorFileNotFound; }

  // Where the batch file of the start folder really goes, and its file while it is written.
  std::string outputPath = benchOutputFolder() + "tarvex-bench-LFNRENEW.BAT";
  std::string temporaryOutputPath = benchOutputFolder() + "tarvex-bench-LFNRENEW.TMP";

 private:
  std::vector<FindData> folders;  // of the start folder
  std::vector<FindData> files;    // of every folder
};

// Writes nothing: what stands in for a batch file outside the tree.
class NoOutputFile final : public OutputFile {
 public:
  std::uint32_t write(const char*, std::size_t) override { return 0; }
  std::uint32_t close() override { return 0; }
};

// A real file for the batch file, written without a buffer of its own.
class StdioOutputFile final : public OutputFile {
 public:
  explicit StdioOutputFile(std::FILE* file) : file(file) {}
  ~StdioOutputFile() override { close(); }
  StdioOutputFile(const StdioOutputFile&) = delete;
  StdioOutputFile& operator=(const StdioOutputFile&) = delete;

  std::uint32_t write(const char* data, std::size_t size) override {
    return std::fwrite(data, 1, size, file) == size ? 0 : errorDiskFull;
  }
  std::uint32_t close() override;

 private:
  std::FILE* file;
};
