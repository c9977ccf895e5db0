#include "image/tree/DosFolder.h"

#include "engine/NameRule.h"
#include "engine/NoDepend.h"

std::optional<DosFolder> DosFolder::parse(const std::string& text) {
  const bool letter = !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (!letter || text.size() < 2 || text[1] != ':') return std::nullopt;
  if (text.size() > 2 && text[2] != '\\') return std::nullopt;
  DosFolder folder{text[0], text.size() == 2 ? text + "\\" : text};
  addBackslash(folder.path);
  // Each folder a name a DOS box can hold: the path is written into the batch file's lines.
  for (std::size_t from = 3; from < folder.path.size();) {
    const std::size_t to = folder.path.find('\\', from);
    if (!restorableName(std::string_view(folder.path).substr(from, to - from))) return std::nullopt;
    from = to + 1;
  }
  return folder;
}
