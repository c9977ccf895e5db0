#pragma once

#include <string>
#include <vector>

#include "basics/Keys.h"
#include "basics/ShortCut.h"

inline constexpr TKey vkF1 = 0x70;

// The main window's handler that an entry or tool button calls.
enum class TMenuHandler {
  None,
  New1Click,
  Open1Click,
  Insert1Click,
  Save1Click,
  Saveas1Click,
  Exit1Click,
  SpawnAppEvent,
  About1Click,
  Printersetup1Click,
  Print1Click,
  // Opens the list of the history item numbered by the tag.
  FileHistoryClick,
  SpeedButton4Click,
  deleteButtonClick,
};

// Tags run from 0 to tagsPerHandler - 1.
inline constexpr int tagsPerHandler = 32;

// The number of the command a handler runs with a tag: the same for the
// program's whole life, however often its menus are built again.
constexpr int commandNumber(TMenuHandler handler, int tag) { return static_cast<int>(handler) * tagsPerHandler + tag; }

// One menu entry as the window builds it; the caption "-" is a separator.
struct MenuItemData {
  std::string caption{};
  TShortCut shortCut{};
  std::string hint{};
  TMenuHandler handler = TMenuHandler::None;
  int tag = 0;
  // 0: the number of the menu above it.
  int helpContext = 0;

  bool operator==(const MenuItemData&) const = default;
};

struct MenuData {
  std::string caption{};
  int helpContext = 0;
  std::vector<MenuItemData> items{};
};

struct ToolButtonData {
  std::string hint{};
  TMenuHandler handler = TMenuHandler::None;
  int tag = 0;

  bool operator==(const ToolButtonData&) const = default;
};
