#include "image/report/ShownName.h"

#include "engine/NameRule.h"
#include "image/fat/OemCodePage.h"

namespace {

void appendUtf8(std::string& text, char16_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | character >> 6);
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | character >> 12);
    text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace

std::string shownName(std::string_view name) {
  std::string text;
  text.reserve(name.size());
  // Every character of code page 437 lies in the Basic Multilingual Plane.
  for (const char16_t character : fromOemCodePage(printableName(name))) appendUtf8(text, character);
  return text;
}
