#include "mainwindow/printing/PrintText_win.h"

#include "mainwindow/printing/DeviceMeasure_win.h"
#include "mainwindow/printing/PrinterChoice_win.h"
#include "mainwindow/printing/PrinterFont_win.h"
#include "mainwindow/printing/ReportPages.h"

namespace {

// One print job: ends its open page and the document however printing ends.
class PrintJob {
 public:
  PrintJob(HDC dc, const std::string& name) : dc(dc) {
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = name.c_str();
    check(StartDocA(dc, &document) > 0, "start the document");
  }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob() {
    if (pageOpen) EndPage(dc);
    EndDoc(dc);
  }

  void newPage() {
    if (pageOpen) endPage();
    check(StartPage(dc) > 0, "start a page");
    pageOpen = true;
  }
  void endPage() {
    pageOpen = false;
    check(EndPage(dc) > 0, "end a page");
  }
  void textOut(int top, const std::string& text) {
    check(TextOutA(dc, 0, top, text.c_str(), static_cast<int>(text.size())), "print a line");
  }

 private:
  static void check(bool done, const std::string& what) {
    if (!done) throw EPrinter("The printer could not " + what + " (error " + std::to_string(GetLastError()) + ").");
  }

  HDC dc;
  bool pageOpen = false;
};

}  // namespace

void printText(HDC dc, const std::string& documentName, const std::vector<std::string>& lines) {
  const PrinterFont font(dc);
  const DeviceMeasure measure(dc);
  const std::vector<PrintedLine> placed =
      layOutPages(lines, measure, {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)});
  PrintJob job(dc, documentName);
  int page = -1;
  for (const PrintedLine& line : placed) {
    if (line.page != page) {
      job.newPage();
      page = line.page;
    }
    if (!line.text.empty()) job.textOut(line.Top, line.text);
  }
  if (page >= 0) job.endPage();
}
