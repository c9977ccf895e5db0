#pragma once

#include <windows.h>

// Selects the report's font into a printer's device context for as long as
// it lives: the program's default font at the printer's resolution, as a
// canvas of its own would have it.
class PrinterFont {
 public:
  explicit PrinterFont(HDC dc);
  PrinterFont(const PrinterFont&) = delete;
  PrinterFont& operator=(const PrinterFont&) = delete;
  ~PrinterFont();

 private:
  HDC dc;
  HFONT font;
  HGDIOBJ previous;
};
