#pragma once

#include <functional>

#include "basics/ThreadPrimitives.h"

// The process-wide code page of the file functions: OEM from the start of a
// run until the last overlapping run has ended, then ANSI again.
class FileApiSwitch {
 public:
  // Holds the file functions on OEM for one run, however its life ends.
  class RunScope {
   public:
    explicit RunScope(FileApiSwitch& owner) : owner(owner) { owner.runStarted(); }
    ~RunScope() { owner.runEnded(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

   private:
    FileApiSwitch& owner;
  };

  FileApiSwitch(std::function<void()> toOem, std::function<void()> toAnsi);

 private:
  void runStarted();
  void runEnded();

  std::function<void()> toOem;
  std::function<void()> toAnsi;
  Mutex lock;
  int activeRuns = 0;
};
