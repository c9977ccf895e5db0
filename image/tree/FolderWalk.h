#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "image/fat/EditableFolder.h"

struct FolderPlace {
  FolderLocation location;
  std::string name;  // as messages about the image give it: "\Work"
};

// The folder a DOS path names in the image ("C:\Work\" is \Work), found
// as a DOS box finds it: by long or short names, in any letter case. Null
// when there is none; throws ImageError for damage on the way.
std::optional<FolderPlace> findFolder(FatVolume& volume, const std::string& dosPath);

// A subfolder's name in messages: "\Work" and "Old reports" give "\Work\Old reports".
std::string subfolderName(const std::string& folderName, const std::string& name);

// Where a subfolder lies, from its entry in the folder named folderName;
// throws ImageError when that is outside the volume or the FAT32 root.
FolderLocation subfolderLocation(const FatVolume& volume, const EditableFolder::Entry& entry,
                                 const std::string& folderName);

// Lists every folder of the tree below startFolder ("C:\Work\") once
// through fileSystem, depth first, as scan's walk lists it, so that the file
// system meets the damage it steps round: a folder whose name no path can
// hold is not entered, nor one deeper than any walk goes. False when
// startFolder is not there.
bool listTree(FileSystem& fileSystem, const std::string& startFolder);

// A folder a walk goes into: where it lies, its name in messages
// ("\Work\Old reports") and its DOS path as the image names it
// ("C:\Work\Old reports\").
struct WalkStep {
  FolderLocation location;
  std::string name;
  std::string path;
};

// The subfolders of folder, which the walk step at has led to, in its order.
std::vector<WalkStep> subfoldersOf(const FatVolume& volume, const EditableFolder& folder, const WalkStep& at);

// A folder met on a walk, with its DOS path.
using FolderVisit = std::function<void(EditableFolder& folder, const std::string& path)>;
// The subfolders of a folder read before the walk (or none, for a folder
// the walk is to leave out with all below it), which the walk goes into
// without reading or visiting that folder again; null for one to read.
using KnownSubfolders = std::function<const std::vector<WalkStep>*(const WalkStep& folder)>;

// Visits every folder of the tree below start once, start first, each
// loaded whole (withoutLongNames as EditableFolder takes it) and then let
// go, so memory holds one folder and the paths still to go. owners hold the
// clusters of the folders read before and take those of the walk's. Throws
// ImageError for damage met on the way, a folder that shares a cluster with
// one met before it included: a change must not write there twice.
void walkFolders(FatVolume& volume, const WalkStep& start, bool withoutLongNames, ClusterOwners& owners,
                 const FolderVisit& visit, const KnownSubfolders& known = {});
