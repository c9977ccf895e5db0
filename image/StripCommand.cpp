#include "engine/NoDepend.h"
#include "image/ChangeList.h"
#include "image/EditSteps.h"
#include "image/StripCommand.h"
#include "image/report/OrphanText.h"
#include "image/report/ShownName.h"

namespace {

// The removal of every long name below START, planned into the undo file
// (counted, for a dry run) as the check of the batch file reads each folder:
// that check runs over the tree as strip leaves it, and a batch file that
// gives back every name goes into every folder that holds one.
class StripPlan {
 public:
  explicit StripPlan(SectorSink& undo) : undo(undo) {}

  void take(const EditableFolder& folder) {
    for (const EditableFolder::Entry& entry : folder.Entries()) names += entry.name != entry.originalName;
    for (const EditableFolder::Entry& entry : folder.Entries()) {
      if (entry.slotCount > 0) {
        kept.push_back("folder " + folder.Name() + ": kept the long name \"" + shownName(entry.name) +
                       "\": no batch file line can give it back");
      }
    }
    for (const OrphanedRun& run : folder.OrphansRemoved()) orphans.push_back(removedOrphanText(folder.Name(), run));
    folder.writeChanges(undo);
  }
  std::int32_t Names() const { return names; }
  // What is said of each long name kept and each orphaned slot run removed.
  const std::vector<std::string>& Kept() const { return kept; }
  const std::vector<std::string>& Orphans() const { return orphans; }

 private:
  SectorSink& undo;
  std::int32_t names = 0;
  std::vector<std::string> kept;
  std::vector<std::string> orphans;
};

}  // namespace

int runStrip(const EditOptions& options, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  if (options.list) report.sayOnStandardError();
  for (const std::string& exclude : options.excludes) {
    if (!DosFolder::parse(exclude)) return report.excludeNotWritten(exclude);
  }
  const ImageGuard::Use use = options.dryRun ? ImageGuard::Use::read : ImageGuard::Use::write;
  return runOnImage(options, use, report, [&](const DosFolder& start, ImageGuard& guard) {
    FatVolume volume(openVolume(options.image, options.volume));
    if (refusedUntilDiskCheck(volume, report)) return 1;
    // Given up, unless every line passes and there is a long name to remove: nothing is written then.
    SectorCount count(volume.Geometry().bytesPerSector);
    std::unique_ptr<VolumeChange> undo;
    if (!options.dryRun)
      undo =
          std::make_unique<VolumeChange>(guard, options.image, volume, options.volume, "strip", options.afterEachWrite);
    StripPlan plan(undo ? undo->Sectors() : static_cast<SectorSink&>(count));
    ChangeList changes;
    const Completeness verdict = reportCompleteness(options, start, report,
                                                    {.onRead =
                                                         [&](const EditableFolder& folder) {
                                                           plan.take(folder);
                                                           if (options.list) changes.addStripped(folder, start.drive);
                                                         },
                                                     .quietWithoutLongNames = true});
    if (verdict == Completeness::noStart) return 1;
    if (verdict == Completeness::noLongNames) {
      report.say("There are no long names to remove in " + shownName(start.path) + ".");
      return 0;
    }
    if (verdict == Completeness::incomplete) {
      report.error("strip changed nothing: " + options.batchFile +
                   " does not give back every long name and attribute of " + shownName(start.path));
      return 1;
    }
    const std::uint64_t sectors = undo ? undo->SectorsChanged() : count.Sectors();
    if (sectors == 0) {
      report.say("There are no long names to remove in " + shownName(start.path) + ".");
      return 0;
    }
    const auto sayKeptAndOrphans = [&] {
      for (const std::string& line : plan.Kept()) report.say(line);
      for (const std::string& line : plan.Orphans()) report.say(line);
    };
    if (options.dryRun) {
      changes.print(report);
      sayKeptAndOrphans();
      report.say("The long names of " + formatThousands(plan.Names()) + " entries in " + shownName(start.path) +
                 " would be removed by writing " + formatThousands(sectors) +
                 " sectors. Nothing was written (--dry-run).");
      return 0;
    }
    undo->commit();
    if (const int status = applyChange(options.image, guard, options.afterEachWrite, report); status != 0) {
      return status;
    }
    sayKeptAndOrphans();
    report.say("Removed the long names of " + formatThousands(plan.Names()) + " entries in " + shownName(start.path) +
               " (" + formatThousands(sectors) + " sectors written); 'tarvex-image restore' with " + options.batchFile +
               " puts them back.");
    return 0;
  });
}
