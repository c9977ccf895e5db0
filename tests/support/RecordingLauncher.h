#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/launch/HelpViewer.h"
#include "services/launch/Launcher.h"

// Stands in for the shell, the status line and the help file, writing down
// each call in order as one line of text.
class RecordingLauncher final : public Launcher, public HelpViewer {
 public:
  std::vector<std::string> calls;
  // What the shell makes of every launch, and the description it gives.
  bool launchSucceeds = true;
  std::string errorText = "The specified file was not found.";
  bool helpWindowComes = true;

  bool shellOpen(const std::string& target) override { return record("open " + target, launchSucceeds); }
  std::string shellErrorText() const override { return errorText; }
  void statusBarText(const std::string& text) override { calls.push_back("status " + text); }
  std::string programFolder() const override { return "C:\\Program Files\\Tarvex\\"; }
  std::string windowsFolder() const override { return "C:\\WINDOWS\\"; }
  std::string notepadPath() const override { return "C:\\WINDOWS\\system32\\notepad.exe"; }
  std::string wordPadPath() const override { return "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"; }

  bool helpShowContents() override { return record("help contents", helpWindowComes); }
  bool helpShowIndex() override { return record("help index", helpWindowComes); }
  bool helpShowContext(int context) override {
    return record("help context " + std::to_string(context), helpWindowComes);
  }

 private:
  bool record(std::string call, bool result) {
    calls.push_back(std::move(call));
    return result;
  }
};
