#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/tests/FatImage.h"

// The worked example's tree under \Work, in its listing order: LFNRENEW.BAT,
// a hidden Project notes.txt, Readme.txt, the folders Old reports (holding a
// hidden system Summary 1998.doc) and TEMP (holding Scratch file.tmp).
void buildWorkTree(FatImage& image);

// The worked example's tree in a floppy image of a folder of the test's
// own, with the batch file scan writes for it.
class WorkTreeImage : public testing::Test {
 protected:
  WorkTreeImage();

  ScratchFolder scratch;
  FatImage fat{scratch.Path() / "disk.img", 12};
  std::string image = fat.Path().string();
  std::string batch = (scratch.Path() / "LFNRENEW.BAT").string();
  std::string before;  // the image's bytes
};

// The worked example's batch file (debug lines on), its documented bytes.
std::string workedExampleBatch();

// The image NAME made by hostile/build-images.py in folder from these lines
// of its description (the image line left out): its path.
std::string describedImage(const std::string& name, const std::string& lines, const std::filesystem::path& folder);

// One of the images hostile/images.txt describes (names, loops, crosslinks,
// sharedchains, manynames), made by hostile/build-images.py the first time
// one is asked for.
std::string hostileImage(const std::string& name);

// Sorts every folder of the image as DOS 6's tools did (dos-sort.py): each
// folder's entries by name, long-name slots among them, deleted ones dropped.
void sortFoldersAsDos6(const std::filesystem::path& image);
