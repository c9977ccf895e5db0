#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/batch/LineFolder.h"
#include "image/fat/ClusterChain.h"
#include "image/fat/EditableFolder.h"
#include "image/fat/FatAllocator.h"
#include "image/io/SectorSink.h"
#include "image/tree/DosFolder.h"

// Told of each folder the lines have gone into, once no later line can
// change it: path is its DOS path as the image names it ("C:\Work\").
class FolderObserver {
 public:
  virtual ~FolderObserver() = default;
  virtual void folderDone(const EditableFolder& folder, const std::string& path) = 0;
};

struct ImageFoldersSettings {
  bool withoutLongNames = false;  // the tree as strip would leave it
  bool newShortNames = false;     // renames keep no short name (EditableFolder::SetNewShortNames)
  SectorSink* sink = nullptr;     // takes the changed sectors; none for a check
  FolderObserver* observer = nullptr;
  // Told of each folder as it is read, before any line changes it.
  std::function<void(const EditableFolder& folder)> onRead;
};

// The back end of restore, strip and check --complete: the image's folders,
// read for an edit (damage refused, no cluster held by two folders),
// changed in memory as Windows 95 changes them when a DOS box renames an
// entry or sets its attributes, a line that would need room in a full
// FAT12/16 root folder failing too. Each folder the lines leave goes to the
// observer, and its changed sectors to the sink.
class ImageFolders {
 public:
  ImageFolders(FatVolume& volume, ImageFoldersSettings settings);

  // The start folder; null when the image has none there. Throws ImageError
  // for damage on the way.
  std::unique_ptr<LineFolder> openStart(const DosFolder& start);
  // Once the lines are done: the FAT's changes to the sink.
  void finish();

  // The clusters of the folders the lines went into.
  ClusterOwners& Owners() { return owners; }
  std::size_t EntriesMoved() const { return entriesMoved; }
  // What is said of each orphaned slot run removed from the folders the lines went into.
  const std::vector<std::string>& OrphansRemoved() const { return orphansRemoved; }
  std::size_t ClustersAdded() const { return fat.ClustersTaken(); }

 private:
  friend class ImageFolder;

  FatVolume& volume;
  ImageFoldersSettings settings;
  FatAllocator fat;
  ClusterOwners owners;  // of the folders of the change
  std::size_t entriesMoved = 0;
  std::vector<std::string> orphansRemoved;
};
