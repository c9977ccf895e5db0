#include <gtest/gtest.h>

#include "mainwindow/CommandLineWords.h"

namespace {

TEST(CommandLineWords, BlanksSeparateAndQuotesGroup) {
  using Words = std::vector<std::string>;
  const std::vector<std::pair<std::string, Words>> cases = {
      {"tarvex.exe", {}},
      {"\"C:\\Program Files\\Tarvex\\tarvex.exe\" /G", {"/G"}},
      {"tarvex.exe D:\\Data /3 /G /E", {"D:\\Data", "/3", "/G", "/E"}},
      {"tarvex.exe  \"D:\\My data\"\t/g ", {"D:\\My data", "/g"}},
      {"tarvex.exe /B=\"C:\\Out dir\\x.bat\"", {"/B=C:\\Out dir\\x.bat"}},
      {"tarvex.exe \"\" next", {"", "next"}},
      {"tarvex.exe \"unclosed quote", {"unclosed quote"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(commandLineWords(line), words) << line;
}

}  // namespace
