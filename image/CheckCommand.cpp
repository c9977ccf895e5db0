#include "image/CheckCommand.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/NoDepend.h"
#include "image/BatchSimulation.h"
#include "image/DosFolder.h"
#include "image/FatVolume.h"
#include "image/ImageError.h"
#include "image/ImageFileSystem.h"

namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The short-name tree to check against; null after reporting why there is none.
std::optional<NameTree> readTree(const CheckOptions& options, const std::string& startFolder, std::ostream& err) {
  if (!options.hostFolder.empty()) {
    std::error_code error;
    if (!std::filesystem::is_directory(options.hostFolder, error)) {
      err << "tarvex-image: no folder " << options.hostFolder << "\n";
      return std::nullopt;
    }
    return NameTree::readHostFolder(options.hostFolder);
  }
  FatVolume volume(options.image);
  HostFiles noFiles;
  ImageFileSystem fileSystem(volume, startFolder[0], noFiles);
  FindData first;
  std::uint32_t error = 0;
  if (!fileSystem.findFirst(startFolder + "*.*", first, error) && error == errorPathNotFound) {
    err << "tarvex-image: " << options.image << ": no folder " << startFolder << " in the image\n";
    return std::nullopt;
  }
  return NameTree::read(fileSystem, startFolder);
}

}  // namespace

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  std::string startFolder;
  if (options.hostFolder.empty()) {
    const std::optional<DosFolder> start = DosFolder::parse(options.start);
    if (!start) {
      err << "tarvex-image: START must be written as on the DOS machine, like C:\\Work, not \""
          << options.start << "\"\n";
      return 2;
    }
    startFolder = start->path;
  }
  const std::optional<std::string> bytes = readFile(options.batchFile);
  if (!bytes) {
    err << "tarvex-image: cannot read " << options.batchFile << "\n";
    return 1;
  }
  std::optional<BatchScript> script;
  try {
    script = parseBatchScript(*bytes);
  } catch (const BatchFormatError& error) {
    err << "tarvex-image: " << options.batchFile;
    if (error.line > 0) err << " line " << error.line;
    err << " is not a restoration batch file this program writes: " << error.what() << "\n";
    return 2;
  }
  try {
    std::optional<NameTree> tree = readTree(options, startFolder, err);
    if (!tree) return 1;
    const SimulationResult result = simulate(*script, *tree, startFolder);
    for (const FailingLine& failure : result.failures) {
      out << options.batchFile << ":" << failure.number << ": " << failure.text << "\n    " << failure.reason
          << "\n";
    }
    if (result.failures.empty()) {
      out << "All " << formatThousands(result.linesChecked) << " attrib and ren lines would succeed; "
          << formatThousands(result.namesRestored) << " long filename(s) would be restored.\n";
      return 0;
    }
    out << formatThousands(static_cast<std::int32_t>(result.failures.size())) << " line(s) would fail; "
        << formatThousands(result.namesRestored) << " of " << formatThousands(result.namesToRestore)
        << " long filename(s) would be restored.\n";
    return 1;
  } catch (const ImageError& error) {
    err << "tarvex-image: " << error.what() << "\n";
    return 1;
  } catch (const std::filesystem::filesystem_error& error) {
    err << "tarvex-image: " << error.what() << "\n";
    return 1;
  }
}
