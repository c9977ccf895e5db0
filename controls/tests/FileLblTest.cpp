#include <gtest/gtest.h>

#include "controls/FileLbl.h"

namespace {

// Every character is 5 pixels wide, except "i" and "." which are 2, so that
// the ellipsis is narrower than a drive.
int measure(const std::string& text) {
  int width = 0;
  for (const char c : text) width += (c == 'i' || c == '.') ? 2 : 5;
  return width;
}

int w(const std::string& text) { return measure(text); }

TEST(SplitAtSeparator, EverySeparatorIsABoundary) {
  const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> cases = {
      {"", "\\", {""}},
      {"C:\\Work\\file.txt", "\\", {"C:", "Work", "file.txt"}},
      {"\\Work", "\\", {"", "Work"}},
      {"C:\\Work\\", "\\", {"C:", "Work", ""}},
      {"a\\\\b", "\\", {"a", "", "b"}},
      {"a::b::c", "::", {"a", "b", "c"}},
      {"a\\b", "", {"a\\b"}},
  };
  for (const auto& [text, separator, expected] : cases) {
    std::vector<std::string> pieces{"kept"};
    SplitAtSeparator(text, separator, pieces);
    pieces.erase(pieces.begin());
    EXPECT_EQ(pieces, expected) << text;
  }
}

struct Case {
  std::string fileName;
  int width;
  TDirection direction;
  std::string shown;
};

TEST(FileLabelText, ShortensByTheDirectionAndTheExactBoundaries) {
  const std::string full = "C:/Windows/System/Drivers/file.sys";
  const std::string fromLeft1 = "C:/.../Drivers/file.sys";
  const std::string fromLeft2 = "C:/.../System/Drivers/file.sys";
  const std::string fromRight1 = "C:/Windows/.../file.sys";
  const std::string fromRight2 = "C:/Windows/System/.../file.sys";
  const std::vector<Case> cases = {
      {"", 0, TDirection::drFromLeft, ""},
      {full, w(full), TDirection::drFromLeft, full},
      {full, w(full) - 1, TDirection::drFromLeft, fromLeft2},
      {full, w(fromLeft2), TDirection::drFromLeft, fromLeft2},
      {full, w(fromLeft2) - 1, TDirection::drFromLeft, fromLeft1},
      {full, w(fromLeft1), TDirection::drFromLeft, fromLeft1},
      {full, w(fromLeft1) - 1, TDirection::drFromLeft, "C:/.../file.sys"},
      {full, w(fromRight2), TDirection::drFromRight, fromRight2},
      {full, w(fromRight2) - 1, TDirection::drFromRight, fromRight1},
      {full, w(fromRight1) - 1, TDirection::drFromRight, "C:/.../file.sys"},
      // Drive, ellipsis and name must be narrower than the width, not just as wide.
      {full, w("C:/.../file.sys") + 1, TDirection::drFromLeft, "C:/.../file.sys"},
      {full, w("C:/.../file.sys"), TDirection::drFromLeft, ".../file.sys"},
      {full, w(".../file.sys") + 1, TDirection::drFromLeft, ".../file.sys"},
      {full, w(".../file.sys"), TDirection::drFromLeft, "file.sys"},
      {full, 3, TDirection::drFromLeft, "file.sys"},
      // A trailing separator leaves an empty last name.
      {"C:/Windows/System/", w("C:/Windows/System/") - 1, TDirection::drFromLeft, "C:/.../System/"},
      {"C:/Windows/System/", w("C:/.../") - 1, TDirection::drFromLeft, ".../"},
      // Without a drive the first part never shows once shortened.
      {"/usr/local/share/x", w("/usr/local/share/x") - 1, TDirection::drFromLeft, ".../local/share/x"},
      {"relative/a/b/name", w("relative/a/b/name") - 1, TDirection::drFromRight, "a/b/.../name"},
      // A two-part path that does not fit never keeps its drive.
      {"C:/verylongname.txt", w("C:/verylongname.txt") - 1, TDirection::drFromLeft, ".../verylongname.txt"},
      {"C:/verylongname.txt", w(".../verylongname.txt"), TDirection::drFromLeft, "verylongname.txt"},
      // A first part of one character is no drive.
      {"D/a/b/c", w("D/a/b/c") - 1, TDirection::drFromLeft, ".../b/c"},
  };
  for (const Case& c : cases) {
    FileLabelText text;
    text.SetSeparator("/");
    text.SetFileName(c.fileName);
    text.SetDirection(c.direction);
    EXPECT_EQ(text.Relayout(c.width, measure), c.shown) << c.fileName << " in " << c.width;
  }
}

TEST(FileLabelText, BackslashIsTheSeparatorAtFirst) {
  FileLabelText text;
  text.SetFileName("C:\\Windows\\System\\Drivers\\file.sys");
  EXPECT_TRUE(text.hasDrive());
  EXPECT_EQ(text.Relayout(w("C:\\...\\Drivers\\file.sys"), measure), "C:\\...\\Drivers\\file.sys");
}

TEST(FileLabelText, OnlyRealChangesAskForANewLayout) {
  FileLabelText text;
  EXPECT_TRUE(text.SetFileName("C:\\a\\b.txt"));
  EXPECT_FALSE(text.SetFileName("C:\\a\\b.txt"));
  EXPECT_FALSE(text.SetDirection(TDirection::drFromLeft));
  EXPECT_TRUE(text.SetDirection(TDirection::drFromRight));
  EXPECT_FALSE(text.SetSeparator("\\"));
  EXPECT_TRUE(text.SetSeparator("/"));
  EXPECT_FALSE(text.hasDrive());
  EXPECT_EQ(text.Relayout(1, measure), "C:\\a\\b.txt");
}

}  // namespace
