#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basics/ModalResult.h"
#include "basics/WindowState.h"
#include "platform/Control_win.h"
#include "platform/Menu_win.h"

class TBitBtn;

enum class TFormBorderStyle { bsSizeable, bsSingle, bsDialog };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };
enum class TCloseAction { caNone, caHide };

struct FormSettings {
  std::string caption;
  TFormBorderStyle borderStyle = TFormBorderStyle::bsSizeable;
  unsigned borderIcons = biSystemMenu | biMinimize | biMaximize;
  TFormStyle formStyle = TFormStyle::fsNormal;
  TPosition position = TPosition::poDesigned;
  int left = 0;
  int top = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  // The smallest outer size the user can drag the window to; 0 for none.
  int minTrackWidth = 0;
  int minTrackHeight = 0;
  int helpContext = 0;
  // The window it stays above and that is disabled while it is modal.
  const TControl* owner = nullptr;
  TFont font;
};

// A top-level window holding child controls, with an optional menu bar.
class TForm : public TControl {
 public:
  explicit TForm(const FormSettings& settings);
  ~TForm() override;

  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& caption) { SetText(caption); }

  // Asks OnCloseQuery, then OnClose what to do; by default the form hides.
  // The main form's closing ends the program.
  void Close();
  // Also asked when the user's session is about to end.
  std::function<void(TObject* Sender, bool& CanClose)> OnCloseQuery;
  std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;
  // The session is ending (log-off or shut-down) now that every program agreed.
  TNotifyEvent OnEndSession;
  TNotifyEvent OnResize;

  // A form placed poScreenCenter is centred on the screen as it first shows,
  // with its menu bar in place; poDesigned shows it where it is.
  void Show() override;
  void SetPosition(TPosition value) { position = value; }
  // The outer size the designed client area takes, menu bar included.
  void RestoreDesignedSize();

  // Shows the form over its disabled owner until ModalResult is set or the
  // form closes; answers the result.
  int ShowModal();
  int ModalResult() const { return modalResult; }
  void SetModalResult(int value) { modalResult = value; }

  // The state the form is in, or a hidden one takes when it is shown.
  TWindowState WindowState() const;
  void SetWindowState(TWindowState value);

  // Created on first use.
  TMainMenu& Menu();
  // The highlighted menu item while a menu is open.
  TMenuItem* SelectedMenuItem() const { return selectedMenuItem; }
  bool MenuOpen() const { return menuOpen; }
  // F1 pressed while one of the form's menus is open.
  TNotifyEvent OnMenuHelp;
  // Help asked for a control of the form (Shift+F1 on it): the control's help
  // topic, or that of the nearest parent that has one.
  std::function<void(TObject* Sender, int HelpContext)> OnControlHelp;
  // Runs a menu shortcut key; true when message was one.
  bool TranslateShortCut(MSG& message);

  // The form window lies on, if it is one of ours.
  static TForm* containing(HWND window);
  // The control that has the keyboard focus, if it is one of ours.
  TControl* ActiveControl() const;

  // Buttons that Enter and Esc press.
  void addButton(TBitBtn& button) { buttons.push_back(&button); }
  // Enter presses the default button, Esc the cancel button; true when one did.
  bool dialogKey(WPARAM key);

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int showCommand() const override;

 private:
  void menuSelect(WPARAM wParam, LPARAM lParam);
  void controlHelp(const HELPINFO& info);
  void minMaxInfo(MINMAXINFO& info) const;
  void centre();
  // The control of this form that has the keyboard focus, kept as the form
  // loses it to another window, and given it again when the form is back.
  void rememberFocus();
  bool restoreFocus();

  std::vector<TBitBtn*> buttons;
  std::unique_ptr<TMainMenu> menu;
  TMenuItem* selectedMenuItem = nullptr;
  bool menuOpen = false;
  TWindowState state = TWindowState::wsNormal;
  int minTrackWidth;
  int minTrackHeight;
  TPosition position;
  int designedClientWidth;
  int designedClientHeight;
  bool shownBefore = false;
  int modalResult = mrNone;
  bool modal = false;
  HWND focusedControl = nullptr;
};
