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
#include "mainwindow/menus/RowButtons.h"
#include "services/launch/SpawnApp.h"

namespace {

// Commands without a picture of their own end in the default case, where the tag decides: the
// notepad tag gets the list picture, other tags the details picture.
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
    case TMenuHandler::SpeedButton4Click:
      return standardToolImage(STD_PASTE);
    case TMenuHandler::deleteButtonClick:
      return standardToolImage(STD_DELETE);
    default:
      return button.tag == tagNotepad ? viewToolImage(VIEW_LIST) : viewToolImage(VIEW_DETAILS);
  }
}

}  // namespace

// The File menu has to be added first, because SetFileHistoryItems finds it as item 0 of the menu
// bar. Passing menu.Count() as the index appends each entry, which keeps the order of the data.
void TMainForm::buildMenus() {
  for (const MenuData* data : {&fileMenu(), &toolsMenu(), &helpMenu()}) {
    TMenuItem& menu = Menu().Items().Add({.caption = data->caption, .helpContext = data->helpContext});
    for (const MenuItemData& entry : data->items) addMenuItem(menu, menu.Count(), entry);
  }
  OnMenuHelp = [this](TObject*) { menuHelp(); };
}

void TMainForm::addMenuItem(TMenuItem& menu, int index, const MenuItemData& entry) {
  // An entry without a handler gets command 0 and nothing is bound for it.
  menu.Insert(index, {.caption = entry.caption,
                      .hint = entry.hint,
                      .shortCut = entry.shortCut,
                      .helpContext = entry.helpContext,
                      .tag = entry.tag,
                      .command = entry.handler == TMenuHandler::None ? 0 : commandId(entry.handler, entry.tag)});
}

void TMainForm::buildToolBar() {
  const auto add = [this](const std::vector<ToolButtonData>& buttons) {
    for (const ToolButtonData& button : buttons) {
      // An empty hint in the button data stands for a separator, so a real button must have a hint
      // or it will not appear.
      if (button.hint.empty()) {
        ToolBar1.AddSeparator();
        continue;
      }
      ToolBar1.AddButton(
          {.hint = button.hint, .image = toolImage(button), .command = commandId(button.handler, button.tag)});
    }
  };
  add(commandToolButtons());
  ToolBar1.AddSeparator();
  add(rowToolButtons());
}

// Handler and tag together identify a command, so entries that share a handler need different tags
// to be told apart. Both are captured by value, as the menu or button data they came from is not
// consulted again when the command runs.
int TMainForm::commandId(TMenuHandler handler, int tag) {
  return commandTable.Bind(commandNumber(handler, tag), [this, handler, tag] { menuClick(handler, tag); });
}

// Menu entries and tool buttons both end up here. There is no default label, so a compiler can
// warn when a new handler is added without a case.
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
    case TMenuHandler::FileHistoryClick:
      // The id is worked out again from the same handler and tag that commandId used, which leads
      // back to the clicked item. Its caption is read at the time of the click, so a rebuilt
      // history gives the current text. If no item has the id, nothing happens.
      if (const TMenuItem* item = Menu().Items().FindCommand(TCommandTable::Id(commandNumber(handler, tag)))) {
        listCommands.fileHistoryClick(item->Caption());
      }
      return;
    case TMenuHandler::SpeedButton4Click:
      return SpeedButton4Click();
    case TMenuHandler::deleteButtonClick:
      return deleteButtonClick();
    case TMenuHandler::None:
      return;
  }
}

void TMainForm::About1Click() { Application().adopt(std::make_unique<TABox>(this)).ShowModal(); }

void TMainForm::menuHelp() {
  int context = HelpContext();
  // Climbs from the highlighted entry through its parents and stops at the first context that is
  // not 0. An entry with 0 inside a menu with 40 therefore shows topic 40; if every level has 0,
  // the window's own context remains.
  for (const TMenuItem* item = SelectedMenuItem(); item; item = item->Parent()) {
    if (item->HelpContext() != 0) {
      context = item->HelpContext();
      break;
    }
  }
  // FormHelp needs a variable for this argument, but its value is not used afterwards.
  bool callHelp = false;
  FormHelp(help, helpCommandContextPopup, context, callHelp);
}
