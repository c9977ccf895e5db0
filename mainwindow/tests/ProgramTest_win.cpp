/*
 * Tests the built program from outside, first as a file through its version resource and
 * executable header, then as a process. The command lines name a folder, start its run with "/G"
 * and end the program with "/E"; the tests then check the exit status and, after a successful run,
 * the batch files written. Scratch folders and logs are removed at the end of each test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/WinTree.h"

namespace {

// The program built beside this test, as a Windows path.
std::string programPath() {
  std::string path = std::getenv("TARVEX_EXE");
  for (char& c : path) c = c == '/' ? '\\' : c;
  // A path from the Linux root gets Wine's drive Z:, so "/build/a.exe" becomes "Z:\build\a.exe".
  // One that already has a drive letter only has its slashes turned.
  return path.starts_with('\\') ? "Z:" + path : path;
}

std::string versionString(const std::string& file, const std::string& name) {
  DWORD ignored = 0;
  std::string data(GetFileVersionInfoSizeA(file.c_str(), &ignored), '\0');
  // The size is 0 when the file has no version resource, and the result is then an empty string.
  if (data.empty() || !GetFileVersionInfoA(file.c_str(), 0, static_cast<DWORD>(data.size()), data.data())) return {};
  char* value = nullptr;
  UINT length = 0;
  const std::string key = "\\StringFileInfo\\040904E4\\" + name;
  if (!VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length)) return {};
  // The value points into data, so it is copied into the returned string before data is destroyed.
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
  // A module loaded as a data file has flags in the low bits of its handle. Clearing them gives
  // the address where the DOS header starts.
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
  // The log goes beside the scratch folder, not into it, so it is not among the files of the run
  // and removeTree does not delete it.
  const std::string log = first + "..\\program.log";
  const unsigned long exitCode = wintree::runCommand(
      "\"" + programPath() + "\" \"" + first + "\" /G /D \"" + second + "\" /G /E", first, log);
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
  // "/B=" names a file in a subfolder that was never created, so the batch file cannot be written
  // and the status is 1.
  const unsigned long exitCode = wintree::runCommand(
      "\"" + programPath() + "\" \"" + folder + "\" \"/B=" + folder + "missing\\LFNRENEW.BAT\" /G /E", folder, log);
  EXPECT_EQ(exitCode, 1u);
  wintree::removeTree(folder);
  DeleteFileA(log.c_str());
}

}  // namespace
