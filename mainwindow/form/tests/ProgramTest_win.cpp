#include <windows.h>

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>

#include "mainwindow/listfile/ListFileIO.h"
#include "mainwindow/form/Program_win.h"
#include "mainwindow/listfile/Win32ListFiles_win.h"
#include "services/launch/HtmlHelpViewer_win.h"
#include "services/settings/Just1_32.h"
#include "tests/support/DeniedFolder_win.h"
#include "tests/support/DialogWatcher_win.h"
#include "tests/support/GuiDriver_win.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/WinTree.h"

namespace {

std::string windowsPath(const char* variable) {
  std::string path = std::getenv(variable);
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path.starts_with('\\') ? "Z:" + path : path;
}

// The program of the release folder made from this build, as a Windows path.
std::string programPath() { return windowsPath("TARVEX_EXE"); }

std::string versionString(const std::string& file, const std::string& name) {
  DWORD ignored = 0;
  std::string data(GetFileVersionInfoSizeA(file.c_str(), &ignored), '\0');
  if (data.empty() || !GetFileVersionInfoA(file.c_str(), 0, static_cast<DWORD>(data.size()), data.data())) return {};
  char* value = nullptr;
  UINT length = 0;
  const std::string key = "\\StringFileInfo\\040904E4\\" + name;
  if (!VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length)) return {};
  return value;
}

TEST(Program, CarriesItsVersionAndIsAWindowsGuiProgram) {
  const std::string program = programPath();
  EXPECT_EQ(versionString(program, "FileVersion"), "3.6.0.0");
  EXPECT_EQ(versionString(program, "ProductVersion"), "3.6");
  EXPECT_EQ(versionString(program, "FileDescription"), "Tarvex!");
  EXPECT_EQ(versionString(program, "CompanyName"), "Velkor Software");
  DWORD binaryType = 0;
  ASSERT_TRUE(GetBinaryTypeA(program.c_str(), &binaryType));
  const HMODULE image = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  const auto* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(image) & ~ULONG_PTR{3});
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  FreeLibrary(image);
}

TEST(Program, RunsTheCommandLineUnattendedAndEndsAfterTheLastRun) {
  const std::string first = wintree::makeScratchFolder("program-first");
  const std::string second = wintree::makeScratchFolder("program-second");
  wintree::makeFile(first + "A long file name.txt");
  wintree::makeFile(second + "Another long name.txt");
  const std::string log = first + "..\\program.log";
  const unsigned long exitCode =
      wintree::runCommand("\"" + programPath() + "\" \"" + first + "\" /G /D \"" + second + "\" /G /E", first, log);
  EXPECT_EQ(exitCode, 0u);
  const std::string firstBatch = wintree::readFile(first + "LFNRENEW.BAT");
  const std::string secondBatch = wintree::readFile(second + "LFNRENEW.BAT");
  EXPECT_NE(firstBatch.find("\" \"A long file name.txt\"\r\n"), std::string::npos) << firstBatch;
  EXPECT_TRUE(firstBatch.ends_with("echo 1 long filename(s) restored\r\npause\r\n:END\r\n")) << firstBatch;
  // "/D" counts for the run after it only.
  EXPECT_EQ(firstBatch.find(" to A long file name.txt"), std::string::npos) << firstBatch;
  EXPECT_NE(secondBatch.find(" to Another long name.txt\r\n"), std::string::npos) << secondBatch;
  wintree::removeTree(first);
  wintree::removeTree(second);
  DeleteFileA(log.c_str());
}

TEST(Program, EndsWithAFailureStatusWhenARowWroteNoBatchFile) {
  const std::string folder = wintree::makeScratchFolder("program-failing");
  wintree::makeFile(folder + "A long file name.txt");
  const std::string log = folder + "..\\program-failing.log";
  const unsigned long exitCode = wintree::runCommand(
      "\"" + programPath() + "\" \"" + folder + "\" \"/B=" + folder + "missing\\LFNRENEW.BAT\" /G /E", folder, log);
  EXPECT_EQ(exitCode, 1u);
  wintree::removeTree(folder);
  DeleteFileA(log.c_str());
}

