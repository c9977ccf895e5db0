#pragma once

#include <string>
#include <vector>

// Joins lines with CR LF after each, as a batch file holds them.
inline std::string crlfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The 13 header lines every batch file starts with.
inline std::vector<std::string> headerLines() {
  return {"@echo off",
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
          ""};
}

// Header, body lines and the footer for count renames.
inline std::string batchFile(const std::vector<std::string>& body, const std::string& count) {
  std::vector<std::string> lines = headerLines();
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("echo " + count + " long filename(s) restored");
  lines.push_back("pause");
  lines.push_back(":END");
  return crlfLines(lines);
}
