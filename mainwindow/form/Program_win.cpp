#include "mainwindow/form/Program_win.h"

#include "platform/Application_win.h"

int runProgram(TMainForm& mainForm, const std::vector<std::string>& words, const std::function<void()>& stopRuns) {
  bool ended = false;
  const auto end = [&] {
    if (ended) return;
    ended = true;
    // No run may go on writing, nor its thread outlive the program.
    stopRuns();
    mainForm.FormDestroy();
  };
  // Once this returns, the system may end the process at any moment.
  mainForm.OnEndSession = [&](TObject*) {
    end();
    Application().Terminate();
  };
  Application().SetMainForm(&mainForm);
  mainForm.startUp(words);
  Application().Run();
  end();
  mainForm.OnEndSession = nullptr;
  return mainForm.ExitCode();
}
