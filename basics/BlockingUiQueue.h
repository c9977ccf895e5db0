#pragma once

#include <deque>
#include <functional>

#include "basics/ThreadPrimitives.h"
#include "basics/UiThreadQueue.h"

// A user-interface thread without a message loop: the thread that calls
// runUntil runs the posted work, in order.
class BlockingUiQueue final : public UiThreadQueue {
 public:
  void post(std::function<void()> work) override;
  // Runs posted work, waiting for more, until done() holds. With poll, calls
  // it whenever 100 ms pass without work.
  void runUntil(const std::function<bool()>& done, const std::function<void()>& poll = {});

 private:
  // The next posted work, or nothing when none waits.
  std::function<void()> takeWork();

  Mutex lock;
  Signal posted;
  std::deque<std::function<void()>> queue;
};
