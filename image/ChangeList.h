#pragma once

#include <array>
#include <string>
#include <vector>

#include "image/batch/ImageFolders.h"
#include "image/fat/EditableFolder.h"

class Report;

// What --list prints of a dry run: every entry the change would give another
// name, one line each for scripts, its folder, old name and new name
// separated by tabs, each as the report shows names. Kept until the dry run
// has shown that the change would be made.
class ChangeList final : public FolderObserver {
 public:
  // The entries of folder (its DOS path, as the image names it: "C:\Work\")
  // whose name the change gives them differs from the one the image holds.
  // strip: its short name and the long name it loses; restore: the name it
  // has and the long name it gets.
  void addStripped(const EditableFolder& folder, char drive);
  void addRenamed(const EditableFolder& folder, const std::string& path);
  // restore: each folder once the lines are done with it.
  void folderDone(const EditableFolder& folder, const std::string& path) override { addRenamed(folder, path); }

  void print(Report& report) const;

 private:
  void add(const std::string& shownFolder, const std::string& oldName, const std::string& newName);

  std::vector<std::array<std::string, 3>> lines;
};
