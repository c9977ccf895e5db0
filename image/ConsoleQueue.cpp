#include "image/ConsoleQueue.h"

void ConsoleQueue::post(std::function<void()> work) {
  if (direct.load()) {
    work();
    return;
  }
  mainThread.post(std::move(work));
}
