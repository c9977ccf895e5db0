// The program: the main window, and the restoration runs its command line
// asks for, each behind its own progress window.
#include <windows.h>

#include <commctrl.h>

#include "engine/ProgramRuns_win.h"
#include "engine/Thread.h"
#include "mainwindow/CommandLineRuns.h"
#include "mainwindow/CommandLineWords.h"
#include "mainwindow/MainForm_win.h"
#include "platform/Application_win.h"

namespace {

void startRun(const GridCells& restorationGrid, const GridCells& excludeGrid, bool debug,
              std::function<void()> runEnded) {
  ProcessingThread::start(restorationGrid, excludeGrid, debug, programRunEnvironment(std::move(runEnded)));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  Application().SetTitle("Tarvex!");

  // Go's runs are not counted: only the command line's end the program.
  TMainForm mainForm([](const GridCells& restorationGrid, const GridCells& excludeGrid, bool debug) {
    startRun(restorationGrid, excludeGrid, debug, [] {});
  });
  Application().SetMainForm(&mainForm);
  mainForm.Show();

  CommandLineRuns runs([&runs](const GridCells& restorationGrid, const GridCells& excludeGrid, bool debug) {
    startRun(restorationGrid, excludeGrid, debug, [&runs] {
      if (runs.reduceThreadcount()) Application().Terminate();
    });
  });
  runs.processCommandLine(commandLineWords(GetCommandLineA()));
  if (!Application().Terminated()) Application().Run();
  return 0;
}
