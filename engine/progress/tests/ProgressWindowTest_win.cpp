#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "engine/progress/ProgramRuns_win.h"
#include "engine/progress/ProgressS_win.h"
#include "engine/Thread.h"
#include "tests/support/DeniedFolder_win.h"
#include "tests/support/DialogWatcher_win.h"
#include "tests/support/GuiDriver_win.h"
#include "tests/support/RunHarness.h"
#include "tests/support/WinTree.h"

namespace {

constexpr const char* defaultBatch = "(LFNrenew.bat in start folder)";

// Runs as the program starts them: real windows, files and hand-offs.
class ProgressWindowTest : public testing::Test {
 protected:
  void SetUp() override { root = wintree::makeScratchFolder("progress"); }
  void TearDown() override { wintree::removeTree(root); }

  TProgress& start(const std::vector<std::vector<std::string>>& rows, bool debug = false) {
    const RunEnvironment environment = programRunEnvironment([this](RunOutcome) { ++runsEnded; },
                                                             [this](TProgress& window) { windows.push_back(&window); });
    ProcessingThread::start(runListOf(rows, {}, debug), environment);
    return *windows.back();
  }

  void waitForRuns() {
    ASSERT_TRUE(gui::pumpUntil([this] { return runsEnded == static_cast<int>(windows.size()); }));
  }

  // A folder of root holding count files with long names.
  std::string makeFolder(const std::string& name, int count) {
    const std::string folder = root + name + "\\";
    wintree::makeFolder(folder);
    for (int i = 0; i < count; ++i) wintree::makeFile(folder + "Long file name " + std::to_string(i) + ".txt");
    return folder;
  }

  static std::string text(const TControl& control) { return gui::windowText(control.Handle()); }

  // Points at the row's status as a person would, and keeps a picture of the tip that comes up.
  static void screenshotTip(TProgress& progress, const std::string& name) {
    const POINT over = gui::screenPoint(progress.ProcessingDirectory.Handle(), 20, 5);
    gui::runLinuxProgram("/usr/bin/xdotool mousemove " + std::to_string(over.x) + " " + std::to_string(over.y + 1));
    gui::runLinuxProgram("/usr/bin/xdotool mousemove " + std::to_string(over.x) + " " + std::to_string(over.y));
    EXPECT_TRUE(gui::pumpUntil([&] { return IsWindowVisible(progress.FailureDetails.Handle()) != FALSE; }, 10000));
    gui::screenshot(progress.FailureDetails.Handle(), name);
  }

  std::string root;
  std::vector<TProgress*> windows;
  int runsEnded = 0;
};

TEST_F(ProgressWindowTest, IsASmallStayOnTopDialogThatEndsOnDoneWithTheCount) {
  const std::string folder = makeFolder("Many long names", 1200);
  TProgress& progress = start({{folder, defaultBatch, "All"}});
  const HWND window = progress.Handle();

  EXPECT_EQ(gui::windowText(window), "Tarvex! - Saving long filenames...");
  EXPECT_TRUE(IsWindowVisible(window));
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 334);
  EXPECT_EQ(client.bottom, 83);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(text(progress.Label1), "Processing directory:");
  EXPECT_EQ(text(progress.Label2), "Long filenames found:");
  EXPECT_EQ(text(progress.Label3), "Saving output to:");
  EXPECT_EQ(text(progress.LongFilenamesFound), "0");
  EXPECT_EQ(text(progress.CancelButton), "Cancel");
  const std::vector<std::pair<const TControl*, RECT>> places = {{&progress.CancelButton, {248, 50, 326, 75}},
                                                                {&progress.LongFilenamesFound, {120, 56, 225, 69}},
                                                                {&progress.ProcessingDirectory, {120, 32, 329, 49}},
                                                                {&progress.SavingOutputTo, {120, 8, 329, 25}}};
  for (const auto& [control, place] : places) {
    EXPECT_EQ(control->Left(), place.left);
    EXPECT_EQ(control->Top(), place.top);
    EXPECT_EQ(control->Left() + control->Width(), place.right);
    EXPECT_EQ(control->Top() + control->Height(), place.bottom);
  }
  // The captions size to their text, which this system's font decides, and
  // stay flush with the values at x = 113.
  for (const TLabel* label : {&progress.Label1, &progress.Label2, &progress.Label3}) {
    EXPECT_EQ(label->Left() + label->Width(), 113);
    EXPECT_EQ(label->Width(), label->TextWidth(label->Caption()));
  }
  EXPECT_EQ(progress.Label3.Top(), 8);
  EXPECT_EQ(progress.Label1.Top(), 32);
  EXPECT_EQ(progress.Label2.Top(), 56);

