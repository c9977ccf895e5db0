/*
 * Checks the path for a temporary file placed in the list's own folder. The number gives up to
 * four hex digits of its name, and the name shrinks where the full one would make the path too
 * long.
 */
#include "mainwindow/listfile/TemporaryListPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(TemporaryListPath, LiesBesideTheListAndFitsWhereTheListFits) {
  struct Case {
    const char* name;
    std::string path;
    unsigned number;
    std::string temporary;
  };
  const std::string deep = "C:\\" + std::string(243, 'f');  // 246 characters
  // Only the low four hex digits count, so 0x12345 gives 2345; with five characters left, ~ and
  // four digits remain.
  const Case cases[] = {
      {"in a folder", "C:\\Lists\\Disk C.lfn", 0x2A, "C:\\Lists\\~lfn002A.tmp"},
      {"at a drive's root", "C:\\a.lfn", 0xBEEF, "C:\\~lfnBEEF.tmp"},
      {"without a folder", "a.lfn", 0x12345, "~lfn2345.tmp"},
      {"room for the full name", deep + "\\a.lfn", 1, deep + "\\~lfn0001.tmp"},
      {"five characters left", "C:\\" + std::string(250, 'f') + "\\nnnnn", 0xABCDE,
       "C:\\" + std::string(250, 'f') + "\\~BCDE"},
      {"room for one character", "C:\\" + std::string(254, 'f') + "\\a", 7, "C:\\" + std::string(254, 'f') + "\\~"},
      {"a path already too long keeps its own length", "C:\\" + std::string(260, 'f') + "\\ab", 3,
       "C:\\" + std::string(260, 'f') + "\\~3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(temporaryListPath(c.path, c.number), c.temporary) << c.name;
    EXPECT_LE(temporaryListPath(c.path, c.number).size(), std::max(longestPath, c.path.size())) << c.name;
  }
}

TEST(TemporaryListPath, NumbersGiveDifferentNamesAsFarAsTheRoomAllows) {
  // The four characters left hold ~ and three hex digits, which allows 4096 names. 5000 numbers
  // are more than that, so all 4096 must occur and the rest repeat.
  const std::string folder = "C:\\" + std::string(251, 'f') + "\\";  // 255 characters: four left
  std::set<std::string> names;
  for (unsigned number = 0; number < 5000; ++number) names.insert(temporaryListPath(folder + "list", number));
  EXPECT_EQ(names.size(), 16u * 16u * 16u);
}

}  // namespace
