#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A folder of its own under the system's temporary folder (or another),
// removed with the object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& under = std::filesystem::temp_directory_path());
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

// A FAT disk image made by mkfs.fat and filled by mtools, which give the
// entries Windows-style short names (PROJEC~1.TXT) and put them on disk in
// the order they are added.
class FatImage {
 public:
  // fatBits 12, 16 or 32: a floppy, a 20 MB and a 40 MB volume.
  FatImage(const std::filesystem::path& path, int fatBits);
  // A volume of sectors (of 512 bytes) at firstSector of the disk file,
  // labelled label; mtools reach it as Path(), "disk.img@@32256".
  FatImage(const std::filesystem::path& disk, int fatBits, std::uint64_t firstSector, std::uint64_t sectors,
           const std::string& label);

  const std::filesystem::path& Path() const { return path; }
  // "/Work/Old reports": one level, below a folder that exists.
  void makeFolder(const std::string& folder);
  // Empty files of these names, added to folder in this order.
  void addFiles(const std::string& folder, const std::vector<std::string>& names);
  // A file holding contents, added to folder.
  void addFile(const std::string& folder, const std::string& name, const std::string& contents);
  // flags as mattrib takes them: {"+h", "+s"}.
  void setAttributes(const std::string& entry, const std::vector<std::string>& flags);

 private:
  std::filesystem::path path;
  std::filesystem::path staging;  // empty files to copy in
};

// A disk file of sectors (of 512 bytes) with the partition table sfdisk
// makes from script ("label: dos", then a line a partition).
void makePartitionedDisk(const std::filesystem::path& disk, std::uint64_t sectors, const std::string& script);

// Runs a program without a shell and returns its exit status; fails the
// test when it does not exit with 0.
void runTool(const std::vector<std::string>& arguments);

// Runs a program without a shell and returns what it wrote to standard output.
std::string toolOutput(const std::vector<std::string>& arguments);

// (short name, long name) of each entry of an image folder, in order on
// disk, as mtools lists them; the long name is empty when there is none.
std::vector<std::pair<std::string, std::string>> mtoolsListing(const std::filesystem::path& image,
                                                               const std::string& folder);

std::string fileBytes(const std::filesystem::path& path);
