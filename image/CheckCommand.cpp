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
#include "image/report/Report.h"
#include "image/tree/DosFolder.h"
#include "image/tree/ImageFileSystem.h"

namespace {

// The short-name tree to check against; null after reporting why there is none.
std::optional<NameTree> readTree(const CheckOptions& options, const std::string& startFolder, Report& report,
                                 bool& damaged) {
  if (!options.hostFolder.empty()) {
    std::error_code error;
    if (!std::filesystem::is_directory(hostPath(options.hostFolder), error)) {
      report.error("no folder " + options.hostFolder);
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
    report.noFolderInImage(options.image, startFolder);
    return std::nullopt;
  }
  NameTree tree = NameTree::read(fileSystem, startFolder);
  for (const std::string& line : fileSystem.Damage()) report.error(options.image + ": " + line);
  const std::string diskCheck = volume.diskCheckAdvice();
  if (!diskCheck.empty()) report.error(options.image + ": " + diskCheck);
  damaged = !fileSystem.Damage().empty() || !diskCheck.empty();
  return tree;
}

// Reads the whole file as the check will, so that a file that is not ours is
// refused before anything else is said; false after saying why.
bool isOurs(std::istream& input, const CheckOptions& options, Report& report) {
  try {
    BatchReader reader(input);
    for (BatchLine line; reader.next(line);) {
    }
    return true;
  } catch (const BatchFormatError& error) {
    report.notOurBatchFile(options.batchFile, error.line, error.what());
    return false;
  }
}

int simulateFile(const CheckOptions& options, NameTree& tree, const std::string& startFolder, Report& report) {
  std::ifstream input(hostPath(options.batchFile), std::ios::binary);
  BatchReader reader(input);
  const SimulationResult result = simulate(reader, tree, startFolder, [&](const FailingLine& failure) {
    report.failingLine(options.batchFile, failure.number, failure.text, failure.reason);
  });
  if (result.failingLines == 0) {
    report.say("All " + formatThousands(result.linesChecked) + " attrib and ren lines would succeed; " +
               formatThousands(result.namesRestored) + " long filename(s) would be restored.");
    return 0;
  }
  report.say(formatThousands(result.failingLines) + " line(s) would fail; " + formatThousands(result.namesRestored) +
             " of " + formatThousands(result.namesToRestore) + " long filename(s) would be restored.");
  return 1;
}

}  // namespace

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  std::string startFolder;
  if (options.hostFolder.empty()) {
    const std::optional<DosFolder> start = DosFolder::parse(options.start);
    if (!start) return report.startNotWritten(options.start);
    startFolder = start->path;
  }
  std::ifstream input(hostPath(options.batchFile), std::ios::binary);
  if (!input) {
    report.error("cannot read " + options.batchFile);
    return 1;
  }
  if (!isOurs(input, options, report)) return 2;
  try {
    bool damaged = false;
    std::optional<NameTree> tree = readTree(options, startFolder, report, damaged);
    if (!tree) return 1;
    const int status = simulateFile(options, *tree, startFolder, report);
    return damaged ? 1 : status;
  } catch (const BatchFormatError& error) {
    report.error(options.batchFile + " changed while it was checked: " + error.what());
    return 2;
  } catch (const ImageError& error) {
    report.error(error.what());
    return 1;
  } catch (const std::filesystem::filesystem_error& error) {
    report.error(error.what());
    return 1;
  }
}
