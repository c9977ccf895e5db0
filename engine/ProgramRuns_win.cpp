#include "engine/ProgramRuns_win.h"

#include "engine/ProgressS_win.h"
#include "engine/Win32Engine.h"
#include "engine/Win32FileSystem.h"
#include "platform/Application_win.h"

RunEnvironment programRunEnvironment(std::function<void(RunOutcome)> reduceThreadcount,
                                     std::function<void(TProgress&)> onNewWindow) {
  return {Application().uiQueue(),
          win32FileSystem(),
          fileApiSwitch(),
          tempCounter(),
          [onNewWindow = std::move(onNewWindow)]() -> ProgressView& {
            TProgress& window = Application().adopt(std::make_unique<TProgress>());
            if (onNewWindow) onNewWindow(window);
            return window;
          },
          std::move(reduceThreadcount)};
}
