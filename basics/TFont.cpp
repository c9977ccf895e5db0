#include "basics/TFont.h"

#include <cmath>

namespace {
constexpr double pixelsPerPoint = 96.0 / 72.0;
}  // namespace

TFont::TFont(const TFont& other)
    : TObject(),
      name(other.name),
      height(other.height),
      pitch(other.pitch),
      style(other.style),
      charset(other.charset),
      color(other.color) {}

TFont& TFont::operator=(const TFont& other) {
  Assign(other);
  return *this;
}

int TFont::Size() const { return static_cast<int>(std::lround(-height / pixelsPerPoint)); }

void TFont::SetName(const std::string& value) {
  if (name == value) return;
  name = value;
  changed();
}

void TFont::SetHeight(int value) {
  if (height == value) return;
  height = value;
  changed();
}

void TFont::SetSize(int points) { SetHeight(-static_cast<int>(std::lround(points * pixelsPerPoint))); }

void TFont::SetPitch(TFontPitch value) {
  if (pitch == value) return;
  pitch = value;
  changed();
}

void TFont::SetStyle(std::uint8_t value) {
  if (style == value) return;
  style = value;
  changed();
}

void TFont::SetCharset(std::uint8_t value) {
  if (charset == value) return;
  charset = value;
  changed();
}

void TFont::SetColor(TColor value) {
  if (color == value) return;
  color = value;
  changed();
}

void TFont::Assign(const TFont& source) {
  if (this == &source) return;
  name = source.name;
  height = source.height;
  pitch = source.pitch;
  style = source.style;
  charset = source.charset;
  color = source.color;
  changed();
}

bool TFont::sameFace(const TFont& other) const {
  return name == other.name && height == other.height && pitch == other.pitch && style == other.style &&
         charset == other.charset;
}

void TFont::changed() {
  if (OnChange) OnChange(this);
}
