#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/PickListSearch.h"
#include "platform/Control_win.h"
#include "platform/MouseButton_win.h"

// The drop-down list of a cell editor: a list box floating over every
// window, which behaves as focused while the editor keeps the keyboard
// focus. The editor sends it the keys typed while it is open; typed
// characters search its entries incrementally. A mouse release in it or
// beyond it raises OnCloseUp.
class TPopupListbox : public TControl {
 public:
  // Its notifications go to owner, the editor whose entries it shows.
  explicit TPopupListbox(TControl& owner);

  const std::vector<std::string>& Items() const { return items; }
  void SetItems(const std::vector<std::string>& entries);
  // The selected entry's index, -1 for none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  std::optional<std::string> selectedItem() const;

  // The height of one entry in the list's font.
  int ItemHeight() const;
  int ClientWidth() const;
  void SetClientWidth(int width);

  // Shown with its top left corner at this screen point, over every window.
  void DropDown(int left, int top);
  // Hidden again.
  void CloseUp();
  bool DroppedDown() const { return droppedDown; }

  // A mouse button released while the list is down: it is to close, taking
  // its selected entry when accept holds (a left release inside its entries,
  // another button's release anywhere on it).
  std::function<void(TObject* Sender, bool accept)> OnCloseUp;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool keyPress(char key);
  LRESULT mouseUp(UINT message, WPARAM wParam, LPARAM lParam);

  std::vector<std::string> items;
  bool droppedDown = false;
  TPickListSearch search;
};
