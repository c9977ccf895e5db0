#include "image/DosFolder.h"

#include "engine/NoDepend.h"

std::optional<DosFolder> DosFolder::parse(const std::string& text) {
  const bool letter = !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (!letter || text.size() < 2 || text[1] != ':') return std::nullopt;
  if (text.size() > 2 && text[2] != '\\') return std::nullopt;
  if (text.find("\\\\") != std::string::npos || text.find('/') != std::string::npos) return std::nullopt;
  DosFolder folder{text[0], text.size() == 2 ? text + "\\" : text};
  addBackslash(folder.path);
  return folder;
}
