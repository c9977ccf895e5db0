#pragma once

#include <memory>
#include <optional>

#include "controls/GridDragging.h"
#include "controls/Impstringgrid.h"
#include "platform/Control_win.h"

class TImpGridInplaceEdit;

struct GridSettings {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The window of an editable grid. The TImpStringgrid it owns holds the cells,
// the current cell, the sizes and the events; the window paints it by the
// column settings, follows its OnChanged, feeds it keys and mouse clicks,
// scrolls it with a vertical scroll bar, lets the user resize columns by the
// title row's grid lines and move rows by their fixed cell, and edits the
// current cell in a TImpGridInplaceEdit while the options have goEditing and
// goAlwaysShowEditor.
class TImpStringgridWindow : public TControl {
 public:
  TImpStringgridWindow(TControl& parent, const GridSettings& settings);
  ~TImpStringgridWindow() override;

  TImpStringgrid& Grid() { return grid; }
  const TImpStringgrid& Grid() const { return grid; }

  // The cell editor; none until the grid first shows it.
  TImpGridInplaceEdit* InplaceEditor() const { return editor.get(); }
  // Whether the grid lets its current cell be changed. A read-only column
  // only keeps typing out of the editor; its pick list may still fill the cell.
  bool CanEditModify() const;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void changed(TGridChange what);
  void followSize();
  void placeEditor(bool reload);
  void hideEditor();
  bool editorShown() const;
  void takeFocus();
  void typeIntoEditor(WPARAM character, LPARAM keyData);

  void paint();
  void paintDropLine(HDC dc) const;
  void mouseDown(POINT point);
  void mouseMove(POINT point);
  void mouseUp();
  void endDragging();
  bool showSizingCursor();

  TImpStringgrid grid;
  std::unique_ptr<TImpGridInplaceEdit> editor;
  std::optional<TColumnSizing> sizing;
  // The row being dragged by its fixed cell, and where it would land.
  std::optional<int> movingRow;
  int dropRow = 0;
};
