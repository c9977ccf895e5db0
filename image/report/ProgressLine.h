#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// The one line of progress a long command keeps on standard error while it
// works, when that is a terminal: redrawn at most a few times a second, cut
// to the terminal's width, and cleared before the command says anything.
// With show false it draws nothing.
class ProgressLine {
 public:
  explicit ProgressLine(bool show) : showing(show) {}
  ~ProgressLine() { clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool Showing() const { return showing; }
  // "502,550 long filename(s) found, in C:\Work\...": count, what was done
  // with them, and the folder (as the disk holds its name) the work is in.
  void show(const std::string& count, const std::string& done, const std::string& folder);
  // Removes the line from the terminal.
  void clear();

 private:
  bool showing;
  std::chrono::steady_clock::time_point shownAt;
  std::size_t shownLength = 0;
};
