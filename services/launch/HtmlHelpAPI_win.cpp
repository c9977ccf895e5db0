#include "services/launch/HtmlHelpAPI_win.h"

#include "platform/MessageBoxes_win.h"
#include "services/launch/SystemFolders_win.h"

namespace {

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

struct HelpSettings {
  std::string helpFile = programFolder() + "tarvex.chm";
  std::string libraryFolder;
};

HelpSettings& settings() {
  static HelpSettings values;
  return values;
}

}  // namespace

std::string HelpFile() { return settings().helpFile; }

void SetHelpFile(const std::string& value) { settings().helpFile = value; }

std::string HelpLibraryFolder() { return settings().libraryFolder; }

void SetHelpLibraryFolder(const std::string& value) { settings().libraryFolder = value; }

HWND callHtmlHelp(UINT command, DWORD_PTR data) {
  std::string folder = settings().libraryFolder.empty() ? systemFolder() : settings().libraryFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  // The library's own dependencies are looked for beside it first.
  const HMODULE library = LoadLibraryExA((folder + "hhctrl.ocx").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!library) {
    errorBox(
        "Couldn't load hhctrl.ocx - HTML Help is unavailable\r\n"
        "Please upgrade to a newer version of Internet Explorer");
    return nullptr;
  }
  const auto htmlHelp =
      reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void (*)()>(GetProcAddress(library, "HtmlHelpA")));
  if (!htmlHelp) {
    errorBox(
        "Couldn't find HtmlHelpA function - HTML Help is unavailable\r\n"
        "Please upgrade to a newer version of Internet Explorer");
    return nullptr;
  }
  return htmlHelp(nullptr, settings().helpFile.c_str(), command, data);
}

HWND helpShowContext(int context) { return callHtmlHelp(hhHelpContext, static_cast<DWORD_PTR>(context)); }

HWND helpShowContents() { return callHtmlHelp(hhDisplayToc, 0); }

HWND helpShowIndex() { return callHtmlHelp(hhDisplayIndex, 0); }
