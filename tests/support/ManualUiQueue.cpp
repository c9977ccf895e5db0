/*
 * Queues work from any thread and runs it, in posting order, on the thread inside runUntil.
 */
#include "tests/support/ManualUiQueue.h"

void ManualUiQueue::post(std::function<void()> work) {
  const std::lock_guard guard(lock);
  queue.push_back(std::move(work));
  posted.notify_one();
}

void ManualUiQueue::runUntil(const std::function<bool()>& done) {
  while (!done()) {
    std::function<void()> work;
    {
      std::unique_lock wait(lock);
      posted.wait(wait, [this] { return !queue.empty(); });
      work = std::move(queue.front());
      queue.pop_front();
    }
    // Run with the lock released, so that work may post more.
    work();
  }
}
