#include "image/ConsoleQueue.h"

#include <chrono>

void ConsoleQueue::post(std::function<void()> work) {
  if (direct.load()) {
    work();
    return;
  }
  const std::lock_guard guard(lock);
  queue.push_back(std::move(work));
  posted.notify_one();
}

void ConsoleQueue::runUntil(const std::function<bool()>& done, const std::function<void()>& poll) {
  while (!done()) {
    std::function<void()> work;
    {
      std::unique_lock wait(lock);
      if (!posted.wait_for(wait, std::chrono::milliseconds(100), [this] { return !queue.empty(); })) {
        wait.unlock();
        poll();
        continue;
      }
      work = std::move(queue.front());
      queue.pop_front();
    }
    work();
  }
}
