#include "platform/MessageQueue_win.h"

#include <stdexcept>

#include "platform/Application_win.h"

namespace {
constexpr UINT runPostedMessage = WM_APP + 1;
constexpr const char* queueWindowClass = "TarvexMessageQueue";
}  // namespace

MessageQueue::MessageQueue() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = queueWindowClass;
  RegisterClassA(&windowClass);
  window = CreateWindowExA(0, queueWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
  // Windows 95, 98 and NT 4 have no message-only windows: a hidden pop-up does the same job there.
  if (!window) {
    window = CreateWindowExA(WS_EX_TOOLWINDOW, queueWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  }
  if (!window) throw std::runtime_error("cannot create the message queue window");
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageQueue::~MessageQueue() { DestroyWindow(window); }

void MessageQueue::post(std::function<void()> work) {
  bool wasEmpty = false;
  {
    const MutexLock guard(lock);
    wasEmpty = queue.empty();
    queue.push_back(std::move(work));
  }
  if (wasEmpty) PostMessageA(window, runPostedMessage, 0, 0);
}

void MessageQueue::runPosted() {
  std::deque<std::function<void()>> ready;
  {
    const MutexLock guard(lock);
    ready.swap(queue);
  }
  for (auto& work : ready) {
    try {
      work();
    } catch (...) {
      Application().HandleException(std::current_exception());
    }
  }
}

LRESULT CALLBACK MessageQueue::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == runPostedMessage) {
    if (auto* queue = reinterpret_cast<MessageQueue*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
      queue->runPosted();
    }
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
