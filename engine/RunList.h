#pragma once

#include <string>
#include <vector>

// One row of a restoration run: a tree and the batch file that restores it.
struct RunRow {
  std::string startFolder;
  std::string batchFile;  // a path, or defaultBatchFileText
  std::string depth;      // a subfolder depth text

  bool operator==(const RunRow&) const = default;
};

// What a restoration run works on, copied from the restoration list when the
// run starts. Rows are numbered from 1 in what the run reports; a row with an
// empty text, and an empty exclude folder, are left out by the run.
struct RunList {
  std::vector<RunRow> rows;
  std::vector<std::string> excludeFolders;
  bool debug = false;

  bool operator==(const RunList&) const = default;
};
