#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/FileSystem.h"
#include "image/FolderReader.h"
#include "image/HostFiles.h"

// The file functions a restoration run needs, over a FAT image that will be
// the given drive on the DOS machine: "C:\Work\*.*" lists the image's folder
// \Work. Listings and look-ups read the image; the batch file is written on
// this machine. Damage met in the image is thrown as ImageError.
class ImageFileSystem final : public FileSystem {
 public:
  ImageFileSystem(FatVolume& volume, char driveLetter, HostFiles& hostFiles);

  std::unique_ptr<FileSearch> findFirst(const std::string& pattern, FindData& entry,
                                        std::uint32_t& error) override;
  std::unique_ptr<OutputFile> createFile(const std::string& path, std::uint32_t& error) override;
  std::uint32_t deleteFile(const std::string& path) override;
  // The batch file is written on this machine under a temporary name and put
  // in place at the end: there are never old attributes in the way.
  bool fileAttributes(const std::string&, std::uint32_t&) override { return false; }
  std::uint32_t setFileAttributes(const std::string&, std::uint32_t) override { return 0; }

 private:
  struct PathStep {
    std::string upperName;
    std::string name;  // as the path gave it, for messages
    FolderLocation location;
  };

  // The folder at the components; false when one is missing or not a folder.
  bool resolve(const std::vector<std::string>& components, FolderLocation& location);
  // The folder's entries, read once for the run's two listings and its look-ups.
  std::shared_ptr<const FolderBytes> folderBytes(const FolderLocation& folder, const std::string& folderName);
  bool contains(const FolderLocation& folder, const std::string& folderName, const std::string& upperName,
                FindData& entry);
  std::string displayName(std::size_t componentCount) const;

  FatVolume& volume;
  char drive;
  HostFiles& hostFiles;
  FolderLocation root;
  // The folders of the path resolved last: the walk goes depth first, so the
  // next path mostly shares them.
  std::vector<PathStep> resolvedPath;
  FolderLocation cachedFolder;
  std::shared_ptr<const FolderBytes> cachedBytes;
  // Every name in the cached folder, for the run's repeated temporary-name
  // look-ups in one folder; filled at the first.
  std::unordered_set<std::string> namesInFolder;
};
