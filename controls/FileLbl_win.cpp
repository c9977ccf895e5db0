#include "controls/FileLbl_win.h"

namespace {

// Paths may hold "&", which must show as itself; the label's own width
// decides how much of the path shows, so it never sizes itself to the text.
LabelSettings pathLabelSettings(LabelSettings settings) {
  settings.showAccelChar = false;
  settings.autoSize = false;
  return settings;
}

}  // namespace

TFileLabel::TFileLabel(TControl& parent, const LabelSettings& settings) : TLabel(parent, pathLabelSettings(settings)) {
  Relayout();
}

void TFileLabel::SetFileName(const std::string& value) {
  if (text.SetFileName(value)) Relayout();
}

void TFileLabel::SetDirection(TDirection value) {
  if (text.SetDirection(value)) Relayout();
}

void TFileLabel::SetSeparator(const std::string& value) {
  if (text.SetSeparator(value)) Relayout();
}

void TFileLabel::SetBounds(int left, int top, int width, int height) {
  TLabel::SetBounds(left, top, width, height);
  Relayout();
}

void TFileLabel::Relayout() {
  SetCaption(text.Relayout(Width(), [this](const std::string& part) { return TextWidth(part); }));
}
