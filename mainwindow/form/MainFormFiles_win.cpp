// The main window's side of the list file commands: dialogs, questions,
// title and the File menu's history items.
#include "mainwindow/listfile/ListFileIO.h"
#include "mainwindow/form/MainForm_win.h"
#include "mainwindow/menus/FileMenu.h"
#include "mainwindow/listfile/StreamErrors.h"
#include "platform/Application_win.h"
#include "platform/FileDialog_win.h"
#include "platform/MessageBoxes_win.h"

namespace {

// The File menu's fixed items; history items and their separator come before the last two.
constexpr int fixedFileItems = 10;

}  // namespace

bool TMainForm::ExecuteFileDialog(const FileDialogSettings& dialog, std::string& path) {
  return executeFileDialog(Handle(), dialog, path);
}

TModalResult TMainForm::Confirm(const std::string& question) { return static_cast<TModalResult>(confirmBox(question)); }

void TMainForm::ShowError(const std::string& text) { errorBox(text); }

void TMainForm::SetTitle(const std::string& title) {
  SetCaption(title);
  Application().SetTitle(title);
}

void TMainForm::SetFileHistoryItems(const std::vector<std::string>& captions) {
  TMenuItem& file = Menu().Items().Items(0);
  while (file.Count() > fixedFileItems) file.Delete(file.Count() - 3);
  if (captions.empty()) return;
  int position = file.Count() - 2;
  file.Insert(position++, {.caption = "-"});
  for (std::size_t n = 0; n < captions.size(); ++n) {
    addMenuItem(file, position++, fileHistoryItem(static_cast<int>(n) + 1, captions[n]));
  }
}

std::optional<std::string> TMainForm::insertList(const std::string& fileName) {
  try {
    readRestorationListFile(listFiles, fileName, list);
  } catch (const EStreamError& failure) {
    return failure.what();
  }
  return std::nullopt;
}
