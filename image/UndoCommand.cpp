#include <filesystem>

#include "image/EditCommands.h"
#include "image/EditSteps.h"
#include "image/HostSystem.h"
#include "image/ImageError.h"

int runUndo(const std::string& image, const AfterWrite& afterEachWrite, std::ostream& out, std::ostream& err) {
  const ImageGuard guard(image, ImageGuard::Use::undo);
  if (refused(guard, err)) return 1;
  std::error_code ignored;
  if (!std::filesystem::exists(hostPath(undoFileOf(image)), ignored)) {
    out << image << " has no unfinished change to undo.\n";
    return 0;
  }
  try {
    const UndoFileSummary summary = applyUndoFile(image, UndoDirection::back, afterEachWrite);
    out << "Put back " << summary.sectors << " sectors of " << image << " as they were before " << summary.command
        << " began to change them.\n";
    return 0;
  } catch (const ImageError& error) {
    err << "tarvex-image: " << error.what() << "\n";
    return 1;
  }
}
