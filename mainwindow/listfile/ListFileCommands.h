#pragma once

#include <string>

#include "mainwindow/FileHistory.h"
#include "mainwindow/listfile/ListFileWindow.h"
#include "mainwindow/listfile/ListFiles.h"
#include "mainwindow/RestorationList.h"

// The File menu's commands on restoration lists, the window title and the
// file history. Takes the list's OnModifiedChange, so the title follows the
// modified mark.
class TListFileCommands {
 public:
  TListFileCommands(TRestorationList& list, ListFileSystem& files, ListFileWindow& window);
  TListFileCommands(const TListFileCommands&) = delete;
  TListFileCommands& operator=(const TListFileCommands&) = delete;
  ~TListFileCommands();

  const std::string& restorationListFileName() const { return fileName; }
  TFileHistory& fileHistory() { return history; }

  void setApplicationTitle();
  // Adds path to the history, then writes the list; false after a failure,
  // which is shown.
  bool saveRestorationList(const std::string& path);
  // Open mode (insert false) resets the list first and takes path as the
  // list's name; insert mode adds the file's rows below the current ones.
  // ask allows the question about an unsaved list.
  void loadRestorationList(const std::string& path, bool insert, bool ask);
  void openfile(const std::string& path);
  void addToFileHistory(const std::string& path);
  void rebuildFileHistoryMenu();
  // A history item chosen, by its caption.
  void fileHistoryClick(const std::string& caption);

  void New1Click();
  void Open1Click();
  void Insert1Click();
  void Save1Click();
  void Saveas1Click();
  // Whether the window may close; exitWhenDone skips the question.
  bool FormCloseQuery(bool exitWhenDone);

 private:
  // Yes saves and goes on only when the save left the list unchanged.
  bool savedOrDeclined(const std::string& question);

  TRestorationList& list;
  ListFileSystem& files;
  ListFileWindow& window;
  std::string fileName;
  TFileHistory history;
};
