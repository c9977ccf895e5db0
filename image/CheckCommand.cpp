#include "image/CheckCommand.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/NameRule.h"
#include "engine/NoDepend.h"
#include "image/batch/BatchSimulation.h"
#include "image/fat/FatVolume.h"
#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"
#include "image/io/ImageFile.h"
#include "image/report/ShownName.h"
#include "image/tree/DosFolder.h"
#include "image/tree/ImageFileSystem.h"

namespace {

// The short-name tree to check against; null after reporting why there is none.
std::optional<NameTree> readTree(const CheckOptions& options, const std::string& startFolder, std::ostream& err,
                                 bool& damaged) {
  if (!options.hostFolder.empty()) {
    std::error_code error;
    if (!std::filesystem::is_directory(hostPath(options.hostFolder), error)) {
      err << "tarvex-image: no folder " << options.hostFolder << "\n";
      return std::nullopt;
    }
    return NameTree::readHostFolder(options.hostFolder);
  }
  FatVolume volume(std::make_unique<ImageFile>(options.image));
  HostFiles noFiles;
  ImageFileSystem fileSystem(volume, startFolder[0], noFiles);
  FindData first;
  std::uint32_t error = 0;
  if (!fileSystem.findFirst(startFolder + "*.*", first, error) && error == errorPathNotFound) {
    err << "tarvex-image: " << options.image << ": no folder " << shownName(startFolder) << " in the image\n";
    return std::nullopt;
  }
  NameTree tree = NameTree::read(fileSystem, startFolder);
  for (const std::string& line : fileSystem.Damage()) err << "tarvex-image: " << options.image << ": " << line << "\n";
  const std::string diskCheck = volume.diskCheckAdvice();
  if (!diskCheck.empty()) err << "tarvex-image: " << options.image << ": " << diskCheck << "\n";
  damaged = !fileSystem.Damage().empty() || !diskCheck.empty();
  return tree;
}

// Reads the whole file as the check will, so that a file that is not ours is
// refused before anything else is said; false after saying why.
bool isOurs(std::istream& input, const CheckOptions& options, std::ostream& err) {
  try {
    BatchScriptReader reader(input);
    for (BatchLine line; reader.next(line);) {
    }
    return true;
  } catch (const BatchFormatError& error) {
    err << "tarvex-image: " << options.batchFile;
    if (error.line > 0) err << " line " << error.line;
    err << " is not a restoration batch file this program writes: " << error.what() << "\n";
    return false;
  }
}

int simulateFile(const CheckOptions& options, NameTree& tree, const std::string& startFolder, std::ostream& out) {
  std::ifstream input(hostPath(options.batchFile), std::ios::binary);
  BatchScriptReader reader(input);
  const SimulationResult result = simulate(reader, tree, startFolder, [&](const FailingLine& failure) {
    out << options.batchFile << ":" << failure.number << ": " << shownName(failure.text) << "\n    " << failure.reason
        << "\n";
  });
  if (result.failingLines == 0) {
    out << "All " << formatThousands(result.linesChecked) << " attrib and ren lines would succeed; "
        << formatThousands(result.namesRestored) << " long filename(s) would be restored.\n";
    return 0;
  }
  out << formatThousands(result.failingLines) << " line(s) would fail; " << formatThousands(result.namesRestored)
      << " of " << formatThousands(result.namesToRestore) << " long filename(s) would be restored.\n";
  return 1;
}

}  // namespace

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  std::string startFolder;
  if (options.hostFolder.empty()) {
    const std::optional<DosFolder> start = DosFolder::parse(options.start);
    if (!start) {
      err << "tarvex-image: START must be written as on the DOS machine, like C:\\Work, not \""
          << printableName(options.start) << "\"\n";
      return 2;
    }
    startFolder = start->path;
  }
  std::ifstream input(hostPath(options.batchFile), std::ios::binary);
  if (!input) {
    err << "tarvex-image: cannot read " << options.batchFile << "\n";
    return 1;
  }
  if (!isOurs(input, options, err)) return 2;
  try {
    bool damaged = false;
    std::optional<NameTree> tree = readTree(options, startFolder, err, damaged);
    if (!tree) return 1;
    const int status = simulateFile(options, *tree, startFolder, out);
    return damaged ? 1 : status;
  } catch (const BatchFormatError& error) {
    err << "tarvex-image: " << options.batchFile << " changed while it was checked: " << error.what() << "\n";
    return 2;
  } catch (const ImageError& error) {
    err << "tarvex-image: " << error.what() << "\n";
    return 1;
  } catch (const std::filesystem::filesystem_error& error) {
    err << "tarvex-image: " << error.what() << "\n";
    return 1;
  }
}