// A thread of another process held still for as long as this lives; input
// sent to its windows meanwhile is handled as soon as it goes on.
class HeldThread {
 public:
  explicit HeldThread(HANDLE thread) : thread(thread) { SuspendThread(thread); }
  ~HeldThread() { ResumeThread(thread); }
  HeldThread(const HeldThread&) = delete;
  HeldThread& operator=(const HeldThread&) = delete;

 private:
  const HANDLE thread;
};

// The program started without waiting for it.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& arguments) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string line = "\"" + programPath() + "\" " + arguments;
    EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  }
  ~RunningProgram() {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }

  // Its visible top-level window with this caption, once it shows.
  HWND Window(const char* caption) const {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(10)) {
      for (HWND window = FindWindowA(nullptr, caption); window;
           window = FindWindowExA(nullptr, window, nullptr, caption)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process.dwProcessId && IsWindowVisible(window)) return window;
      }
    }
    return nullptr;
  }

  // The thread of its windows. Every step of a run reports through it and
  // waits for it, so while it is held (HeldThread) a run stops at its next step.
  HANDLE WindowThread() const { return process.hThread; }

  // The texts of a window's controls, in their order, as accessibility tools read them.
  static std::vector<std::string> ControlTexts(HWND window) {
    std::vector<std::string> texts;
    EnumChildWindows(window, addText, reinterpret_cast<LPARAM>(&texts));
    return texts;
  }

  // Waits for its end; its exit status, or STILL_ACTIVE.
  DWORD Ended() const {
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
  }

 private:
  static BOOL CALLBACK addText(HWND control, LPARAM texts) {
    char text[1024] = {};
    SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    reinterpret_cast<std::vector<std::string>*>(texts)->push_back(text);
    return TRUE;
  }

  PROCESS_INFORMATION process{};
};

std::string registryText(const char* key, const char* name) {
  char text[MAX_PATH] = {};
  DWORD size = sizeof text;
  if (RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) return "(none)";
  return text;
}

DWORD registryNumber(const char* key, const char* name) {
  DWORD value = 0xFFFFFFFF;
  DWORD size = sizeof value;
  RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
  return value;
}

constexpr const char* settings = "SOFTWARE\\Velkor Software\\Tarvex!";
constexpr const char* placement = "SOFTWARE\\Velkor Software\\Tarvex!\\MainForm";

std::vector<LONG> placementValues() {
  return {static_cast<LONG>(registryNumber(placement, "Left")), static_cast<LONG>(registryNumber(placement, "Top")),
          static_cast<LONG>(registryNumber(placement, "Width")), static_cast<LONG>(registryNumber(placement, "Height")),
          static_cast<LONG>(registryNumber(placement, "WindowState"))};
}

