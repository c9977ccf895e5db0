#include "image/batch/BatchSimulation.h"

#include <string_view>

#include "engine/NameRule.h"
#include "image/fat/FatLayout.h"
#include "image/fat/OemCodePage.h"
#include "image/report/ShownName.h"

namespace {

bool isTempName(const std::string& name) {
  if (name.size() != 8 || !name.starts_with("LFN")) return false;
  for (std::size_t i = 3; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

class Simulation {
 public:
  Simulation(NameTree& tree, const std::string& startFolder, const FailingLineSink& onFailure)
      : tree(tree), startFolder(startFolder), onFailure(onFailure) {}

  // next gives the lines in order, false after the last.
  SimulationResult run(const std::function<bool(BatchLine&)>& next, const std::function<std::int32_t()>& footerCount,
                       const std::function<int()>& footerLine) {
    BatchLine line;
    BatchLine following;
    for (bool more = next(line); more;) {
      const bool hasFollowing = next(following);
      take(line, hasFollowing ? &following : nullptr);
      if (!hasFollowing) break;
      std::swap(line, following);
    }
    if (result.namesToRestore != footerCount()) {
      fail({footerLine(), "echo ... long filename(s) restored",
            "the file holds " + std::to_string(result.namesToRestore) + " renames, not the " +
                std::to_string(footerCount()) + " its last lines count"});
    }
    return result;
  }

 private:
  void take(const BatchLine& line, const BatchLine* following) {
    if (line.kind == BatchLine::Kind::attrib) {
      ++result.linesChecked;
      check(line, attrib(line));
    } else if (line.kind == BatchLine::Kind::ren) {
      ++result.linesChecked;
      const bool firstOfTwo = isFirstStep(line, following);
      if (!firstOfTwo) ++result.namesToRestore;
      const std::string reason = ren(line);
      if (reason.empty() && !firstOfTwo) ++result.namesRestored;
      check(line, reason);
    } else if (!startFolder.empty() && !startChecked) {
      startChecked = true;
      if (line.kind != BatchLine::Kind::renamingEcho && caselessName(line.path) != caselessName(startFolder)) {
        check(line, "the batch file was written for " + shownName(line.path) + ", not for " + shownName(startFolder));
      }
    }
  }

  // The first ren of a two-step rename: to a temporary name that the next ren takes on.
  static bool isFirstStep(const BatchLine& line, const BatchLine* following) {
    if (!isTempName(line.target) || !following) return false;
    const std::string parent = parentOf(line.path);
    return following->kind == BatchLine::Kind::ren &&
           following->path == (parent.empty() ? line.target : parent + "\\" + line.target);
  }

  void check(const BatchLine& line, const std::string& reason) {
    if (!reason.empty()) fail({line.number, line.text, reason});
  }

  void fail(const FailingLine& failure) {
    ++result.failingLines;
    onFailure(failure);
  }

  std::string attrib(const BatchLine& line) {
    NameTree::Node* node = tree.find(line.path);
    if (!node) return "no " + shownName(line.path) + " to change";
    const std::uint32_t flags = (line.hidden ? attribute::hidden : 0u) | (line.system ? attribute::system : 0u);
    node->attributes = line.setting ? node->attributes | flags : node->attributes & ~flags;
    return {};
  }

  std::string ren(const BatchLine& line) {
    if (std::string reason = unusableNameReason(line.target); !reason.empty()) return reason;
    const std::string parentPath = parentOf(line.path);
    NameTree::Node* parent = tree.find(parentPath);
    NameTree::Node* source = parent && parent->IsFolder() ? tree.find(line.path) : nullptr;
    if (!source) return "no " + shownName(line.path) + " to rename";
    if (source->attributes & (attribute::hidden | attribute::system))
      return shownName(line.path) + " is hidden or system, which ren cannot see";
    const NameTree::Node* taken = parent->child(line.target);
    if (taken && taken != source) return shownName(line.target) + " already exists";
    const std::size_t pathLength =
        startFolder.size() + (parentPath.empty() ? 0 : parentPath.size() + 1) + line.target.size();
    if (!startFolder.empty() && pathLength > longestPath) {
      return "the new path would be " + std::to_string(pathLength) + " characters long, more than " +
             std::to_string(longestPath);
    }
    parent->rename(*source, line.target);
    return {};
  }

  NameTree& tree;
  const std::string& startFolder;
  const FailingLineSink& onFailure;
  bool startChecked = false;
  SimulationResult result;
};

}  // namespace

std::string unusableNameReason(const std::string& name) {
  const NameCheck checked = checkName(name);
  if (checked.fault == NameFault::none) return {};
  const std::string shown = shownName(name);
  switch (checked.fault) {
    case NameFault::none:
      return {};
    case NameFault::notAName:
      return "\"" + shown + "\" is not a name";
    case NameFault::tooLong:
      return "the name is longer than 255 characters";
    case NameFault::forbiddenCharacter:
      return "a DOS box cannot take the name " + shown + ": it holds \"" +
             shownName(std::string(1, checked.character)) + "\"";
    case NameFault::onlyDotsOrBlanks:
      return "a DOS box cannot take the name \"" + shown + "\": it has only dots and blanks";
    case NameFault::trailingDotOrBlank:
      return "a DOS box cannot take the name \"" + shown + "\": Windows drops a trailing dot or space";
    case NameFault::device:
      return "a DOS box cannot take the name " + shown + ": it names a device";
  }
  return {};
}

SimulationResult simulate(BatchReader& reader, NameTree& tree, const std::string& startFolder,
                          const FailingLineSink& onFailure) {
  return Simulation(tree, startFolder, onFailure)
      .run([&reader](BatchLine& line) { return reader.next(line); }, [&reader] { return reader.FooterCount(); },
           [&reader] { return reader.FooterLine(); });
}

SimulationResult simulate(const BatchScript& script, NameTree& tree, const std::string& startFolder,
                          const FailingLineSink& onFailure) {
  std::size_t next = 0;
  return Simulation(tree, startFolder, onFailure)
      .run(
          [&](BatchLine& line) {
            if (next == script.body.size()) return false;
            line = script.body[next++];
            return true;
          },
          [&script] { return script.footerCount; }, [&script] { return script.footerLine; });
}
