#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "services/launch/FormHelp.h"
#include "services/launch/HtmlHelpAPI_win.h"
#include "services/launch/HtmlHelpViewer_win.h"
#include "services/launch/ShellExc_win.h"
#include "services/launch/ShellLauncher_win.h"
#include "services/launch/SpawnApp.h"
#include "services/launch/SystemFolders_win.h"
#include "tests/support/DialogWatcher_win.h"
#include "tests/support/GuiDriver_win.h"

namespace {

constexpr int messageTextId = 0xFFFF;

std::string windowsPath(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path.starts_with('\\') ? "Z:" + path : path;
}

std::string scratchFolder(const std::string& name) {
  const std::string folder = programFolder() + name + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// A library of ours without HTML Help's entry point. (Wine's stand-ins of
// system libraries cannot serve: Wine loads them by the name they bear.)
std::string foreignLibrary() { return windowsPath(std::getenv("TARVEX_FOREIGN_LIBRARY")); }

void closeWindow(HWND window) {
  PostMessageA(window, WM_CLOSE, 0, 0);
  gui::pumpUntil([&] { return !IsWindow(window); }, 10000);
}

TEST(ShellExc, RefusedLaunchesLeaveTheirCodeAndDescription) {
  const std::string folder = scratchFolder("shell-refusals");
  const std::string unknownType = folder + "notes.tarvexnone";
  CloseHandle(CreateFileA(unknownType.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  struct Case {
    std::string target;
    int code;
    const char* description;
  };
  const std::vector<Case> cases{
      {folder + "No such document.txt", 2, "The specified file was not found."},
      {unknownType, 31, "There is no application associated with the given filename extension."},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(shellOpen(c.target)) << c.target;
    EXPECT_EQ(lastShellCode(), c.code) << c.target;
    EXPECT_EQ(shellErrorText(), c.description) << c.target;
  }
  DeleteFileA(unknownType.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(SpawnAppEvent, WhatsNewMissingBesideTheProgramLeavesTheErrorInTheStatusLine) {
  std::vector<std::string> statusLine;
  ShellLauncher launcher([&](const std::string& text) { statusLine.push_back(text); });
  HtmlHelpViewer help;
  SpawnAppEvent(launcher, help, tagWhatsNew);
  const std::string path = programFolder() + "WhatsNew.Txt";
  EXPECT_EQ(statusLine, (std::vector<std::string>{"Opening document " + path,
                                                  "Error: " + path + " - The specified file was not found."}));
}

TEST(SpawnAppEvent, NotepadStartsFromTheSystemFolder) {
  std::vector<std::string> statusLine;
  ShellLauncher launcher([&](const std::string& text) { statusLine.push_back(text); });
  HtmlHelpViewer help;
  SpawnAppEvent(launcher, help, tagNotepad);
  EXPECT_EQ(statusLine, (std::vector<std::string>{"Starting application " + notepadPath()}));
  HWND notepad = nullptr;
  ASSERT_TRUE(gui::pumpUntil([&] { return (notepad = FindWindowA("Notepad", nullptr)) && IsWindowVisible(notepad); }));
  gui::waitUntilUp(notepad);
  gui::screenshot(notepad, "launch-notepad");
  PostMessageA(notepad, WM_CLOSE, 0, 0);
}

// Wine loads its own HTML Help for any file of that name unless told to
// prefer a library found on disk, as Windows always does.
constexpr const char* wineOverrides = "Software\\Wine\\DllOverrides";

class HtmlHelp : public testing::Test {
 protected:
  HtmlHelp() {
    SetHelpFile(windowsPath(std::getenv("TARVEX_TEST_CHM")));
    RegCreateKeyExA(HKEY_CURRENT_USER, wineOverrides, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &overrides, nullptr);
    const char order[] = "native,builtin";
    RegSetValueExA(overrides, "hhctrl.ocx", 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
  }
  ~HtmlHelp() override {
    SetHelpLibraryFolder("");
    RegDeleteValueA(overrides, "hhctrl.ocx");
    RegCloseKey(overrides);
  }

  HKEY overrides = nullptr;
};

TEST_F(HtmlHelp, OpensAtItsContentsAndAtAKnownContextOnly) {
  const HWND contents = helpShowContents();
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(gui::windowText(contents), "Launch Test Help");
  gui::waitUntilUp(contents);
  gui::screenshot(contents, "help-window");
  EXPECT_EQ(helpShowContext(150), contents);
  EXPECT_EQ(helpShowContext(999), nullptr);
  closeWindow(contents);
}

TEST_F(HtmlHelp, AForeignLibraryInTheProgramFolderIsNeverLoaded) {
  const std::string planted = programFolder() + "hhctrl.ocx";
  ASSERT_TRUE(CopyFileA(foreignLibrary().c_str(), planted.c_str(), FALSE));
  // Loaded, the planted library would bring up the missing-entry-point box.
  DialogWatcher box(
      "Error", [](HWND dialog) { watched::clickControl(dialog, IDOK); }, 3000);
  const HWND window = helpShowContents();
  EXPECT_FALSE(box.Finished());
  DeleteFileA(planted.c_str());
  ASSERT_NE(window, nullptr);
  closeWindow(window);
}

TEST_F(HtmlHelp, WithoutTheLibraryOrItsEntryPointAnErrorBoxAndNoWindow) {
  const std::string empty = scratchFolder("no-help-library");
  const std::string foreign = scratchFolder("foreign-help-library");
  ASSERT_TRUE(CopyFileA(foreignLibrary().c_str(), (foreign + "hhctrl.ocx").c_str(), FALSE));
  struct Case {
    std::string folder;
    const char* text;
    const char* screenshot;
  };
  const std::vector<Case> cases{
      {empty,
       "Couldn't load hhctrl.ocx - HTML Help is unavailable\r\nPlease upgrade to a newer version of Internet Explorer",
       "help-unavailable"},
      {foreign,
       "Couldn't find HtmlHelpA function - HTML Help is unavailable\r\n"
       "Please upgrade to a newer version of Internet Explorer",
       "help-entry-missing"},
  };
  for (const Case& c : cases) {
    SetHelpLibraryFolder(c.folder);
    std::string shown;
    DialogWatcher box("Error", [&](HWND dialog) {
      shown = watched::controlText(dialog, messageTextId);
      watched::screenshot(dialog, c.screenshot);
      watched::clickControl(dialog, IDOK);
    });
    HtmlHelpViewer viewer;
    bool callHelp = true;
    EXPECT_FALSE(FormHelp(viewer, helpCommandContextPopup, 160, callHelp));
    EXPECT_FALSE(callHelp);
    EXPECT_TRUE(box.Finished());
    EXPECT_EQ(shown, c.text);
  }
  DeleteFileA((foreign + "hhctrl.ocx").c_str());
  RemoveDirectoryA(foreign.c_str());
  RemoveDirectoryA(empty.c_str());
}

}  // namespace
