#include "image/undo/ImageGuard.h"

#include "image/io/ImageError.h"
#include "image/io/MountTable.h"
#include "image/undo/UndoApply.h"

ImageGuard::ImageGuard(const std::string& imagePath, Use use, const std::string& chosenUndoFile) {
  if (use != Use::read) {
    if (const std::string mountPoint = mountPointOf(imagePath); !mountPoint.empty()) {
      refusal = imagePath + " is mounted at " + mountPoint + "; unmount it first";
      return;
    }
  }
  try {
    image = std::make_unique<DurableFile>(imagePath,
                                          use == Use::read ? DurableFile::Mode::read : DurableFile::Mode::update);
  } catch (const ImageError& error) {
    if (use != Use::read) refusal = error.what() + std::string("; nothing was changed");
    return;
  }
  if (const std::string reason = image->useElsewhere(use != Use::read); !reason.empty()) {
    refusal = imagePath + " is in use: " + reason;
    return;
  }
  // Held first, then looked at: what a run holding it is writing now is not a leftover.
  if (!image->lockForThisProgram(use == Use::read)) {
    refusal = imagePath + " is being changed by another run of tarvex-image";
    return;
  }
  undo = undoPlaceOf(imagePath, image->Identity(), chosenUndoFile);
  if (undo.undoFile.empty() && use != Use::read) {
    refusal = imagePath +
              ": there is no folder for the undo file of a device: set XDG_STATE_HOME or HOME, or "
              "give one with --undo-file";
    return;
  }
  if (const std::optional<UndoPlace> found = findUnfinishedChange(undo)) {
    undo = *found;
    unfinished = true;
    if (use != Use::undo) refuseForUnfinished(imagePath);
    return;
  }
  removeLeftovers(undo);
}

void ImageGuard::refuseForUnfinished(const std::string& imagePath) {
  const std::string undoCommand = "'tarvex-image undo " + imagePath + "'";
  UndoVerdict verdict;
  try {
    verdict = judgeUndoFile(undo.undoFile, *image);
  } catch (const ImageError& error) {
    refusal = imagePath + " has a change that did not finish, and its undo file cannot be used:\n" + error.what();
    return;
  }
  const std::string& command = verdict.summary.header.command;
  std::vector<std::string> lines = verdictProblems(verdict, imagePath, undo.undoFile);
  if (!verdict.otherDisk.empty()) {
    lines.push_back(undo.undoFile + " holds a " + command +
                    " that did not finish on another disk: put that disk back "
                    "and run " +
                    undoCommand + ", or remove the file if that disk is gone");
  } else if (verdict.changedSince.empty()) {
    lines.push_back(imagePath + " has a change that did not finish (" + command + "); " + undoCommand +
                    " puts back its bytes as they were");
  } else {
    lines.insert(lines.begin(), imagePath + " has a change that did not finish (" + command + ")");
    lines.push_back(verdict.Undoable(true)
                        ? "save what was changed there first; then 'tarvex-image undo --force " + imagePath +
                              "' puts back the bytes from before " + command
                        : "save what you need from it, then remove " + undo.undoFile + " to use it as it is now");
  }
  for (const std::string& line : lines) refusal += (refusal.empty() ? "" : "\n") + line;
}
