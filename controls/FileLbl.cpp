/*
 * Shortens a path to a pixel width. The setters keep the split pieces in step with the name and
 * separator, and Relayout rebuilds the text from those pieces, giving up middle folders first,
 * then the drive, then the dots.
 */
#include "controls/FileLbl.h"

void SplitAtSeparator(const std::string& S, const std::string& Sep, std::vector<std::string>& List) {
  // An empty separator would match at every position without moving start on, and the loop below
  // would never end.
  if (Sep.empty()) {
    List.push_back(S);
    return;
  }
  std::size_t start = 0;
  for (std::size_t found = S.find(Sep); found != std::string::npos; found = S.find(Sep, start)) {
    List.push_back(S.substr(start, found - start));
    start = found + Sep.size();
  }
  List.push_back(S.substr(start));
}

bool FileLabelText::SetFileName(const std::string& value) {
  if (value == fileName) return false;
  fileName = value;
  SplitPath();
  return true;
}

bool FileLabelText::SetSeparator(const std::string& value) {
  if (value == separator) return false;
  separator = value;
  SplitPath();
  return true;
}

bool FileLabelText::SetDirection(TDirection value) {
  if (value == direction) return false;
  direction = value;
  return true;
}

void FileLabelText::SplitPath() {
  parts.clear();
  SplitAtSeparator(fileName, separator, parts);
  drive = !parts.empty() && parts.front().size() >= 2 && parts.front().back() == ':';
}

std::string FileLabelText::Relayout(int width, const TextWidth& textWidth) const {
  if (fileName.empty() || textWidth(fileName) <= width) return fileName;
  const std::string ellipsis = "..." + separator;
  // There is at least one piece here, because a split appends the rest even when it is empty.
  const std::string& last = parts.back();
  if (textWidth(ellipsis) + textWidth(last) >= width) return last;
  int used = textWidth(last) + textWidth(ellipsis);
  const std::string driveText = drive ? parts.front() + separator : std::string();
  if (textWidth(driveText) + used >= width) return ellipsis + last;
  used += textWidth(driveText);
  // Part 0 is never a candidate, drive or not.
  const auto middleCount = static_cast<int>(parts.size()) - 2;
  std::string middle;
  // Folders are added while they fit. At one pixel per character, C:\aaaa\bbb\f.txt in 16 pixels
  // has 12 used; from the left, "bbb\" makes exactly 16 and stays, while from the right "aaaa\"
  // makes 17 and is dropped.
  if (direction == TDirection::drFromLeft) {
    for (int i = middleCount; i >= 1; --i) {
      std::string longer = parts[static_cast<std::size_t>(i)] + separator + middle;
      if (textWidth(longer) + used > width) break;
      middle = std::move(longer);
    }
    return driveText + ellipsis + middle + last;
  }
  for (int i = 1; i <= middleCount; ++i) {
    std::string longer = middle + parts[static_cast<std::size_t>(i)] + separator;
    if (textWidth(longer) + used > width) break;
    middle = std::move(longer);
  }
  return driveText + middle + ellipsis + last;
}
