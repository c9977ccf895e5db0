#pragma once

#include "engine/FileSystem.h"

// Hands every call to another file system; a test overrides what it changes.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& target) : target(target) {}

  std::unique_ptr<FileSearch> findFirst(const std::string& pattern, FindData& entry, std::uint32_t& error) override {
    return target.findFirst(pattern, entry, error);
  }
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, std::uint32_t& error) override {
    return target.createNewFile(path, error);
  }
  std::unique_ptr<OutputFile> createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                    std::uint32_t& error) override {
    return target.createTemporaryBeside(path, temporaryPath, error);
  }
  std::unique_ptr<InputFile> openForReading(const std::string& path, std::uint32_t& error) override {
    return target.openForReading(path, error);
  }
  std::uint32_t replaceFile(const std::string& temporaryPath, const std::string& path) override {
    return target.replaceFile(temporaryPath, path);
  }
  std::uint32_t deleteFile(const std::string& path) override { return target.deleteFile(path); }
  bool fileAttributes(const std::string& path, std::uint32_t& attributes) override {
    return target.fileAttributes(path, attributes);
  }
  std::uint32_t setFileAttributes(const std::string& path, std::uint32_t attributes) override {
    return target.setFileAttributes(path, attributes);
  }

 private:
  FileSystem& target;
};
