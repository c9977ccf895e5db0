#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "image/batch/BatchReader.h"
#include "image/batch/LineFolder.h"

// A line that would fail, and why.
struct FailingLine {
  int number = 0;
  std::string text;
  std::string reason;
};

// Carries out a restoration batch file's attrib and ren lines in order, as
// a Windows DOS box would in the folder the file was written for, over the
// folders a back end gives: a line that would fail changes nothing and is
// listed, with why. Folders are opened as the lines come to them and let
// go once the lines have left them, so memory holds the folders of one path
// whatever the tree. A batch file is carried out folder by folder, each
// folder's lines together, as scan writes them: a line that goes back into
// a folder the lines have left fails, whichever back end holds the tree.
class BatchRun {
 public:
  // startFolder: the folder's DOS path ("C:\Work\"), for the folder lines
  // and the length of paths; empty when unknown (a folder of this machine).
  BatchRun(std::unique_ptr<LineFolder> start, std::string startFolder);

  // Carries out every line the reader gives, then leaves every folder.
  // The reader's BatchFormatError passes through, as does what the back
  // end throws.
  void run(BatchReader& reader);

  // Told of the start folder and of each folder the lines go into, with its
  // DOS path as the tree was read: where a long run is.
  std::function<void(const BatchRun& Sender, const std::string& folderPath)> OnFolderEntered;

  const std::vector<FailingLine>& Failures() const { return failures; }
  int LinesChecked() const { return linesChecked; }      // attrib and ren lines
  int NamesToRestore() const { return namesToRestore; }  // rename groups in the file
  int NamesRestored() const { return namesRestored; }    // of those, the ones whose last ren would succeed

 private:
  struct Level {
    std::unique_ptr<LineFolder> folder;
    std::size_t entry;                     // of the folder in the one above; LineFolder::none for the start folder
    std::string path;                      // as the DOS machine writes it, with the names the tree was read with
    std::unordered_set<std::size_t> left;  // its subfolders the lines have left
  };

  void carryOut(const BatchLine& line, const BatchLine* next);
  std::string attrib(const BatchLine& line);
  std::string ren(const BatchLine& line);
  // The folder that holds the entry at path, and the entry's name there;
  // null when there is none, with a reason when the lines may not go there.
  LineFolder* folderOf(const std::string& path, std::string_view& name, std::string& reason);
  LineFolder* folderAt(std::string_view parent, std::string& reason);
  // Done with the folders from this depth down.
  void leaveFolders(std::size_t depth);

  std::string startFolder;
  std::vector<Level> levels;  // the start folder and the folders the last line went through
  std::string lastParent;     // the folder the last line named, and where it is
  LineFolder* lastFolder = nullptr;
  bool startChecked = false;
  std::vector<FailingLine> failures;
  int linesChecked = 0;
  int namesToRestore = 0;
  int namesRestored = 0;
};
