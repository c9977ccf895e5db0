/*
 * Compares the converted text with the expected one for each style of line break, alone and mixed.
 */
#include <gtest/gtest.h>

#include <string>

#include "setup/LicenceText.h"

namespace {

struct Case {
  std::string file;
  std::string shown;
};

TEST(LicenceText, EveryLineBreakBecomesCrLf) {
  using namespace std::string_literals;
  // "Mixed" has LF, CR LF and CR in a row, which makes three breaks. The s suffix keeps the bytes
  // after the NUL in the string.
  const Case cases[] = {
      {"", ""},
      {"One line", "One line"},
      {"Dos\r\nlines\r\n", "Dos\r\nlines\r\n"},
      {"Unix\nlines\n", "Unix\r\nlines\r\n"},
      {"Old\rMac\r", "Old\r\nMac\r\n"},
      {"Mixed\n\r\n\rend", "Mixed\r\n\r\n\r\nend"},
      {"Before\0after"s, "Before"},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::licenceBoxText(c.file), c.shown) << c.file;
}

}  // namespace
