#include <windows.h>

#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GuiDriver_win.h"
#include "tests/support/WinTree.h"

namespace {

const std::string setupTitle = "Tarvex! Setup";
const std::string messageBoxClass = "#32770";
// The text of a message box is the static control with this id.
constexpr int messageTextId = 0xFFFF;

std::string windowsPath(const char* variable) {
  std::string path = std::getenv(variable);
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path.starts_with('\\') ? "Z:" + path : path;
}

// The release folder made from this build: setup.exe and the files it ships with.
std::string releaseFile(const std::string& name) { return windowsPath("TARVEX_RELEASE_DIR") + "\\" + name; }

bool waitFor(const std::function<bool()>& done, DWORD timeoutMs = 30000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(50);
  }
  return true;
}

std::string className(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The text a control keeps itself, asked for as accessibility tools do.
std::string controlText(HWND control) {
  std::string text(static_cast<std::size_t>(SendMessageA(control, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::string messageText(HWND box) { return gui::windowText(GetDlgItem(box, messageTextId)); }

void answer(HWND box, int button) { gui::click(GetDlgItem(box, button)); }

// setup.exe started in a folder of its own, as a person starts it from the release folder.
class SetupRun {
 public:
  explicit SetupRun(const std::string& folder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string line = "\"" + releaseFile("setup.exe") + "\"";
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process_)) {
      ADD_FAILURE() << "setup.exe does not start: " << GetLastError();
    }
  }
  ~SetupRun() {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  SetupRun(const SetupRun&) = delete;
  SetupRun& operator=(const SetupRun&) = delete;

  // A top-level window of the program that is up; nullptr when none comes up in time.
  HWND WaitForWindow(const std::string& windowClass, const std::string& caption) const {
    HWND found = nullptr;
    waitFor([&] {
      found = FindWindowExA(nullptr, nullptr, windowClass.c_str(), caption.c_str());
      while (found && !(gui::isUp(found) && ProcessOf(found) == process_.dwProcessId)) {
        found = FindWindowExA(nullptr, found, windowClass.c_str(), caption.c_str());
      }
      return found != nullptr;
    });
    return found;
  }

  // Answers OK in the welcome prompt; false when the prompt did not show.
  bool AcceptWelcome() const {
    const HWND welcome = WaitForWindow(messageBoxClass, setupTitle);
    if (welcome) answer(welcome, IDOK);
    return welcome != nullptr;
  }

  // The program's exit status once it has ended by itself.
  DWORD ExitStatus() const {
    if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return status;
  }

  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
  }

 private:
  static DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
  }

  PROCESS_INFORMATION process_{};
};

// A folder holding the named files of the release folder.
std::string folderWith(const std::string& purpose, const std::vector<std::string>& files) {
  const std::string folder = wintree::makeScratchFolder(purpose);
  for (const std::string& file : files) CopyFileA(releaseFile(file).c_str(), (folder + file).c_str(), FALSE);
  return folder;
}

struct RefusalCase {
  std::string name;
  std::function<void(HWND)> refuse;
};

TEST(SetupProgram, RefusingTheWelcomePromptEndsWithStatusOne) {
  const std::string folder = folderWith("setup-refused", {"licence.txt", "tarvex.inf"});
  const RefusalCase cases[] = {
      {"Cancel", [](HWND box) { answer(box, IDCANCEL); }},
      {"Escape", [](HWND box) { gui::pressKey(box, "Escape"); }},
  };
  for (const RefusalCase& refusal : cases) {
    SetupRun setup(folder);
    const HWND welcome = setup.WaitForWindow(messageBoxClass, setupTitle);
    ASSERT_NE(welcome, nullptr) << refusal.name;
    EXPECT_EQ(messageText(welcome),
              "This program will install Tarvex! on your computer. \r\n\r\n"
              "Please close any programs you have running, then click [OK] below to continue.");
    gui::screenshot(welcome, "setup-welcome");
    refusal.refuse(welcome);
    // The licence window would keep the program running.
    EXPECT_EQ(setup.ExitStatus(), 1u) << refusal.name;
  }
  wintree::removeTree(folder);
}

struct Control {
  int id;
  std::string windowClass;
  std::string text;
  RECT place;  // left, top, width, height in the window's client area
};

RECT placeOf(HWND control) {
  RECT bounds;
  GetWindowRect(control, &bounds);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

TEST(SetupProgram, LicenceWindowShowsTheLicenceIgnoresEscapeAndAgreesOnEnter) {
  const std::string folder = folderWith("setup-licence", {"licence.txt"});
  SetupRun setup(folder);
  ASSERT_TRUE(setup.AcceptWelcome());
  const HWND licence = setup.WaitForWindow("TABox", setupTitle);
  ASSERT_NE(licence, nullptr);

  RECT client;
  GetClientRect(licence, &client);
  EXPECT_EQ(client.right, 472);
  EXPECT_EQ(client.bottom, 254);
  const Control controls[] = {
      {101, "Edit", wintree::readFile(releaseFile("licence.txt")), {8, 8, 457, 185}},
      {102,
       "Static",
       "To continue with this installation, you must agree to all terms of this licence agreement",
       {8, 200, 402, 13}},
      {IDOK, "Button", "I agree", {152, 224, 78, 25}},
      {100, "Button", "&Cancel", {241, 224, 78, 25}},
  };
  for (const Control& control : controls) {
    const HWND child = GetDlgItem(licence, control.id);
    ASSERT_NE(child, nullptr) << control.text;
    EXPECT_EQ(className(child), control.windowClass);
    EXPECT_EQ(controlText(child), control.text);
    const RECT place = placeOf(child);
    EXPECT_EQ(std::vector<LONG>({place.left, place.top, place.right, place.bottom}),
              std::vector<LONG>({control.place.left, control.place.top, control.place.right, control.place.bottom}))
        << control.text;
  }
  EXPECT_EQ(setup.Focus(), GetDlgItem(licence, IDOK));
  // The window chooses the pointer over "&Cancel" itself (a hand), and leaves "I agree" to the default.
  const auto setsPointerOver = [&](int id) {
    return SendMessageA(licence, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(licence, id)),
                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)) != FALSE;
  };
  EXPECT_TRUE(setsPointerOver(100));
  EXPECT_FALSE(setsPointerOver(IDOK));
  gui::screenshot(licence, "setup-licence");

  // Tab goes round the controls, the licence text included, and leaves it again.
  const HWND text = GetDlgItem(licence, 101);
  gui::pressKey(licence, "shift+Tab");
  EXPECT_TRUE(gui::pumpUntil([&] { return setup.Focus() == text; }, 5000));
  gui::pressKey(licence, "Tab");
  EXPECT_TRUE(gui::pumpUntil([&] { return setup.Focus() == GetDlgItem(licence, IDOK); }, 5000));
  gui::pressKey(licence, "shift+Tab");
  ASSERT_TRUE(gui::pumpUntil([&] { return setup.Focus() == text; }, 5000));
  gui::pressKey(licence, "shift+Tab");
  EXPECT_TRUE(gui::pumpUntil([&] { return setup.Focus() == GetDlgItem(licence, 100); }, 5000));
  gui::pressKey(licence, "Tab");
  ASSERT_TRUE(gui::pumpUntil([&] { return setup.Focus() == text; }, 5000));
  gui::screenshot(licence, "setup-licence-text-focused");
  gui::pressKey(licence, "Tab");
  ASSERT_TRUE(gui::pumpUntil([&] { return setup.Focus() == GetDlgItem(licence, IDOK); }, 5000));

  // Escape does nothing: Enter after it still agrees, and the install step
  // then finds no INF file.
  gui::pressKey(licence, "Escape");
  gui::pressKey(licence, "Return");
  const HWND missing = setup.WaitForWindow(messageBoxClass, "Error - aborting");
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(IsWindowVisible(licence));
  EXPECT_EQ(messageText(missing), "tarvex.inf setup file not found. Can't continue.");
  gui::screenshot(missing, "setup-inf-missing");
  answer(missing, IDOK);
  EXPECT_EQ(setup.ExitStatus(), 1u);
  wintree::removeTree(folder);
}

TEST(SetupProgram, UnreadableLicenceIsReportedAndTheWindowKeepsItsDesign) {
  const std::string folder = folderWith("setup-no-licence", {});
  SetupRun setup(folder);
  ASSERT_TRUE(setup.AcceptWelcome());
  const HWND error = setup.WaitForWindow(messageBoxClass, setupTitle);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(messageText(error), "Cannot open file licence.txt.");
  gui::screenshot(error, "setup-licence-unreadable");
  answer(error, IDOK);

  const HWND licence = setup.WaitForWindow("TABox", "Licence");
  ASSERT_NE(licence, nullptr);
  EXPECT_EQ(controlText(GetDlgItem(licence, 101)), "Please read the file LICENCE.TXT that comes with your package");
  gui::screenshot(licence, "setup-licence-design");
  gui::click(GetDlgItem(licence, IDOK));
  const HWND missing = setup.WaitForWindow(messageBoxClass, "Error - aborting");
  ASSERT_NE(missing, nullptr);
  answer(missing, IDOK);
  EXPECT_EQ(setup.ExitStatus(), 1u);
  wintree::removeTree(folder);
}

// A point on the close button that the window's title bar draws, found the
// way the system finds what the pointer is over.
POINT closeButton(HWND window) {
  TITLEBARINFO bar{};
  bar.cbSize = sizeof bar;
  GetTitleBarInfo(window, &bar);
  const LONG y = (bar.rcTitleBar.top + bar.rcTitleBar.bottom) / 2;
  for (LONG x = bar.rcTitleBar.right; x > bar.rcTitleBar.left; --x) {
    if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) return {x - 4, y};
  }
  return {};
}

