#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/batch/BatchReader.h"
#include "image/tree/NameTree.h"

// What happens to one line that would fail.
struct FailingLine {
  int number = 0;
  std::string text;
  std::string reason;
};

struct SimulationResult {
  int failingLines = 0;
  int linesChecked = 0;    // attrib and ren lines
  int namesToRestore = 0;  // rename groups in the file
  int namesRestored = 0;   // of those, the ones whose last rename would succeed
};

using FailingLineSink = std::function<void(const FailingLine&)>;

// Carries out the attrib and ren lines the reader gives, in order, on tree,
// with the folder the batch file runs in as the tree's root, as a Windows DOS
// box would: a line that fails changes nothing and goes to onFailure as it is
// found. startFolder, when not empty, is the folder on the DOS machine
// ("C:\Work\"), for the folder lines and the length of paths. Takes time in
// proportion to the lines and keeps only the tree. The reader's
// BatchFormatError passes through.
SimulationResult simulate(BatchReader& reader, NameTree& tree, const std::string& startFolder,
                          const FailingLineSink& onFailure);
SimulationResult simulate(
    const BatchScript& script, NameTree& tree, const std::string& startFolder,
    const FailingLineSink& onFailure = [](const FailingLine&) {});

// Why a DOS box cannot give an entry this name; empty when it can.
std::string unusableNameReason(const std::string& name);
