#include "image/tree/HostFiles.h"

#include <cerrno>
#include <fstream>
#include <random>

#include "image/io/HostSystem.h"

namespace {

// Error codes of the Windows file functions, which the engine's messages expect.
constexpr std::uint32_t errorWriteFault = 29;
constexpr std::uint32_t errorOpenFailed = 110;

class HostOutput final : public OutputFile {
 public:
  explicit HostOutput(std::unique_ptr<NewHostFile> file) : file(std::move(file)) {}

  std::uint32_t write(const char* data, std::size_t size) override {
    return file->write(data, size) ? 0 : errorWriteFault;
  }
  std::uint32_t close() override { return file->syncAndClose() ? 0 : errorWriteFault; }

 private:
  std::unique_ptr<NewHostFile> file;
};

class StreamOutput final : public OutputFile {
 public:
  explicit StreamOutput(std::ostream& stream) : stream(stream) {}

  std::uint32_t write(const char* data, std::size_t size) override {
    stream.write(data, static_cast<std::streamsize>(size));
    return stream ? 0 : errorWriteFault;
  }
  std::uint32_t close() override { return stream.flush() ? 0 : errorWriteFault; }

 private:
  std::ostream& stream;
};

// "." + the batch file's name + "." + eight random hex digits + ".tmp", in its folder.
std::string temporaryNameFor(const std::string& path, std::mt19937& random) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  static constexpr char digits[] = "0123456789abcdef";
  std::string suffix(8, '0');
  for (char& digit : suffix) digit = digits[random() % 16];
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." + suffix + ".tmp";
}

}  // namespace

HostFiles::~HostFiles() {
  for (const std::string& path : temporaryFiles) removeHostFile(hostPath(path));
}

std::string HostFiles::targetProblem(const std::string& path) {
  if (path == standardOutputName) return {};
  switch (hostEntryAt(hostPath(path))) {
    case HostEntry::none:
    case HostEntry::file:
      return {};
    case HostEntry::folder:
      return "it is a folder";
    case HostEntry::other:
      break;
  }
  return "it is not a plain file (a link, a device); for standard output give -o -";
}

bool HostFiles::fileAttributes(const std::string& path, std::uint32_t& attributes) const {
  if (path == standardOutputName) return false;
  switch (hostEntryAt(hostPath(path))) {
    case HostEntry::none:
      return false;
    case HostEntry::file:
      attributes = 0;
      return true;
    // Not a plain file (a link, a device): nothing is written in its place, as for a folder.
    case HostEntry::folder:
    case HostEntry::other:
      attributes = faDirectory;
      return true;
  }
  return false;
}

namespace {

// Writes nothing: no file stands in for a batch file outside the image.
class NoOutput final : public OutputFile {
 public:
  std::uint32_t write(const char*, std::size_t) override { return 0; }
  std::uint32_t close() override { return 0; }
};

}  // namespace

std::unique_ptr<OutputFile> HostFiles::createNewFile(const std::string&, std::uint32_t& error) {
  error = 0;
  return std::make_unique<NoOutput>();
}

std::unique_ptr<OutputFile> HostFiles::createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                             std::uint32_t& error) {
  error = 0;
  if (path == standardOutputName) {
    useStandardOutputForBytes();
    temporaryPath = path;
    return std::make_unique<StreamOutput>(standardOutput);
  }
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = temporaryNameFor(path, random);
    int errorNumber = 0;
    std::unique_ptr<NewHostFile> file = NewHostFile::create(hostPath(candidate), errorNumber);
    if (file) {
      temporaryFiles.insert(candidate);
      temporaryPath = candidate;
      return std::make_unique<HostOutput>(std::move(file));
    }
    if (errorNumber != EEXIST) {
      error = errorNumber == ENOENT || errorNumber == ENOTDIR ? 3 : errorOpenFailed;
      return nullptr;
    }
  }
  error = errorOpenFailed;
  return nullptr;
}

namespace {

class HostInput final : public InputFile {
 public:
  explicit HostInput(const std::filesystem::path& path) : stream(path, std::ios::binary) {}
  bool isOpen() const { return stream.is_open(); }

  std::uint32_t read(char* data, std::size_t size, std::size_t& got) override {
    stream.read(data, static_cast<std::streamsize>(size));
    got = static_cast<std::size_t>(stream.gcount());
    return stream.bad() ? errorOpenFailed : 0;
  }

 private:
  std::ifstream stream;
};

}  // namespace

std::unique_ptr<InputFile> HostFiles::openForReading(const std::string& path, std::uint32_t& error) {
  error = errorOpenFailed;
  if (!temporaryFiles.contains(path)) return nullptr;
  auto input = std::make_unique<HostInput>(hostPath(path));
  if (!input->isOpen()) return nullptr;
  error = 0;
  return input;
}

std::uint32_t HostFiles::replaceFile(const std::string& temporaryPath, const std::string& path) {
  if (path == standardOutputName) return 0;
  replaceError = replaceCheck ? replaceCheck(temporaryPath, path) : std::string();
  if (!replaceError.empty()) return errorWriteFault;
  replaceError = replaceHostFile(hostPath(temporaryPath), hostPath(path));
  if (!replaceError.empty()) return errorWriteFault;
  temporaryFiles.erase(temporaryPath);
  return 0;
}

std::uint32_t HostFiles::deleteFile(const std::string& path) {
  if (temporaryFiles.erase(path) == 0) return 0;
  return removeHostFile(hostPath(path)) ? 0 : errorWriteFault;
}
