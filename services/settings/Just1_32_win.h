#pragma once

#include <windows.h>

#include <string>

// Marks a running copy of the program with a named mutex. The first copy owns
// the mutex until its guard goes; a copy started meanwhile sees the name taken,
// records that and keeps no handle, so the name is free again as soon as the
// first copy ends.
class TPreviousInstance {
 public:
  explicit TPreviousInstance(const std::string& name);
  ~TPreviousInstance();
  TPreviousInstance(const TPreviousInstance&) = delete;
  TPreviousInstance& operator=(const TPreviousInstance&) = delete;

  // True when another copy held the name as this guard was made.
  bool PreviousInstance() const { return previous; }

 private:
  HANDLE mutex = nullptr;
  bool previous = false;
};

// The name of the mutex for this program: its title before it sets its own.
std::string previousInstanceName();
