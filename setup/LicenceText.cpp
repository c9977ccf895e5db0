/*
 * Rewrites the text in a single pass over the bytes.
 */
#include "setup/LicenceText.h"

namespace setup {

std::string licenceBoxText(std::string_view fileBytes) {
  // Without a NUL, find gives npos and substr keeps everything.
  fileBytes = fileBytes.substr(0, fileBytes.find('\0'));
  std::string text;
  text.reserve(fileBytes.size() + fileBytes.size() / 16);
  for (std::size_t i = 0; i < fileBytes.size(); ++i) {
    const char c = fileBytes[i];
    if (c == '\r') {
      text += "\r\n";
      // Skips the LF of a CR LF pair, which would otherwise count as a second break.
      if (i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace setup
