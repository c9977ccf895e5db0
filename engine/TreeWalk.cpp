#include "engine/TreeWalk.h"

#include <algorithm>

#include "basics/AnsiUpperCase.h"
#include "basics/ListTexts.h"
#include "engine/BatchLines.h"
#include "engine/DepthText.h"
#include "engine/EInOutError.h"
#include "engine/NameRule.h"
#include "engine/NoDepend.h"

TreeWalk::TreeWalk(FileSystem& fileSystem, TempNameCounter& tempCounter, const std::vector<std::string>& excludeFolders,
                   bool debug, const RunStop& stop)
    : fileSystem(fileSystem), tempCounter(tempCounter), debug(debug), stop(stop), batchWriter(fileSystem) {
  for (const std::string& excluded : excludeFolders) {
    if (excluded.empty()) continue;
    std::string folder = ansiUpperCase(excluded);
    addBackslash(folder);
    this->excludeFolders.insert(std::move(folder));
  }
}

std::optional<RowFailure> TreeWalk::processRow(int row, const RunRow& texts, WalkSink& rowSink) {
  const auto& [start, batchText, depthText] = texts;
  if (start.empty() || batchText.empty() || depthText.empty()) return std::nullopt;
  sink = &rowSink;
  currentRow = row;
  rowFailure.reset();
  startFolder = start;
  addBackslash(startFolder);
  depth = 0;
  maxDepth = maxDepthOf(depthText);
  subPath.clear();
  unsavedNames.clear();
  unsavedNamesInUnicode.clear();
  unreadFolders.clear();
  nextLabel = 1;
  batchFileName = batchText == defaultBatchFileText ? startFolder + "LFNRENEW.BAT" : batchText;
  sink->showOutputFile(batchFileName);
  bool cancelled = false;
  try {
    batchWriter.init(batchFileName);
    if (const std::int32_t error = batchWriter.openError()) {
      failRow(RowFailureKind::openFailed, {}, static_cast<std::uint32_t>(error));
    } else {
      if (!processFolder()) {
        batchWriter.deleteOnClose = true;
        cancelled = !rowFailure;
      }
      batchWriter.close();
    }
  } catch (const EInOutError& error) {
    RowFailureKind kind = RowFailureKind::writeFailed;
    std::uint32_t errorCode = error.errorCode;
    if (error.operation == EInOutError::Operation::remove) {
      kind = RowFailureKind::deleteFailed;
    } else if (const std::uint32_t discardError = batchWriter.discard()) {
      kind = RowFailureKind::deleteFailed;
      errorCode = discardError;
    }
    // A cancelled row's file was to go anyway; only a file left behind contradicts the cancel text.
    if (!cancelled || kind == RowFailureKind::deleteFailed) failRow(kind, error.what(), errorCode);
  } catch (const std::exception& error) {
    // Whatever stopped the row, no half-written batch file stays behind.
    const std::uint32_t discardError = batchWriter.discard();
    failRow(discardError ? RowFailureKind::deleteFailed : RowFailureKind::internalError, error.what(), discardError);
  }
  if (!rowFailure && (!unsavedNames.empty() || !unreadFolders.empty()) && !stop.Requested()) {
    failRow(RowFailureKind::namesNotSaved);
    rowFailure->unsavedNames = std::move(unsavedNames);
    rowFailure->unsavedNamesInUnicode = std::move(unsavedNamesInUnicode);
    rowFailure->unreadFolders = std::move(unreadFolders);
  }
  return std::move(rowFailure);
}

void TreeWalk::noteUnsaved(const std::string& folder, const FindData& entry) {
  unsavedNames.push_back(folder + entry.cFileName);
  unsavedNamesInUnicode.push_back(entry.unicodePath);
}

void TreeWalk::failRow(RowFailureKind kind, std::string detail, std::uint32_t errorCode) {
  // The first reason stands; only a file left behind that had to go is worth more.
  if (rowFailure && kind != RowFailureKind::deleteFailed) return;
  rowFailure = RowFailure{.row = currentRow,
                          .kind = kind,
                          .batchFileName = batchFileName,
                          .detail = std::move(detail),
                          .errorCode = errorCode};
}

TreeWalk::Listing TreeWalk::list(const std::string& folder) {
  Listing listing;
  listing.search = fileSystem.findFirst(folder + "*.*", listing.entry, listing.error);
  return listing;
}

