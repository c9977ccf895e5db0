#include "mainwindow/printing/PrintDialogFailure.h"

std::optional<std::string> printDialogFailure(std::uint32_t error) {
  if (error == 0 || error == noDefaultPrinterError) return std::nullopt;
  return "The printer dialog failed (error " + std::to_string(error) + ").";
}
