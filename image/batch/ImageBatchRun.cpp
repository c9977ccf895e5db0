#include "image/batch/ImageBatchRun.h"

#include <algorithm>

#include "engine/NameRule.h"
#include "engine/NoDepend.h"
#include "image/fat/FatLayout.h"
#include "image/fat/OemCodePage.h"
#include "image/report/ShownName.h"

namespace {

constexpr std::uint8_t hiddenOrSystem = attribute::hidden | attribute::system;

// The first ren of a two-step rename: to a temporary name that the next ren takes on.
bool isFirstStep(const BatchLine& line, const BatchLine* next) {
  const std::string& target = line.target;
  const bool temporary = target.size() == 8 && target.starts_with("LFN") &&
                         std::all_of(target.begin() + 3, target.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!temporary || !next || next->kind != BatchLine::Kind::ren) return false;
  const std::size_t slash = line.path.rfind('\\');
  return next->path == (slash == std::string::npos ? target : line.path.substr(0, slash + 1) + target);
}

// Why the folder keeps the entry from its new name; empty when it does not.
std::string refusalReason(EditableFolder::RenameRefusal refusal, const std::string& newName,
                          const EditableFolder& folder) {
  switch (refusal) {
    case EditableFolder::RenameRefusal::none:
      return {};
    case EditableFolder::RenameRefusal::noShortNameLeft:
      return "no short name is left for " + shownName(newName) + " in " + folder.Name();
    case EditableFolder::RenameRefusal::rootFolderFull:
      return "the root folder " + folder.Name() + " is full (its size is fixed)";
    case EditableFolder::RenameRefusal::tooManyEntries:
      return "folder " + folder.Name() + " would hold more than " +
             formatThousands(static_cast<std::int32_t>(maxFolderEntries)) + " entries";
    case EditableFolder::RenameRefusal::diskFull:
      return "the disk is full: folder " + folder.Name() + " cannot grow";
  }
  return {};
}

}  // namespace

ImageBatchRun::ImageBatchRun(FatVolume& volume, const DosFolder& start, ImageBatchRunSettings settings)
    : volume(volume), startPath(start.path), settings(settings), fat(volume), owners(volume.Geometry()) {
  const std::optional<FolderPlace> place = findFolder(volume, start.path);
  if (!place) return;
  auto folder =
      std::make_unique<EditableFolder>(volume, place->location, place->name, settings.withoutLongNames, &owners);
  levels.push_back({std::move(folder), startPath});
  startFound = true;
}

void ImageBatchRun::run(BatchReader& reader) {
  BatchLine line;
  BatchLine next;
  for (bool more = reader.next(line); more;) {
    more = reader.next(next);
    carryOut(line, more ? &next : nullptr);
    std::swap(line, next);
  }
  if (namesToRestore != reader.FooterCount()) {
    failures.push_back({reader.FooterLine(), "echo ... long filename(s) restored",
                        "the file holds " + std::to_string(namesToRestore) + " renames, not the " +
                            std::to_string(reader.FooterCount()) + " its last lines count"});
  }
  leaveFolders(0);
  if (!settings.sink) return;
  settings.sink->enterPlace("the FAT");
  fat.writeChanges(*settings.sink);
}

void ImageBatchRun::carryOut(const BatchLine& line, const BatchLine* next) {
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
      if (startChecked) break;
      startChecked = true;
      if (caselessName(line.path) != caselessName(startPath)) {
        reason = "the batch file was written for " + shownName(line.path) + ", not for " + shownName(startPath);
      }
  }
  if (!reason.empty()) failures.push_back({line.number, line.text, reason});
}

std::string ImageBatchRun::attrib(const BatchLine& line) {
  // The start folder itself: its attributes are not in its own tree.
  if (line.path.empty()) return {};
  EditableFolder* folder = nullptr;
  std::string reason;
  EditableFolder::Entry* entry = entryAt(line.path, folder, reason);
  if (!reason.empty()) return reason;
  if (!entry) return "no " + shownName(line.path) + " to change";
  const std::uint8_t flags = (line.hidden ? attribute::hidden : 0) | (line.system ? attribute::system : 0);
  folder->setAttributes(
      *entry, static_cast<std::uint8_t>(line.setting ? entry->attributes | flags : entry->attributes & ~flags));
  return {};
}

