#include "platform/BrowseDirectoryDlg_win.h"

#include <objbase.h>
#include <shlobj.h>

namespace {

std::string pathOf(LPCITEMIDLIST item) {
  char path[MAX_PATH] = "";
  return item && SHGetPathFromIDListA(item, path) ? std::string(path) : std::string();
}

}  // namespace

int CALLBACK TBrowseDirectoryDlg::callback(HWND dialog, UINT message, LPARAM param, LPARAM data) {
  const auto& self = *reinterpret_cast<const TBrowseDirectoryDlg*>(data);
  switch (message) {
    case BFFM_INITIALIZED:
      SetWindowTextA(dialog, self.settings.caption.c_str());
      if (!self.selection.empty()) {
        SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(self.selection.c_str()));
      }
      break;
    case BFFM_SELCHANGED:
      if (self.settings.showSelectionInStatus) {
        const std::string path = pathOf(reinterpret_cast<LPCITEMIDLIST>(param));
        SendMessageA(dialog, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path.c_str()));
      }
      break;
    default:
      break;
  }
  return 0;
}

bool TBrowseDirectoryDlg::Execute(const TControl* owner) {
  // The browser needs COM on this thread; a second initialisation is harmless.
  // (CoInitialize: CoInitializeEx is missing from Windows 95 without DCOM.)
  const HRESULT com = CoInitialize(nullptr);
  BROWSEINFOA info{};
  info.hwndOwner = owner ? owner->Handle() : nullptr;
  info.lpszTitle = settings.title.c_str();
  info.ulFlags =
      (settings.showSelectionInStatus ? BIF_STATUSTEXT : 0) | (settings.directoriesOnly ? BIF_RETURNONLYFSDIRS : 0);
  info.lpfn = callback;
  info.lParam = reinterpret_cast<LPARAM>(this);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  const std::string path = pathOf(chosen);
  if (chosen) CoTaskMemFree(chosen);
  if (SUCCEEDED(com)) CoUninitialize();
  if (path.empty()) return false;
  selection = path;
  return true;
}
