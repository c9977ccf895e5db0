#include "mainwindow/listfile/ListFileCommands.h"

#include "mainwindow/ApplicationTitle.h"
#include "mainwindow/listfile/ListFileIO.h"
#include "mainwindow/listfile/StreamErrors.h"

TListFileCommands::TListFileCommands(TRestorationList& list, ListFileSystem& files, ListFileWindow& window)
    : list(list), files(files), window(window) {
  list.OnModifiedChange = [this](TObject*) { setApplicationTitle(); };
}

TListFileCommands::~TListFileCommands() { list.OnModifiedChange = nullptr; }

void TListFileCommands::setApplicationTitle() {
  window.SetTitle(applicationTitle(fileName, list.RestorationListChanged()));
}

bool TListFileCommands::saveRestorationList(const std::string& path) {
  addToFileHistory(path);
  try {
    writeRestorationListFile(files, path, list);
    return true;
  } catch (const EStreamError& failure) {
    window.ShowError(failure.what());
    return false;
  }
}

void TListFileCommands::loadRestorationList(const std::string& path, bool insert, bool ask) {
  if (!insert) {
    if (ask && list.RestorationListChanged() && !savedOrDeclined("Restoration list has changed. Save it first?")) {
      return;
    }
    list.resetRestorationList();
    fileName = path;
    setApplicationTitle();
    addToFileHistory(path);
  }
  try {
    readRestorationListFile(files, path, list);
  } catch (const EStreamError& failure) {
    window.ShowError(failure.what());
    return;
  }
  if (insert) return;
  // The default row the rows came in below goes; a list without rows keeps it to edit.
  list.stringgrid1.DeleteGridRow(1);
  if (list.excludeGrid.RowCount() > 2 && list.excludeGrid.Cells(1, 1).empty()) list.excludeGrid.DeleteGridRow(1);
  list.setRestorationListChanged(false);
  addToFileHistory(path);
}

void TListFileCommands::openfile(const std::string& path) {
  window.statusBarText("Opening restoration list " + path);
  loadRestorationList(path, false, true);
}

void TListFileCommands::addToFileHistory(const std::string& path) {
  history.Add(path);
  rebuildFileHistoryMenu();
}

void TListFileCommands::rebuildFileHistoryMenu() { window.SetFileHistoryItems(history.MenuCaptions()); }

void TListFileCommands::fileHistoryClick(const std::string& caption) { openfile(TFileHistory::PathOfCaption(caption)); }

void TListFileCommands::New1Click() {
  if (window.Confirm("Clear all lines - Are you sure?") != TModalResult::mrYes) return;
  list.resetRestorationList();
  fileName.clear();
  list.setRestorationListChanged(false);
  setApplicationTitle();
}

void TListFileCommands::Open1Click() {
  std::string path;
  if (window.ExecuteFileDialog(OpenDialog1, path)) openfile(path);
}

void TListFileCommands::Insert1Click() {
  std::string path;
  if (!window.ExecuteFileDialog(insertDialog, path)) return;
  window.statusBarText("Inserting restoration list " + path);
  loadRestorationList(path, true, false);
  list.setRestorationListChanged(true);
}

void TListFileCommands::Save1Click() {
  if (fileName.empty()) {
    Saveas1Click();
    return;
  }
  window.statusBarText("Saving filter list to " + fileName);
  if (saveRestorationList(fileName)) list.setRestorationListChanged(false);
}

void TListFileCommands::Saveas1Click() {
  std::string path;
  if (!window.ExecuteFileDialog(SaveDialog2, path)) return;
  window.statusBarText("Saving filter list to " + path);
  const bool saved = saveRestorationList(path);
  fileName = path;
  if (saved) list.setRestorationListChanged(false);
  setApplicationTitle();
}

bool TListFileCommands::FormCloseQuery(bool exitWhenDone) {
  if (!list.RestorationListChanged() || exitWhenDone) return true;
  return savedOrDeclined("Restoration list has changed. Save it before exiting?");
}

bool TListFileCommands::savedOrDeclined(const std::string& question) {
  switch (window.Confirm(question)) {
    case TModalResult::mrYes:
      Save1Click();
      return !list.RestorationListChanged();
    case TModalResult::mrNo:
      return true;
    default:
      return false;
  }
}
