#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/batchFile.h"

// The lines of one folder's rename groups, held until the folder's last
// group is known. They go to the batch file as they are when every attrib
// and ren line fits in a DOS box's line (dosBoxLine); otherwise the batch
// file reaches the folder in steps from the start folder, each guarded by a
// file the step's folder holds, writes the lines from there with the path
// cut short, and comes back (the lines of BatchLines.h).
class FolderLines {
 public:
  // A file of a folder on the way, for the guard of a step that ends there,
  // named as it is when the step is taken; empty when the folder has none.
  struct Level {
    std::string name;   // of the folder itself, as the lines name it
    std::string guard;  // a plain file in it
  };

  // Starts the lines of the folder subPath (relative to the start folder,
  // ending in "\" unless empty), escaped as its lines hold it.
  void begin(std::string_view escapedSubPath);
  // The line appendLine appends. An attrib or ren line (withPath) has the
  // folder's path right after its first double quote.
  template <typename AppendLine>
  void add(bool withPath, AppendLine&& appendLine) {
    const std::size_t start = text.size();
    appendLine(text);
    addLine(start, withPath);
  }

  // Writes the lines to file. levels are the folders below the start folder
  // down to this one, the last the folder itself with a guard named as the
  // folder's entries are before its lines run. nextLabel numbers the labels
  // of steps. Tells the file when a line stays longer than dosBoxLine.
  void write(TBatchFile& file, const std::vector<Level>& levels, int& nextLabel);

 private:
  struct Line {
    std::size_t start;
    std::size_t end;     // before its CR LF
    std::size_t pathAt;  // where the path starts; end for a line without one
  };
  struct Step {
    std::size_t firstLevel;  // below the previous step's folder
    std::size_t lastLevel;
  };

  void addLine(std::size_t start, bool withPath);
  // The steps down to the folder levels[stepTo - 1], or none when no guarded
  // steps of lines that fit get there. escapedNames are the levels' names as lines hold them.
  static std::vector<Step> stepsTo(const std::vector<Level>& levels, const std::vector<std::string>& escapedNames,
                                   std::size_t stepTo);
  void writeStepped(TBatchFile& file, const std::vector<Level>& levels, const std::vector<std::string>& escapedNames,
                    const std::vector<Step>& steps, std::size_t cut, int& nextLabel) const;

  std::string text;  // the lines with their CR LF
  std::vector<Line> lines;
  std::size_t pathLength = 0;    // of the escaped subPath in every line with a path
  std::size_t longestOther = 0;  // the longest line with a path, less its path
  bool withPaths = false;        // any line has one
};
