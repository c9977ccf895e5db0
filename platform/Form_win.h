#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Control_win.h"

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
  TFont font;
};

// A top-level window holding child controls.
class TForm : public TControl {
 public:
  explicit TForm(const FormSettings& settings);

  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& caption) { SetText(caption); }
  int ClientWidth() const;
  int ClientHeight() const;

  // Asks OnClose what to do; by default the form hides.
  void Close();
  std::function<void(TCloseAction&)> OnClose;

  // Buttons that Enter and Esc press.
  void addButton(TBitBtn& button) { buttons.push_back(&button); }
  // Enter presses the default button, Esc the cancel button; true when one did.
  bool dialogKey(WPARAM key);

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<TBitBtn*> buttons;
};
