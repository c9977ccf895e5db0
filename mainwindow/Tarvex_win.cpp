// The program: for now the unattended runs of its command line, each behind
// its own progress window.
#include <windows.h>

#include "engine/ProgramRuns_win.h"
#include "engine/ProgressS_win.h"
#include "engine/Thread.h"
#include "mainwindow/CommandLineRuns.h"
#include "mainwindow/CommandLineWords.h"
#include "platform/Application_win.h"

namespace {

// Without "/E" the program stays until its runs have ended and their windows are closed.
class UnattendedProgram {
 public:
  UnattendedProgram()
      : runs([this](const GridCells& restorationGrid, const GridCells& excludeGrid, bool debug) {
          try {
            ProcessingThread::start(restorationGrid, excludeGrid, debug,
                                    programRunEnvironment([this] { runEnded(); },
                                                          [this](TProgress& window) { watch(window); }));
          } catch (...) {
            // No window or no thread: say so where a box can be shown, count the run as ended.
            Application().HandleException(std::current_exception());
            runFailedToStart = true;
            runs.reduceThreadcount();
          }
        }) {}

  int run(const std::vector<std::string>& words) {
    runs.processCommandLine(words);
    if (runs.threadCount() > 0) Application().Run();
    return runFailedToStart ? 1 : 0;
  }

 private:
  void watch(TProgress& window) {
    windows.push_back(&window);
    // The window hides after OnClose; look once it has.
    window.OnClose = [this](TCloseAction&) { Application().uiQueue().post([this] { endWhenFinished(); }); };
  }

  void runEnded() {
    if (runs.reduceThreadcount()) {
      Application().Terminate();
    } else {
      endWhenFinished();
    }
  }

  void endWhenFinished() {
    if (finished()) Application().Terminate();
  }

  bool finished() const {
    if (runs.threadCount() > 0) return false;
    for (const TProgress* window : windows) {
      if (window->Visible()) return false;
    }
    return true;
  }

  CommandLineRuns runs;
  std::vector<TProgress*> windows;
  bool runFailedToStart = false;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application().SetTitle("Tarvex!");
  UnattendedProgram program;
  return program.run(commandLineWords(GetCommandLineA()));
}
