#pragma once

#include <functional>

#include "platform/Control_win.h"

class TForm;

// bkOK and bkCancel carry their glyph and answer Enter and Esc.
enum class TBitBtnKind { bkCustom, bkOK, bkCancel };

struct BitBtnSettings {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string caption;
  std::string hint;
  TBitBtnKind kind = TBitBtnKind::bkCustom;
  // Esc presses it too, whatever its kind (a box whose one button closes it).
  bool cancel = false;
};

// A push button with a glyph left of its caption.
class TBitBtn : public TControl {
 public:
  // Enter or Esc in the form the parent lies on presses it, by its kind.
  TBitBtn(TControl& parent, const BitBtnSettings& settings);

  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& caption) { SetText(caption); }
  TBitBtnKind Kind() const { return kind; }
  void SetKind(TBitBtnKind value);
  bool Default() const { return kind == TBitBtnKind::bkOK; }
  bool Cancel() const { return kind == TBitBtnKind::bkCancel || cancel; }

  void Click();
  TNotifyEvent OnClick;

  void commandNotify(WORD code) override;
  bool drawItem(const DRAWITEMSTRUCT& item) override;

 private:
  void drawGlyph(HDC dc, int left, int top) const;

  TBitBtnKind kind = TBitBtnKind::bkCustom;
  bool cancel;
};
