#include "image/ImageGuard.h"

#include <filesystem>

#include "image/HostSystem.h"
#include "image/ImageError.h"
#include "image/MountTable.h"
#include "image/UndoFile.h"

ImageGuard::ImageGuard(const std::string& imagePath, Use use) {
  std::error_code ignored;
  if (use != Use::undo && std::filesystem::exists(hostPath(undoFileOf(imagePath)), ignored)) {
    refusal = imagePath + " has a change that did not finish; 'tarvex-image undo " + imagePath +
              "' puts back its bytes as they were";
    return;
  }
  if (use == Use::read) return;
  if (const std::string mountPoint = mountPointOf(imagePath); !mountPoint.empty()) {
    refusal = imagePath + " is mounted at " + mountPoint + "; unmount it first";
    return;
  }
  try {
    hold = std::make_unique<DurableFile>(imagePath, DurableFile::Mode::read);
  } catch (const ImageError& error) {
    refusal = error.what();
    return;
  }
  if (!hold->lockForThisProgram()) refusal = imagePath + " is being changed by another run of tarvex-image";
}
