#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The exact texts of the restoration batch file's lines (without line ends).
// Each append... function appends its line to a text, which saves the walk a
// text of its own for every line it writes.

inline constexpr std::array<std::string_view, 13> batchHeaderLines = {
    "@echo off",
    "rem First ensure we are running in a Windows 95 DOS box",
    "if not \".%windir%.\" == \"..\" goto RENAME",
    "echo ** Error **",
    "echo You must run this batch file from within a Windows",
    "echo DOS Shell, not just from a DOS 7 (or lower) prompt.",
    "echo.",
    "echo Aborting (no files processed)",
    "goto END",
    "",
    ":RENAME",
    "echo Renaming files...",
    "",
};

std::string enteringFolderLine(std::string_view folder);
std::string leavingFolderLine(std::string_view folder);
std::string skippingFolderLine(std::string_view folder);
void appendRenamingEchoLine(std::string& text, std::string_view subPath, std::string_view shortName,
                            std::string_view longName);

// A path below the start folder as the quoted names of rename and attribute
// lines hold it: escaped once, for all the lines of its folder.
class QuotedSubPath {
 public:
  QuotedSubPath() = default;
  explicit QuotedSubPath(std::string_view subPath) { assign(subPath); }
  void assign(std::string_view subPath);
  std::string_view text() const { return std::string_view(renameStart).substr(renamePrefix.size()); }
  // A rename line up to the name: "ren", the opening quote and the path, in
  // one piece, as a walk writes a rename line or two for every long name.
  std::string_view renameLineStart() const { return renameStart; }

 private:
  static constexpr std::string_view renamePrefix = "ren \"";
  std::string renameStart{renamePrefix};
};

enum class AttributeChange : char { clear = '-', set = '+' };
// "attrib" with -H/-S or +H/+S for the entry subPath + name.
void appendAttributeLine(std::string& text, AttributeChange change, const QuotedSubPath& subPath,
                         std::string_view name, bool hidden, bool system);

// "ren" of subPath + from to the bare name to.
std::string renameLine(std::string_view subPath, std::string_view from, std::string_view to);
void appendRenameLine(std::string& text, const QuotedSubPath& subPath, std::string_view from, std::string_view to);

std::string restoredCountLine(std::int32_t renameCount);
