#pragma once

#include <string>

#include "basics/Geometry.h"
#include "basics/WindowState.h"
#include "services/settings/Registry.h"

// What TFormInfo needs of the form whose placement it keeps.
class TPlacedForm {
 public:
  virtual ~TPlacedForm() = default;
  // The form's component name ("MainForm").
  virtual std::string Name() const = 0;
  // Outer bounds on the screen in the normal state: the present ones, or for a
  // minimised or maximised form those it goes back to when restored.
  virtual TRect NormalBounds() const = 0;
  virtual void SetWidth(int value) = 0;
  virtual void SetHeight(int value) = 0;
  virtual void SetLeft(int value) = 0;
  virtual void SetTop(int value) = 0;
  virtual TWindowState WindowState() const = 0;
  virtual void SetWindowState(TWindowState value) = 0;
  // From now on the form first shows at its Left and Top instead of being
  // centred.
  virtual void SetPositionDesigned() = 0;
  // Whether the title bar of the form's normal bounds lies on a screen, where
  // a person can take hold of it.
  virtual bool TitleBarReachable() const = 0;
  // The designed size again, centred when the form first shows.
  virtual void RestoreDesignedPlacement() = 0;
};

// Remembers a form's position, size and state between runs under
// HKEY_CURRENT_USER\Software\<Company>\<AppName>\<FormName>.
class TFormInfo {
 public:
  // programFile: the path of the running program, which names the application
  // when AppName is empty.
  TFormInfo(TPlacedForm& Owner, TRegistry& registry, std::string programFile);

  bool AutoLoad() const { return autoLoad; }
  void SetAutoLoad(bool value) { autoLoad = value; }
  const std::string& Company() const { return company; }
  void SetCompany(const std::string& value) { company = value; }
  const std::string& AppName() const { return appName; }
  void SetAppName(const std::string& value) { appName = value; }
  const std::string& FormName() const { return formName; }
  void SetFormName(const std::string& value) { formName = value; }

  // The form has been loaded from its design: restores the placement when AutoLoad.
  void Loaded();
  // Applies Width, Height, Left and Top one at a time, then the state; stops
  // silently at the first value that is absent or not a DWORD. A placement
  // whose title bar ends up on no screen gives way to the designed one.
  void Load();
  // Writes the normal bounds and whether the form is in the normal state.
  // Throws ERegistryException at the first value that cannot be written.
  void Save();
  // Fills in the key parts that are empty.
  void defaultValues();

 private:
  std::string keyPath() const;

  TPlacedForm& owner;
  TRegistry& registry;
  std::string programFile;
  bool autoLoad = true;
  std::string company = "Velkor Software";
  std::string appName;
  std::string formName;
};
