#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/tests/BatchText.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/RunHarness.h"

inline constexpr const char* defaultBatch = "(LFNrenew.bat in start folder)";
inline constexpr std::uint32_t archive = 0x20;

// One run over an in-memory tree, with its batch files and progress events.
class WalkTest : public testing::Test {
 protected:
  RecordingProgress& run(const std::vector<std::vector<std::string>>& rows,
                         const std::vector<std::string>& excludes = {}, bool debug = false) {
    return harness.run(runListOf(rows, excludes, debug));
  }

  // Runs one row with the default batch file and returns the file written.
  std::optional<std::string> runOne(const std::string& start, const std::string& depth = "All",
                                    const std::vector<std::string>& excludes = {}, bool debug = false) {
    run({{start, defaultBatch, depth}}, excludes, debug);
    std::string folder = start;
    if (!folder.ends_with('\\')) folder += '\\';
    return fs.file(folder + "LFNRENEW.BAT");
  }

  // The lines of a written file that start with prefix.
  static std::vector<std::string> linesStartingWith(const std::optional<std::string>& file, const std::string& prefix) {
    std::vector<std::string> lines;
    if (!file) return lines;
    std::size_t start = 0;
    for (std::size_t end = file->find("\r\n"); end != std::string::npos;
         start = end + 2, end = file->find("\r\n", start)) {
      std::string line = file->substr(start, end - start);
      if (line.starts_with(prefix)) lines.push_back(std::move(line));
    }
    return lines;
  }

  MemoryFileSystem fs;
  RunHarness harness{fs};
};
