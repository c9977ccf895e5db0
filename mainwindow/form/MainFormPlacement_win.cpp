// The main window's settings and placement, read at start and kept at the end.
#include "mainwindow/ListSettings.h"
#include "mainwindow/form/MainForm_win.h"
#include "platform/MessageBoxes_win.h"
#include "platform/Screens_win.h"
#include "services/settings/RegistryValues.h"
#include "services/settings/TitleBarReach.h"

namespace {

std::string currentFolder() {
  char folder[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
  // On success the length leaves out the terminating zero. If the buffer is too small the call
  // returns the size it needs, and the buffer must not be read; the result is then empty, as it is
  // on failure, where the length is 0.
  return length < MAX_PATH ? std::string(folder, length) : std::string();
}

TRect rectOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// What every screen leaves free of task bars.
std::vector<TRect> workAreaRects() {
  std::vector<TRect> areas;
  for (const RECT& area : workAreas()) areas.push_back(rectOf(area));
  return areas;
}

}  // namespace

void TMainForm::getRegistry() {
  TFileHistory& history = listCommands.fileHistory();
  applySettings(loadSettings(registry, settingsOf(list, history), currentFolder()), list, history);
}

void TMainForm::SaveRegistry() { saveSettings(registry, settingsOf(list, listCommands.fileHistory())); }

void TMainForm::FormDestroy() {
  DragAcceptFiles(Handle(), FALSE);
  try {
    SaveRegistry();
    formInfo.Save();
  } catch (const ERegistryException& failure) {
    errorBox(failure.what());
  }
}

// The system keeps a window's normal place, also while it is minimised or
// maximised, in the coordinates of its screen's work area.
TRect TMainForm::NormalBounds() const {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(Handle(), &placement);
  const ScreenArea screen = screenOf(Handle());
  RECT bounds = placement.rcNormalPosition;
  OffsetRect(&bounds, screen.work.left - screen.whole.left, screen.work.top - screen.whole.top);
  return rectOf(bounds);
}

bool TMainForm::TitleBarReachable() const {
  const int titleBarHeight = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  return titleBarReachable(NormalBounds(), titleBarHeight, workAreaRects());
}

void TMainForm::RestoreDesignedPlacement() {
  RestoreDesignedSize();
  SetPosition(TPosition::poScreenCenter);
}

// This and the next three setters change one number of the bounds and pass back the other three as
// they read at that moment.
void TMainForm::SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }

void TMainForm::SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }

void TMainForm::SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }

void TMainForm::SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