TEST(SetupProgram, CancelOrTheTitleBarsCloseInTheLicenceWindowEndsWithoutTheInstallStep) {
  // Without the INF file the install step would stop at its error box, and setup would not end.
  const std::string folder = folderWith("setup-licence-left", {"licence.txt"});
  const RefusalCase cases[] = {
      {"Cancel", [](HWND licence) { gui::click(GetDlgItem(licence, 100)); }},
      {"title bar", [](HWND licence) { gui::clickAt(closeButton(licence)); }},
  };
  for (const RefusalCase& leaving : cases) {
    SetupRun setup(folder);
    ASSERT_TRUE(setup.AcceptWelcome()) << leaving.name;
    const HWND licence = setup.WaitForWindow("TABox", setupTitle);
    ASSERT_NE(licence, nullptr) << leaving.name;
    leaving.refuse(licence);
    EXPECT_EQ(setup.ExitStatus(), 1u) << leaving.name;
  }
  wintree::removeTree(folder);
}

// Takes the "install" action of INF files away from the shell while it lives.
class InfInstallActionRemoved {
 public:
  InfInstallActionRemoved() {
    DWORD size = sizeof command_;
    RegGetValueA(HKEY_CLASSES_ROOT, commandKey, nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type_,
                 command_, &size);
    SHDeleteKeyA(HKEY_CLASSES_ROOT, actionKey);
  }
  ~InfInstallActionRemoved() {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, commandKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExA(key, nullptr, 0, type_, reinterpret_cast<const BYTE*>(command_), lstrlenA(command_) + 1);
    RegCloseKey(key);
  }
  InfInstallActionRemoved(const InfInstallActionRemoved&) = delete;
  InfInstallActionRemoved& operator=(const InfInstallActionRemoved&) = delete;

