#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/InplaceEditKeys.h"
#include "controls/InputMethod.h"
#include "basics/TObject.h"
#include "platform/Control_win.h"
#include "platform/MouseButton_win.h"

class TImpStringgrid;
class TImpStringgridWindow;
class TPopupListbox;
struct TRect;

// The button at the right edge of the cell editor.
enum class TEditButtonKind : std::uint8_t { none, ellipsis, pickList };

// The editor of a grid's current cell: an edit control over the cell that
// writes what is typed into the cell, hands Tab and cell-moving keys to the
// grid, and by the column's ButtonStyle shows an ellipsis button, which
// raises the grid's OnElippsisclicked, or a drop-down button that opens a
// TPopupListbox of the column's PickList. It is the Sender of
// OnPicklistDropdown.
class TImpGridInplaceEdit : public TControl {
 public:
  explicit TImpGridInplaceEdit(TImpStringgridWindow& gridWindow);
  ~TImpGridInplaceEdit() override;

  // Loads the current cell: the button of its column, then its text, all of it selected.
  void UpdateContents();
  // Takes a cell text that changed under the editor, all of it selected.
  void followCell();
  // Puts the editor over the cell (grid client coordinates) and shows it.
  void Move(const TRect& cell);

  // The input method the editor asks for while it has the focus.
  const std::string& ImeName() const { return inputMethod.name; }
  void SetImeName(const std::string& value) { inputMethod.name = value; }
  TImeMode ImeMode() const { return inputMethod.mode; }
  void SetImeMode(TImeMode value) { inputMethod.mode = value; }

  TEditButtonKind ButtonKind() const { return buttonKind; }
  void SetButtonKind(TEditButtonKind kind);
  int ButtonWidth() const { return buttonWidth; }
  bool ListVisible() const;
  // The drop-down list while the button kind is pick list, else none.
  TPopupListbox* ActiveList() const { return activeList; }

  void OpenPickList();
  // Hides the list; with accept, its selected entry goes into the cell.
  void ClosePickList(bool accept);
  // Draws the button pushed while (x, y) is on it.
  void UpdatePressed(int x, int y);
  // Stops following a press on the button: drawn up, the mouse let go.
  void EndTracking();

  void commandNotify(WORD code) override;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  RECT buttonArea() const;
  bool overButton(POINT point) const;
  POINT cursorPoint() const;
  TEditSelection selection() const;
  void boundsChanged();
  void paint();
  void paintButton(HDC dc, const RECT& area) const;
  void loadCell();
  void writeBack();
  bool mouseDown(POINT point);
  bool mouseMove(POINT point);
  void mouseUp(TMouseButton button);
  bool keyDown(TKey key, TShiftState shift);
  bool keyPress(char key);

  TImpStringgridWindow& gridWindow;
  TImpStringgrid& grid;
  int buttonWidth;
  std::unique_ptr<TPopupListbox> popupList;
  TPopupListbox* activeList = nullptr;
  TEditButtonKind buttonKind = TEditButtonKind::ellipsis;
  bool tracking = false;
  bool pressed = false;
  TInputMethod inputMethod;
};
