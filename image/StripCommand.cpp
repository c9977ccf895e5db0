#include "engine/NoDepend.h"
#include "image/EditSteps.h"
#include "image/StripCommand.h"
#include "image/report/ShownName.h"

namespace {

// The removal of every long name below START, planned into the undo file
// as the check of the batch file reads each folder: that check runs over the
// tree as strip leaves it, and a batch file that gives back every name goes
// into every folder that holds one.
class StripPlan {
 public:
  explicit StripPlan(SectorSink& undo) : undo(undo) {}

  void take(const EditableFolder& folder) {
    for (const EditableFolder::Entry& entry : folder.Entries()) names += entry.name != entry.originalName;
    folder.writeChanges(undo);
  }
  std::int32_t Names() const { return names; }

 private:
  SectorSink& undo;
  std::int32_t names = 0;
};

}  // namespace

int runStrip(const EditOptions& options, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  return runOnImage(options, ImageGuard::Use::write, report, [&](const DosFolder& start, ImageGuard& guard) {
    FatVolume volume(openVolume(options.image, options.volume));
    if (refusedUntilDiskCheck(volume, report)) return 1;
    // Given up, unless every line passes and there is a long name to remove: nothing is written then.
    const auto undo =
        std::make_unique<VolumeChange>(guard, options.image, volume, options.volume, "strip", options.afterEachWrite);
    StripPlan plan(undo->Sectors());
    const std::optional<bool> whole =
        reportCompleteness(options, start, report, [&plan](const EditableFolder& folder) { plan.take(folder); });
    if (!whole) return 1;
    if (!*whole) {
      report.error("strip changed nothing: " + options.batchFile +
                   " does not give back every long name and attribute of " + shownName(start.path));
      return 1;
    }
    const std::uint64_t sectors = undo->SectorsChanged();
    if (sectors == 0) {
      report.say("There are no long names to remove in " + shownName(start.path) + ".");
      return 0;
    }
    undo->commit();
    if (const int status = applyChange(options.image, guard, options.afterEachWrite, report); status != 0) {
      return status;
    }
    report.say("Removed the long names of " + formatThousands(plan.Names()) + " entries in " + shownName(start.path) +
               " (" + std::to_string(sectors) + " sectors written); 'tarvex-image restore' with " + options.batchFile +
               " puts them back.");
    return 0;
  });
}