void storePlacement(const std::vector<LONG>& values) {
  HKEY key = nullptr;
  RegCreateKeyExA(HKEY_CURRENT_USER, placement, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  const char* names[] = {"Left", "Top", "Width", "Height", "WindowState"};
  for (std::size_t i = 0; i < values.size(); ++i) {
    RegSetValueExA(key, names[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&values[i]), sizeof values[i]);
  }
  RegCloseKey(key);
}

std::vector<LONG> placeOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// Left, top, width and height of the window once it is restored to the normal state.
std::vector<LONG> restoredPlace(HWND window) {
  ShowWindow(window, SW_RESTORE);
  gui::pumpUntil([&] { return !IsZoomed(window) && !IsIconic(window); });
  return placeOf(window);
}

TEST(Program, KeepsItsSettingsAndItsWindowsPlaceBetweenRuns) {
  SHDeleteKeyA(HKEY_CURRENT_USER, settings);
  const std::vector<LONG> centred{(GetSystemMetrics(SM_CXSCREEN) - 600) / 2, (GetSystemMetrics(SM_CYSCREEN) - 420) / 2,
                                  600, 420};
  std::vector<LONG> designed;
  {
    RunningProgram program("");
    const HWND window = program.Window("Tarvex!");
    ASSERT_NE(window, nullptr);
    gui::screenshot(window, "program-main-window");
    designed = placeOf(window);
    MoveWindow(window, 40, 50, 600, 420, TRUE);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Ended(), 0u);
  }
  EXPECT_EQ(registryText(settings, "StartPath"), "c:\\");
  EXPECT_EQ(registryText(settings, "OutputBatchName"), "(LFNrenew.bat in start folder)");
  EXPECT_EQ(registryText(settings, "DirDepthStr"), "All");
  EXPECT_EQ(registryNumber(settings, "debugMode"), 0u);
  EXPECT_EQ(registryText(settings, "fileHistory5"), "");
  EXPECT_EQ(placementValues(), (std::vector<LONG>{40, 50, 600, 420, 1}));
  {
    RunningProgram program("");
    const HWND window = program.Window("Tarvex!");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(placeOf(window), (std::vector<LONG>{40, 50, 600, 420}));
    // Closed minimised, it keeps its normal place, not the minimised one.
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(gui::pumpUntil([&] { return IsIconic(window) != FALSE; }));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Ended(), 0u);
  }
  EXPECT_EQ(placementValues(), (std::vector<LONG>{40, 50, 600, 420, 0}));
  {
    RunningProgram program("");
    const HWND window = program.Window("Tarvex!");
    ASSERT_NE(window, nullptr);
    // Maximised again; restored, it takes its size centred, as a window not in the normal state is placed.
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_EQ(restoredPlace(window), centred);
    ShowWindow(window, SW_MAXIMIZE);
    ASSERT_TRUE(gui::pumpUntil([&] { return IsZoomed(window) != FALSE; }));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Ended(), 0u);
  }
  // Closed maximised, it keeps its normal place too.
  EXPECT_EQ(placementValues(), (std::vector<LONG>{centred[0], centred[1], 600, 420, 0}));

  // A place no one could reach (a screen that has gone, or what a minimised
  // window used to leave behind) gives way to the designed one.
  const std::vector<std::vector<LONG>> unreachable{{3000, 100, 600, 420, 1}, {-32000, -32000, 160, 24, 0}};
  for (const std::vector<LONG>& stored : unreachable) {
    storePlacement(stored);
    RunningProgram program("");
    const HWND window = program.Window("Tarvex!");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(IsZoomed(window) != FALSE, stored[4] == 0);
    EXPECT_EQ(restoredPlace(window), designed) << stored[0];
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Ended(), 0u);
  }
}

TEST(Program, AListOnTheCommandLineGoesBelowTheCurrentRowAndRunsWithIt) {
  std::vector<std::string> folders;
  for (const char* name : {"program-list-1", "program-list-2", "program-list-3"}) {
    folders.push_back(wintree::makeScratchFolder(name));
    wintree::makeFile(folders.back() + "A long file name.txt");
  }
  TImpStringgrid restoration;
  TImpStringgrid exclude;
  TRestorationList list(restoration, exclude);
  list.setUpGrids();
  list.resetRestorationList();
  restoration.SetRowCount(3);
  restoration.SetRows(1, {"", folders[1], defaultBatchFileText, "All"});
  restoration.SetRows(2, {"", folders[2], defaultBatchFileText, "All"});
  Win32ListFiles files;
  const std::string listFile = folders[0] + "..\\program-two-rows.lfn";
  writeRestorationListFile(files, listFile, list);

  const std::string log = folders[0] + "..\\program-list.log";
  EXPECT_EQ(wintree::runCommand("\"" + programPath() + "\" \"" + folders[0] + "\" \"/L=" + listFile + "\" /G /E",
                                folders[0], log),
            0u);
  for (const std::string& folder : folders) {
    EXPECT_NE(wintree::readFile(folder + "LFNRENEW.BAT").find("A long file name.txt"), std::string::npos) << folder;
    wintree::removeTree(folder);
  }
  DeleteFileA(listFile.c_str());
  DeleteFileA(log.c_str());
}

