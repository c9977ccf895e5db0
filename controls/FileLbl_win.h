#pragma once

#include "controls/FileLbl.h"
#include "platform/Label_win.h"

// A label that shows a path, shortened with "..." to fit its width.
class TFileLabel : public TLabel {
 public:
  TFileLabel(TControl& parent, const LabelSettings& settings);

  const std::string& FileName() const { return text.FileName(); }
  void SetFileName(const std::string& value);
  TDirection Direction() const { return text.Direction(); }
  void SetDirection(TDirection value);
  const std::string& Separator() const { return text.Separator(); }
  void SetSeparator(const std::string& value);

  void SetBounds(int left, int top, int width, int height) override;

 private:
  // The caption follows the file name alone.
  using TLabel::SetCaption;

  void Relayout();

  FileLabelText text;
};
