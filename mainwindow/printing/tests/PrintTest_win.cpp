#include <windows.h>

#include <dlgs.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindow/printing/PrintCommands_win.h"
#include "mainwindow/printing/PrinterFont_win.h"
#include "mainwindow/printing/RestorationReport.h"
#include "tests/support/DialogWatcher_win.h"
#include "tests/support/GuiDriver_win.h"

namespace {

using Pages = std::vector<std::vector<std::string>>;

// Where the PDF printer leaves its documents (a Linux folder).
std::string pdfFolder() { return std::getenv("TARVEX_PDF_DIR"); }

std::string windowsPath(const std::string& linuxPath) {
  std::string path = "Z:" + linuxPath;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

std::set<std::string> pdfs() {
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((windowsPath(pdfFolder()) + "\\*.pdf").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.insert(found.cFileName);
  while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

std::string readFile(const std::string& path) {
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
    for (; line.starts_with('\f'); line.erase(0, 1)) pages.emplace_back();
    if (!line.empty()) pages.back().push_back(line);
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The printer the test chooses instead of the default one; both are PDF printers.
constexpr const char* chosenPrinter = "TarvexTestPDF2";
constexpr const char* defaultPrinter = "TarvexTestPDF";

// The longest start of text no wider than width on dc, at least one character.
std::size_t fittingLength(HDC dc, const std::string& text, int width) {
  std::size_t length = 1;
  SIZE size{};
  while (length < text.size() && GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(length) + 1, &size) &&
         size.cx <= width) {
    ++length;
  }
  return length;
}

// The report as it must come out of the printer, worked out here from the
// page and the font: every line is as high as the font and 2 more (an empty
// line as high as the font); once the next line would begin below the page
// height less twice the height of the line just printed (0 for an empty
// one), a new page begins. A line wider than the page goes on below.
Pages computedPages(const std::string& printer, const std::vector<std::string>& report) {
  const HDC dc = CreateDCA("WINSPOOL", printer.c_str(), nullptr, nullptr);
  Pages pages(1);
  {
    const PrinterFont font(dc);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int pageWidth = GetDeviceCaps(dc, HORZRES);
    const int pageHeight = GetDeviceCaps(dc, VERTRES);
    int top = 0;
    for (const std::string& line : report) {
      std::string rest = line;
      do {
        const std::string piece = rest.substr(0, rest.empty() ? 0 : fittingLength(dc, rest, pageWidth));
        rest.erase(0, piece.size());
        const int height = piece.empty() ? metrics.tmHeight : metrics.tmHeight + 2;
        if (!piece.empty()) pages.back().push_back(piece);
        top += height;
        if (top > pageHeight - 2 * (piece.empty() ? 0 : height)) {
          pages.emplace_back();
          top = 0;
        }
      } while (!rest.empty());
    }
  }
  DeleteDC(dc);
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// Jobs the print scheduler has finished on a printer.
std::size_t finishedJobs(const std::string& printer) {
  const std::string list = "/tmp/tarvex-print-jobs-" + printer;
  watched::runLinux("/usr/bin/lpstat -W completed -o " + printer + " > " + list);
  const std::string text = readFile(windowsPath(list));
  DeleteFileA(windowsPath(list).c_str());
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class Printing : public testing::Test {
 protected:
  static void SetUpTestSuite() { before = new std::set<std::string>(pdfs()); }
  static void TearDownTestSuite() { delete before; }

  // 120 rows, one of them far wider than the page.
  Printing() {
    list.setUpGrids();
    list.resetRestorationList();
    restoration.SetRowCount(121);
    for (int row = 1; row <= 120; ++row) {
      const std::string n = std::to_string(row);
      restoration.SetRows(
          row, {"", "C:\\Letters\\Folder " + n, defaultBatchFileText, "Up to " + std::to_string(row % 20 + 1)});
    }
    restoration.SetCells(1, 60,
                         "C:\\" + std::string(60, 'x') + "\\" + std::string(60, 'y') + "\\" + std::string(60, 'z') +
                             "\\" + std::string(60, 'w'));
    list.SetDebugFlag(true);
  }

  static inline std::set<std::string>* before = nullptr;
  TImpStringgrid restoration;
  TImpStringgrid exclude;
  TRestorationList list{restoration, exclude};
};

TEST_F(Printing, PrinterSetupShowsTheSystemsDialog) {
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
TEST_F(Printing, TheReportGoesOverPagesToThePrinterChosenInPrinterSetup) {
  const std::size_t chosenBefore = finishedJobs(chosenPrinter);
  const std::size_t defaultBefore = finishedJobs(defaultPrinter);
  DialogWatcher setup("Print Setup", [](HWND dialog) {
    const HWND printers = GetDlgItem(dialog, cmb1);
    SendMessageA(printers, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(chosenPrinter));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(printers));
    watched::screenshot(dialog, "printer-setup-chosen");
    watched::clickControl(dialog, IDOK);
  });
  Printersetup1Click(nullptr);
  ASSERT_TRUE(setup.Finished());

  std::string offered;
  DialogWatcher print("Print", [&](HWND dialog) {
    offered = watched::controlText(dialog, cmb4);
    watched::screenshot(dialog, "print-dialog");
    watched::clickControl(dialog, IDOK);
  });
  Print1Click(nullptr, list, "C:\\Lists\\Letters.lfn");
  ASSERT_TRUE(print.Finished());
  EXPECT_EQ(offered, chosenPrinter);

  std::set<std::string> arrived;
  const auto newDocuments = [&] {
    arrived.clear();
    for (const std::string& name : pdfs()) {
      if (!before->contains(name)) arrived.insert(name);
    }
    return !arrived.empty();
  };
  ASSERT_TRUE(gui::pumpUntil(newDocuments, 120000));
  // The printer writes the file in place: wait until it is whole.
  const std::string pdf = pdfFolder() + "/" + *arrived.begin();
  ASSERT_TRUE(gui::pumpUntil([&] { return readFile(windowsPath(pdf)).ends_with("%%EOF\n"); }, 60000));
  EXPECT_EQ(arrived.size(), 1u);
  EXPECT_TRUE(gui::pumpUntil([&] { return finishedJobs(chosenPrinter) == chosenBefore + 1; }, 60000));
  EXPECT_EQ(finishedJobs(defaultPrinter), defaultBefore);

  const Pages expected = computedPages(chosenPrinter, restorationReport(list, "C:\\Lists\\Letters.lfn"));
  EXPECT_GT(expected.size(), 1u);
  EXPECT_EQ(pdfPages(pdf), expected);
  if (const char* artifacts = std::getenv("TARVEX_ARTIFACT_DIR")) {
    watched::runLinux("/usr/bin/pdftoppm -png -r 90 -f 1 -l 1 -singlefile '" + pdf + "' '" + artifacts +
                      "/printed-page-1'");
  }
  DeleteFileA(windowsPath(pdf).c_str());
}

}  // namespace