// A tree whose run takes long enough to be stopped halfway.
std::string bigTree(const std::string& purpose) {
  const std::string folder = wintree::makeScratchFolder(purpose);
  for (int sub = 0; sub < 40; ++sub) {
    const std::string path = folder + "A long folder name " + std::to_string(sub) + "\\";
    wintree::makeFolder(path);
    for (int file = 0; file < 60; ++file) wintree::makeFile(path + "A long file name " + std::to_string(file) + ".txt");
  }
  return folder;
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(Program, ClosingTheWindowDuringARunLeavesTheEarlierBatchFileAsItWas) {
  for (const bool earlier : {false, true}) {
    const std::string folder = bigTree("program-closed");
    if (earlier) wintree::makeFile(folder + "LFNRENEW.BAT", "an earlier batch file");
    RunningProgram program("\"" + folder + "\" /G");
    ASSERT_NE(program.Window("Tarvex! - Saving long filenames..."), nullptr);
    PostMessageA(program.Window("Tarvex!"), WM_CLOSE, 0, 0);
    EXPECT_NE(program.Ended(), STILL_ACTIVE);
    if (earlier) {
      EXPECT_EQ(wintree::readFile(folder + "LFNRENEW.BAT"), "an earlier batch file");
    } else {
      EXPECT_FALSE(exists(folder + "LFNRENEW.BAT"));
    }
    EXPECT_EQ(wintree::listTree(folder).size(), 40u * 61u + (earlier ? 1u : 0u)) << "a file of the run was left";
    wintree::removeTree(folder);
  }
}

TEST(Program, ASecondCopyRunsTheCommandLineWhileTheFirstKeepsItsWindow) {
  const std::string folder = wintree::makeScratchFolder("program-second-copy");
  wintree::makeFile(folder + "A long file name.txt");
  RunningProgram first("");
  const HWND window = first.Window("Tarvex!");
  ASSERT_NE(window, nullptr);
  const std::string log = folder + "..\\program-second-copy.log";
  EXPECT_EQ(wintree::runCommand("\"" + programPath() + "\" \"" + folder + "\" /G /E", folder, log), 0u);
  EXPECT_NE(wintree::readFile(folder + "LFNRENEW.BAT").find("\" \"A long file name.txt\"\r\n"), std::string::npos);
  EXPECT_TRUE(IsWindowVisible(window));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.Ended(), 0u);
  wintree::removeTree(folder);
  DeleteFileA(log.c_str());
}

// A tree whose names a batch file must quote or escape, and names the DOS code
// page cannot hold, at the same place in every build's run, so that the
// outcome of the 32-bit and the 64-bit program can be compared byte for byte.
TEST(Program, ARunOverAwkwardNamesIsKeptForComparingTheBuilds) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string tree = std::string(temp) + "tarvex-awkward-names\\";
  wintree::removeTree(tree);
  wintree::makeFolder(tree);
  wintree::makeFile(tree + "100% sure.txt", "sure", FILE_ATTRIBUTE_HIDDEN);
  wintree::makeFolder(tree + "Salt & Pepper");
  wintree::makeFile(tree + "Salt & Pepper\\a^b long name.txt", "caret");
  wintree::makeFile(tree + "Salt & Pepper\\R&D plans.txt", "plans", FILE_ATTRIBUTE_SYSTEM);
  wintree::makeFile(tree + "Caf\u00e9 menu.txt", "menu");
  wintree::makeFile(tree + "\u65e5\u672c\u8a9e\u306e\u30d5\u30a1\u30a4\u30eb.txt", "japanese");
  wintree::makeFolder(tree +
                      "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \u03ad\u03b3\u03b3\u03c1\u03b1\u03c6\u03b1");
  std::vector<std::string> reported;
  DWORD status = STILL_ACTIVE;
  {
    RunningProgram program("\"" + tree + "\" /D /G");
    const HWND progress = program.Window("Tarvex! - Saving long filenames...");
    ASSERT_NE(progress, nullptr);
    // The button turns to OK once the run has ended.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(50)) {
      reported = RunningProgram::ControlTexts(progress);
      if (std::find(reported.begin(), reported.end(), "OK") != reported.end()) break;
    }
    gui::screenshot(progress, "program-awkward-names");
    PostMessageA(program.Window("Tarvex!"), WM_CLOSE, 0, 0);
    status = program.Ended();
  }
  std::string outcome = "exit status " + std::to_string(status) + "\nprogress window:";
  for (const std::string& text : reported) outcome += " [" + text + "]";
  outcome += "\n" + wintree::readFile(tree + "LFNRENEW.BAT");
  EXPECT_NE(outcome.find("Salt ^& Pepper"), std::string::npos) << outcome;
  wintree::makeFile(windowsPath("TARVEX_ARTIFACT_DIR") + "\\awkward-names-run.txt", outcome);
  wintree::removeTree(tree);
}

