#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "basics/TObject.h"
#include "platform/ShortCut.h"

struct MenuItemSettings {
  // "-" makes a separator; "&" marks the access key.
  std::string caption;
  std::string hint;
  TShortCut shortCut;
  int helpContext = 0;
  int tag = 0;
  // The id of a command of the window (see TCommandTable); 0: an id of the
  // item's own, which runs OnClick.
  int command = 0;
};

// An item of a menu: a command, a separator, or a menu of items. Its
// command id runs through the common command path.
class TMenuItem : public TObject {
 public:
  explicit TMenuItem(const MenuItemSettings& settings);
  ~TMenuItem() override;
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& Caption() const { return settings.caption; }
  void SetCaption(const std::string& value);
  const std::string& Hint() const { return settings.hint; }
  const TShortCut& ShortCut() const { return settings.shortCut; }
  int HelpContext() const { return settings.helpContext; }
  int Tag() const { return settings.tag; }
  int Command() const { return command; }
  TMenuItem* Parent() const { return parent; }
  bool IsSeparator() const { return settings.caption == "-"; }

  int Count() const { return static_cast<int>(items.size()); }
  TMenuItem& Items(int index) const { return *items.at(static_cast<std::size_t>(index)); }
  TMenuItem& Add(const MenuItemSettings& item);
  TMenuItem& Insert(int index, const MenuItemSettings& item);
  void Delete(int index);
  int IndexOf(const TMenuItem& item) const;

  // The item with this command id, here or below; null if none.
  TMenuItem* FindCommand(int id);
  // The item at position index of the menu shown by this handle, here or below.
  TMenuItem* FindPopupItem(HMENU menu, int index);

  void Click();
  TNotifyEvent OnClick;

  // Fills menu with the items below this one; popups get their own handles.
  void build(HMENU menu);
  // Adds the shortcuts of this item and those below.
  void collectShortCuts(std::vector<ACCEL>& table) const;

  // Told after every change, so that the menu bar can be rebuilt.
  TNotifyEvent OnMenuChanged;

 private:
  void changed();

  MenuItemSettings settings;
  int command = 0;
  TMenuItem* parent = nullptr;
  HMENU popup = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items;
};

// A form's menu bar: its top items are the menus, and it keeps the window's
// menu and shortcut table in step with them.
class TMainMenu {
 public:
  explicit TMainMenu(HWND window);
  ~TMainMenu();
  TMainMenu(const TMainMenu&) = delete;
  TMainMenu& operator=(const TMainMenu&) = delete;

  TMenuItem& Items() { return root; }
  HACCEL Accelerators() const { return accelerators; }

 private:
  void rebuild();

  HWND window;
  TMenuItem root{{}};
  HMENU bar = nullptr;
  HACCEL accelerators = nullptr;
};
