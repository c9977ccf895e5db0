#include "mainwindow/listfile/ListFileCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/tests/ListFixture.h"
#include "tests/support/MemoryListFiles.h"

namespace {

using namespace lfn;
using Texts = std::vector<std::string>;
using TModalResult::mrCancel;
using TModalResult::mrNo;
using TModalResult::mrYes;

// Answers dialogs and questions from queues and logs what the user is shown.
class ScriptedWindow final : public ListFileWindow {
 public:
  bool ExecuteFileDialog(const FileDialogSettings& dialog, std::string& path) override {
    log.push_back(std::string("dialog ") + dialog.title);
    const std::optional<std::string> answer = fileNames.at(0);
    fileNames.pop_front();
    if (answer) path = *answer;
    return answer.has_value();
  }
  TModalResult Confirm(const std::string& question) override {
    log.push_back("confirm " + question);
    const TModalResult answer = answers.at(0);
    answers.pop_front();
    return answer;
  }
  void ShowError(const std::string& text) override { log.push_back("error " + text); }
  void statusBarText(const std::string& text) override { log.push_back("status " + text); }
  void SetTitle(const std::string& text) override { title = text; }
  void SetFileHistoryItems(const std::vector<std::string>& captions) override { historyItems = captions; }

  std::deque<std::optional<std::string>> fileNames;  // nullopt: Cancel
  std::deque<TModalResult> answers;
  Texts log;
  std::string title;
  Texts historyItems;
};

const std::string defaultFile =
    header() + v3 + off + listOf(row("c:\\", "(LFNrenew.bat in start folder)", "All")) + listOf("") + end;
const std::string threeRows =
    header() + v3 + on + listOf(row("C:\\A", "B1", "All") + row("D:\\", "B2", "None") + row("E:\\", "B3", "Up to 1")) +
    listOf("") + end;
const Rows threeRowsRows{{"C:\\A", "B1", "All"}, {"D:\\", "B2", "None"}, {"E:\\", "B3", "Up to 1"}};
const std::string withExcluded = header() + v3 + off + listOf(row("F:\\", "B", "All")) +
                                 listOf(shortString("F:\\Temp") + shortString("F:\\Old")) + end;

class ListFileCommandsTest : public testing::Test, public ListFixture {
 public:
  ListFileCommandsTest() {
    files.putFile("C:\\L\\three.lfn", threeRows);
    files.putFile("C:\\L\\excluded.lfn", withExcluded);
  }

  // Opens path with no question and forgets what the window was shown.
  void opened(const std::string& path) {
    commands.openfile(path);
    window.log.clear();
  }

