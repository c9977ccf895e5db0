#pragma once

#include <atomic>

// The one state a run shares with its window: the stop request, which the
// window sets and the worker reads, and whether the run has ended. Both hold
// it (through a shared pointer), so neither reaches a freed object whatever
// comes first: Cancel, the run's end or the window's close.
class RunStop {
 public:
  // Any thread.
  void request() { stopRequested.store(true); }
  bool Requested() const { return stopRequested.load(); }

  // Set by the run's end handler, after the run's last word to its window.
  void SetEnded() { ended.store(true); }
  bool Ended() const { return ended.load(); }

 private:
  std::atomic<bool> stopRequested{false};
  std::atomic<bool> ended{false};
};
