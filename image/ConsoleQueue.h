#pragma once

#include <atomic>
#include <functional>

#include "basics/BlockingUiQueue.h"

// The console program's user-interface thread. A console has no window to
// keep to one thread, so while a run walks its tree, the work it hands over
// runs at once on the run's own thread: a hand-off per rename would cost a
// pair of thread switches each. Once the run reports its end (or is asked to
// stop), work goes to the main thread, which thus ends the run and joins it.
class ConsoleQueue final : public UiThreadQueue {
 public:
  void post(std::function<void()> work) override;
  // From now on posted work runs on the thread in runUntil.
  void sendToMainThread() { direct.store(false); }
  // Runs posted work until done() holds, calling poll at least every 100 ms.
  void runUntil(const std::function<bool()>& done, const std::function<void()>& poll) {
    mainThread.runUntil(done, poll);
  }

 private:
  std::atomic<bool> direct{true};
  BlockingUiQueue mainThread;
};
