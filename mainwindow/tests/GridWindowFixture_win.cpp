#include "mainwindow/tests/GridWindowFixture_win.h"

#include "platform/Application_win.h"

GridWindowTest::GridWindowTest() {
  FormSettings settings;
  settings.caption = "Tarvex grid test";
  settings.left = 40;
  settings.top = 40;
  settings.clientWidth = 538;
  settings.clientHeight = 286;
  form = std::make_unique<TForm>(settings);
  restorationGrid =
      std::make_unique<TImpStringgridWindow>(*form, GridSettings{.left = 0, .top = 28, .width = 538, .height = 133});
  excludeGrid =
      std::make_unique<TImpStringgridWindow>(*form, GridSettings{.left = 0, .top = 164, .width = 297, .height = 103});
  goButton = std::make_unique<TBitBtn>(
      *form,
      BitBtnSettings{.left = 442, .top = 196, .width = 87, .height = 25, .caption = "&Go", .kind = TBitBtnKind::bkOK});
  goButton->OnClick = [this](TObject*) { ++goClicks; };

  list = std::make_unique<TRestorationList>(restoration(), exclude());
  list->setUpGrids();
  list->resetRestorationList();

  for (TImpStringgrid* grid : {&restoration(), &exclude()}) {
    grid->OnNewRow = [this](TObject* sender) {
      newRows.push_back(sender);
      list->excludeGridNewRow(sender);
    };
    grid->OnElippsisclicked = [this](TObject* sender, int col, int row) {
      ellipsisClicks.push_back({sender, col, row});
    };
    grid->OnTooMuchrows = [this](TObject*) { ++tooManyRowsReports; };
    grid->OnRowMoved = [this](TObject*, int from, int to) { rowMoves.emplace_back(from, to); };
  }

  form->Show();
  SetForegroundWindow(form->Handle());
  focusCell(*restorationGrid, 1, 1);
}

GridWindowTest::~GridWindowTest() {
  // The controls' windows go before the form's.
  goButton.reset();
  list.reset();
  excludeGrid.reset();
  restorationGrid.reset();
  form.reset();
  Application().ProcessMessages();
}

POINT GridWindowTest::buttonPoint(const TImpStringgridWindow& window, int dx) {
  const TImpGridInplaceEdit& editor = editorOf(window);
  return gui::screenPoint(editor.Handle(), editor.Width() - editor.ButtonWidth() / 2 + dx, editor.Height() / 2);
}

POINT GridWindowTest::cellPoint(const TImpStringgridWindow& window, int col, int row) {
  const TRect cell = window.Grid().CellRect(col, row);
  return gui::screenPoint(window.Handle(), cell.Left + 6, cell.Top + cell.Height() / 2);
}

void GridWindowTest::numberRows(TImpStringgrid& grid, int count) {
  grid.SetRowCount(count + 1);
  for (int r = 1; r <= count; ++r) grid.SetCells(1, r, "Row " + std::to_string(r));
}

std::vector<std::string> GridWindowTest::row(const TImpStringgrid& grid, int index) {
  std::vector<std::string> texts = grid.Rows(index);
  texts.erase(texts.begin());
  return texts;
}
