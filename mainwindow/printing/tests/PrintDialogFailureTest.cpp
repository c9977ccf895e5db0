#include "mainwindow/printing/PrintDialogFailure.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintDialogFailure, OnlyFailuresTheDialogHasNotShownAreReported) {
  EXPECT_EQ(printDialogFailure(0), std::nullopt);  // Cancel
  // No printer: the dialog has shown its own warning; a second message would repeat it.
  EXPECT_EQ(printDialogFailure(0x1008), std::nullopt);
  EXPECT_EQ(printDialogFailure(0x100A), "The printer dialog failed (error 4106).");   // PDERR_PRINTERNOTFOUND
  EXPECT_EQ(printDialogFailure(0xFFFF), "The printer dialog failed (error 65535).");  // CDERR_DIALOGFAILURE
}

}  // namespace
