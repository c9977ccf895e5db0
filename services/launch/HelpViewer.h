#pragma once

// The program's help file as the user sees it. Each call is true when a help
// window came up.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;

  virtual bool helpShowContents() = 0;
  virtual bool helpShowIndex() = 0;
  virtual bool helpShowContext(int context) = 0;
};