TEST(Program, CancelInAnUnattendedRunEndsWithStatusTwo) {
  const std::string folder = bigTree("program-cancelled");
  RunningProgram program("\"" + folder + "\" /G /E");
  const HWND progress = program.Window("Tarvex! - Saving long filenames...");
  ASSERT_NE(progress, nullptr);
  {
    // Once the window's thread has answered, it has shown the window on the X server as well.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutA(progress, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer));
    // The run cannot end while that thread is held: the click comes first whatever the machine's load.
    const HeldThread held(program.WindowThread());
    const HWND cancel = FindWindowExA(progress, nullptr, "Button", "Cancel");
    ASSERT_NE(cancel, nullptr) << "the run had ended before it could be held";
    gui::click(cancel);
  }
  EXPECT_EQ(program.Ended(), 2u);
  EXPECT_FALSE(exists(folder + "LFNRENEW.BAT"));
  wintree::removeTree(folder);
}

TEST(Program, AListOnTheCommandLineThatCannotBeReadIsShownAndCountsAsAFailure) {
  const std::string folder = wintree::makeScratchFolder("program-missing-list");
  wintree::makeFile(folder + "A long file name.txt");
  const std::string missing = folder + "missing.lfn";
  RunningProgram program("\"" + folder + "\" \"/L=" + missing + "\" /G /E");
  const HWND box = program.Window("Error");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(gui::windowText(GetDlgItem(box, 0xFFFF)), "Cannot open file " + missing);
  gui::screenshot(box, "program-list-unreadable");
  gui::click(GetDlgItem(box, IDOK));
  // The run goes on with what the words built, and the program tells that something was missing.
  EXPECT_EQ(program.Ended(), 1u);
  EXPECT_NE(wintree::readFile(folder + "LFNRENEW.BAT").find("A long file name.txt"), std::string::npos);
  wintree::removeTree(folder);
}

// A folder the user may not read: the run ends with status 1 and the batch
// file holds the rest.
TEST(Program, AFolderTheUserMayNotReadEndsTheRunWithStatusOneAndTheBatchFileKeepsTheRest) {
  const DeniedFolderTree denied("denied");
  const std::string& tree = denied.tree();
  std::string output;
  EXPECT_EQ(denied.run(
                std::getenv("TARVEX_EXE"), "'" + tree + "' /G /E", "",
                [](const std::function<bool()>& done) { return gui::pumpUntil(done, 180000); }, output),
            1)
      << output;
  const std::string batch = wintree::readFile(tree + "LFNRENEW.BAT");
  EXPECT_NE(batch.find("\" \"A long file name.txt\"\r\n"), std::string::npos) << batch;
  EXPECT_NE(batch.find("echo Entering folder " + tree + "Secret\\\r\necho Leaving folder " + tree + "Secret\\\r\n"),
            std::string::npos)
      << batch;
  EXPECT_EQ(batch.find("Inside long name"), std::string::npos) << batch;
}

bool mutexExists(const std::string& name) {
  const HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name.c_str());
  if (mutex) CloseHandle(mutex);
  return mutex != nullptr;
}

