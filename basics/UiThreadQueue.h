#pragma once

#include <functional>

// Hands work to the user-interface thread, which runs it from its message loop.
class UiThreadQueue {
 public:
  virtual ~UiThreadQueue() = default;
  // Any thread. The work runs later, in order, on the user-interface thread.
  virtual void post(std::function<void()> work) = 0;
};
