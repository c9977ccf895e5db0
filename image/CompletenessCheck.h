#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "image/batch/ImageFolders.h"
#include "image/tree/FolderWalk.h"
#include "image/tree/TreeScope.h"

// An entry whose long name or attributes a batch file would not give back,
// as a message shows it.
struct NameProblem {
  std::string path;     // its DOS path with its long name: "C:\Work\TEMP\Scratch file.tmp"
  std::string problem;  // "keeps its short name SCRATC~1.TMP"
};

// Compares what a batch file run over a tree without long names leaves
// with the long names and attributes the tree holds now: first each folder
// the lines went into, then every other folder of the tree, whose long
// names the lines cannot give back.
class CompletenessCheck final : public FolderObserver {
 public:
  explicit CompletenessCheck(FatVolume& volume) : volume(volume) {}

  void folderDone(const EditableFolder& folder, const std::string& path) override;
  // After the run: the folders of the tree that no line went into, each read
  // for the owners that hold those of the run. The folders the lines went
  // into are not read again.
  // Folders outside scope are not read.
  void checkOtherFolders(const FolderPlace& start, const std::string& startPath, ClusterOwners& owners,
                         const TreeScope& scope);

  const std::vector<NameProblem>& Problems() const { return problems; }
  std::size_t EntriesChecked() const { return entriesChecked; }
  // The long names and orphaned slot runs the tree holds now.
  std::size_t LongNamesFound() const { return longNamesFound; }

 private:
  static std::uint32_t keyOf(const FolderLocation& location) { return location.fixedRoot ? 0 : location.firstCluster; }

  FatVolume& volume;
  std::unordered_map<std::uint32_t, std::vector<WalkStep>> foldersDone;  // their subfolders
  std::vector<NameProblem> problems;
  std::size_t entriesChecked = 0;
  std::size_t longNamesFound = 0;
};