  MemoryListFiles files;
  ScriptedWindow window;
  TListFileCommands commands{list, files, window};
};

TEST_F(ListFileCommandsTest, SaveWithoutANameAsksForOneAndCancelKeepsTheMark) {
  list.SetDebugFlag(true);
  window.fileNames = {std::nullopt};
  commands.Save1Click();
  EXPECT_EQ(window.log, Texts{"dialog Save Restoration List"});
  EXPECT_TRUE(list.RestorationListChanged());
  EXPECT_EQ(window.title, " (modified) - Tarvex!");
  EXPECT_EQ(files.Files().size(), 2u);
}

TEST_F(ListFileCommandsTest, SaveAsWritesTheListAndNamesItThenSaveUsesTheName) {
  list.setRestorationListChanged(true);
  window.fileNames = {"C:\\L\\new.lfn"};
  commands.Saveas1Click();
  EXPECT_EQ(window.log, (Texts{"dialog Save Restoration List", "status Saving filter list to C:\\L\\new.lfn"}));
  EXPECT_EQ(files.file("C:\\L\\new.lfn"), defaultFile);
  EXPECT_EQ(files.Files().size(), 3u);
  EXPECT_EQ(window.title, "C:\\L\\new.lfn - Tarvex!");
  EXPECT_EQ(window.historyItems, Texts{"&1 C:\\L\\new.lfn"});

  window.log.clear();
  list.SetDebugFlag(true);
  commands.Save1Click();
  EXPECT_EQ(window.log, Texts{"status Saving filter list to C:\\L\\new.lfn"});
  EXPECT_EQ(files.file("C:\\L\\new.lfn"),
            header() + v3 + on + listOf(row("c:\\", "(LFNrenew.bat in start folder)", "All")) + listOf("") + end);
  EXPECT_EQ(window.title, "C:\\L\\new.lfn - Tarvex!");
}

TEST_F(ListFileCommandsTest, AFailedSaveLeavesTheOldListAndTheMark) {
  struct Case {
    const char* name;
    std::function<void(MemoryListFiles&)> fail;
    std::string error;
  };
  const std::vector<Case> cases{
      {"folder where nothing can be created", [](MemoryListFiles& f) { f.failCreateIn("C:\\L"); },
       "Cannot create file C:\\L\\three.lfn"},
      {"write fails", [](MemoryListFiles& f) { f.failWriteAfter(20); }, "Stream write error"},
      {"close fails", [](MemoryListFiles& f) { f.failClose(); }, "Stream write error"},
      {"the old file cannot be replaced", [](MemoryListFiles& f) { f.failReplace(); },
       "Cannot create file C:\\L\\three.lfn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryListFiles failing;
    failing.putFile("C:\\L\\three.lfn", threeRows);
    c.fail(failing);
    ScriptedWindow shown;
    TListFileCommands saving(list, failing, shown);
    list.setRestorationListChanged(false);
    list.setRestorationListChanged(true);
    shown.fileNames = {"C:\\L\\three.lfn"};

    saving.Saveas1Click();

    EXPECT_EQ(shown.log, (Texts{"dialog Save Restoration List", "status Saving filter list to C:\\L\\three.lfn",
                                "error " + c.error}));
    EXPECT_EQ(failing.Files(), (std::map<std::string, std::string>{{"C:\\L\\three.lfn", threeRows}}));
    EXPECT_EQ(failing.OpenWriters(), 0u);
    EXPECT_EQ(saving.restorationListFileName(), "C:\\L\\three.lfn");
    EXPECT_EQ(shown.title, "C:\\L\\three.lfn (modified) - Tarvex!");

    shown.log.clear();
    shown.answers = {mrCancel};
    EXPECT_FALSE(saving.FormCloseQuery(false));
    EXPECT_EQ(shown.log, Texts{"confirm Restoration list has changed. Save it before exiting?"});
  }
}

TEST_F(ListFileCommandsTest, OpeningLeavesTheFilesRowsUnmarked) {
  window.fileNames = {"C:\\L\\three.lfn"};
  commands.Open1Click();
  EXPECT_EQ(window.log, (Texts{"dialog Open Restoration List", "status Opening restoration list C:\\L\\three.lfn"}));
  EXPECT_EQ(dataRows(restoration), threeRowsRows);
  EXPECT_EQ(dataRows(exclude), Rows{{""}});
  EXPECT_TRUE(list.DebugFlag());
  EXPECT_FALSE(list.RestorationListChanged());
  EXPECT_EQ(window.title, "C:\\L\\three.lfn - Tarvex!");
  EXPECT_EQ(window.historyItems, Texts{"&1 C:\\L\\three.lfn"});

  opened("C:\\L\\excluded.lfn");
  EXPECT_EQ(dataRows(restoration), (Rows{{"F:\\", "B", "All"}}));
  EXPECT_EQ(dataRows(exclude), (Rows{{"F:\\Temp"}, {"F:\\Old"}}));
  EXPECT_FALSE(list.DebugFlag());
  EXPECT_FALSE(list.RestorationListChanged());
  EXPECT_EQ(window.historyItems, (Texts{"&1 C:\\L\\excluded.lfn", "&2 C:\\L\\three.lfn"}));
}

TEST_F(ListFileCommandsTest, AListWithoutRowsKeepsTheDefaultRow) {
  files.putFile("C:\\L\\empty.lfn", header() + v3 + off + listOf("") + listOf("") + end);
  opened("C:\\L\\empty.lfn");
  EXPECT_EQ(dataRows(restoration), defaultRows);
  EXPECT_EQ(dataRows(exclude), Rows{{""}});
  EXPECT_FALSE(list.RestorationListChanged());
}

TEST_F(ListFileCommandsTest, OpenWhileChanged) {
  struct Case {
    const char* name;
    bool named;  // the changed list has a file
    TModalResult answer;
    std::deque<std::optional<std::string>> saveDialog;
    Texts log;  // after the Open dialog
    bool opened;
    std::string savedTo;
  };
  const std::string openStatus = "status Opening restoration list C:\\L\\three.lfn";
  const std::string question = "confirm Restoration list has changed. Save it first?";
  const std::vector<Case> cases{
      {"Yes saves under the list's name, then opens",
       true,
       mrYes,
       {},
       {openStatus, question, "status Saving filter list to C:\\L\\excluded.lfn"},
       true,
       "C:\\L\\excluded.lfn"},
      {"Yes without a name asks for one",
       false,
       mrYes,
       {"C:\\L\\saved.lfn"},
       {openStatus, question, "dialog Save Restoration List", "status Saving filter list to C:\\L\\saved.lfn"},
       true,
       "C:\\L\\saved.lfn"},
      {"Yes and the name dialog cancelled",
       false,
       mrYes,
       {std::nullopt},
       {openStatus, question, "dialog Save Restoration List"},
       false,
       ""},
      {"No opens and the changes are lost", true, mrNo, {}, {openStatus, question}, true, ""},
      {"Cancel keeps everything", true, mrCancel, {}, {openStatus, question}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryListFiles disk;
    disk.putFile("C:\\L\\three.lfn", threeRows);
    disk.putFile("C:\\L\\excluded.lfn", withExcluded);
    ScriptedWindow shown;
    TListFileCommands commandsHere(list, disk, shown);
    list.SetDebugFlag(false);
    list.resetRestorationList();
    if (c.named) commandsHere.openfile("C:\\L\\excluded.lfn");
    restoration.SetCells(1, 1, "G:\\Edited");
    list.SetDebugFlag(true);
    const Rows edited = dataRows(restoration);
    const std::string name = commandsHere.restorationListFileName();
    shown.log.clear();
    shown.answers = {c.answer};
    shown.fileNames = c.saveDialog;

    shown.fileNames.push_front("C:\\L\\three.lfn");
    commandsHere.Open1Click();

    shown.log.erase(shown.log.begin());  // the Open dialog
    EXPECT_EQ(shown.log, c.log);
    if (c.opened) {
      EXPECT_EQ(dataRows(restoration), threeRowsRows);
      EXPECT_EQ(shown.title, "C:\\L\\three.lfn - Tarvex!");
    } else {
      EXPECT_EQ(dataRows(restoration), edited);
      EXPECT_TRUE(list.RestorationListChanged());
      EXPECT_EQ(commandsHere.restorationListFileName(), name);
    }
    if (!c.savedTo.empty()) {
      const std::string excluded = c.named ? shortString("F:\\Temp") + shortString("F:\\Old") : "";
      EXPECT_EQ(disk.file(c.savedTo),
                header() + v3 + on + listOf(row("G:\\Edited", edited[0][1], "All")) + listOf(excluded) + end);
    }
  }
}

// The flag read from the file changed the list, which therefore shows as modified.
TEST_F(ListFileCommandsTest, AFailedOpenKeepsWhatWasReadUnderTheNewName) {
  files.putFile("C:\\L\\cut.lfn", header() + v3 + on + "\x01" + row("C:\\A", "B", "All") + shortString("D:\\"));
  commands.openfile("C:\\L\\cut.lfn");
  EXPECT_EQ(window.log, (Texts{"status Opening restoration list C:\\L\\cut.lfn",
                               "error Error reading TFilterList.FilterList: Stream read error"}));
  EXPECT_EQ(dataRows(restoration), (Rows{defaultRows[0], {"C:\\A", "B", "All"}, {"D:\\", "", ""}}));
  EXPECT_EQ(commands.restorationListFileName(), "C:\\L\\cut.lfn");
  EXPECT_EQ(window.title, "C:\\L\\cut.lfn (modified) - Tarvex!");
  EXPECT_EQ(window.historyItems, Texts{"&1 C:\\L\\cut.lfn"});
}

TEST_F(ListFileCommandsTest, AHistoryItemWhoseFileWasDeleted) {
  opened("C:\\L\\three.lfn");
  opened("C:\\L\\excluded.lfn");
  files.removeFile("C:\\L\\three.lfn");
  commands.fileHistoryClick(window.historyItems.at(1));
  EXPECT_EQ(window.log,
            (Texts{"status Opening restoration list C:\\L\\three.lfn", "error Cannot open file C:\\L\\three.lfn"}));
  EXPECT_EQ(dataRows(restoration), defaultRows);
  EXPECT_EQ(dataRows(exclude), Rows{{""}});
  EXPECT_EQ(window.title, "C:\\L\\three.lfn - Tarvex!");
  EXPECT_EQ(window.historyItems, (Texts{"&1 C:\\L\\three.lfn", "&2 C:\\L\\excluded.lfn"}));
}

TEST_F(ListFileCommandsTest, HistoryAfterSixLists) {
  for (int n = 1; n <= 6; ++n) {
    const std::string path = "C:\\L\\" + std::to_string(n) + ".lfn";
    files.putFile(path, threeRows);
    opened(path);
  }
  opened("C:\\L\\6.lfn");
  EXPECT_EQ(window.historyItems,
            (Texts{"&1 C:\\L\\6.lfn", "&2 C:\\L\\5.lfn", "&3 C:\\L\\4.lfn", "&4 C:\\L\\3.lfn", "&5 C:\\L\\2.lfn"}));
}

TEST_F(ListFileCommandsTest, InsertPutsTheRowsBelowTheCurrentRowAndMarksTheList) {
  setRows(restoration, {{"R1", "", "All"}, {"R2", "", "All"}});
  restoration.SetRow(1);
  window.fileNames = {"C:\\L\\excluded.lfn"};
  commands.Insert1Click();
  EXPECT_EQ(window.log,
            (Texts{"dialog Insert Restoration List", "status Inserting restoration list C:\\L\\excluded.lfn"}));
  EXPECT_EQ(dataRows(restoration), (Rows{{"R1", "", "All"}, {"F:\\", "B", "All"}, {"R2", "", "All"}}));
  EXPECT_EQ(dataRows(exclude), (Rows{{""}, {"F:\\Temp"}, {"F:\\Old"}}));
  EXPECT_TRUE(list.RestorationListChanged());
  EXPECT_EQ(window.title, " (modified) - Tarvex!");
  EXPECT_TRUE(window.historyItems.empty());
}

TEST_F(ListFileCommandsTest, AFailedInsertStillMarksTheList) {
  window.fileNames = {"C:\\L\\gone.lfn"};
  commands.Insert1Click();
  EXPECT_EQ(window.log, (Texts{"dialog Insert Restoration List", "status Inserting restoration list C:\\L\\gone.lfn",
                               "error Cannot open file C:\\L\\gone.lfn"}));
  EXPECT_TRUE(list.RestorationListChanged());
}

TEST_F(ListFileCommandsTest, CancelledDialogsDoNothing) {
  window.fileNames = {std::nullopt, std::nullopt, std::nullopt};
  commands.Open1Click();
  commands.Insert1Click();
  commands.Saveas1Click();
  EXPECT_EQ(window.log,
            (Texts{"dialog Open Restoration List", "dialog Insert Restoration List", "dialog Save Restoration List"}));
  EXPECT_EQ(dataRows(restoration), defaultRows);
  EXPECT_FALSE(list.RestorationListChanged());
}

TEST_F(ListFileCommandsTest, New) {
  for (const TModalResult answer : {mrYes, mrNo, mrCancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    list.setRestorationListChanged(false);
    opened("C:\\L\\three.lfn");
    list.setRestorationListChanged(true);
    window.answers = {answer};
    commands.New1Click();
    EXPECT_EQ(window.log, Texts{"confirm Clear all lines - Are you sure?"});
    if (answer == mrYes) {
      EXPECT_EQ(dataRows(restoration), defaultRows);
      EXPECT_EQ(commands.restorationListFileName(), "");
      EXPECT_EQ(window.title, "Tarvex!");
      window.log.clear();
      window.fileNames = {std::nullopt};
      commands.Save1Click();
      EXPECT_EQ(window.log, Texts{"dialog Save Restoration List"});
    } else {
      EXPECT_EQ(dataRows(restoration), threeRowsRows);
      EXPECT_EQ(window.title, "C:\\L\\three.lfn (modified) - Tarvex!");
    }
  }
}

TEST_F(ListFileCommandsTest, CloseQuestion) {
  struct Case {
    const char* name;
    bool changed;
    bool exitWhenDone;
    std::vector<TModalResult> answers;
    std::deque<std::optional<std::string>> saveDialog;
    bool closes;
    std::size_t questions;
  };
  const std::vector<Case> cases{
      {"unchanged list", false, false, {}, {}, true, 0},
      {"after the command line's end option", true, true, {}, {}, true, 0},
      {"Cancel keeps the window", true, false, {mrCancel}, {}, false, 1},
      {"No closes without saving", true, false, {mrNo}, {}, true, 1},
      {"Yes and the name dialog cancelled", true, false, {mrYes}, {std::nullopt}, false, 1},
      {"Yes and a save", true, false, {mrYes}, {"C:\\L\\closing.lfn"}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.setRestorationListChanged(c.changed);
    window.log.clear();
    window.answers.assign(c.answers.begin(), c.answers.end());
    window.fileNames = c.saveDialog;
    EXPECT_EQ(commands.FormCloseQuery(c.exitWhenDone), c.closes);
    const auto questions = std::count(window.log.begin(), window.log.end(),
                                      "confirm Restoration list has changed. Save it before exiting?");
    EXPECT_EQ(static_cast<std::size_t>(questions), c.questions);
  }
  EXPECT_EQ(files.file("C:\\L\\closing.lfn"), defaultFile);
}

TEST(FileDialogsTest, Settings) {
  EXPECT_STREQ(listFileFilter, "Restoration files (*.lfn)|*.lfn|All files (*.*)|*.*");
  EXPECT_STREQ(listFileDefaultExt, "lfn");
  EXPECT_STREQ(OpenDialog1.title, "Open Restoration List");
  EXPECT_STREQ(insertDialog.title, "Insert Restoration List");
  EXPECT_STREQ(SaveDialog2.title, "Save Restoration List");
  EXPECT_FALSE(OpenDialog1.overwritePrompt || OpenDialog1.hideReadOnly || OpenDialog1.noReadOnlyReturn);
  EXPECT_FALSE(insertDialog.overwritePrompt || insertDialog.hideReadOnly || insertDialog.noReadOnlyReturn);
  EXPECT_TRUE(SaveDialog2.overwritePrompt && SaveDialog2.hideReadOnly && SaveDialog2.noReadOnlyReturn);
}

}  // namespace
