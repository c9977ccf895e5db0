#include "basics/BlockingUiQueue.h"

void BlockingUiQueue::post(std::function<void()> work) {
  {
    const MutexLock guard(lock);
    queue.push_back(std::move(work));
  }
  posted.notify();
}

std::function<void()> BlockingUiQueue::takeWork() {
  const MutexLock guard(lock);
  if (queue.empty()) return {};
  std::function<void()> work = std::move(queue.front());
  queue.pop_front();
  return work;
}

void BlockingUiQueue::runUntil(const std::function<bool()>& done, const std::function<void()>& poll) {
  while (!done()) {
    // A wake-up may be left over from work already taken: look again on every one.
    std::function<void()> work = takeWork();
    if (work) {
      work();
    } else if (!poll) {
      posted.wait();
    } else if (!posted.waitFor(100)) {
      poll();
    }
  }
}
