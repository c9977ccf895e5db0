#include "mainwindow/printing/PrintCommands_win.h"

#include <memory>
#include <type_traits>

#include "mainwindow/printing/PrintText_win.h"
#include "mainwindow/printing/PrinterChoice_win.h"
#include "mainwindow/printing/RestorationReport.h"

void Printersetup1Click(HWND owner) { Printer().ExecuteSetup(owner); }

void Print1Click(HWND owner, const TRestorationList& list, const std::string& restorationListFileName) {
  const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)> dc(Printer().ExecutePrint(owner), &DeleteDC);
  if (!dc) return;
  printText(dc.get(), "Tarvex!", restorationReport(list, restorationListFileName));
}