 private:
  static constexpr const char* actionKey = "inffile\\shell\\install";
  static constexpr const char* commandKey = "inffile\\shell\\install\\command";
  DWORD type_ = REG_SZ;
  char command_[1024] = {};
};

TEST(SetupProgram, ShellRefusingTheInfFileIsReportedWithItsCode) {
  const std::string folder = folderWith("setup-refused-inf", {"licence.txt", "tarvex.inf"});
  const InfInstallActionRemoved noInstallAction;
  SetupRun setup(folder);
  ASSERT_TRUE(setup.AcceptWelcome());
  const HWND licence = setup.WaitForWindow("TABox", setupTitle);
  ASSERT_NE(licence, nullptr);
  gui::click(GetDlgItem(licence, IDOK));
  const HWND failed = setup.WaitForWindow(messageBoxClass, "Error");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(messageText(failed),
            "Installation failed\r\nError #31: There is no application associated with the given filename extension.");
  gui::screenshot(failed, "setup-install-failed");
  answer(failed, IDOK);
  EXPECT_EQ(setup.ExitStatus(), 1u);
  wintree::removeTree(folder);
}

std::string knownFolder(int csidl) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

std::string uninstallCommand() {
  char command[1024] = {};
  DWORD size = sizeof command;
  if (RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvex",
                   "UninstallString", RRF_RT_REG_SZ, nullptr, command, &size) != ERROR_SUCCESS) {
    return {};
  }
  return command;
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(SetupProgram, InstallsThroughTheShellAndTheUninstallEntryRemovesItAgain) {
  const std::string programFolder = knownFolder(CSIDL_PROGRAM_FILES) + "\\Tarvex\\";
  const std::string menuFolder = knownFolder(CSIDL_COMMON_PROGRAMS) + "\\Tarvex\\";
  const std::vector<std::string> installed{"tarvex.exe", "tarvex.chm", "WhatsNew.Txt", "Products.Txt"};
  const auto allInstalled = [&] {
    for (const std::string& file : installed) {
      if (!exists(programFolder + file)) return false;
    }
    return exists(menuFolder + "Tarvex!.lnk") && !uninstallCommand().empty();
  };
  ASSERT_FALSE(exists(programFolder));
  {
    SetupRun setup(windowsPath("TARVEX_RELEASE_DIR"));
    ASSERT_TRUE(setup.AcceptWelcome());
    const HWND licence = setup.WaitForWindow("TABox", setupTitle);
    ASSERT_NE(licence, nullptr);
    gui::pressKey(licence, "Return");
    EXPECT_EQ(setup.ExitStatus(), 1u);
  }
  // The shell's installer goes on after setup has ended.
  ASSERT_TRUE(waitFor(allInstalled, 60000));
  for (const std::string& file : installed) {
    EXPECT_EQ(wintree::readFile(programFolder + file), wintree::readFile(releaseFile(file))) << file;
  }

  const std::string tree = wintree::makeScratchFolder("setup-installed-run");
  wintree::makeFile(tree + "A long file name.txt");
  const std::string log = tree + "..\\setup-installed-run.log";
  EXPECT_EQ(wintree::runCommand("\"" + programFolder + "tarvex.exe\" \"" + tree + "\" /G /E", tree, log), 0u);
  EXPECT_NE(wintree::readFile(tree + "LFNRENEW.BAT").find("\" \"A long file name.txt\"\r\n"), std::string::npos);

  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  const std::string uninstall = uninstallCommand();
  EXPECT_EQ(uninstall, "rundll32.exe advpack.dll,LaunchINFSection " + std::string(windows) +
                           "\\inf\\tarvex.inf,DefaultUninstall.NT");
  wintree::runCommand(uninstall, tree, log);
  EXPECT_TRUE(waitFor([&] { return !exists(programFolder) && !exists(menuFolder) && uninstallCommand().empty(); }));
  wintree::removeTree(tree);
  DeleteFileA(log.c_str());
}

}  // namespace
