#include "basics/BlockingUiQueue.h"

#include <chrono>

void BlockingUiQueue::post(std::function<void()> work) {
  const std::lock_guard guard(lock);
  queue.push_back(std::move(work));
  posted.notify_one();
}

void BlockingUiQueue::runUntil(const std::function<bool()>& done, const std::function<void()>& poll) {
  const auto workWaits = [this] { return !queue.empty(); };
  while (!done()) {
    std::function<void()> work;
    {
      std::unique_lock wait(lock);
      if (!poll) {
        posted.wait(wait, workWaits);
      } else if (!posted.wait_for(wait, std::chrono::milliseconds(100), workWaits)) {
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
