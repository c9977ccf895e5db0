#pragma once

#include <windows.h>

#include <string>

#include "mainwindow/RestorationList.h"

// Printer setup...: the system's printer set-up dialog, nothing else.
void Printersetup1Click(HWND owner);
// Print...: the system's print dialog; on OK the list's report goes to the
// chosen printer as one document. Failures are raised (as EPrinter) for the
// application's default handler, after the print job has been closed.
void Print1Click(HWND owner, const TRestorationList& list, const std::string& restorationListFileName);
