#include "platform/ShortCut.h"

namespace {

std::string keyName(TKey key) {
  if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x70 + 1);  // F1 ... F24
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  switch (key) {
    case 0x2D:
      return "Ins";
    case 0x2E:
      return "Del";
    default:
      return "";
  }
}

}  // namespace

std::string shortCutText(const TShortCut& shortCut) {
  if (!shortCut) return "";
  std::string text;
  if (shortCut.shift & ssShift) text += "Shift+";
  if (shortCut.shift & ssCtrl) text += "Ctrl+";
  if (shortCut.shift & ssAlt) text += "Alt+";
  return text + keyName(shortCut.key);
}
