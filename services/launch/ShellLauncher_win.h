#pragma once

#include <functional>
#include <string>
#include <utility>

#include "services/launch/Launcher.h"

// The real shell and folders; status texts go to the window's status line.
class ShellLauncher final : public Launcher {
 public:
  explicit ShellLauncher(std::function<void(const std::string&)> statusLine) : statusLine(std::move(statusLine)) {}

  bool shellOpen(const std::string& target) override;
  std::string shellErrorText() const override;
  void statusBarText(const std::string& text) override;
  std::string programFolder() const override;
  std::string windowsFolder() const override;
  std::string notepadPath() const override;
  std::string wordPadPath() const override;

 private:
  std::function<void(const std::string&)> statusLine;
};
