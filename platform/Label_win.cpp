#include "platform/Label_win.h"

namespace {

DWORD alignmentStyle(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return SS_RIGHT;
    case taCenter: return SS_CENTER;
    case taLeftJustify: break;
  }
  return SS_LEFTNOWORDWRAP;
}

}  // namespace

TLabel::TLabel(TControl& parent, const LabelSettings& settings)
    : alignment(settings.alignment), autoSize(settings.autoSize) {
  DWORD style = WS_CHILD | WS_VISIBLE | alignmentStyle(settings.alignment);
  if (!settings.showAccelChar) style |= SS_NOPREFIX;
  create({"STATIC", style, 0, parent.Handle(), settings.left, settings.top, settings.width, settings.height,
          settings.caption});
  SetFont(parent.Font());
  fitText();
}

void TLabel::SetCaption(const std::string& caption) {
  SetText(caption);
  fitText();
}

void TLabel::fitText() {
  if (!autoSize) return;
  const int width = TextWidth(Caption());
  const int left = alignment == taRightJustify ? Left() + Width() - width : Left();
  SetBounds(left, Top(), width, Height());
}
