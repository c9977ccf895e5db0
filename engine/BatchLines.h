#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The exact texts of the restoration batch file's lines (without line ends),
// as the walk writes them and tarvex-image reads them back: the shapes of
// every line are here, once. Each append... function appends its line to a
// text, which saves the walk a text of its own for every line it writes.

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

// How the body's lines begin: a folder's echo lines, then its rename groups.
inline constexpr std::string_view enteringFolderStart = "echo Entering folder ";
inline constexpr std::string_view leavingFolderStart = "echo Leaving folder ";
inline constexpr std::string_view skippingFolderStart = "echo Skipping exclude folder ";
inline constexpr std::string_view renamingEchoStart = "echo Renaming ";
inline constexpr std::string_view renamingEchoTo = " to ";  // between the old name and the new
inline constexpr std::string_view attribStart = "attrib ";
inline constexpr std::string_view renStart = "ren ";

// The footer: the count of renames, then the last two lines.
inline constexpr std::string_view restoredCountStart = "echo ";
inline constexpr std::string_view restoredCountEnd = " long filename(s) restored";
inline constexpr std::array<std::string_view, 2> batchFooterEnd = {"pause", ":END"};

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
  static_assert(renamePrefix.starts_with(renStart));
  std::string renameStart{renamePrefix};
};

enum class AttributeChange : char { clear = '-', set = '+' };
// "attrib" with -H/-S or +H/+S for the entry subPath + name.
void appendAttributeLine(std::string& text, AttributeChange change, const QuotedSubPath& subPath, std::string_view name,
                         bool hidden, bool system);

// "ren" of subPath + from to the bare name to.
std::string renameLine(std::string_view subPath, std::string_view from, std::string_view to);
void appendRenameLine(std::string& text, const QuotedSubPath& subPath, std::string_view from, std::string_view to);

std::string restoredCountLine(std::int32_t renameCount);

// What a Windows 95, 98 or ME DOS box takes of a line: 127 characters, or
// 250 where CONFIG.SYS raises it, as the note below says.
inline constexpr std::size_t dosBoxLine = 127;

// Lines the header holds after its first when an attrib or ren line is
// longer than dosBoxLine, and only then.
inline constexpr std::array<std::string_view, 2> longLinesNote = {
    "rem Some lines are longer than the 127 characters a DOS box takes. Windows 95,",
    "rem 98 and ME run them with shell=c:\\windows\\command.com /u:250 /p in CONFIG.SYS",
};

// The lines that reach a folder in steps from the start folder, for the
// attrib and ren lines that would otherwise be too long, and come back:
//   if not exist "Path\Guard" goto T0000001   (a file the step's folder holds)
//   cd "Path"
//   ...                                       (the folder's lines, from there)
//   cd ..\..                                  (as many levels as Path has)
//   :T0000001
// A step whose folder is not there is skipped with all that follows it.
inline constexpr std::string_view stepGuardStart = "if not exist \"";
inline constexpr std::string_view stepGuardGoto = "\" goto ";
inline constexpr std::string_view stepStart = "cd \"";
inline constexpr std::string_view stepBackStart = "cd ..";
inline constexpr std::string_view stepBackLevel = "\\..";
inline constexpr char labelStart = ':';
// A label is "T" and seven digits: DOS tells labels apart by their first eight characters.
inline constexpr char labelLetter = 'T';
inline constexpr std::size_t labelDigits = 7;

// path with each "%" doubled, as the quoted names of every line hold it.
std::string literalText(std::string_view path);
std::string labelName(int label);
// escapedPath is a path below the current folder as literalText gives it, without a closing "\".
std::string stepGuardLine(std::string_view escapedPath, std::string_view guardName, int label);
std::string stepLine(std::string_view escapedPath);
std::string stepBackLine(std::size_t levels);
std::string labelLine(int label);
