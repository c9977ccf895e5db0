// The main window's menus and tool buttons, what they run, and help on them.
#include <windows.h>

#include <commctrl.h>

#include "mainwindow/menus/FileMenu.h"
#include "mainwindow/form/MainForm_win.h"
#include "mainwindow/printing/PrintCommands_win.h"
#include "platform/Application_win.h"
#include "services/launch/About_win.h"
#include "services/launch/FormHelp.h"
#include "mainwindow/menus/LaunchMenus.h"
#include "services/launch/SpawnApp.h"

namespace {

int toolImage(const ToolButtonData& button) {
  switch (button.handler) {
    case TMenuHandler::New1Click:
      return standardToolImage(STD_FILENEW);
    case TMenuHandler::Open1Click:
      return standardToolImage(STD_FILEOPEN);
    case TMenuHandler::Save1Click:
      return standardToolImage(STD_FILESAVE);
    case TMenuHandler::Print1Click:
      return standardToolImage(STD_PRINT);
    default:
      return button.tag == tagNotepad ? viewToolImage(VIEW_LIST) : viewToolImage(VIEW_DETAILS);
  }
}

}  // namespace

void TMainForm::buildMenus() {
  for (const MenuData* data : {&fileMenu(), &toolsMenu(), &helpMenu()}) {
    TMenuItem& menu = Menu().Items().Add({.caption = data->caption, .helpContext = data->helpContext});
    for (const MenuItemData& entry : data->items) {
      TMenuItem& item = menu.Add({.caption = entry.caption,
                                  .hint = entry.hint,
                                  .shortCut = entry.shortCut,
                                  .helpContext = entry.helpContext,
                                  .tag = entry.tag});
      if (entry.handler == TMenuHandler::None) continue;
      item.OnClick = [this, handler = entry.handler, tag = entry.tag](TObject*) { menuClick(handler, tag); };
    }
  }
  OnMenuHelp = [this](TObject*) { menuHelp(); };
}

void TMainForm::buildToolBar() {
  for (const ToolButtonData& button : commandToolButtons()) {
    if (button.hint.empty()) {
      ToolBar1.AddSeparator();
      continue;
    }
    ToolBar1.AddButton({.hint = button.hint, .image = toolImage(button)},
                       [this, handler = button.handler, tag = button.tag](TObject*) { menuClick(handler, tag); });
  }
  ToolBar1.AddSeparator();
  ToolBar1.AddButton({.hint = "Insert row", .image = standardToolImage(STD_PASTE)}, [this](TObject*) { SpeedButton4Click(); });
  ToolBar1.AddButton({.hint = "Delete row", .image = standardToolImage(STD_DELETE)}, [this](TObject*) { deleteButtonClick(); });
}

void TMainForm::menuClick(TMenuHandler handler, int tag) {
  switch (handler) {
    case TMenuHandler::New1Click:
      return listCommands.New1Click();
    case TMenuHandler::Open1Click:
      return listCommands.Open1Click();
    case TMenuHandler::Insert1Click:
      return listCommands.Insert1Click();
    case TMenuHandler::Save1Click:
      return listCommands.Save1Click();
    case TMenuHandler::Saveas1Click:
      return listCommands.Saveas1Click();
    case TMenuHandler::Exit1Click:
      return Close();
    case TMenuHandler::SpawnAppEvent:
      return SpawnAppEvent(launcher, help, tag);
    case TMenuHandler::About1Click:
      return About1Click();
    case TMenuHandler::Printersetup1Click:
      return Printersetup1Click(Handle());
    case TMenuHandler::Print1Click:
      return Print1Click(Handle(), list, listCommands.restorationListFileName());
    case TMenuHandler::None:
      return;
  }
}

void TMainForm::About1Click() { Application().adopt(std::make_unique<TABox>(this)).ShowModal(); }

void TMainForm::menuHelp() {
  int context = HelpContext();
  for (const TMenuItem* item = SelectedMenuItem(); item; item = item->Parent()) {
    if (item->HelpContext() != 0) {
      context = item->HelpContext();
      break;
    }
  }
  bool callHelp = false;
  FormHelp(help, helpCommandContextPopup, context, callHelp);
}
