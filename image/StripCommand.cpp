#include "engine/NoDepend.h"
#include "image/EditCommands.h"
#include "image/EditSteps.h"
#include "image/io/ImageFile.h"
#include "image/report/ShownName.h"
#include "image/tree/FolderWalk.h"

namespace {

struct Stripped {
  std::int32_t names = 0;
  std::uint64_t sectors = 0;
};

// Plans the removal of every long name below start into the undo file.
Stripped planStrip(const EditOptions& options, const DosFolder& start, ImageGuard& guard) {
  FatVolume volume(std::make_unique<ImageFile>(options.image));
  const std::unique_ptr<UndoFileWriter> undo = newUndoFile(guard, volume, "strip", options.afterEachWrite);
  const std::optional<FolderPlace> place = findFolder(volume, start.path);
  Stripped stripped;
  ClusterOwners owners(volume.Geometry());
  walkFolders(volume, {place->location, place->name, start.path}, true, owners,
              [&](EditableFolder& folder, const std::string&) {
                for (const EditableFolder::Entry& entry : folder.Entries()) {
                  stripped.names += entry.name != entry.originalName;
                }
                folder.writeChanges(*undo);
              });
  stripped.sectors = undo->SectorsChanged();
  if (stripped.sectors > 0) undo->commit();
  return stripped;
}

}  // namespace

int runStrip(const EditOptions& options, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  return runOnImage(options, ImageGuard::Use::write, report, [&](const DosFolder& start, ImageGuard& guard) {
    FatVolume volume(std::make_unique<ImageFile>(options.image));
    if (refusedUntilDiskCheck(volume, report)) return 1;
    const std::optional<bool> whole = reportCompleteness(options, start, report);
    if (!whole) return 1;
    if (!*whole) {
      report.error("strip changed nothing: " + options.batchFile +
                   " does not give back every long name and attribute of " + shownName(start.path));
      return 1;
    }
    const Stripped stripped = planStrip(options, start, guard);
    if (stripped.sectors == 0) {
      report.say("There are no long names to remove in " + shownName(start.path) + ".");
      return 0;
    }
    if (const int status = applyChange(options.image, guard, options.afterEachWrite, report); status != 0) {
      return status;
    }
    report.say("Removed the long names of " + formatThousands(stripped.names) + " entries in " + shownName(start.path) +
               " (" + std::to_string(stripped.sectors) + " sectors written); 'tarvex-image restore' with " +
               options.batchFile + " puts them back.");
    return 0;
  });
}
