#include "image/ScanCommand.h"

#include <array>
#include <atomic>
#include <csignal>
#include <optional>

#include "basics/AnsiUpperCase.h"
#include "engine/FileApiSwitch.h"
#include "engine/NoDepend.h"
#include "engine/NameRule.h"
#include "engine/RunEnvironment.h"
#include "engine/Thread.h"
#include "image/ConsoleQueue.h"
#include "image/batch/RestoredNames.h"
#include "image/fat/FatVolume.h"
#include "image/io/ImageError.h"
#include "image/report/ConsoleProgress.h"
#include "image/report/Report.h"
#include "image/report/ShownName.h"
#include "image/tree/DosFolder.h"
#include "image/tree/ImageFileSystem.h"

namespace {

std::atomic<int> stopSignal{0};

extern "C" void onStopSignal(int signal) { stopSignal.store(signal); }

// Ctrl+C, a TERM or a lost terminal stop the run the way Cancel does, so
// that its temporary file goes and an earlier batch file stays.
class StopSignals {
 public:
  StopSignals() {
    stopSignal.store(0);
    for (std::size_t i = 0; i < signals.size(); ++i) previous[i] = std::signal(signals[i], onStopSignal);
  }
  ~StopSignals() {
    for (std::size_t i = 0; i < signals.size(); ++i) std::signal(signals[i], previous[i]);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  static constexpr std::array signals = {
      SIGINT,
      SIGTERM,
#ifdef SIGHUP
      SIGHUP,
#endif
#ifdef SIGBREAK
      SIGBREAK,
#endif
  };
  std::array<void (*)(int), signals.size()> previous{};
};

void reportFailure(const RowFailure& failure, const ScanOptions& options, const HostFiles& hostFiles, Report& report) {
  switch (failure.kind) {
    case RowFailureKind::writeFailed:
      report.error("cannot write " + options.output + ": " +
                   (hostFiles.ReplaceError().empty() ? failure.detail : hostFiles.ReplaceError()));
      return;
    case RowFailureKind::folderNotFound:
      report.noFolderInImage(options.image, failure.detail);
      return;
    case RowFailureKind::openFailed:
      report.error("cannot create " + options.output + " (error " + std::to_string(failure.errorCode) + ")");
      return;
    case RowFailureKind::internalError:
      report.error(failure.detail);
      return;
    default:
      report.error(failureText(failure) + " " + failure.detail);
  }
}

void reportUnsavedNames(const RowFailure& failure, Report& report) {
  if (!failure.unsavedNames.empty()) {
    report.error(formatThousands(failure.unsavedNames.size()) +
                 " name(s) not saved: a DOS box cannot give them back exactly and safely:");
    for (const std::string& name : failure.unsavedNames) report.detail("    " + shownName(name));
  }
  // The walk the Windows program makes: a folder it could not list is reported alike.
  if (!failure.unreadFolders.empty()) {
    report.error(formatThousands(failure.unreadFolders.size()) +
                 " folder(s) not read, none of the names in them are saved:");
    for (const UnreadFolder& unread : failure.unreadFolders) report.detail("    " + shownName(unread.folder));
  }
}

// Why the batch file at path is not to be replaced by the one a scan wrote
// to temporaryPath: it may be the only backup of names the image has lost.
std::string keepsLastBackup(const std::string& temporaryPath, const std::string& path) {
  const RestoredNames::Missing lost = namesLostBy(temporaryPath, path);
  if (lost.names == 0) return {};
  return "it gives back " + formatThousands(lost.names) + " long filename(s) in " + shownName(lost.start) +
         " that this scan does not (a scan after strip, or of another image?); it was left as it was, and --force "
         "replaces it";
}

}  // namespace

int runScan(const ScanOptions& options, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  const std::optional<DosFolder> start = DosFolder::parse(options.start);
  if (!start) return report.startNotWritten(options.start);
  for (const std::string& exclude : options.excludes) {
    const std::optional<DosFolder> excluded = DosFolder::parse(exclude);
    if (!excluded) return report.excludeNotWritten(exclude);
    // Compared as the walk compares the folders it enters with the excluded ones.
    if (!ansiUpperCase(excluded->path).starts_with(ansiUpperCase(start->path))) {
      report.warning("--exclude " + shownName(excluded->path) + " is not under " + shownName(start->path) +
                     ", so it leaves nothing out");
    }
  }
  if (const std::string problem = HostFiles::targetProblem(options.output); !problem.empty()) {
    report.error("cannot write " + options.output + ": " + problem);
    return 1;
  }
  const bool toStandardOutput = options.output == HostFiles::standardOutputName;
  try {
    FatVolume volume(openVolume(options.image, options.volume));
    const std::string diskCheck = volume.diskCheckAdvice();
    HostFiles hostFiles(report.StandardOutput());
    if (!options.force) hostFiles.SetReplaceCheck(keepsLastBackup);
    ImageFileSystem fileSystem(volume, start->drive, hostFiles);
    fileSystem.SetSalvage(options.salvage);
    ConsoleQueue ui;
    FileApiSwitch fileApis([] {}, [] {});  // the image's names are in the OEM code page already
    TempNameCounter tempCounter;
    ConsoleProgress progress(options.showProgress, [&ui] { ui.sendToMainThread(); });
    std::atomic<bool> ended{false};
    const RunEnvironment environment{ui,
                                     fileSystem,
                                     fileApis,
                                     tempCounter,
                                     [&progress]() -> ProgressView& { return progress; },
                                     [&ended](RunOutcome) { ended.store(true); }};
    const StopSignals stopSignals;
    ProcessingThread::start({.rows = {{start->path, options.output, options.depthText}},
                             .excludeFolders = options.excludes,
                             .debug = options.debug},
                            environment);
    ui.runUntil([&ended] { return ended.load(); },
                [&ui, &progress] {
                  RunStop* stop = progress.Stop();
                  if (stopSignal.load() == 0 || !stop || stop->Ended()) return;
                  ui.sendToMainThread();
                  stop->request();
                });
    progress.clearLine();
    bool written = progress.Succeeded();
    for (const RowFailure& failure : progress.Failures()) {
      if (failure.kind == RowFailureKind::namesNotSaved) {
        reportUnsavedNames(failure, report);
        written = true;
      } else {
        reportFailure(failure, options, hostFiles, report);
        written = false;
      }
    }
    for (const std::string& line : fileSystem.Damage()) report.error(options.image + ": " + line);
    for (const std::string& line : fileSystem.Unattached()) {
      report.error(options.image + ": " + line + "; not given back");
    }
    if (!written) {
      if (!progress.Failures().empty()) return 1;
      report.error("stopped; no batch file written");
      return 128 + (stopSignal.load() != 0 ? stopSignal.load() : SIGINT);
    }
    // A batch file of a disk that may be inconsistent is not to be trusted as it stands.
    if (!diskCheck.empty()) report.error(options.image + ": " + diskCheck);
    if (toStandardOutput) report.sayOnStandardError();
    const std::string salvaged = options.salvage ? " (" + formatThousands(fileSystem.NamesSalvaged()) +
                                                       " from slots that gave no entry its name)"
                                                 : "";
    report.say("Wrote " + (toStandardOutput ? std::string("the batch file to standard output") : options.output) +
               ": " + progress.LongFilenamesFound() + " long filename(s) to restore in " + shownName(start->path) +
               salvaged + "\nCopy it into " + shownName(start->path) +
               " on that disk and run it there, in a Windows DOS box.");
    return progress.Failures().empty() && fileSystem.Damage().empty() && fileSystem.Unattached().empty() &&
                   diskCheck.empty()
               ? 0
               : 1;
  } catch (const ImageError& error) {
    return report.ended(error);
  }
}
