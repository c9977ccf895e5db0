#include "image/EditSteps.h"
#include "image/UndoCommand.h"

#include "engine/NoDepend.h"
#include "image/io/ImageError.h"
#include "image/undo/UndoApply.h"

namespace {

// Says why undo writes nothing, or with --force what it puts back all the same; true when it may go on.
bool mayUndo(const UndoVerdict& verdict, const UndoOptions& options, const std::string& undoFile, Report& report) {
  for (const std::string& problem : verdictProblems(verdict, options.image, undoFile)) report.error(problem);
  const std::string& command = verdict.summary.header.command;
  if (verdict.Undoable(options.force)) {
    if (!verdict.changedSince.empty()) report.error("--force: they are put back as they were before " + command);
    return true;
  }
  if (!verdict.otherDisk.empty()) {
    report.error("undo wrote nothing, and --force does not change that: put back the disk the change was made on");
  } else if (verdict.Undoable(true)) {
    report.error("undo wrote nothing; save what was changed there first, then 'tarvex-image undo --force " +
                 options.image + "' puts back the bytes from before " + command);
  } else {
    report.error("undo wrote nothing, and --force does not change that; save what you need from it, then remove " +
                 undoFile + " to use it as it is now");
  }
  return false;
}

}  // namespace

int runUndo(const UndoOptions& options, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  ImageGuard guard(options.image, ImageGuard::Use::undo, options.undoFile);
  if (refused(guard, report)) return 1;
  if (!guard.Unfinished()) {
    report.say(options.image + " has no unfinished change to undo.");
    return 0;
  }
  try {
    const UndoVerdict verdict = judgeUndoFile(guard.Undo().undoFile, *guard.Image());
    if (!mayUndo(verdict, options, guard.Undo().undoFile, report)) return 1;
    const UndoFileSummary summary =
        applyUndoFile(guard.Undo(), *guard.Image(), UndoDirection::back, options.afterEachWrite);
    report.say("Put back " + formatThousands(summary.sectors) + " sectors of " + options.image +
               " as they were before " + summary.header.command + " began to change them.");
    return 0;
  } catch (const ImageError& error) {
    return report.ended(error);
  }
}
