#include "engine/FileApiSwitch.h"

#include <utility>

FileApiSwitch::FileApiSwitch(std::function<void()> toOem, std::function<void()> toAnsi)
    : toOem(std::move(toOem)), toAnsi(std::move(toAnsi)) {}

void FileApiSwitch::runStarted() {
  const MutexLock guard(lock);
  ++activeRuns;
  toOem();
}

void FileApiSwitch::runEnded() {
  const MutexLock guard(lock);
  if (activeRuns > 0 && --activeRuns == 0) toAnsi();
}