bool TreeWalk::listingFailureIsHarmless(const Listing& listing, const std::string& folder) {
  switch (listing.error) {
    case errorFileNotFound:  // an empty root folder
    case errorNoMoreFiles:
      return true;
    case errorPathNotFound:
      failRow(RowFailureKind::folderNotFound, folder, listing.error);
      return false;
    default:
      // Both passes list the folder: it is reported once.
      if (unreadFolders.empty() || unreadFolders.back().folder != folder)
        unreadFolders.push_back({folder, listing.error});
      return true;
  }
}

bool TreeWalk::processFolder() {
  if (!subPath.empty()) addBackslash(subPath);
  const std::string folder = startFolder + subPath;
  setFolder(folder);
  if (excludeFolders.contains(ansiUpperCase(folder))) {
    batchWriter.writeLine(skippingFolderLine(folder));
    batchWriter.writeLine(leavingFolderLine(folder));
    return true;
  }
  // Listed before its entering line, so that a folder the walk does not follow leaves no line.
  Listing listing = list(folder);
  if (!listing.search && listing.error == errorFolderNotFollowed) return true;
  batchWriter.writeLine(enteringFolderLine(folder));
  quotedSubPath.assign(subPath);  // for the rename groups of this folder, written next
  folderLines.begin(quotedSubPath.text());
  const std::size_t subPathLength = subPath.size();
  ++depth;
  const bool answer = renamePass(folder, listing) && descentPass(folder, subPathLength);
  batchWriter.writeLine(leavingFolderLine(startFolder + subPath));
  --depth;
  return answer;
}

namespace {

// A "ren" in a DOS box gives the entry back exactly these names, and no name
// can put a command into the batch file.
bool restorable(const FindData& entry, const std::string& shortName) {
  return entry.namesExact && restorableName(entry.cFileName) && restorableName(shortName);
}

// No path the entry's rename lines would name (from the short name, through
// a temporary name when it has a "~", to the long name) is longer than
// Windows takes; an entry of one name needs none.
bool renameGroupFits(const std::string& folder, const FindData& entry, const std::string& shortName) {
  if (shortName == entry.cFileName) return true;
  const std::size_t tempName = shortName.find('~') != std::string::npos ? tempNameLength : 0;
  return fitsInPath(folder, std::max({entry.cFileName.size(), shortName.size(), tempName}));
}

}  // namespace

bool TreeWalk::renamePass(const std::string& folder, Listing& listing) {
  if (guards.size() <= static_cast<std::size_t>(depth)) guards.resize(static_cast<std::size_t>(depth) + 1);
  guards[static_cast<std::size_t>(depth)].clear();
  if (!listing.search) return listingFailureIsHarmless(listing, folder);
  const FindData& entry = listing.entry;
  std::string folderGuard;  // named as before the folder's lines run
  do {
    if (stop.Requested()) return false;
    if (entry.dwFileAttributes & faVolumeID) continue;
    const std::string& shortName = shortNameOf(entry);
    if (folderGuard.empty() && guardsItsFolder(folder, entry, shortName)) {
      folderGuard = shortName;
      guards[static_cast<std::size_t>(depth)] = entry.cFileName;
    }
    if (shortName == entry.cFileName) continue;
    if (!restorable(entry, shortName) || !renameGroupFits(folder, entry, shortName)) {
      noteUnsaved(folder, entry);
      continue;
    }
    if (!writeRenameGroup(folder, entry, shortName)) return false;
    batchWriter.countRename();
    ++filesFound;
    sink->showCount(filesFound);
  } while (listing.search->findNext(listing.entry));
  writeFolderLines(folderGuard);
  return true;
}

bool TreeWalk::guardsItsFolder(const std::string& folder, const FindData& entry, const std::string& shortName) const {
  // Plain files only: a DOS box's "if exist" sees neither folders nor hidden and system files.
  if (entry.dwFileAttributes & (faDirectory | faHidden | faSysFile | faVolumeID)) return false;
  if (!restorable(entry, shortName)) return false;
  // Nor files that are there only while the batch file is written.
  const std::string upperName = ansiUpperCase(entry.cFileName);
  if (upperName.size() == 12 && upperName.starts_with("TVX") && upperName.ends_with(".TMP")) return false;
  return ansiUpperCase(folder + entry.cFileName) != ansiUpperCase(batchFileName);
}

