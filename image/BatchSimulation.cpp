#include "image/BatchSimulation.h"

#include <array>
#include <string_view>

namespace {

// The longest path Windows takes, without its closing zero.
constexpr std::size_t maxPathLength = 259;

bool isTempName(const std::string& name) {
  if (name.size() != 8 || !name.starts_with("LFN")) return false;
  for (std::size_t i = 3; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

bool isDeviceName(const std::string& name) {
  const std::string base = upperAsciiName(name.substr(0, name.find('.')));
  static constexpr std::array<std::string_view, 4> devices = {"CON", "PRN", "AUX", "NUL"};
  for (const std::string_view device : devices) {
    if (base == device) return true;
  }
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
         base[3] <= '9';
}

std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

class Simulation {
 public:
  Simulation(const BatchScript& script, NameTree& tree, const std::string& startFolder)
      : script(script), tree(tree), startFolder(startFolder) {}

  SimulationResult run() {
    for (std::size_t i = 0; i < script.body.size(); ++i) {
      const BatchLine& line = script.body[i];
      if (line.kind == BatchLine::Kind::attrib) {
        ++result.linesChecked;
        check(line, attrib(line));
      } else if (line.kind == BatchLine::Kind::ren) {
        ++result.linesChecked;
        const bool firstOfTwo = isFirstStep(i);
        if (!firstOfTwo) ++result.namesToRestore;
        const std::string reason = ren(line);
        if (reason.empty() && !firstOfTwo) ++result.namesRestored;
        check(line, reason);
      } else if (!startFolder.empty() && !startChecked) {
        startChecked = true;
        if (line.kind != BatchLine::Kind::renamingEcho &&
            upperAsciiName(line.path) != upperAsciiName(startFolder)) {
          check(line, "the batch file was written for " + line.path + ", not for " + startFolder);
        }
      }
    }
    if (result.namesToRestore != script.footerCount) {
      result.failures.push_back({script.footerLine, "echo ... long filename(s) restored",
                                 "the file holds " + std::to_string(result.namesToRestore) +
                                     " renames, not the " + std::to_string(script.footerCount) +
                                     " its last lines count"});
    }
    return result;
  }

 private:
  // The first ren of a two-step rename: to a temporary name that the next ren takes on.
  bool isFirstStep(std::size_t index) const {
    const BatchLine& line = script.body[index];
    if (!isTempName(line.target) || index + 1 >= script.body.size()) return false;
    const BatchLine& next = script.body[index + 1];
    const std::string parent = parentOf(line.path);
    return next.kind == BatchLine::Kind::ren &&
           next.path == (parent.empty() ? line.target : parent + "\\" + line.target);
  }

  void check(const BatchLine& line, const std::string& reason) {
    if (!reason.empty()) result.failures.push_back({line.number, line.text, reason});
  }

  std::string attrib(const BatchLine& line) {
    NameTree::Node* node = tree.find(line.path);
    if (!node) return "no " + line.path + " to change";
    const std::uint32_t flags = (line.hidden ? 0x02u : 0u) | (line.system ? 0x04u : 0u);
    node->attributes = line.setting ? node->attributes | flags : node->attributes & ~flags;
    return {};
  }

  std::string ren(const BatchLine& line) {
    if (std::string reason = unusableNameReason(line.target); !reason.empty()) return reason;
    const std::string parentPath = parentOf(line.path);
    NameTree::Node* parent = tree.find(parentPath);
    NameTree::Node* source = parent && parent->IsFolder() ? tree.find(line.path) : nullptr;
    if (!source) return "no " + line.path + " to rename";
    if (source->attributes & 0x06) return line.path + " is hidden or system, which ren cannot see";
    const NameTree::Node* taken = parent->child(line.target);
    if (taken && taken != source) return line.target + " already exists";
    const std::size_t pathLength =
        startFolder.size() + (parentPath.empty() ? 0 : parentPath.size() + 1) + line.target.size();
    if (!startFolder.empty() && pathLength > maxPathLength) {
      return "the new path would be " + std::to_string(pathLength) + " characters long, more than " +
             std::to_string(maxPathLength);
    }
    source->name = line.target;
    source->shortName.clear();
    return {};
  }

  const BatchScript& script;
  NameTree& tree;
  const std::string& startFolder;
  bool startChecked = false;
  SimulationResult result;
};

}  // namespace

std::string unusableNameReason(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return "\"" + name + "\" is not a name";
  if (name.size() > 255) return "the name is longer than 255 characters";
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
      return "a DOS box cannot take the name " + name + ": it holds \"" + std::string(1, c) + "\"";
    }
  }
  if (name.back() == '.' || name.back() == ' ') {
    return "a DOS box cannot take the name \"" + name + "\": Windows drops a trailing dot or space";
  }
  if (isDeviceName(name)) return "a DOS box cannot take the name " + name + ": it names a device";
  return {};
}

SimulationResult simulate(const BatchScript& script, NameTree& tree, const std::string& startFolder) {
  return Simulation(script, tree, startFolder).run();
}
