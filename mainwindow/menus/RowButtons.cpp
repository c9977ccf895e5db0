#include "mainwindow/menus/RowButtons.h"

const std::vector<ToolButtonData>& rowToolButtons() {
  static const std::vector<ToolButtonData> buttons{{.hint = "Insert row", .handler = TMenuHandler::SpeedButton4Click},
                                                   {.hint = "Delete row", .handler = TMenuHandler::deleteButtonClick}};
  return buttons;
}
