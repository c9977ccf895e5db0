#pragma once

#include <string>

// What the Tools and Help entries reach outside the program: the shell, the
// status line and the places programs lie.
class Launcher {
 public:
  virtual ~Launcher() = default;

  // Opens target with its default action; false when the shell refused it.
  virtual bool shellOpen(const std::string& target) = 0;
  // The description of the most recent launch's code.
  virtual std::string shellErrorText() const = 0;
  virtual void statusBarText(const std::string& text) = 0;

  // Folders end with a backslash.
  virtual std::string programFolder() const = 0;
  virtual std::string windowsFolder() const = 0;
  // Where this Windows keeps them.
  virtual std::string notepadPath() const = 0;
  virtual std::string wordPadPath() const = 0;
};
