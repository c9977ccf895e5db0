#include "engine/progress/ProgramRuns_win.h"

#include <algorithm>
#include <vector>

#include "engine/progress/ProgressS_win.h"
#include "engine/ProcessFileApiSwitch.h"
#include "engine/Win32FileSystem.h"
#include "platform/Application_win.h"

namespace {

// Every progress window made; the application keeps them until the end.
std::vector<TProgress*>& progressWindows() {
  static std::vector<TProgress*> windows;
  return windows;
}

}  // namespace

RunEnvironment programRunEnvironment(std::function<void(RunOutcome)> reduceThreadcount,
                                     std::function<void(TProgress&)> onNewWindow) {
  return {Application().uiQueue(),
          win32FileSystem(),
          fileApiSwitch(),
          tempCounter(),
          [onNewWindow = std::move(onNewWindow)]() -> ProgressView& {
            TProgress& window = Application().adopt(std::make_unique<TProgress>());
            progressWindows().push_back(&window);
            if (onNewWindow) onNewWindow(window);
            return window;
          },
          std::move(reduceThreadcount)};
}

void stopProgramRuns() {
  for (TProgress* window : progressWindows()) window->stopRun();
  while (std::ranges::any_of(progressWindows(), [](const TProgress* window) { return window->RunGoing(); })) {
    Application().HandleMessage();
  }
}
