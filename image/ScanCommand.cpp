#include "image/ScanCommand.h"

#include <atomic>
#include <csignal>
#include <optional>

#include "engine/FileApiSwitch.h"
#include "engine/RunEnvironment.h"
#include "engine/Thread.h"
#include "image/ConsoleProgress.h"
#include "image/ConsoleQueue.h"
#include "image/DosFolder.h"
#include "image/FatVolume.h"
#include "image/ImageError.h"
#include "image/ImageFileSystem.h"
#include "image/OneRowGrids.h"

namespace {

std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) { interrupted.store(true); }

// Ctrl+C stops the run the way Cancel does, so its partial file goes.
class InterruptGuard {
 public:
  InterruptGuard() {
    interrupted.store(false);
    previous = std::signal(SIGINT, onInterrupt);
  }
  ~InterruptGuard() { std::signal(SIGINT, previous); }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  void (*previous)(int) = SIG_DFL;
};

std::string failureMessage(const RowFailure& failure, const ScanOptions& options) {
  switch (failure.kind) {
    case RowFailureKind::folderNotFound:
      return options.image + ": no folder " + failure.detail + " in the image";
    case RowFailureKind::openFailed:
      return "cannot create " + options.output + " (error " + std::to_string(failure.errorCode) + ")";
    case RowFailureKind::internalError: return failure.detail;
    default: return failureText(failure) + " " + failure.detail;
  }
}

}  // namespace

int runScan(const ScanOptions& options, std::ostream& out, std::ostream& err) {
  const std::optional<DosFolder> start = DosFolder::parse(options.start);
  if (!start) {
    err << "tarvex-image: START must be written as on the DOS machine, like C:\\Work, not \""
        << options.start << "\"\n";
    return 2;
  }
  for (const std::string& exclude : options.excludes) {
    if (!DosFolder::parse(exclude)) {
      err << "tarvex-image: an excluded folder must be written like C:\\Work\\TEMP, not \"" << exclude << "\"\n";
      return 2;
    }
  }
  try {
    FatVolume volume(options.image);
    HostFiles hostFiles;
    ImageFileSystem fileSystem(volume, start->drive, hostFiles);
    ConsoleQueue ui;
    FileApiSwitch fileApis([] {}, [] {});  // the image's names are in the OEM code page already
    TempNameCounter tempCounter;
    ConsoleProgress progress(options.showProgress, [&ui] { ui.sendToMainThread(); });
    std::atomic<bool> ended{false};
    const RunEnvironment environment{ui, fileSystem, fileApis, tempCounter,
                                     [&progress]() -> ProgressView& { return progress; },
                                     [&ended](RunOutcome) { ended.store(true); }};
    const InterruptGuard interruptGuard;
    ProcessingThread::start(OneRowGrids::restoration(start->path, options.output, options.depthText),
                            OneRowGrids::exclude(options.excludes), options.debug, environment);
    ui.runUntil([&ended] { return ended.load(); },
                [&ui, &progress] {
                  if (!interrupted.load() || !progress.Run()) return;
                  ui.sendToMainThread();
                  progress.Run()->requestStop();
                });
    progress.clearLine();
    if (!progress.Failures().empty()) {
      err << "tarvex-image: " << failureMessage(progress.Failures().front(), options) << "\n";
      return 1;
    }
    if (!progress.Succeeded()) {
      err << "tarvex-image: stopped; no batch file written\n";
      return 130;
    }
    if (const std::string error = hostFiles.commit(options.output); !error.empty()) {
      err << "tarvex-image: cannot write " << options.output << ": " << error << "\n";
      return 1;
    }
    out << "Wrote " << options.output << ": " << progress.LongFilenamesFound()
        << " long filename(s) to restore in " << start->path << "\n"
        << "Copy it into " << start->path << " on that disk and run it there, in a Windows DOS box.\n";
    return 0;
  } catch (const ImageError& error) {
    err << "tarvex-image: " << error.what() << "\n";
    return 1;
  }
}
