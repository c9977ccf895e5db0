#include "platform/FontHandles_win.h"

#include "basics/ThreadPrimitives.h"

#include <map>
#include <tuple>

namespace {

using FaceKey = std::tuple<std::string, int, TFontPitch, std::uint8_t, std::uint8_t>;

BYTE pitchFlag(TFontPitch pitch) {
  switch (pitch) {
    case TFontPitch::fpVariable:
      return VARIABLE_PITCH;
    case TFontPitch::fpFixed:
      return FIXED_PITCH;
    case TFontPitch::fpDefault:
      break;
  }
  return DEFAULT_PITCH;
}

}  // namespace

HFONT fontHandle(const TFont& font) {
  static Mutex lock;
  static std::map<FaceKey, HFONT> handles;
  const MutexLock guard(lock);
  const FaceKey key{font.Name(), font.Height(), font.Pitch(), font.Style(), font.Charset()};
  if (const auto found = handles.find(key); found != handles.end()) return found->second;
  const HFONT handle = CreateFontA(
      font.Height(), 0, 0, 0, (font.Style() & fsBold) ? FW_BOLD : FW_NORMAL, (font.Style() & fsItalic) != 0,
      (font.Style() & fsUnderline) != 0, (font.Style() & fsStrikeOut) != 0, font.Charset(), OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchFlag(font.Pitch()) | FF_DONTCARE, font.Name().c_str());
  handles.emplace(key, handle);
  return handle;
}

int textWidth(const TFont& font, const std::string& text) {
  // One memory context for all measuring: asking for the screen's each time costs more than the measuring.
  static const HDC measuring = CreateCompatibleDC(nullptr);
  // The font stays selected between calls, which works because fontHandle keeps its fonts.
  SelectObject(measuring, fontHandle(font));
  SIZE size{};
  GetTextExtentPoint32A(measuring, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

COLORREF colorRef(TColor color) {
  // The low byte of a system colour is its GetSysColor index.
  return isSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFF)) : static_cast<COLORREF>(color);
}
