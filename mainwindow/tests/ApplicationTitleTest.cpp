#include "mainwindow/ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationTitleTest, FileNameAndModifiedMark) {
  struct Case {
    const char* fileName;
    bool changed;
    const char* title;
  };
  const Case cases[]{
      {"", false, "Tarvex!"},
      {"", true, " (modified) - Tarvex!"},
      {"C:\\Lists\\Disk C.lfn", false, "C:\\Lists\\Disk C.lfn - Tarvex!"},
      {"C:\\Lists\\Disk C.lfn", true, "C:\\Lists\\Disk C.lfn (modified) - Tarvex!"},
  };
  for (const Case& c : cases) EXPECT_EQ(applicationTitle(c.fileName, c.changed), c.title);
}

}  // namespace
