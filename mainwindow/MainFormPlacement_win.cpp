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

// The control's bounds of a top-level window are its place on the screen.
TRect TMainForm::BoundsRect() const { return {Left(), Top(), Left() + Width(), Top() + Height()}; }

void TMainForm::SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }

void TMainForm::SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }

void TMainForm::SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }

void TMainForm::SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }

// The window was centred when it was made; from now on it simply stays where
// the placement put it.
void TMainForm::SetPositionDesigned() {}
