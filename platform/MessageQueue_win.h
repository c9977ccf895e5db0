#pragma once

#include <windows.h>

#include <deque>
#include <functional>

#include "basics/ThreadPrimitives.h"
#include "basics/UiThreadQueue.h"

// Hands work to the thread that created it through a message-only window,
// so the work runs from any message loop of that thread, modal ones included.
class MessageQueue final : public UiThreadQueue {
 public:
  MessageQueue();
  ~MessageQueue() override;
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  void post(std::function<void()> work) override;

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void runPosted();

  HWND window = nullptr;
  Mutex lock;
  std::deque<std::function<void()>> queue;
};
