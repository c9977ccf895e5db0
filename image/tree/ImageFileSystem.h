#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/FileSystem.h"
#include "image/fat/FolderLoader.h"
#include "image/tree/HostFiles.h"

// One entry of a folder as it lies on disk.
struct FolderEntry {
  FindData data;          // long name (or the short one), short name when separate, attributes
  std::string shortName;  // the 8.3 name as stored
  std::uint32_t firstCluster = 0;
  std::uint32_t size = 0;       // in bytes, as the entry gives it
  std::uint16_t writeDate = 0;  // as stored (FatLayout.h)
  std::uint16_t writeTime = 0;
  std::string slotDamage;  // why the long-name slots before it give no name; empty when they are sound or absent
};

// The file functions a restoration run needs, over a FAT image that will be
// the given drive on the DOS machine: "C:\Work\*.*" lists the image's folder
// \Work. Listings and look-ups read the image; the batch file is written on
// this machine.
//
// Every folder is read once, by its first cluster, and no cluster is read
// twice. A folder to be listed that a damaged disk leads to again (a folder
// on the path to it, one read already, or a chain running into another's
// clusters) is not read: the listing fails with errorFolderNotFollowed. An
// entry of a name an earlier entry of its folder has is left out, as no
// path can reach it. Both are kept in Damage(); other damage is thrown as
// ImageError.
class ImageFileSystem final : public FileSystem {
 public:
  ImageFileSystem(FatVolume& volume, char driveLetter, HostFiles& hostFiles);

  std::unique_ptr<FileSearch> findFirst(const std::string& pattern, FindData& entry, std::uint32_t& error) override;
  std::unique_ptr<OutputFile> createNewFile(const std::string& path, std::uint32_t& error) override;
  std::unique_ptr<OutputFile> createTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                                    std::uint32_t& error) override;
  std::unique_ptr<InputFile> openForReading(const std::string& path, std::uint32_t& error) override;
  std::uint32_t replaceFile(const std::string& temporaryPath, const std::string& path) override;
  std::uint32_t deleteFile(const std::string& path) override;
  bool fileAttributes(const std::string& path, std::uint32_t& attributes) override;
  // The batch file's attributes are this machine's: there are none to change.
  std::uint32_t setFileAttributes(const std::string&, std::uint32_t) override { return 0; }

  // The damage stepped round, a line each: "folder \Work\Loop leads back to \Work, which holds it; not followed".
  const std::vector<std::string>& Damage() const { return damage; }

  // A folder's entries, read from the image once.
  struct Folder {
    FolderLocation location;
    std::string name;  // "\Work\Old reports", for messages
    std::vector<FolderEntry> entries;
    // The first entry of each upper-case long and short name; volume labels left out.
    std::unordered_map<std::string, std::size_t> firstByName;

    const FolderEntry* find(const std::string& upperName) const;
  };

  // The folder a DOS path names ("C:\Work\"), read as a listing reads it.
  // Null with error set as findFirst sets it when there is none.
  std::shared_ptr<const Folder> folderAt(const std::string& dosPath, std::uint32_t& error);

 private:
  struct PathStep {
    std::string upperName;
    std::shared_ptr<const Folder> folder;
  };

  // The folder at the components, each read when first reached. Null with
  // error set when one is missing or not a folder (errorPathNotFound), or when
  // the last one is a folder the walk does not follow (errorFolderNotFollowed).
  std::shared_ptr<const Folder> resolve(const std::vector<std::string>& components, std::uint32_t& error);
  // Why the folder at location is not to be read under the name folderName; empty when it is.
  std::string leadsBack(FolderLocation location) const;
  std::shared_ptr<const Folder> read(FolderLocation location, const std::string& folderName,
                                     std::uint32_t& sharedCluster);
  FolderLocation locationOf(const FolderEntry& entry, const std::string& folderName) const;
  void noteDamage(std::string line);

  FatVolume& volume;
  char drive;
  HostFiles& hostFiles;
  FolderLocation root;
  ClusterOwners owners;  // of every folder read
  // The folders of the path resolved last, the root first: the walk goes
  // depth first, so the next path mostly shares them.
  std::vector<PathStep> path;
  // Every folder read, by its first cluster (0 for a fixed root): its name.
  std::unordered_map<std::uint32_t, std::string> foldersRead;
  std::vector<std::string> damage;
  std::unordered_set<std::string> damageSeen;
};
