#include "services/settings/FormInfo.h"

#include "services/settings/ExtractFileName.h"
#include "services/settings/RegistryValues.h"

namespace {

constexpr const char* defaultCompany = "Velkor Software";

// The program file's name without its folder and without its last four
// characters, a dot and a three-letter extension.
std::string applicationName(const std::string& programFile) {
  std::string name = extractFileName(programFile);
  name.resize(name.size() > 4 ? name.size() - 4 : 0);
  return name;
}

}  // namespace

TFormInfo::TFormInfo(TPlacedForm& Owner, TRegistry& registry, std::string programFile)
    : owner(Owner), registry(registry), programFile(std::move(programFile)), formName(Owner.Name()) {}

void TFormInfo::Loaded() {
  if (autoLoad) Load();
}

void TFormInfo::defaultValues() {
  if (appName.empty()) appName = applicationName(programFile);
  if (formName.empty()) formName = owner.Name();
  if (company.empty()) company = defaultCompany;
}

std::string TFormInfo::keyPath() const { return "Software\\" + company + "\\" + appName + "\\" + formName; }

void TFormInfo::Load() {
  defaultValues();
  const std::unique_ptr<TRegistryKey> key = registry.OpenKey(keyPath());
  if (!key) return;
  try {
    owner.SetWidth(ReadInteger(*key, "Width"));
    owner.SetHeight(ReadInteger(*key, "Height"));
    owner.SetLeft(ReadInteger(*key, "Left"));
    owner.SetTop(ReadInteger(*key, "Top"));
    if (ReadInteger(*key, "WindowState") != 0) {
      owner.SetWindowState(TWindowState::wsNormal);
      owner.SetPositionDesigned();
    } else {
      owner.SetWindowState(TWindowState::wsMaximized);
    }
  } catch (const ERegistryException&) {
    // What was applied stays; the rest keeps its design.
  }
  // A window stored minimised, or on a screen that has gone, would come back
  // where no one can reach it.
  if (!owner.TitleBarReachable()) owner.RestoreDesignedPlacement();
}

void TFormInfo::Save() {
  defaultValues();
  const std::unique_ptr<TRegistryKey> key = registry.OpenKey(keyPath());
  if (!key) return;
  const TRect bounds = owner.NormalBounds();
  WriteInteger(*key, "Width", bounds.Width());
  WriteInteger(*key, "Height", bounds.Height());
  WriteInteger(*key, "Left", bounds.Left);
  WriteInteger(*key, "Top", bounds.Top);
  WriteBool(*key, "WindowState", owner.WindowState() == TWindowState::wsNormal);
}
