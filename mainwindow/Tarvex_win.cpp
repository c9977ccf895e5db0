// The program: the main window, and the restoration runs its command line
// asks for, each behind its own progress window.
#include <windows.h>

#include <commctrl.h>

#include "engine/ProgramRuns_win.h"
#include "engine/Thread.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/CommandLineWords.h"
#include "mainwindow/MainForm_win.h"
#include "platform/Application_win.h"
#include "platform/MessageBoxes_win.h"

namespace {

void startRun(const GridCells& restorationGrid, const GridCells& excludeGrid, bool debug,
              CommandLineHost::RunEnded onEnded) {
  ProcessingThread::start(restorationGrid, excludeGrid, debug, programRunEnvironment(std::move(onEnded)));
}

// What the command line needs of the program.
class ProgramHost final : public CommandLineHost {
 public:
  void startRun(const GridCells& restorationGrid, const GridCells& excludeGrid, bool debugFlag,
                RunEnded onEnded) override {
    ::startRun(restorationGrid, excludeGrid, debugFlag, std::move(onEnded));
  }

  std::optional<std::string> insertList(const std::string& fileName) override {
    return "List files cannot be read yet: " + fileName;
  }

  void showError(const std::string& text) override { errorBox(text); }

  void terminate(int exitStatus) override {
    exitCode = exitStatus;
    Application().Terminate();
  }

  int exitCode = 0;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  Application().SetTitle("Tarvex!");

  // Go's runs are not counted: only the command line's end the program.
  TMainForm mainForm([](const GridCells& restorationGrid, const GridCells& excludeGrid, bool debug) {
    startRun(restorationGrid, excludeGrid, debug, {});
  });
  Application().SetMainForm(&mainForm);
  mainForm.Show();

  ProgramHost host;
  TCommandLine commandLine(mainForm.List(), host);
  commandLine.processCommandLine(commandLineWords(GetCommandLineA()));
  if (!Application().Terminated()) Application().Run();
  return host.exitCode;
}
