// The program: for now the unattended runs of its command line, each behind
// its own progress window.
#include <windows.h>

#include "controls/Impstringgrid.h"
#include "engine/ProgramRuns_win.h"
#include "engine/ProgressS_win.h"
#include "engine/Thread.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/CommandLineWords.h"
#include "mainwindow/RestorationList.h"
#include "platform/Application_win.h"

namespace {

// Without "/E" the program stays until its runs have ended and their windows are closed.
class UnattendedProgram final : public CommandLineHost {
 public:
  int run(const std::vector<std::string>& words) {
    list.setUpGrids();
    commandLine.processCommandLine(words);
    if (commandLine.threadCount() > 0) Application().Run();
    return exitCode;
  }

  void startRun(const GridCells& restorationGrid, const GridCells& excludeGrid, bool debugFlag,
                RunEnded onEnded) override {
    ProcessingThread::start(restorationGrid, excludeGrid, debugFlag,
                            programRunEnvironment(
                                [this, onEnded = std::move(onEnded)](RunOutcome outcome) {
                                  onEnded(outcome);
                                  endWhenFinished();
                                },
                                [this](TProgress& window) { watch(window); }));
  }

  std::optional<std::string> insertList(const std::string& fileName) override {
    return "List files cannot be read yet: " + fileName;
  }

  void showError(const std::string& text) override {
    MessageBoxA(nullptr, text.c_str(), "Error", MB_OK | MB_ICONERROR);
  }

  void terminate(int exitStatus) override {
    exitCode = exitStatus;
    Application().Terminate();
  }

 private:
  void watch(TProgress& window) {
    windows.push_back(&window);
    // The window hides after OnClose; look once it has.
    window.OnClose = [this](TCloseAction&) { Application().uiQueue().post([this] { endWhenFinished(); }); };
  }

  void endWhenFinished() {
    if (finished()) terminate(commandLine.exitStatus());
  }

  bool finished() const {
    if (commandLine.threadCount() > 0) return false;
    for (const TProgress* window : windows) {
      if (window->Visible()) return false;
    }
    return true;
  }

  TImpStringgrid restorationGrid;
  TImpStringgrid excludeGrid;
  TRestorationList list{restorationGrid, excludeGrid};
  TCommandLine commandLine{list, *this};
  std::vector<TProgress*> windows;
  int exitCode = 0;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application().SetTitle("Tarvex!");
  UnattendedProgram program;
  return program.run(commandLineWords(GetCommandLineA()));
}
