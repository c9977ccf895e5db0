#pragma once

#include <string>
#include <vector>

#include "basics/ModalResult.h"

// An open or save dialog for list files. Every one shows the filter
// listFileFilter and adds listFileDefaultExt to a name typed without one.
struct TFileDialogSettings {
  const char* Title = "";
  // A save dialog; otherwise an open dialog.
  bool Save = false;
  bool OverwritePrompt = false;
  bool HideReadOnly = false;
  bool NoReadOnlyReturn = false;
};

inline constexpr const char* listFileFilter = "Restoration files (*.lfn)|*.lfn|All files (*.*)|*.*";
inline constexpr const char* listFileDefaultExt = "lfn";

inline constexpr TFileDialogSettings OpenDialog1{.Title = "Open Restoration List"};
inline constexpr TFileDialogSettings insertDialog{.Title = "Insert Restoration List"};
inline constexpr TFileDialogSettings SaveDialog2{
    .Title = "Save Restoration List", .Save = true, .OverwritePrompt = true, .HideReadOnly = true, .NoReadOnlyReturn = true};

// What the list file commands need from the window they serve.
class ListFileWindow {
 public:
  virtual ~ListFileWindow() = default;
  // Shows the dialog; false on Cancel, else the chosen path in path.
  virtual bool ExecuteFileDialog(const TFileDialogSettings& dialog, std::string& path) = 0;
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
