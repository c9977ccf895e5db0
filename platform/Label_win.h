#pragma once

#include "platform/Alignment.h"
#include "platform/Control_win.h"

struct LabelSettings {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string caption;
  // "&" marks the next letter as the access key; off, it shows as itself.
  bool showAccelChar = true;
  TAlignment alignment = taLeftJustify;
  // The width follows the text; a right-justified label keeps its right edge.
  bool autoSize = false;
};

// A one-line text on its parent's background.
class TLabel : public TControl {
 public:
  TLabel(TControl& parent, const LabelSettings& settings);

  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& caption);

 private:
  void fitText();

  TAlignment alignment;
  bool autoSize;
};
