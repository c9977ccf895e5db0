#include "mainwindow/printing/PrinterChoice_win.h"

#include <commdlg.h>

#include "mainwindow/printing/PrintDialogFailure.h"

TPrinterChoice::~TPrinterChoice() {
  if (devMode) GlobalFree(devMode);
  if (devNames) GlobalFree(devNames);
}

bool TPrinterChoice::execute(PRINTDLGA& dialog) {
  dialog.lStructSize = sizeof dialog;
  dialog.hDevMode = devMode;
  dialog.hDevNames = devNames;
  const bool ok = PrintDlgA(&dialog);
  // The dialog may replace both handles, on Cancel too.
  devMode = dialog.hDevMode;
  devNames = dialog.hDevNames;
  if (!ok) {
    if (const std::optional<std::string> failure = printDialogFailure(CommDlgExtendedError())) throw EPrinter(*failure);
  }
  return ok;
}

bool TPrinterChoice::ExecuteSetup(HWND owner) {
  PRINTDLGA dialog{};
  dialog.hwndOwner = owner;
  dialog.Flags = PD_PRINTSETUP;
  return execute(dialog);
}

HDC TPrinterChoice::ExecutePrint(HWND owner) {
  PRINTDLGA dialog{};
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nCopies = 1;
  return execute(dialog) ? dialog.hDC : nullptr;
}

TPrinterChoice& Printer() {
  static TPrinterChoice choice;
  return choice;
}
