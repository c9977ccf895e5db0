#pragma once

#include <functional>
#include <mutex>

// The process-wide code page of the file functions: OEM from the start of a
// run until the last overlapping run has ended, then ANSI again.
class FileApiSwitch {
 public:
  FileApiSwitch(std::function<void()> toOem, std::function<void()> toAnsi);

  void runStarted();
  void runEnded();

 private:
  std::function<void()> toOem;
  std::function<void()> toAnsi;
  std::mutex lock;
  int activeRuns = 0;
};
