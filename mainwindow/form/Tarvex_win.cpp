// The program: the main window, and the restoration runs it and its command
// line ask for, each behind its own progress window.
#include <windows.h>

#include <commctrl.h>

#include "engine/progress/ProgramRuns_win.h"
#include "engine/Thread.h"
#include "mainwindow/CommandLineWords.h"
#include "mainwindow/form/Program_win.h"
#include "platform/Application_win.h"
#include "services/launch/HtmlHelpViewer_win.h"
#include "services/settings/Just1_32_win.h"
#include "services/settings/Registry_win.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const TPreviousInstance guard(previousInstanceName());
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  Application().SetTitle("Tarvex!");

  TWin32Registry registry;
  HtmlHelpViewer help;
  TMainForm mainForm(
      [](const RunList& list, CommandLineHost::RunEnded onEnded) {
        ProcessingThread::start(list, programRunEnvironment(std::move(onEnded)));
      },
      registry, help);
  return runProgram(mainForm, commandLineWords(GetCommandLineA()), stopProgramRuns);
}
