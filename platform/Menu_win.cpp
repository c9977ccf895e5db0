/*
 * Keeps a tree of menu items and builds the window's menu bar and shortcut table from it. A change
 * to an item climbs to the root through changed, whose event makes TMainMenu rebuild both from
 * scratch. Each rebuild gives the popups new handles, which FindPopupItem uses to match a menu
 * message to an item.
 */
#include "platform/Menu_win.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Commands_win.h"

// An item without a command id registers one that calls Click; the registration holds this, hence
// no copying.
TMenuItem::TMenuItem(const MenuItemSettings& settings)
    : settings(settings), command(settings.command ? settings.command : commands::add([this] { Click(); })) {}

TMenuItem::~TMenuItem() {
  if (!settings.command) commands::remove(command);
}

void TMenuItem::SetCaption(const std::string& value) {
  settings.caption = value;
  changed();
}

TMenuItem& TMenuItem::Add(const MenuItemSettings& item) { return Insert(Count(), item); }

TMenuItem& TMenuItem::Insert(int index, const MenuItemSettings& item) {
  if (index < 0 || index > Count()) throw std::out_of_range("menu index out of range");
  // The item lives on the heap, so the returned reference outlasts later insertions, until the
  // item or one above it is deleted.
  auto added = std::make_unique<TMenuItem>(item);
  added->parent = this;
  TMenuItem& result = *added;
  items.insert(items.begin() + index, std::move(added));
  changed();
  return result;
}

void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("menu index out of range");
  items.erase(items.begin() + index);
  changed();
}

int TMenuItem::IndexOf(const TMenuItem& item) const {
  const auto found = std::find_if(items.begin(), items.end(), [&](const auto& own) { return own.get() == &item; });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

TMenuItem* TMenuItem::FindCommand(int id) {
  if (command == id) return this;
  // Depth first, so of several items with the same id the first in menu order is found.
  for (const auto& item : items) {
    if (TMenuItem* found = item->FindCommand(id)) return found;
  }
  return nullptr;
}

TMenuItem* TMenuItem::FindPopupItem(HMENU menu, int index) {
  // build adds one entry per item, separators included, so a menu position is also an index into
  // items.
  if (popup == menu) return index >= 0 && index < Count() ? items[static_cast<std::size_t>(index)].get() : nullptr;
  for (const auto& item : items) {
    if (TMenuItem* found = item->FindPopupItem(menu, index)) return found;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

void TMenuItem::changed() {
  TMenuItem* top = this;
  while (top->parent) top = top->parent;
  if (top->OnMenuChanged) top->OnMenuChanged(top);
}

void TMenuItem::build(HMENU menu) {
  popup = menu;
  for (const auto& item : items) {
    if (item->IsSeparator()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::string text = item->settings.caption;
    if (item->settings.shortCut) text += "\t" + shortCutText(item->settings.shortCut);
    if (item->items.empty()) {
      item->popup = nullptr;
      AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(item->command), text.c_str());
    } else {
      const HMENU sub = CreatePopupMenu();
      item->build(sub);
      AppendMenuA(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    }
  }
}

void TMenuItem::collectShortCuts(std::vector<ACCEL>& table) const {
  if (settings.shortCut) {
    // Ctrl+Shift+S becomes FVIRTKEY | FSHIFT | FCONTROL, 1 + 4 + 8 = 13, with the virtual key of
    // S.
    BYTE flags = FVIRTKEY;
    if (settings.shortCut.shift & ssShift) flags |= FSHIFT;
    if (settings.shortCut.shift & ssCtrl) flags |= FCONTROL;
    if (settings.shortCut.shift & ssAlt) flags |= FALT;
    table.push_back({flags, settings.shortCut.key, static_cast<WORD>(command)});
  }
  for (const auto& item : items) item->collectShortCuts(table);
}

TMainMenu::TMainMenu(HWND window) : window(window) {
  root.OnMenuChanged = [this](TObject*) { rebuild(); };
}

TMainMenu::~TMainMenu() {
  // The window may already be gone, as it is when a form is destroyed.
  if (IsWindow(window)) SetMenu(window, nullptr);
  if (bar) DestroyMenu(bar);
  if (accelerators) DestroyAcceleratorTable(accelerators);
}

void TMainMenu::rebuild() {
  const HMENU fresh = CreateMenu();
  root.build(fresh);
  RECT clientBefore{};
  GetClientRect(window, &clientBefore);
  // SetMenu doesn't destroy the old bar, so it is only detached here and destroyed below together
  // with its popups.
  SetMenu(window, fresh);
  // The window's client size is its design's: the first menu bar makes the window taller.
  if (!bar) {
    RECT clientAfter{};
    GetClientRect(window, &clientAfter);
    RECT outer{};
    GetWindowRect(window, &outer);
    // If the bar takes a client height of 400 down to 380, an outer height of 430 becomes 450.
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top + clientBefore.bottom - clientAfter.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (bar) DestroyMenu(bar);
  bar = fresh;
  DrawMenuBar(window);

  std::vector<ACCEL> table;
  root.collectShortCuts(table);
  if (accelerators) DestroyAcceleratorTable(accelerators);
  // No shortcuts means a null table, which TForm::TranslateShortCut checks for.
  accelerators = table.empty() ? nullptr : CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
}
