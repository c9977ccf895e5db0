#pragma once

#include <string>
#include <vector>

#include "basics/FileDialogSettings.h"
#include "basics/ModalResult.h"

// The open and save dialogs for list files. Every one shows the filter
// listFileFilter and adds listFileDefaultExt to a name typed without one.
inline constexpr const char* listFileFilter = "Restoration files (*.lfn)|*.lfn|All files (*.*)|*.*";
inline constexpr const char* listFileDefaultExt = "lfn";

inline constexpr FileDialogSettings OpenDialog1{
    .title = "Open Restoration List", .filter = listFileFilter, .defaultExt = listFileDefaultExt};
inline constexpr FileDialogSettings insertDialog{
    .title = "Insert Restoration List", .filter = listFileFilter, .defaultExt = listFileDefaultExt};
inline constexpr FileDialogSettings SaveDialog2{.title = "Save Restoration List",
                                                .filter = listFileFilter,
                                                .defaultExt = listFileDefaultExt,
                                                .save = true,
                                                .overwritePrompt = true,
                                                .hideReadOnly = true,
                                                .noReadOnlyReturn = true};

// What the list file commands need from the window they serve.
class ListFileWindow {
 public:
  virtual ~ListFileWindow() = default;
  // Shows the dialog; false on Cancel, else the chosen path in path.
  virtual bool ExecuteFileDialog(const FileDialogSettings& dialog, std::string& path) = 0;
  // Caption "Confirm", question icon, buttons Yes, No, Cancel.
  virtual TModalResult Confirm(const std::string& question) = 0;
  // Caption "Error", error icon, button OK.
  virtual void ShowError(const std::string& text) = 0;
  virtual void statusBarText(const std::string& text) = 0;
  // The main window's caption and the application's (task bar) title.
  virtual void SetTitle(const std::string& title) = 0;
  // The File menu's history items, in order, with the separator before
  // them; no captions: neither items nor separator.
  virtual void SetFileHistoryItems(const std::vector<std::string>& captions) = 0;
};
