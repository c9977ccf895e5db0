#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Prints lines as one text document on the printer of dc, in the report's
// font (see PrinterFont) from the top left of the printable area (see layOutPages). The print
// job is closed in every case; failures are raised as EPrinter afterwards.
void printText(HDC dc, const std::string& documentName, const std::vector<std::string>& lines);
