/*
 * Prints a long restoration report through the system's dialogs to the default printer and
 * compares the text of the resulting PDF, page by page, with the layout computed for the same
 * printer. The printed document is recognised as a name missing from the set recorded before the
 * first test, so the cancelled print has to come before the accepted one. The tests run under
 * Wine: Windows calls reach the files through drive Z:, while the Linux tools get the plain Linux
 * path.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindow/DeviceMeasure_win.h"
#include "mainwindow/PrintCommands_win.h"
#include "mainwindow/PrinterFont_win.h"
#include "mainwindow/ReportPages.h"
#include "mainwindow/RestorationReport.h"
#include "tests/support/DialogWatcher_win.h"
#include "tests/support/GuiDriver_win.h"

namespace {

using Pages = std::vector<std::vector<std::string>>;

// Where the PDF printer leaves its documents (a Linux folder).
std::string pdfFolder() { return std::getenv("TARVEX_PDF_DIR"); }

// Wine shows the Linux root as drive Z:, so "/tmp/a.pdf" becomes "Z:\tmp\a.pdf".
std::string windowsPath(const std::string& linuxPath) {
  std::string path = "Z:" + linuxPath;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

std::set<std::string> pdfs() {
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((windowsPath(pdfFolder()) + "\\*.pdf").c_str(), &found);
  // The search also fails when no file matches, so a folder without PDFs gives an empty set.
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.insert(found.cFileName);
  while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

std::string readFile(const std::string& path) {
  // Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened
  // reads as an empty string, so callers can poll for it.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The text reader gives the font's hyphen glyph back as a soft hyphen.
std::string withPlainHyphens(std::string text) {
  const std::string softHyphen = "\xC2\xAD";
  for (std::size_t at = text.find(softHyphen); at != std::string::npos; at = text.find(softHyphen, at)) {
    text.replace(at, softHyphen.size(), "-");
  }
  return text;
}

// The text of a PDF, one list of non-empty lines per page.
Pages pdfPages(const std::string& pdf) {
  const std::string text = pdf + ".txt";
  watched::runLinux("/usr/bin/pdftotext '" + pdf + "' '" + text + "'");
  Pages pages(1);
  std::istringstream lines(withPlainHyphens(readFile(windowsPath(text))));
  DeleteFileA(windowsPath(text).c_str());
  for (std::string line; std::getline(lines, line);) {
    // pdftotext ends a page with a form feed, which getline leaves at the start of the next line:
    // "\fTotal" opens a new page and then adds "Total" to it. The feed after the last page opens
    // an empty one, which the loop below removes.
    for (; line.starts_with('\f'); line.erase(0, 1)) pages.emplace_back();
    if (!line.empty()) pages.back().push_back(line);
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The report of a list as the default printer lays it out.
Pages expectedPages(const std::vector<std::string>& report) {
  char printer[256] = {};
  DWORD size = sizeof printer;
  EXPECT_TRUE(GetDefaultPrinterA(printer, &size));
  const HDC dc = CreateDCA("WINSPOOL", printer, nullptr, nullptr);
  std::vector<PrintedLine> placed;
  {
    // The inner block ends the font's life before DeleteDC releases the device context it was made
    // for.
    const PrinterFont font(dc);
    placed = layOutPages(report, DeviceMeasure(dc), {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)});
  }
  DeleteDC(dc);
  Pages pages;
  for (const PrintedLine& line : placed) {
    // Page numbers start at 0, so a line on page 2 needs three pages. Lines must come in page
    // order, because a lower number would cut off later pages.
    pages.resize(static_cast<std::size_t>(line.page) + 1);
    if (!line.text.empty()) pages.back().push_back(line.text);
  }
  return pages;
}

class Printing : public testing::Test {
 protected:
  // Taken once, before the first test, so a document from any test of this suite counts as new.
  static void SetUpTestSuite() { before = new std::set<std::string>(pdfs()); }
  static void TearDownTestSuite() { delete before; }

  // 120 rows, one of them far wider than the page.
  Printing() {
    list.setUpGrids();
    list.resetRestorationList();
    restoration.SetRowCount(121);
    for (int row = 1; row <= 120; ++row) {
      const std::string n = std::to_string(row);
      // The remainder keeps the depth between 1 and 20: row 19 gives "Up to 20" and row 20 starts
      // again with "Up to 1".
      restoration.SetRows(row, {"", "C:\\Letters\\Folder " + n, TRestorationList::defaultBatchFile,
                                "Up to " + std::to_string(row % 20 + 1)});
    }
    restoration.SetCells(1, 60, "C:\\" + std::string(60, 'x') + "\\" + std::string(60, 'y') + "\\" +
                                    std::string(60, 'z') + "\\" + std::string(60, 'w'));
    list.SetDebugFlag(true);
  }

  static inline std::set<std::string>* before = nullptr;
  TImpStringgrid restoration;
  TImpStringgrid exclude;
  TRestorationList list{restoration, exclude};
};

TEST_F(Printing, PrinterSetupShowsTheSystemsDialog) {
  // The watcher is created first because the call below blocks while the dialog is open.
  DialogWatcher setup("Print Setup", [](HWND dialog) {
    watched::screenshot(dialog, "printer-setup-dialog");
    watched::clickControl(dialog, IDOK);
  });
  Printersetup1Click(nullptr);
  EXPECT_TRUE(setup.Finished());
}

TEST_F(Printing, CancelInThePrintDialogPrintsNothing) {
  DialogWatcher print("Print", [](HWND dialog) { watched::clickControl(dialog, IDCANCEL); });
  Print1Click(nullptr, list, "C:\\Lists\\Letters.lfn");
  EXPECT_TRUE(print.Finished());
}

// Runs after the cancelled one: exactly one document may have arrived since.
TEST_F(Printing, OkPrintsTheReportOverPagesOnTheRealPrinter) {
  DialogWatcher print("Print", [](HWND dialog) {
    watched::screenshot(dialog, "print-dialog");
    watched::clickControl(dialog, IDOK);
  });
  Print1Click(nullptr, list, "C:\\Lists\\Letters.lfn");
  ASSERT_TRUE(print.Finished());

  std::set<std::string> arrived;
  const auto newDocuments = [&] {
    // The function is called again on each poll, so the set is rebuilt from the folder's current
    // content.
    arrived.clear();
    for (const std::string& name : pdfs()) {
      if (!before->contains(name)) arrived.insert(name);
    }
    return !arrived.empty();
  };
  ASSERT_TRUE(gui::pumpUntil(newDocuments, 120000));
  // The printer writes the file in place: wait until it is whole.
  const std::string pdf = pdfFolder() + "/" + *arrived.begin();
  // A finished PDF ends with this marker, so a file still being written does not match.
  ASSERT_TRUE(gui::pumpUntil([&] { return readFile(windowsPath(pdf)).ends_with("%%EOF\n"); }, 60000));
  EXPECT_EQ(arrived.size(), 1u);

  const std::vector<std::string> report = restorationReport(list, "C:\\Lists\\Letters.lfn");
  const Pages expected = expectedPages(report);
  EXPECT_GT(expected.size(), 1u);
  EXPECT_EQ(pdfPages(pdf), expected);
  if (const char* artifacts = std::getenv("TARVEX_ARTIFACT_DIR")) {
    watched::runLinux("/usr/bin/pdftoppm -png -r 90 -f 1 -l 1 -singlefile '" + pdf + "' '" + artifacts +
                      "/printed-page-1'");
  }
  DeleteFileA(windowsPath(pdf).c_str());
}

}  // namespace