TEST(Program, OnlyTheFirstOfTwoRunningCopiesHoldsTheNamedMutex) {
  // Named after the program file: "tarvex.exe" gives "tarvex".
  const std::string name = applicationTitle(programPath());
  ASSERT_EQ(name, "tarvex");
  ASSERT_FALSE(mutexExists(name));
  auto first = std::make_unique<RunningProgram>("");
  const HWND firstWindow = first->Window("Tarvex!");
  ASSERT_NE(firstWindow, nullptr);
  EXPECT_TRUE(mutexExists(name));
  // The second copy starts and works as the first does, but sees the name taken and holds nothing.
  const RunningProgram second("");
  const HWND secondWindow = second.Window("Tarvex!");
  ASSERT_NE(secondWindow, nullptr);
  PostMessageA(firstWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(first->Ended(), 0u);
  first.reset();
  EXPECT_FALSE(mutexExists(name));
  {
    // A third copy, started once the first has ended, finds the name free and holds it.
    const RunningProgram third("");
    const HWND thirdWindow = third.Window("Tarvex!");
    ASSERT_NE(thirdWindow, nullptr);
    EXPECT_TRUE(mutexExists(name));
    PostMessageA(thirdWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(third.Ended(), 0u);
  }
  EXPECT_FALSE(mutexExists(name));
  PostMessageA(secondWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(second.Ended(), 0u);
}

// The batch file once it has been written to its end.
bool batchFileComplete(const std::string& path) {
  return exists(path) && wintree::readFile(path).ends_with("pause\r\n:END\r\n");
}

TEST(Program, TheSessionsEndStopsTheRunsAndWritesTheSettingsAndThePlace) {
  SHDeleteKeyA(HKEY_CURRENT_USER, settings);
  const std::string small = wintree::makeScratchFolder("program-session-small");
  wintree::makeFile(small + "A long file name.txt");
  const std::string big = bigTree("program-session-big");
  // One run of two rows: the small tree, then the big one.
  RunningProgram program("\"" + small + "\" /A \"" + big + "\" /G");
  const HWND window = program.Window("Tarvex!");
  ASSERT_NE(window, nullptr);
  MoveWindow(window, 30, 40, 580, 400, TRUE);
  ASSERT_TRUE(gui::pumpUntil([&] { return batchFileComplete(small + "LFNRENEW.BAT"); }));

  DWORD_PTR answer = FALSE;
  ASSERT_TRUE(SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  ASSERT_TRUE(SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000, &answer));
  EXPECT_NE(program.Ended(), STILL_ACTIVE);

  // The row being written is stopped and its file removed; the finished one stays.
  EXPECT_TRUE(batchFileComplete(small + "LFNRENEW.BAT"));
  EXPECT_FALSE(exists(big + "LFNRENEW.BAT"));
  EXPECT_EQ(registryText(settings, "StartPath"), "c:\\");
  EXPECT_EQ(placementValues(), (std::vector<LONG>{30, 40, 580, 400, 1}));
  wintree::removeTree(small);
  wintree::removeTree(big);
}

TEST(Program, AnErrorBoxWhileTheProgramEndsWaitsForItsAnswer) {
  MemoryRegistry registry;
  registry.unwritableValues.insert("STARTPATH");
  HtmlHelpViewer help;
  TMainForm mainForm([](const RunList&, CommandLineHost::RunEnded) {}, registry, help);
  DialogWatcher closing("Tarvex!", [](HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); });
  std::atomic<bool> answered = false;
  std::string text;
  DialogWatcher box("Error", [&](HWND shown) {
    text = watched::controlText(shown, 0xFFFF);
    watched::screenshot(shown, "program-exit-error-box");
    answered = true;
    watched::clickControl(shown, IDOK);
  });
  EXPECT_EQ(runProgram(mainForm, {}, [] {}), 0);
  // The program ends only once the box has been answered.
  EXPECT_TRUE(answered);
  EXPECT_TRUE(box.Finished());
  EXPECT_EQ(text, "Failed to set data for 'StartPath'");
  EXPECT_TRUE(closing.Finished());
}

}  // namespace
