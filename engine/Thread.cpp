#include "engine/Thread.h"

#include "basics/AnsiUpperCase.h"
#include "engine/BatchLines.h"
#include "engine/DepthText.h"
#include "engine/EInOutError.h"
#include "engine/NameRule.h"
#include "engine/NoDepend.h"

void ProcessingThread::start(const GridCells& restorationGrid, const GridCells& excludeGrid,
                             bool debugFlag, const RunEnvironment& environment) {
  new ProcessingThread(restorationGrid, excludeGrid, debugFlag, environment);
}

ProcessingThread::ProcessingThread(const GridCells& restorationGrid, const GridCells& excludeGrid,
                                   bool debugFlag, const RunEnvironment& environment)
    : TThread(environment.ui), environment(environment), batchWriter(environment.fileSystem) {
  OnTerminate = [this] { threadDone(); };
  // Should any step below fail, the scope gives the file functions back.
  oemFileApis.emplace(this->environment.fileApis);
  progress = &this->environment.createProgress();
  rows.reserve(static_cast<std::size_t>(restorationGrid.RowCount()));
  for (int row = 0; row < restorationGrid.RowCount(); ++row) {
    rows.push_back({restorationGrid.Cells(1, row), restorationGrid.Cells(2, row),
                    restorationGrid.Cells(3, row)});
  }
  for (int row = 1; row < excludeGrid.RowCount(); ++row) {
    if (excludeGrid.Cells(1, row).empty()) continue;
    std::string folder = ansiUpperCase(excludeGrid.Cells(1, row));
    addBackslash(folder);
    excludeFolders.insert(std::move(folder));
  }
  debug = debugFlag;
  progress->SetRun(this);
  try {
    progress->Show();
    progress->SetToCancel();
    FreeOnTerminate = true;
    Start();
  } catch (const std::exception& error) {
    // The window stays, this run does not: no Cancel may reach it.
    progress->SetRun(nullptr);
    progress->rowFailed({.row = 0, .kind = RowFailureKind::internalError, .detail = error.what()});
    progress->SetToOk();
    throw;
  }
}

void ProcessingThread::Execute() {
  for (std::size_t row = 1; row < rows.size(); ++row) {
    if (stopRequested()) return;
    processRow(static_cast<int>(row), rows[row]);
  }
  if (stopRequested()) return;
  completed = true;
  // The final text and OK in one hand-off: a Cancel between them would show over a kept file.
  Synchronize([this] {
    if (failures.empty()) {
      progress->doneSuccessfully();
    } else {
      progress->doneWithFailures(failures);
    }
    progress->SetToOk();
    finalTextShown = true;
  });
}

void ProcessingThread::threadDone() {
  RunOutcome outcome = completed ? RunOutcome::allWritten : RunOutcome::stopped;
  if (!failures.empty()) outcome = RunOutcome::rowsFailed;
  if (const std::exception_ptr fatal = FatalException()) {
    outcome = RunOutcome::rowsFailed;
    try {
      std::rethrow_exception(fatal);
    } catch (const std::exception& error) {
      progress->rowFailed({.row = currentRow,
                           .kind = RowFailureKind::internalError,
                           .batchFileName = batchFileName,
                           .detail = error.what()});
    } catch (...) {
      progress->rowFailed({.row = currentRow,
                           .kind = RowFailureKind::internalError,
                           .batchFileName = batchFileName,
                           .detail = "unknown"});
    }
  }
  oemFileApis.reset();
  if (!finalTextShown) progress->SetToOk();
  // The window no longer reaches this run, which is freed after this.
  progress->SetRun(nullptr);
  if (environment.reduceThreadcount) environment.reduceThreadcount(outcome);
}

void ProcessingThread::processRow(int row, const Row& texts) {
  const auto& [start, batchText, depthText] = texts;
  if (start.empty() || batchText.empty() || depthText.empty()) return;
  currentRow = row;
  rowFailure.reset();
  startFolder = start;
  addBackslash(startFolder);
  depth = 0;
  maxDepth = maxDepthOf(depthText);
  subPath.clear();
  unsavedNames.clear();
  batchFileName = batchText == defaultBatchFileText ? startFolder + "LFNRENEW.BAT" : batchText;
  Synchronize([this] { progress->showSavingOutputTo(batchFileName); });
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
    failRow(discardError ? RowFailureKind::deleteFailed : RowFailureKind::internalError, error.what(),
            discardError);
  }
  if (!rowFailure && !unsavedNames.empty() && !stopRequested()) {
    failRow(RowFailureKind::namesNotSaved);
    rowFailure->unsavedNames = std::move(unsavedNames);
  }
  if (rowFailure) reportFailure(*rowFailure);
}

void ProcessingThread::failRow(RowFailureKind kind, std::string detail, std::uint32_t errorCode) {
  // The first reason stands; only a file left behind that had to go is worth more.
  if (rowFailure && kind != RowFailureKind::deleteFailed) return;
  rowFailure = RowFailure{.row = currentRow,
                          .kind = kind,
                          .batchFileName = batchFileName,
                          .detail = std::move(detail),
                          .errorCode = errorCode};
}

