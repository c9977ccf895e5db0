#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "image/fat/FatGeometry.h"
#include "image/tests/FatImage.h"
#include "image/undo/UndoPlace.h"

// A folder in memory where the machine has a roomy one (/dev/shm), else the
// temporary folder: for tests that write an image thousands of times, and
// are about what is written, not about flushing it to a disk.
std::filesystem::path memoryFolder();

// One entry of a test tree, made by mtools in the order given.
struct TreeEntry {
  std::string path;  // "/Work/Old reports" (its parent comes before it)
  bool folder = false;
  std::vector<std::string> attributes;  // as mattrib takes them: "+h"
  std::string contents;                 // of a file
};

// Everything the round trips must bring back, below /Work: nested folders,
// a folder of 300 long names, names of more than 100 characters, names
// that differ from their short names only in letter case, "&", "^", "%",
// dots and blanks, hidden, system and read-only files and folders.
std::vector<TreeEntry> richTree();

// Makes the entries with mtools (empty files of one folder in one call).
void buildTree(FatImage& image, const std::vector<TreeEntry>& entries);

// The same tree in another image with short names only, as copying it with
// a program that knows no long names leaves it: each entry by the short
// name it has in original, in the same order.
void buildShortNameCopy(FatImage& copy, const FatImage& original, const std::vector<TreeEntry>& entries);

// What mtools shows of a tree: each entry's attributes and path (long names
// where there are), and every file's contents, sorted.
std::string treeSeenByMtools(const std::filesystem::path& image, const std::string& folder);

// What 7-Zip (7z l -slt) shows of a tree: each entry's path, kind, size and
// attributes, sorted.
std::string treeSeenBy7z(const std::filesystem::path& image, const std::string& folder);

// What sleuthkit shows of a tree: the entries fls lists, each path with its
// kind, deleted ones left out, sorted; fsstat must read the volume too.
std::string treeSeenBySleuthkit(const std::filesystem::path& image, const std::string& folder);

// The geometry an image's boot sector gives.
FatGeometry geometryOf(const std::string& image);

// A little-endian field of size bytes in an image's bytes, read and set.
std::uint32_t fieldAt(const std::string& bytes, std::size_t at, std::size_t size);
void setField(std::string& bytes, std::size_t at, std::size_t size, std::uint32_t value);

// A whole image file, read at once (fileBytes takes seconds over a 40 MB image).
std::string imageBytes(const std::filesystem::path& image);

// Whether an error says that the image is not a FAT volume this program
// takes, which ends a command with status 2.
bool notAVolumeItTakes(const std::string& error);

// Makes the image begin with bytes, writing only the pieces that differ: the
// commands flush the image to the disk, which then flushes only those. An
// image as long or longer keeps its size and what lies past bytes.
void makeImage(const std::filesystem::path& image, const std::string& bytes);

// Empty when fsck.fat -n finds nothing wrong; else what it says.
std::string fsckProblems(const std::filesystem::path& image);

// Writes a batch file of these body lines and count.
void writeBatch(const std::filesystem::path& path, const std::vector<std::string>& body, const std::string& count);

// A command that changes an image, told of each of its writes.
using EditCommand = std::function<int(const AfterWrite&)>;

// How a child process stopped by runStoppedWhen ends.
constexpr int stoppedStatus = 99;

// Runs command in a child process that ends on the spot, as a kill ends it,
// right after the first of its writes after which stopNow(writes so far)
// holds; returns the child's exit status, -1 when a signal ended it.
int runStoppedWhen(const std::function<bool(int writes)>& stopNow, const EditCommand& command);

// The bytes the file system keeps for a file: less than its size where it has holes.
std::uintmax_t allocatedBytes(const std::filesystem::path& path);
