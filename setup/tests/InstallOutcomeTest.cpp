/*
 * Checks the error box texts and the fixed setup texts against literals written out here. A table
 * runs codes through both InstallOutcome functions, and the other tests pin complete messages. A
 * change to the wording, the product name or a file name therefore has to be made here as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "setup/InstallOutcome.h"
#include "setup/SetupTexts.h"

namespace {

// One row of the table: a code and the description expected for it, which also serves to build the
// expected box text.
struct Outcome {
  long long code;
  std::string description;
};

// The last row, code 1, lies in the gap between 0 and 2 and so reaches the fallback text.
TEST(InstallOutcome, DescribesEveryShellCodeAndAnUnknownOne) {
  const Outcome outcomes[] = {
      {0, "The operating system is out of memory or resources."},
      {2, "The specified file was not found."},
      {3, "The specified path was not found."},
      {5, "Windows 95 only: The operating system denied access to the specified file."},
      {8, "Windows 95 only: There was not enough memory to complete the operation."},
      {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
      {26, "A sharing violation occurred."},
      {27, "The filename association is incomplete or invalid."},
      {28, "The DDE transaction could not be completed because the request timed out."},
      {29, "The DDE transaction failed."},
      {30, "The DDE transaction could not be completed because other DDE transactions were being processed."},
      {31, "There is no application associated with the given filename extension."},
      {32, "Windows 95 only: The specified dynamic-link library was not found."},
      {1, "Unknown error"},
  };
  for (const Outcome& outcome : outcomes) {
    EXPECT_EQ(setup::installErrorDescription(outcome.code), outcome.description) << outcome.code;
    EXPECT_EQ(setup::installFailedText(outcome.code),
              "Installation failed\r\nError #" + std::to_string(outcome.code) + ": " + outcome.description);
  }
}

// Spelled out as one literal, unlike the table's expectation, which is put together from parts in
// the same way as the function does it.
TEST(InstallOutcome, ShellRefusalBoxReadsInFull) {
  EXPECT_EQ(setup::installFailedText(31),
            "Installation failed\r\nError #31: There is no application associated with the given filename extension.");
}

TEST(SetupTexts, TitleAndMessages) {
  EXPECT_EQ(setup::setupTitle(), "Tarvex! Setup");
  // The space before the first line break belongs to the text.
  EXPECT_EQ(setup::welcomeText(),
            "This program will install Tarvex! on your computer. \r\n\r\n"
            "Please close any programs you have running, then click [OK] below to continue.");
  EXPECT_EQ(setup::licenceOpenFailedText(), "Cannot open file licence.txt.");
  EXPECT_EQ(setup::infMissingText(), "tarvex.inf setup file not found. Can't continue.");
}

}  // namespace
