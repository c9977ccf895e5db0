#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "basics/UiThreadQueue.h"

// The console program's user-interface thread: the main thread runs the work
// a run hands over, and between pieces of work looks at poll (for Ctrl+C).
class ConsoleQueue final : public UiThreadQueue {
 public:
  void post(std::function<void()> work) override;
  // Runs posted work until done() holds, calling poll at least every 100 ms.
  void runUntil(const std::function<bool()>& done, const std::function<void()>& poll);

 private:
  std::mutex lock;
  std::condition_variable posted;
  std::deque<std::function<void()>> queue;
};
