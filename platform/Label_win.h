#pragma once

#include "basics/Alignment.h"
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

// A one-line text on its parent's background. It keeps its caption itself
// and paints it straight away: a progress window changes its labels
// thousands of times a run.
class TLabel : public TControl {
 public:
  TLabel(TControl& parent, const LabelSettings& settings);

  const std::string& Caption() const { return caption; }
  void SetCaption(const std::string& value);
  // Paints the caption now.
  void Repaint() override;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void paint(HDC dc) const;
  void fitText();

  std::string caption;
  TAlignment alignment;
  bool autoSize;
  bool showAccelChar;
};
