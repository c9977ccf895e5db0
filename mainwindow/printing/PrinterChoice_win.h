#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

// A failure of the printer or of the text sent to it.
class EPrinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The printer the report goes to: the system's default one until the user
// picks another in the print or the printer set-up dialog.
class TPrinterChoice {
 public:
  TPrinterChoice() = default;
  TPrinterChoice(const TPrinterChoice&) = delete;
  TPrinterChoice& operator=(const TPrinterChoice&) = delete;
  ~TPrinterChoice();

  // The system's printer set-up dialog; true on OK.
  bool ExecuteSetup(HWND owner);
  // The system's print dialog: on OK a device context of the chosen printer,
  // which the caller deletes; null on Cancel.
  HDC ExecutePrint(HWND owner);

 private:
  bool execute(PRINTDLGA& dialog);

  HGLOBAL devMode = nullptr;
  HGLOBAL devNames = nullptr;
};

// The program's one choice, shared by both dialogs.
TPrinterChoice& Printer();
