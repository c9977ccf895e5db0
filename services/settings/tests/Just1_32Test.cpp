#include "services/settings/Just1_32.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationTitle, FileNameBeforeTheFirstDotWithTheRestInLowerCase) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"C:\\Program Files\\Tarvex\\TARVEX.EXE", "Tarvex"},
      {"tarvex.exe", "tarvex"},
      {"C:\\Tools.old\\MY.PROG.EXE", "My"},
      {"D:NODOT", "Nodot"},
      {"Z:\\build/win64/just1_probe.exe", "just1_probe"},
      {"C:\\dir\\.hidden.exe", ""},
      {"C:\\dir\\" + std::string(300, 'A') + ".EXE", "A" + std::string(254, 'a')},
  };
  for (const auto& [file, title] : cases) EXPECT_EQ(applicationTitle(file), title) << file;
}

}  // namespace
