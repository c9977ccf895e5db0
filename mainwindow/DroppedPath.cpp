#include "mainwindow/DroppedPath.h"

#include "engine/LFN_ALT.h"

std::string testThenAdd(TRestorationList& list, FileSystem& fileSystem, const std::string& path) {
  const std::string longPath = longPathOf(fileSystem, path);
  FindData entry;
  std::uint32_t error = 0;
  if (!fileSystem.findFirst(longPath, entry, error)) {
    return error == errorPathNotFound ? "No valid files/folders dropped" : "Error getting file list";
  }
  if (entry.dwFileAttributes & faDirectory) {
    list.stringgrid1.SetCells(1, 1, longPath);
    return "Accepted new start folder name via drag and drop";
  }
  list.stringgrid1.SetCells(2, 1, longPath);
  return "Accepted new batch filename via drag and drop";
}
