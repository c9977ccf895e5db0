#include "engine/FolderLines.h"

#include <algorithm>

#include "engine/BatchLines.h"

namespace {

// Levels a line of "cd .." takes back within dosBoxLine.
constexpr std::size_t levelsPerStepBack = (dosBoxLine - stepBackStart.size()) / stepBackLevel.size() + 1;

// The escaped names of levels first to last (from 0), joined by "\".
std::string stepPath(const std::vector<std::string>& escapedNames, std::size_t first, std::size_t last) {
  std::string path;
  for (std::size_t level = first; level <= last; ++level) {
    if (level > first) path += '\\';
    path += escapedNames[level];
  }
  return path;
}

bool stepFits(const std::string& path, const std::string& guard) {
  const std::size_t guardLine =
      stepGuardStart.size() + path.size() + 1 + literalText(guard).size() + stepGuardGoto.size() + 1 + labelDigits;
  return stepStart.size() + path.size() + 1 <= dosBoxLine && guardLine <= dosBoxLine;
}

}  // namespace

void FolderLines::begin(std::string_view escapedSubPath) {
  text.clear();
  lines.clear();
  pathLength = escapedSubPath.size();
  longestOther = 0;
  withPaths = false;
}

void FolderLines::addLine(std::size_t start, bool withPath) {
  const std::size_t end = text.size();
  std::size_t pathAt = end;
  if (withPath) {
    pathAt = text.find('"', start) + 1;
    longestOther = std::max(longestOther, end - start - pathLength);
    withPaths = true;
  }
  lines.push_back({start, end, pathAt});
  text += "\r\n";
}

void FolderLines::write(TBatchFile& file, const std::vector<Level>& levels, int& nextLabel) {
  if (!withPaths) {
    file.writeBlock(text);
    return;
  }
  const std::size_t longest = longestOther + pathLength;
  if (longest > dosBoxLine && !levels.empty()) {
    std::vector<std::string> escapedNames;
    std::vector<std::size_t> cuts{0};  // of the path, with each level's "\"
    for (const Level& level : levels) {
      escapedNames.push_back(literalText(level.name));
      cuts.push_back(cuts.back() + escapedNames.back().size() + 1);
    }
    // The least stepping whose lines fit; when none does, the lines from the folder itself.
    std::size_t stepTo = 1;
    while (stepTo < levels.size() && longest - cuts[stepTo] > dosBoxLine) ++stepTo;
    for (; stepTo <= levels.size(); ++stepTo) {
      const std::vector<Step> steps = stepsTo(levels, escapedNames, stepTo);
      if (steps.empty()) continue;
      writeStepped(file, levels, escapedNames, steps, cuts[stepTo], nextLabel);
      if (longest - cuts[stepTo] > dosBoxLine) file.markLongLines();
      return;
    }
  }
  if (longest > dosBoxLine) file.markLongLines();
  file.writeBlock(text);
}

std::vector<FolderLines::Step> FolderLines::stepsTo(const std::vector<Level>& levels,
                                                    const std::vector<std::string>& escapedNames, std::size_t stepTo) {
  std::vector<Step> steps;
  for (std::size_t reached = 0; reached < stepTo;) {
    // As few steps as can be: each as deep as a guard and the lines allow.
    std::size_t last = stepTo;
    while (last > reached && (levels[last - 1].guard.empty() ||
                              !stepFits(stepPath(escapedNames, reached, last - 1), levels[last - 1].guard))) {
      --last;
    }
    if (last == reached) return {};
    steps.push_back({reached, last - 1});
    reached = last;
  }
  return steps;
}

void FolderLines::writeStepped(TBatchFile& file, const std::vector<Level>& levels,
                               const std::vector<std::string>& escapedNames, const std::vector<Step>& steps,
                               std::size_t cut, int& nextLabel) const {
  const int firstLabel = nextLabel;
  for (const Step& step : steps) {
    const std::string path = stepPath(escapedNames, step.firstLevel, step.lastLevel);
    file.writeLine(stepGuardLine(path, levels[step.lastLevel].guard, nextLabel++));
    file.writeLine(stepLine(path));
  }
  const std::string_view all = text;
  for (const Line& line : lines) {
    file.writeLineWith([&](std::string& out) {
      out.append(all.substr(line.start, line.pathAt - line.start));
      if (line.pathAt < line.end) out.append(all.substr(line.pathAt + cut, line.end - line.pathAt - cut));
    });
  }
  for (std::size_t k = steps.size(); k-- > 0;) {
    for (std::size_t levelsLeft = steps[k].lastLevel - steps[k].firstLevel + 1; levelsLeft > 0;) {
      const std::size_t back = std::min(levelsLeft, levelsPerStepBack);
      file.writeLine(stepBackLine(back));
      levelsLeft -= back;
    }
    file.writeLine(labelLine(firstLabel + static_cast<int>(k)));
  }
}
