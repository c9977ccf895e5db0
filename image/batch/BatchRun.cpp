#include "image/batch/BatchRun.h"

#include "engine/NameRule.h"
#include "engine/NoDepend.h"
#include "engine/TempNameCounter.h"
#include "image/fat/CaselessIndex.h"
#include "image/fat/FatLayout.h"
#include "image/report/ShownName.h"

namespace {

constexpr std::uint8_t hiddenOrSystem = attribute::hidden | attribute::system;

// The first ren of a two-step rename: to a temporary name that the next ren takes on.
bool isFirstStep(const BatchLine& line, const BatchLine* next) {
  if (!isTempName(line.target) || !next || next->kind != BatchLine::Kind::ren) return false;
  const std::size_t slash = line.path.rfind('\\');
  return next->path == (slash == std::string::npos ? line.target : line.path.substr(0, slash + 1) + line.target);
}

// Why a DOS box cannot give an entry this name; empty when it can.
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

}  // namespace

BatchRun::BatchRun(std::unique_ptr<LineFolder> start, std::string startFolder) : startFolder(std::move(startFolder)) {
  levels.push_back({std::move(start), LineFolder::none, this->startFolder, {}});
}

void BatchRun::run(BatchReader& reader) {
  if (OnFolderEntered) OnFolderEntered(*this, startFolder);
  BatchLine line;
  BatchLine next;
  for (bool more = reader.next(line); more;) {
    more = reader.next(next);
    carryOut(line, more ? &next : nullptr);
    std::swap(line, next);
  }
  if (namesToRestore != reader.FooterCount()) {
    failures.push_back({reader.FooterLine(), "echo ... long filename(s) restored",
                        "the file holds " + formatThousands(namesToRestore) + " renames, not the " +
                            formatThousands(reader.FooterCount()) + " its last lines count"});
  }
  leaveFolders(0);
}

void BatchRun::carryOut(const BatchLine& line, const BatchLine* next) {
  std::string reason;
  switch (line.kind) {
    case BatchLine::Kind::attrib:
      ++linesChecked;
      reason = attrib(line);
      break;
    case BatchLine::Kind::ren: {
      ++linesChecked;
      const bool firstOfTwo = isFirstStep(line, next);
      if (!firstOfTwo) ++namesToRestore;
      reason = ren(line);
      if (reason.empty() && !firstOfTwo) ++namesRestored;
      break;
    }
    case BatchLine::Kind::renamingEcho:
      break;
    default:
      // The first folder line says which folder the file was written for.
      if (startChecked || startFolder.empty()) break;
      startChecked = true;
      if (!sameName(line.path, startFolder)) {
        reason = "the batch file was written for " + shownName(line.path) + ", not for " + shownName(startFolder);
      }
  }
  if (!reason.empty()) failures.push_back({line.number, line.text, reason});
}

std::string BatchRun::attrib(const BatchLine& line) {
  // The start folder itself: its attributes are not in its own tree.
  if (line.path.empty()) return {};
  std::string_view name;
  std::string reason;
  LineFolder* folder = folderOf(line.path, name, reason);
  const std::size_t entry = folder ? folder->find(name) : LineFolder::none;
  if (!reason.empty()) return reason;
  if (entry == LineFolder::none) return "no " + shownName(line.path) + " to change";
  const std::uint8_t flags = (line.hidden ? attribute::hidden : 0) | (line.system ? attribute::system : 0);
  const std::uint8_t now = folder->attributes(entry);
  folder->setAttributes(entry, static_cast<std::uint8_t>(line.setting ? now | flags : now & ~flags));
  return {};
}

std::string BatchRun::ren(const BatchLine& line) {
  if (std::string reason = unusableNameReason(line.target); !reason.empty()) return reason;
  std::string_view name;
  std::string reason;
  LineFolder* folder = folderOf(line.path, name, reason);
  const std::size_t source = folder ? folder->find(name) : LineFolder::none;
  if (!reason.empty()) return reason;
  if (source == LineFolder::none) return "no " + shownName(line.path) + " to rename";
  if (folder->attributes(source) & hiddenOrSystem) {
    return shownName(line.path) + " is hidden or system, which ren cannot see";
  }
  if (folder->find(line.target, source) != LineFolder::none) return shownName(line.target) + " already exists";
  const std::size_t parentLength = line.path.rfind('\\') + 1;  // 0 for no "\"
  const std::size_t pathLength = startFolder.size() + parentLength + line.target.size();
  if (!startFolder.empty() && pathLength > longestPath) {
    return "the new path would be " + std::to_string(pathLength) + " characters long, more than " +
           std::to_string(longestPath);
  }
  return folder->rename(source, line.target);
}

LineFolder* BatchRun::folderOf(const std::string& path, std::string_view& name, std::string& reason) {
  const std::string_view whole(path);
  const std::size_t slash = whole.rfind('\\');
  name = slash == std::string_view::npos ? whole : whole.substr(slash + 1);
  const std::string_view parent = slash == std::string_view::npos ? std::string_view() : whole.substr(0, slash);
  // The lines of one folder name it alike, and renames in it do not change where it is.
  if (lastFolder && parent == lastParent) return lastFolder;
  LineFolder* folder = folderAt(parent, reason);
  if (folder) {
    lastParent = parent;
    lastFolder = folder;
  }
  return folder;
}

LineFolder* BatchRun::folderAt(std::string_view parent, std::string& reason) {
  std::size_t depth = 0;
  for (std::size_t from = 0; !parent.empty() && from <= parent.size();) {
    std::size_t end = parent.find('\\', from);
    if (end == std::string_view::npos) end = parent.size();
    const std::string_view name = parent.substr(from, end - from);
    from = end + 1;
    Level& here = levels[depth];
    const std::size_t entry = here.folder->find(name);
    if (entry == LineFolder::none || !here.folder->isFolder(entry)) return nullptr;
    if (depth + 1 < levels.size() && levels[depth + 1].entry == entry) {
      ++depth;
      continue;
    }
    leaveFolders(depth + 1);
    std::string path = here.path + here.folder->listedName(entry) + "\\";
    if (here.left.contains(entry)) {
      reason = "the lines have left folder " + shownName(path) +
               " already: a batch file is carried out folder by folder, in the order scan writes it";
      return nullptr;
    }
    std::unique_ptr<LineFolder> folder = here.folder->openSubfolder(entry);
    levels.push_back({std::move(folder), entry, std::move(path), {}});
    if (OnFolderEntered) OnFolderEntered(*this, levels.back().path);
    ++depth;
  }
  return levels[depth].folder.get();
}

void BatchRun::leaveFolders(std::size_t depth) {
  lastFolder = nullptr;
  while (levels.size() > depth) {
    Level& level = levels.back();
    level.folder->leave(level.path);
    if (levels.size() > 1) levels[levels.size() - 2].left.insert(level.entry);
    levels.pop_back();
  }
}
