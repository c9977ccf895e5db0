#pragma once

#include "services/launch/HelpViewer.h"

// The program's help file shown by HTML Help.
class HtmlHelpViewer final : public HelpViewer {
 public:
  bool helpShowContents() override;
  bool helpShowIndex() override;
  bool helpShowContext(int context) override;
};