  ASSERT_TRUE(gui::pumpUntil([&] { return text(progress.LongFilenamesFound) == "100"; }));
  EXPECT_EQ(progress.ProcessingDirectory.FileName(), folder);
  EXPECT_EQ(progress.SavingOutputTo.FileName(), folder + "LFNRENEW.BAT");
  // The label shortens the long path next to the drive and keeps its end.
  EXPECT_EQ(text(progress.SavingOutputTo).substr(0, 6), "C:\\...");
  EXPECT_TRUE(text(progress.SavingOutputTo).ends_with("\\Many long names\\LFNRENEW.BAT"));
  gui::screenshot(window, "progress-running");

  waitForRuns();
  EXPECT_EQ(text(progress.ProcessingDirectory), "[Done]");
  EXPECT_EQ(text(progress.LongFilenamesFound), "1,200");
  EXPECT_EQ(text(progress.CancelButton), "OK");
  gui::screenshot(window, "progress-done");

  gui::pressKey(progress.CancelButton.Handle(), "Return");
  ASSERT_TRUE(gui::pumpUntil([&] { return !IsWindowVisible(window); }, 10000));
}

// The temporary files runs left in a folder: none, once they have ended.
std::vector<std::string> temporaryFiles(const std::string& folder) {
  std::vector<std::string> left;
  for (const wintree::Entry& entry : wintree::listTree(folder)) {
    if (entry.path.ends_with(".TMP")) left.push_back(entry.path);
  }
  return left;
}

// A real click on Cancel during the first or the second row of three, each of
// which had a batch file before: the row being written keeps its earlier
// file as it was, and so does every row not reached.
TEST_F(ProgressWindowTest, ARealClickOnCancelKeepsTheEarlierFileOfTheRowBeingWrittenAndStopsTheRun) {
  for (const int cancelledRow : {1, 2}) {
    std::vector<std::string> folders;
    for (int row = 1; row <= 3; ++row) {
      folders.push_back(makeFolder("Row " + std::to_string(row) + " of cancel in row " + std::to_string(cancelledRow),
                                   row == cancelledRow ? 3000 : 3));
      wintree::makeFile(folders.back() + "LFNRENEW.BAT", "an older batch file of row " + std::to_string(row));
    }
    const std::string cancelled = folders[static_cast<std::size_t>(cancelledRow - 1)];
    TProgress& progress = start(
        {{folders[0], defaultBatch, "All"}, {folders[1], defaultBatch, "All"}, {folders[2], defaultBatch, "All"}});

    ASSERT_TRUE(gui::pumpUntil([&] {
      return progress.SavingOutputTo.FileName() == cancelled + "LFNRENEW.BAT" &&
             text(progress.LongFilenamesFound) == (cancelledRow == 1 ? "1" : "53");
    }));
    // Each step of the run reports through this thread's messages, and none
    // is handled from here to the click: it lands while the row is being
    // written, however loaded the machine.
    gui::stillScreenshot(progress.Handle(), "progress-before-cancel-in-row-" + std::to_string(cancelledRow));
    watched::click(progress.CancelButton.Handle());
    ASSERT_TRUE(gui::pumpUntil([&] {
      return text(progress.ProcessingDirectory) == "[Cancelled by user - file deleted]";
    })) << text(progress.ProcessingDirectory)
        << " " << text(progress.LongFilenamesFound);

    waitForRuns();
    gui::screenshot(progress.Handle(), "progress-cancelled-in-row-" + std::to_string(cancelledRow));
    EXPECT_EQ(text(progress.ProcessingDirectory), "[Cancelled by user - file deleted]");
    EXPECT_EQ(text(progress.CancelButton), "OK");
    for (int row = 1; row <= 3; ++row) {
      const std::string batch = wintree::readFile(folders[static_cast<std::size_t>(row - 1)] + "LFNRENEW.BAT");
      if (row < cancelledRow) {
        EXPECT_TRUE(batch.ends_with("pause\r\n:END\r\n")) << row;
      } else {
        EXPECT_EQ(batch, "an older batch file of row " + std::to_string(row)) << row;
      }
    }
    EXPECT_EQ(temporaryFiles(root), std::vector<std::string>{});

    gui::click(progress.CancelButton.Handle());
    ASSERT_TRUE(gui::pumpUntil([&] { return !IsWindowVisible(progress.Handle()); }, 10000));
  }
}

