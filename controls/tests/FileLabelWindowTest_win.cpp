#include <gtest/gtest.h>

#include "controls/FileLbl_win.h"
#include "platform/Form_win.h"
#include "tests/support/GuiDriver_win.h"

namespace {

TEST(FileLabelWindow, KeepsItsWidthAndRelaysOutOnDirectionAndSize) {
  FormSettings settings;
  settings.caption = "Path label";
  settings.clientWidth = 400;
  settings.clientHeight = 40;
  TForm form(settings);
  LabelSettings asked{.left = 8, .top = 8, .width = 120, .height = 17, .caption = "ignored"};
  asked.autoSize = true;
  TFileLabel label(form, asked);
  form.Show();
  const std::string path = "C:\\First folder\\Second folder\\Third folder\\Last.txt";
  label.SetFileName(path);
  EXPECT_EQ(label.Width(), 120);
  const std::string fromLeft = label.Caption();
  EXPECT_TRUE(fromLeft.starts_with("C:\\...\\")) << fromLeft;
  EXPECT_TRUE(fromLeft.ends_with("\\Last.txt")) << fromLeft;
  label.SetDirection(TDirection::drFromRight);
  EXPECT_NE(label.Caption(), fromLeft);
  EXPECT_TRUE(label.Caption().ends_with("...\\Last.txt")) << label.Caption();
  label.SetBounds(8, 8, 380, 17);
  EXPECT_EQ(label.Caption(), path);
  gui::screenshot(form.Handle(), "file-label-wide");
}

}  // namespace
