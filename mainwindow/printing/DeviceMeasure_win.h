#pragma once

#include <windows.h>

#include "mainwindow/printing/TextMeasure.h"

// Text sizes in a device context's current font.
class DeviceMeasure final : public TextMeasure {
 public:
  explicit DeviceMeasure(HDC dc) : dc(dc) {}

  int TextWidth(const std::string& text) const override { return extent(text).cx; }
  int TextHeight(const std::string& text) const override { return extent(text).cy; }
  int CharHeight() const override;

 private:
  SIZE extent(const std::string& text) const;

  HDC dc;
};
