#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "image/tests/EditFixtures.h"
#include "image/tests/FatImage.h"
#include "image/tests/ImageTrees.h"
#include "image/tests/ToolRun.h"

namespace {

using Bytes = std::string;

// The worked example's tree, every entry dated 2000-01-01 00:00 (mtools
// dates what it makes at SOURCE_DATE_EPOCH, in local time).
class Listing : public testing::Test {
 protected:
  Listing() {
    const char* zone = std::getenv("TZ");
    const std::string previousZone = zone ? zone : "";
    setenv("SOURCE_DATE_EPOCH", "946684800", 1);
    setenv("TZ", "UTC", 1);
    buildWorkTree(image);
    unsetenv("SOURCE_DATE_EPOCH");
    if (zone) {
      setenv("TZ", previousZone.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }

  ScratchFolder scratch;
  FatImage image{scratch.Path() / "disk.img", 12};
  std::string path = image.Path().string();
};

TEST_F(Listing, ShowsAFoldersEntriesAsMdirDoes) {
  const ToolRun work = tarvexImage({"ls", path, "c:\\work"});
  const ToolRun oldReports = tarvexImage({"ls", path, "D:\\WORK\\OLDREP~1"});
  const ToolRun root = tarvexImage({"ls", path});

  EXPECT_EQ(work.status, 0) << work.err;
  EXPECT_EQ(work.out, "Folder c:\\work\\ of " + path +
                          "\n"
                          "\n"
                          "LFNRENEW BAT  ---A-             0  2000-01-01 00:00\n"
                          "PROJEC~1 TXT  -H-A-             0  2000-01-01 00:00  Project notes.txt\n"
                          "README   TXT  ---A-             0  2000-01-01 00:00  Readme.txt\n"
                          "OLDREP~1      ----D         <DIR>  2000-01-01 00:00  Old reports\n"
                          "TEMP          ----D         <DIR>  2000-01-01 00:00\n"
                          "3 file(s), 0 bytes; 2 folder(s)\n");
  EXPECT_EQ(work.err, "");
  EXPECT_EQ(oldReports.out, "Folder D:\\WORK\\OLDREP~1\\ of " + path +
                                "\n"
                                "\n"
                                "SUMMAR~1 DOC  -HSA-             0  2000-01-01 00:00  Summary 1998.doc\n"
                                "1 file(s), 0 bytes; 0 folder(s)\n");
  EXPECT_EQ(root.out, "Folder C:\\ of " + path +
                          "\n"
                          "\n"
                          "WORK          ----D         <DIR>  2000-01-01 00:00  Work\n"
                          "0 file(s), 0 bytes; 1 folder(s)\n");
}

TEST_F(Listing, SaysTheDamageItMeetsAsScanDoes) {
  Bytes bytes = imageBytes(image.Path());
  bytes[bytes.find("PROJEC~1TXT") - 32] = 0x21;
  makeImage(image.Path(), bytes);

  const ToolRun run = tarvexImage({"ls", path, "C:\\Work"});
  const ToolRun missing = tarvexImage({"ls", path, "C:\\Work\\Missing"});

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tarvex-image: " + path +
                         ": folder \\Work: the long-name slots before PROJEC~1.TXT are damaged (slot ordinal 0x21 "
                         "has bits beyond its sequence number); it keeps its short name\n");
  EXPECT_NE(run.out.find("\nPROJEC~1 TXT  -H-A-             0  2000-01-01 00:00\n"), std::string::npos) << run.out;
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, run.err + "tarvex-image: " + path + ": no folder C:\\Work\\Missing\\ in the image\n");
}

}  // namespace