void ProcessingThread::reportFailure(const RowFailure& failure) {
  failures.push_back(failure);
  Synchronize([this, &failure] {
    progress->rowFailed(failure);
    // After an open error the button turns to OK while the run goes on.
    if (failure.kind == RowFailureKind::openFailed) progress->SetToOk();
  });
}

ProcessingThread::Listing ProcessingThread::list(const std::string& folder) {
  Listing listing;
  listing.search = environment.fileSystem.findFirst(folder + "*.*", listing.entry, listing.error);
  return listing;
}

bool ProcessingThread::listingFailureIsHarmless(const Listing& listing, const std::string& folder) {
  if (listing.error != errorPathNotFound) return true;  // an empty root, access denied: nothing to do
  failRow(RowFailureKind::folderNotFound, folder, listing.error);
  return false;
}

bool ProcessingThread::processFolder() {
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

}  // namespace

bool ProcessingThread::renamePass(const std::string& folder, Listing& listing) {
  if (!listing.search) return listingFailureIsHarmless(listing, folder);
  const FindData& entry = listing.entry;
  do {
    if (stopRequested()) return false;
    if (entry.dwFileAttributes & faVolumeID) continue;
    const std::string shortName = shortNameOf(entry);
    if (shortName == entry.cFileName) continue;
    if (!restorable(entry, shortName)) {
      unsavedNames.push_back(folder + entry.cFileName);
      continue;
    }
    if (!writeRenameGroup(entry, shortName)) return false;
    batchWriter.countRename();
    ++filesFound;
    Synchronize([this] { progress->showLongFilenamesFound(formatThousands(filesFound)); });
  } while (listing.search->findNext(listing.entry));
  return true;
}

bool ProcessingThread::descentPass(const std::string& folder, std::size_t subPathLength) {
  if (depth + 1 > maxDepth) return true;
  Listing listing = list(folder);
  if (!listing.search) return listingFailureIsHarmless(listing, folder);
  const FindData& entry = listing.entry;
  do {
    if (stopRequested()) return false;
    if (!(entry.dwFileAttributes & faDirectory) || entry.cFileName.starts_with('.')) continue;
    const std::string shortName = shortNameOf(entry);
    if (!restorable(entry, shortName)) {
      // Paths below it could not be written; the rename pass listed it if it has a rename group.
      if (shortName == entry.cFileName) unsavedNames.push_back(folder + entry.cFileName);
      continue;
    }
    subPath += entry.cFileName;
    if (!processFolder()) return false;
    subPath.resize(subPathLength);
    setFolder(startFolder + subPath);
  } while (listing.search->findNext(listing.entry));
  return true;
}

bool ProcessingThread::writeRenameGroup(const FindData& entry, const std::string& shortName) {
  const bool hidden = entry.dwFileAttributes & faHidden;
  const bool system = entry.dwFileAttributes & faSysFile;
  const std::string& longName = entry.cFileName;
  if (debug) batchWriter.writeLine(renamingEchoLine(subPath, shortName, longName));
  if (hidden || system) {
    batchWriter.writeLine(attributeLine(AttributeChange::clear, subPath, shortName, hidden, system));
  }
  if (shortName.find('~') != std::string::npos) {
    const std::optional<std::string> tempName = makeTempName(startFolder + subPath);
    if (!tempName) {
      failRow(RowFailureKind::noFreeTempName, startFolder + subPath);
      return false;
    }
    batchWriter.writeLine(renameLine(subPath, shortName, *tempName));
    batchWriter.writeLine(renameLine(subPath, *tempName, longName));
  } else {
    batchWriter.writeLine(renameLine(subPath, shortName, longName));
  }
  if (hidden || system) {
    batchWriter.writeLine(attributeLine(AttributeChange::set, subPath, longName, hidden, system));
  }
  return true;
}

std::optional<std::string> ProcessingThread::makeTempName(const std::string& folder) {
  const auto isFree = [&](const std::string& candidate) {
    FindData existing;
    std::uint32_t error = 0;
    return !environment.fileSystem.findFirst(folder + candidate, existing, error);
  };
  // Overlapping runs take numbers in between, so one cycle of the shared
  // counter may skip the one free name; the numbers it skipped are tried after.
  std::vector<bool> tried;
  for (std::int32_t attempt = 0; attempt < TempNameCounter::cycle; ++attempt) {
    const std::int32_t number = environment.tempCounter.next();
    std::string candidate = tempNameFor(number);
    if (isFree(candidate)) return candidate;
    if (tried.empty()) tried.resize(TempNameCounter::cycle);
    tried[static_cast<std::size_t>(number)] = true;
  }
  for (std::int32_t number = 0; number < TempNameCounter::cycle; ++number) {
    if (tried[static_cast<std::size_t>(number)]) continue;
    std::string candidate = tempNameFor(number);
    if (isFree(candidate)) return candidate;
  }
  return std::nullopt;
}

void ProcessingThread::setFolder(const std::string& text) {
  folderText = text;
  Synchronize([this] { progress->showProcessingDirectory(folderText); });
}