TEST_F(ProgressWindowTest, ASecondCancelBeforeTheRunHasEndedChangesNothing) {
  const std::string folder = makeFolder("Pressed twice", 300);
  TProgress& progress = start({{folder, defaultBatch, "All"}});
  ASSERT_TRUE(gui::pumpUntil([&] { return text(progress.LongFilenamesFound) == "10"; }));
  // No message is handled between the presses, so the run is still going.
  progress.CancelButton.Click();
  progress.CancelButton.Click();
  EXPECT_EQ(text(progress.ProcessingDirectory), "[Cancelled by user - file deleted]");
  EXPECT_EQ(text(progress.CancelButton), "Cancel");
  EXPECT_TRUE(IsWindowVisible(progress.Handle()));
  waitForRuns();
  EXPECT_EQ(text(progress.CancelButton), "OK");
  EXPECT_EQ(GetFileAttributesA((folder + "LFNRENEW.BAT").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(temporaryFiles(root), std::vector<std::string>{});
}

TEST_F(ProgressWindowTest, ClosingTheWindowDuringARunOnlyHidesIt) {
  const std::string folder = makeFolder("Closed early", 600);
  TProgress& progress = start({{folder, defaultBatch, "All"}});
  ASSERT_TRUE(gui::pumpUntil([&] { return text(progress.LongFilenamesFound) == "10"; }));
  PostMessageA(progress.Handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(gui::pumpUntil([&] { return !IsWindowVisible(progress.Handle()); }));
  waitForRuns();
  EXPECT_EQ(text(progress.ProcessingDirectory), "[Done]");
  EXPECT_EQ(text(progress.LongFilenamesFound), "600");
  EXPECT_TRUE(
      wintree::readFile(folder + "LFNRENEW.BAT").ends_with("echo 600 long filename(s) restored\r\npause\r\n:END\r\n"));
}

TEST_F(ProgressWindowTest, OverlappingRunsHaveAWindowEachAndDistinctTemporaryNames) {
  const std::string one = makeFolder("One", 300);
  const std::string two = makeFolder("Two", 300);
  TProgress& first = start({{one, defaultBatch, "All"}});
  TProgress& second = start({{two, defaultBatch, "All"}});
  EXPECT_NE(first.Handle(), second.Handle());
  waitForRuns();
  std::set<std::string> names;
  for (const std::string& folder : {one, two}) {
    const std::string batch = wintree::readFile(folder + "LFNRENEW.BAT");
    for (std::size_t at = batch.find("\" \"LFN"); at != std::string::npos; at = batch.find("\" \"LFN", at + 1)) {
      EXPECT_TRUE(names.insert(batch.substr(at + 3, 8)).second) << batch.substr(at + 3, 8);
    }
  }
  EXPECT_EQ(names.size(), 600u);
  for (TProgress* window : {&first, &second}) {
    EXPECT_EQ(text(window->ProcessingDirectory), "[Done]");
    EXPECT_EQ(text(window->LongFilenamesFound), "300");
    EXPECT_EQ(text(window->CancelButton), "OK");
  }
}

TEST_F(ProgressWindowTest, AnEmptyListShowsEmptyPathsZeroAndDone) {
  TProgress& progress = start({{"", defaultBatch, "All"}});
  waitForRuns();
  EXPECT_EQ(text(progress.SavingOutputTo), "");
  EXPECT_EQ(text(progress.LongFilenamesFound), "0");
  EXPECT_EQ(text(progress.ProcessingDirectory), "[Done]");
  EXPECT_EQ(text(progress.CancelButton), "OK");
}

TEST_F(ProgressWindowTest, AFailedRowStaysVisibleAfterTheLastRow) {
  const std::string good = makeFolder("Good", 2);
  TProgress& progress = start({{root + "Missing\\", defaultBatch, "All"}, {good, defaultBatch, "All"}});
  ASSERT_TRUE(gui::pumpUntil([&] { return text(progress.ProcessingDirectory) == "[Error - couldn't open file]"; }));
  EXPECT_EQ(text(progress.CancelButton), "OK");
  waitForRuns();
  EXPECT_EQ(text(progress.ProcessingDirectory), "[Error - couldn't open file]");
  EXPECT_EQ(progress.SavingOutputTo.FileName(), root + "Missing\\LFNRENEW.BAT");
  EXPECT_TRUE(wintree::readFile(good + "LFNRENEW.BAT").ends_with(":END\r\n"));
  gui::screenshot(progress.Handle(), "progress-failed-row");
}

TEST_F(ProgressWindowTest, StatusTextsShowWholeAndEveryFailedRowIsReadableInTheTip) {
  TProgress& progress = start({});
  waitForRuns();
  std::vector<RowFailure> kinds;
  for (const RowFailureKind kind :
       {RowFailureKind::openFailed, RowFailureKind::folderNotFound, RowFailureKind::writeFailed,
        RowFailureKind::noFreeTempName, RowFailureKind::deleteFailed, RowFailureKind::internalError}) {
    kinds.push_back({.row = 1, .kind = kind, .batchFileName = "C:\\A\\LFNRENEW.BAT", .detail = "C:\\A\\B\\"});
  }
  kinds.push_back({.row = 1, .kind = RowFailureKind::namesNotSaved, .unsavedNames = std::vector<std::string>(1000)});
  std::vector<std::string> texts{"[Done]", "[Cancelled by user - file deleted]", "[99 rows failed]"};
  for (const RowFailure& failure : kinds) texts.push_back(failureText(failure));
  for (const std::string& status : texts) {
    progress.showProcessingDirectory(status);
    EXPECT_EQ(text(progress.ProcessingDirectory), status);
    EXPECT_LE(progress.ProcessingDirectory.TextWidth(status), progress.ProcessingDirectory.Width()) << status;
  }

  const std::string missing = root + "Missing\\";
  const std::string foreign = makeFolder("Foreign", 1);
  wintree::makeFile(foreign + "\u65e5\u672c\u8a9e\u306e\u30d5\u30a1\u30a4\u30eb.txt");
  TProgress& failed = start({{missing, defaultBatch, "All"}, {foreign, defaultBatch, "All"}});
  waitForRuns();
  EXPECT_EQ(text(failed.ProcessingDirectory), "[2 rows failed]");
  const std::string japanese = "\u65e5\u672c\u8a9e\u306e\u30d5\u30a1\u30a4\u30eb.txt";
  const std::string tip = failed.FailureDetails.Text();
  EXPECT_EQ(tip, "Row 1: " + missing + "LFNRENEW.BAT - couldn't open file (error 3)\nRow 2: " + foreign +
                     "LFNRENEW.BAT - 1 name(s) not saved, a DOS box cannot give them back exactly and safely:\n    " +
                     foreign + japanese);
  // The tip holds the name in Unicode, not the code page's "????????.txt".
  std::wstring shown(65536, L'\0');
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = failed.Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(failed.ProcessingDirectory.Handle());
  tool.lpszText = shown.data();
  SendMessageW(failed.FailureDetails.Handle(), TTM_GETTEXTW, shown.size(), reinterpret_cast<LPARAM>(&tool));
  shown.resize(shown.find(L'\0'));
  EXPECT_NE(shown.find(L"\u65e5\u672c\u8a9e\u306e\u30d5\u30a1\u30a4\u30eb.txt"), std::wstring::npos);
  gui::screenshot(failed.Handle(), "progress-rows-failed");
  screenshotTip(failed, "progress-failure-tip");
}

// A folder the user may not read fails its row, and the tip names it with
// the error; the batch file holds the rest. The run needs a user the folder
// denies: the test runs itself so (DeniedFolderTree), naming the tree in
// TARVEX_DENIED_TREE, and that run starts the run and reads the window.
TEST_F(ProgressWindowTest, AFolderTheUserMayNotReadFailsTheRowAndTheTipNamesIt) {
  if (const char* deniedTree = std::getenv("TARVEX_DENIED_TREE")) {
    const std::string tree = deniedTree;
    TProgress& progress = start({{tree, defaultBatch, "All"}});
    waitForRuns();
    EXPECT_EQ(text(progress.ProcessingDirectory), "[Error - 1 folder(s) not read]");
    EXPECT_EQ(progress.FailureDetails.Text(),
              "Row 1: " + tree + "LFNRENEW.BAT - 1 folder(s) not read, none of the names in them are saved:\n    " +
                  tree + "Secret\\ (error 5)");
    EXPECT_NE(wintree::readFile(tree + "LFNRENEW.BAT").find("\" \"A long file name.txt\"\r\n"), std::string::npos);
    gui::screenshot(progress.Handle(), "progress-folder-not-read");
    screenshotTip(progress, "progress-folder-not-read-tip");
    return;
  }
  const DeniedFolderTree denied("progress-denied");
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  std::string output;
  EXPECT_EQ(denied.run(
                linuxPathOf(self), std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name(),
                "TARVEX_DENIED_TREE='" + denied.tree() + "'",
                [](const std::function<bool()>& done) { return gui::pumpUntil(done, 180000); }, output),
            0)
      << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace
