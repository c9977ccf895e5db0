#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "basics/Colors.h"
#include "basics/TObject.h"

enum class TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

// Bits of a font's style.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

inline constexpr std::uint8_t DEFAULT_FONT_CHARSET = 1;

// A font description that tells its owner when it changes. Heights are in
// pixels; a negative height is the character height (without leading).
class TFont : public TObject {
 public:
  // "MS Sans Serif" of 8 points: a character height of 11 pixels.
  TFont() = default;
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);

  const std::string& Name() const { return name; }
  int Height() const { return height; }
  // Points at 96 pixels per inch.
  int Size() const;
  TFontPitch Pitch() const { return pitch; }
  std::uint8_t Style() const { return style; }
  std::uint8_t Charset() const { return charset; }
  TColor Color() const { return color; }

  void SetName(const std::string& value);
  void SetHeight(int value);
  void SetSize(int points);
  void SetPitch(TFontPitch value);
  void SetStyle(std::uint8_t value);
  void SetCharset(std::uint8_t value);
  void SetColor(TColor value);

  // Takes every attribute of source and tells OnChange once.
  void Assign(const TFont& source);

  // Same name, height, pitch, style and character set; colour is not looked at.
  bool sameFace(const TFont& other) const;
  bool operator==(const TFont& other) const { return sameFace(other) && color == other.color; }

  // Not copied by copying or Assign.
  TNotifyEvent OnChange;

 private:
  void changed();

  std::string name = "MS Sans Serif";
  int height = -11;
  TFontPitch pitch = TFontPitch::fpDefault;
  std::uint8_t style = 0;
  std::uint8_t charset = DEFAULT_FONT_CHARSET;
  TColor color = clWindowText;
};
