#include "controls/GridScrollBar_win.h"

#include "controls/StringGrid.h"

void showRowsOnScrollBar(HWND window, const TStringGrid& grid) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = grid.RowCount() - TStringGrid::FixedRows - 1;
  info.nPage = static_cast<UINT>(grid.VisibleRowCount());
  info.nPos = grid.TopRow() - TStringGrid::FixedRows;
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

std::optional<int> scrolledTopRow(HWND window, const TStringGrid& grid, WORD request) {
  const int top = grid.TopRow();
  const int page = grid.VisibleRowCount();
  switch (request) {
    case SB_LINEUP:
      return top - 1;
    case SB_LINEDOWN:
      return top + 1;
    case SB_PAGEUP:
      return top - page;
    case SB_PAGEDOWN:
      return top + page;
    case SB_TOP:
      return TStringGrid::FixedRows;
    case SB_BOTTOM:
      return grid.RowCount() - 1;
    case SB_THUMBTRACK:
      if ((grid.Options() & goThumbTracking) == 0) return std::nullopt;
      [[fallthrough]];
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(window, SB_VERT, &info);
      return TStringGrid::FixedRows + info.nTrackPos;
    }
    default:
      return std::nullopt;
  }
}
