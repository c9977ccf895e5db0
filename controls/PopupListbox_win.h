#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/PickListSearch.h"
#include "platform/Control_win.h"
#include "platform/MouseButton_win.h"

class TImpGridInplaceEdit;

// The drop-down list of a cell editor: a list box floating over every
// window, which behaves as focused while the editor keeps the keyboard
// focus. The editor sends it the keys typed while it is open; typed
// characters search its entries incrementally. A mouse release in it or
// beyond it closes it through the editor.
class TPopupListbox : public TControl {
 public:
  explicit TPopupListbox(TImpGridInplaceEdit& owner);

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

  std::function<void(TMouseButton button, int x, int y)> OnMouseUp;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool keyPress(char key);
  LRESULT mouseUp(UINT message, WPARAM wParam, LPARAM lParam);

  TImpGridInplaceEdit& owner;
  std::vector<std::string> items;
  TPickListSearch search;
};
