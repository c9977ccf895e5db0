#pragma once

#include <string>

// Sizes of text in a device's current font, in device units.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;

  virtual int TextWidth(const std::string& text) const = 0;
  virtual int TextHeight(const std::string& text) const = 0;
  // The font's character height, which an empty line takes.
  virtual int CharHeight() const = 0;
};
