/*
 * Runs the Windows open or save dialog modally over a window, turning the settings into the
 * dialog's structure and copying the chosen path back only on success.
 */
#include "platform/FileDialog_win.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace {

// The dialog's filter form: the parts ended by NULs, the whole by two.
std::string filterBuffer(const std::string& filter) {
  std::string buffer = filter;
  std::replace(buffer.begin(), buffer.end(), '|', '\0');
  // One NUL ends the last part and one ends the list: "Text|*.txt" becomes Text, NUL, *.txt, NUL,
  // NUL.
  buffer.append(2, '\0');
  return buffer;
}

DWORD dialogFlags(const FileDialogSettings& settings) {
  DWORD flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (settings.overwritePrompt) flags |= OFN_OVERWRITEPROMPT;
  if (settings.hideReadOnly) flags |= OFN_HIDEREADONLY;
  if (settings.noReadOnlyReturn) flags |= OFN_NOREADONLYRETURN;
  return flags;
}

}  // namespace

bool executeFileDialog(HWND owner, const FileDialogSettings& settings, std::string& fileName) {
  const std::string filter = filterBuffer(settings.filter);
  std::vector<char> name(32768, '\0');
  // A longer name is cut to 32767 characters, which leaves the closing NUL in place.
  std::copy_n(fileName.begin(), std::min(fileName.size(), name.size() - 1), name.begin());
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrTitle = settings.title;
  dialog.lpstrDefExt = settings.defaultExt;
  dialog.Flags = dialogFlags(settings);
  const BOOL chosen = settings.save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  // Cancel and a failed dialog both end here, with fileName unchanged.
  if (!chosen) return false;
  fileName = name.data();
  return true;
}
