#include "image/CheckCommand.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/NoDepend.h"
#include "image/EditSteps.h"
#include "image/batch/BatchRun.h"
#include "image/batch/NameTreeFolders.h"
#include "image/fat/FatVolume.h"
#include "image/io/HostSystem.h"
#include "image/io/ImageError.h"
#include "image/report/Report.h"
#include "image/tree/DosFolder.h"
#include "image/tree/FolderWalk.h"
#include "image/tree/ImageFileSystem.h"

namespace {

// The rest of the batch file, read as the check reads it, so that a file
// that is not ours is said to be so before anything else is.
void readToEnd(BatchReader& reader) {
  for (BatchLine line; reader.next(line);) {
  }
}

// The failing lines and the verdict; 0 when every line would succeed.
int reportRun(const BatchRun& run, const CheckOptions& options, Report& report) {
  printFailingLines(report, options.batchFile, run.Failures());
  if (run.Failures().empty()) {
    report.say("All " + formatThousands(run.LinesChecked()) + " attrib and ren lines would succeed; " +
               formatThousands(run.NamesRestored()) + " long filename(s) would be restored.");
    return 0;
  }
  report.say(formatThousands(run.Failures().size()) + " line(s) would fail; " + formatThousands(run.NamesRestored()) +
             " of " + formatThousands(run.NamesToRestore()) + " long filename(s) would be restored.");
  return 1;
}

int checkImage(const CheckOptions& options, const std::string& startFolder, BatchReader& reader, Report& report) {
  FatVolume volume(openVolume(options.image, options.volume));
  HostFiles noFiles;
  // The whole tree first, for the damage the listings step round, as the walk meets it.
  ImageFileSystem walked(volume, startFolder[0], noFiles);
  if (!listTree(walked, startFolder)) {
    readToEnd(reader);
    report.noFolderInImage(options.image, startFolder);
    return 1;
  }
  ImageFileSystem listed(volume, startFolder[0], noFiles);
  ImageNames source(listed);
  BatchRun run(openNameTree(source, startFolder), startFolder);
  run.run(reader);
  for (const std::string& line : walked.Damage()) report.error(options.image + ": " + line);
  const std::string diskCheck = volume.diskCheckAdvice();
  if (!diskCheck.empty()) report.error(options.image + ": " + diskCheck);
  const int status = reportRun(run, options, report);
  return walked.Damage().empty() && diskCheck.empty() ? status : 1;
}

int checkHostFolder(const CheckOptions& options, BatchReader& reader, Report& report) {
  std::error_code error;
  if (!std::filesystem::is_directory(hostPath(options.hostFolder), error)) {
    readToEnd(reader);
    report.error("no folder " + options.hostFolder);
    return 1;
  }
  HostNames source;
  BatchRun run(openNameTree(source, options.hostFolder), {});
  run.run(reader);
  return reportRun(run, options, report);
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
  std::ifstream input;
  try {
    BatchReader reader(openBatchFile(options.batchFile, input));
    try {
      return options.hostFolder.empty() ? checkImage(options, startFolder, reader, report)
                                        : checkHostFolder(options, reader, report);
    } catch (const BatchFormatError&) {
      throw;
    } catch (const std::runtime_error& error) {
      // The image or folder could not be read: a file that is not ours is said first all the same.
      readToEnd(reader);
      return report.ended(error);
    }
  } catch (const BatchFormatError& error) {
    return report.notOurBatchFile(options.batchFile, error.line, error.what());
  } catch (const std::runtime_error& error) {
    return report.ended(error);
  }
}
