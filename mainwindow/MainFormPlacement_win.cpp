// The main window's settings and placement, read at start and kept at the end.
#include "mainwindow/ListSettings.h"
#include "mainwindow/MainForm_win.h"
#include "platform/MessageBoxes_win.h"
#include "services/RegistryValues.h"

namespace {

std::string currentFolder() {
  char folder[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
  return length < MAX_PATH ? std::string(folder, length) : std::string();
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

TRect TMainForm::BoundsRect() const {
  RECT bounds{};
  GetWindowRect(Handle(), &bounds);
  return {bounds.left, bounds.top, bounds.right, bounds.bottom};
}

void TMainForm::SetWidth(int value) {
  const TRect bounds = BoundsRect();
  SetBounds(bounds.Left, bounds.Top, value, bounds.Height());
}

void TMainForm::SetHeight(int value) {
  const TRect bounds = BoundsRect();
  SetBounds(bounds.Left, bounds.Top, bounds.Width(), value);
}

void TMainForm::SetLeft(int value) {
  const TRect bounds = BoundsRect();
  SetBounds(value, bounds.Top, bounds.Width(), bounds.Height());
}

void TMainForm::SetTop(int value) {
  const TRect bounds = BoundsRect();
  SetBounds(bounds.Left, value, bounds.Width(), bounds.Height());
}

// The window was centred when it was made; from now on it simply stays where
// the placement put it.
void TMainForm::SetPositionDesigned() {}
