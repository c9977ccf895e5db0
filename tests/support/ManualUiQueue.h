#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "basics/UiThreadQueue.h"

// A user-interface thread for native tests: the thread that calls runUntil
// runs the posted work.
class ManualUiQueue final : public UiThreadQueue {
 public:
  void post(std::function<void()> work) override;
  // Runs posted work, waiting for more, until done() holds.
  void runUntil(const std::function<bool()>& done);

 private:
  std::mutex lock;
  std::condition_variable posted;
  std::deque<std::function<void()>> queue;
};