std::string ImageBatchRun::ren(const BatchLine& line) {
  if (std::string reason = unusableNameReason(line.target); !reason.empty()) return reason;
  EditableFolder* folder = nullptr;
  std::string reason;
  EditableFolder::Entry* source = entryAt(line.path, folder, reason);
  if (!reason.empty()) return reason;
  if (!source) return "no " + shownName(line.path) + " to rename";
  if (source->attributes & hiddenOrSystem) return shownName(line.path) + " is hidden or system, which ren cannot see";
  if (folder->find(line.target, source)) return shownName(line.target) + " already exists";
  const std::size_t parentLength = line.path.rfind('\\') + 1;  // 0 for no "\\"
  const std::size_t pathLength = startPath.size() + parentLength + line.target.size();
  if (pathLength > longestPath) {
    return "the new path would be " + std::to_string(pathLength) + " characters long, more than " +
           std::to_string(longestPath);
  }
  return refusalReason(folder->rename(*source, line.target, fat), line.target, *folder);
}

EditableFolder::Entry* ImageBatchRun::entryAt(const std::string& path, EditableFolder*& folder, std::string& reason) {
  std::string_view name;
  folder = folderOf(path, name, reason);
  return folder ? folder->find(name) : nullptr;
}

EditableFolder* ImageBatchRun::folderOf(const std::string& path, std::string_view& name, std::string& reason) {
  const std::string_view whole(path);
  const std::size_t slash = whole.rfind('\\');
  name = slash == std::string_view::npos ? whole : whole.substr(slash + 1);
  const std::string_view parent = slash == std::string_view::npos ? std::string_view() : whole.substr(0, slash);
  // The lines of one folder name it alike, and renames in it do not change where it is.
  if (lastFolder && parent == lastParent) return lastFolder;
  std::vector<std::string> names;
  for (std::size_t from = 0; !parent.empty();) {
    const std::size_t end = parent.find('\\', from);
    names.emplace_back(parent.substr(from, end - from));
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  EditableFolder* folder = folderAt(names, reason);
  if (folder) {
    lastParent = parent;
    lastFolder = folder;
  }
  return folder;
}

EditableFolder* ImageBatchRun::folderAt(const std::vector<std::string>& names, std::string& reason) {
  std::size_t depth = 0;
  for (const std::string& name : names) {
    EditableFolder& here = *levels[depth].folder;
    const EditableFolder::Entry* entry = here.find(name);
    if (!entry || !entry->IsFolder()) return nullptr;
    const FolderLocation location = subfolderLocation(volume, *entry, here.Name());
    if (depth + 1 < levels.size() && levels[depth + 1].folder->Location() == location) {
      ++depth;
      continue;
    }
    leaveFolders(depth + 1);
    const std::string path = levels[depth].path + entry->originalName + "\\";
    if (left.contains(location.firstCluster)) {
      reason = "the lines have left folder " + shownName(path) +
               " already: a batch file is carried out folder by folder, in the order scan writes it";
      return nullptr;
    }
    auto folder = std::make_unique<EditableFolder>(volume, location, subfolderName(here.Name(), entry->name),
                                                   settings.withoutLongNames, &owners);
    levels.push_back({std::move(folder), path});
    ++depth;
  }
  return levels[depth].folder.get();
}

void ImageBatchRun::leaveFolders(std::size_t from) {
  lastFolder = nullptr;
  while (levels.size() > from) {
    const Level& level = levels.back();
    if (settings.observer) settings.observer->folderDone(*level.folder, level.path);
    if (settings.sink) level.folder->writeChanges(*settings.sink);
    entriesMoved += level.folder->EntriesMoved();
    if (!level.folder->Location().fixedRoot) left.insert(level.folder->Location().firstCluster);
    levels.pop_back();
  }
}
