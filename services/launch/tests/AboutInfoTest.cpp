#include "services/launch/AboutInfo.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  const char* version;
  const char* caption;
  const char* productLine;
};

constexpr Case cases[] = {
    {"Tarvex!", "3.6", "About Tarvex!", "Tarvex! v3.6"},
    {"", "", "About ", " v"},
    {"Other Tool", "10.0 beta", "About Other Tool", "Other Tool v10.0 beta"},
};

TEST(AboutInfo, CaptionAndProductLineFromTheHandedInValues) {
  for (const Case& c : cases) {
    setAboutInfo(c.name, c.version);
    EXPECT_EQ(aboutCaption(), c.caption);
    EXPECT_EQ(aboutProductLine(), c.productLine);
  }
}

}  // namespace