void TreeWalk::writeFolderLines(const std::string& folderGuard) {
  // The folders below the start folder down to this one, each with a file
  // it holds when the lines reach it; for this one, as its entries are named
  // before its lines run.
  std::vector<FolderLines::Level> levels;
  for (std::size_t start = 0, level = 2; start < subPath.size(); ++level) {
    const std::size_t end = subPath.find('\\', start);
    levels.push_back({subPath.substr(start, end - start), guards[level]});
    start = end + 1;
  }
  if (!levels.empty()) levels.back().guard = folderGuard;
  folderLines.write(batchWriter, levels, nextLabel);
}

bool TreeWalk::descentPass(const std::string& folder, std::size_t subPathLength) {
  if (depth + 1 > maxDepth) return true;
  Listing listing = list(folder);
  if (!listing.search) return listingFailureIsHarmless(listing, folder);
  const FindData& entry = listing.entry;
  do {
    if (stop.Requested()) return false;
    if (!(entry.dwFileAttributes & faDirectory) || entry.cFileName.starts_with('.')) continue;
    const std::string& shortName = shortNameOf(entry);
    if (!restorable(entry, shortName) || !renameGroupFits(folder, entry, shortName)) {
      // Paths below it could not be written; the rename pass listed it if it has a rename group.
      if (shortName == entry.cFileName) noteUnsaved(folder, entry);
      continue;
    }
    subPath += entry.cFileName;
    if (!processFolder()) return false;
    subPath.resize(subPathLength);
    setFolder(startFolder + subPath);
  } while (listing.search->findNext(listing.entry));
  return true;
}

bool TreeWalk::writeRenameGroup(const std::string& folder, const FindData& entry, const std::string& shortName) {
  const bool hidden = entry.dwFileAttributes & faHidden;
  const bool system = entry.dwFileAttributes & faSysFile;
  const std::string& longName = entry.cFileName;
  const auto writeRename = [this](std::string_view from, std::string_view to) {
    folderLines.add(true, [&](std::string& text) { appendRenameLine(text, quotedSubPath, from, to); });
  };
  const auto writeAttributes = [&](AttributeChange change, std::string_view name) {
    folderLines.add(true,
                    [&](std::string& text) { appendAttributeLine(text, change, quotedSubPath, name, hidden, system); });
  };
  if (debug) {
    folderLines.add(false, [&](std::string& text) { appendRenamingEchoLine(text, subPath, shortName, longName); });
  }
  if (hidden || system) writeAttributes(AttributeChange::clear, shortName);
  if (shortName.find('~') != std::string::npos) {
    const std::optional<std::string> tempName = makeTempName(folder);
    if (!tempName) {
      failRow(RowFailureKind::noFreeTempName, folder);
      return false;
    }
    writeRename(shortName, *tempName);
    writeRename(*tempName, longName);
  } else {
    writeRename(shortName, longName);
  }
  if (hidden || system) writeAttributes(AttributeChange::set, longName);
  return true;
}

bool TreeWalk::nameIsFree(const std::string& folder, const std::string& candidate) {
  lookupPath.assign(folder).append(candidate);
  FindData existing;
  std::uint32_t error = 0;
  return !fileSystem.findFirst(lookupPath, existing, error);
}

std::optional<std::string> TreeWalk::makeTempName(const std::string& folder) {
  // Overlapping runs take numbers in between, so one cycle of the shared
  // counter may skip the one free name; the numbers it skipped are tried after.
  std::vector<bool> tried;
  for (std::int32_t attempt = 0; attempt < TempNameCounter::cycle; ++attempt) {
    const std::int32_t number = tempCounter.next();
    std::string candidate = tempNameFor(number);
    if (nameIsFree(folder, candidate)) return candidate;
    if (tried.empty()) tried.resize(TempNameCounter::cycle);
    tried[static_cast<std::size_t>(number)] = true;
  }
  for (std::int32_t number = 0; number < TempNameCounter::cycle; ++number) {
    // tried has its full size here: the first loop ends without returning only if every draw found
    // a name in use, and the first of those sized it.
    if (tried[static_cast<std::size_t>(number)]) continue;
    std::string candidate = tempNameFor(number);
    if (nameIsFree(folder, candidate)) return candidate;
  }
  return std::nullopt;
}

void TreeWalk::setFolder(const std::string& folder) { sink->showFolder(folder); }
