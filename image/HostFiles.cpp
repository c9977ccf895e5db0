#include "image/HostFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Error codes of the Windows file functions, which the engine's messages expect.
constexpr std::uint32_t errorWriteFault = 29;
constexpr std::uint32_t errorOpenFailed = 110;

class HostOutput final : public OutputFile {
 public:
  explicit HostOutput(std::FILE* file) : file(file) {}
  ~HostOutput() override {
    if (file) std::fclose(file);
  }

  std::uint32_t write(const char* data, std::size_t size) override {
    return std::fwrite(data, 1, size, file) == size ? 0 : errorWriteFault;
  }

  std::uint32_t close() override {
    const int result = std::fclose(file);
    file = nullptr;
    return result == 0 ? 0 : errorWriteFault;
  }

 private:
  std::FILE* file;
};

}  // namespace

std::unique_ptr<OutputFile> HostFiles::createFile(const std::string& path, std::uint32_t& error) {
  std::FILE* file = std::fopen(partialName(path).c_str(), "wb");
  if (!file) {
    error = errno == ENOENT ? 3 : errorOpenFailed;
    return nullptr;
  }
  error = 0;
  return std::make_unique<HostOutput>(file);
}

std::uint32_t HostFiles::deleteFile(const std::string& path) {
  return std::remove(partialName(path).c_str()) == 0 ? 0 : errorWriteFault;
}

std::string HostFiles::commit(const std::string& path) {
  std::error_code error;
  std::filesystem::rename(partialName(path), path, error);
  if (!error) return {};
  deleteFile(path);
  return error.message();
}
