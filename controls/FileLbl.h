#pragma once

#include <functional>
#include <string>
#include <vector>

// Which folder names give way first when a path is shortened.
enum class TDirection { drFromLeft, drFromRight };

// Appends the pieces of S between occurrences of Sep to List: every separator
// is a boundary, so leading, doubled and trailing ones give empty pieces.
void SplitAtSeparator(const std::string& S, const std::string& Sep, std::vector<std::string>& List);

using TextWidth = std::function<int(const std::string&)>;

// What a path label shows: the path itself when it fits, else the path with
// the folder names next to the drive (or next to the last name) replaced by "...".
class FileLabelText {
 public:
  const std::string& FileName() const { return fileName; }
  const std::string& Separator() const { return separator; }
  TDirection Direction() const { return direction; }
  bool hasDrive() const { return drive; }

  // Each returns whether the value changed, which calls for a new layout.
  bool SetFileName(const std::string& value);
  bool SetSeparator(const std::string& value);
  bool SetDirection(TDirection value);

  // The text to show in width pixels, measured by textWidth.
  std::string Relayout(int width, const TextWidth& textWidth) const;

 private:
  void SplitPath();

  std::string fileName;
  std::string separator = "\\";
  TDirection direction = TDirection::drFromLeft;
  std::vector<std::string> parts{""};
  bool drive = false;
};
