#include <memory>

#include "engine/NoDepend.h"
#include "image/ChangeList.h"
#include "image/EditSteps.h"
#include "image/RestoreCommand.h"
#include "image/batch/ImageFolders.h"
#include "image/report/ShownName.h"

namespace {

struct RestorePlan {
  bool ready = false;  // every line succeeds and there is something to write
  int status = 0;      // when not ready
  std::int32_t namesRestored = 0;
  std::int32_t namesToRestore = 0;
  std::int32_t linesFailed = 0;  // carried on past with --partial
  std::uint64_t sectors = 0;
  std::size_t entriesMoved = 0;
  std::size_t clustersAdded = 0;
  std::vector<std::string> orphansRemoved;  // what is said of each
};

// Carries out every line in memory; unless it is a dry run, into the undo
// file, which is committed when every line succeeds (or, with --partial,
// whatever fails).
RestorePlan planRestore(const EditOptions& options, const DosFolder& start, ImageGuard& guard, Report& report) {
  std::ifstream input;
  BatchReader reader(openBatchFile(options.batchFile, input));
  FatVolume volume(openVolume(options.image, options.volume));
  RestorePlan plan;
  if (refusedUntilDiskCheck(volume, report)) {
    plan.status = 1;
    return plan;
  }
  const std::uint32_t sectorBytes = volume.Geometry().bytesPerSector;
  SectorCount count(sectorBytes);
  std::unique_ptr<VolumeChange> undo;
  if (!options.dryRun)
    undo =
        std::make_unique<VolumeChange>(guard, options.image, volume, options.volume, "restore", options.afterEachWrite);
  ChangeList changes;
  ImageFolders folders(volume, {.newShortNames = options.newShortNames,
                                .sink = undo ? &undo->Sectors() : static_cast<SectorSink*>(&count),
                                .observer = options.list ? &changes : nullptr});
  std::unique_ptr<LineFolder> startFolder = folders.openStart(start);
  if (!startFolder) {
    report.noFolderInImage(options.image, start.path);
    plan.status = 1;
    return plan;
  }
  BatchRun run(std::move(startFolder), start.path);
  ProgressLine progress(options.showProgress);
  showProgress(run, progress, "restored");
  run.run(reader);
  folders.finish();
  progress.clear();
  plan.namesRestored = run.NamesRestored();
  plan.sectors = undo ? undo->SectorsChanged() : count.Sectors();
  plan.entriesMoved = folders.EntriesMoved();
  plan.clustersAdded = folders.ClustersAdded();
  plan.orphansRemoved = folders.OrphansRemoved();
  plan.namesToRestore = run.NamesToRestore();
  plan.linesFailed = static_cast<std::int32_t>(run.Failures().size());
  if (!run.Failures().empty()) printFailingLines(report, options.batchFile, run.Failures());
  // With --partial, as a DOS box goes on past a failing line, the others are carried out: one change still.
  if (!run.Failures().empty() && (!options.partial || options.dryRun)) {
    report.say(formatThousands(run.Failures().size()) + " line(s) would fail; " + formatThousands(run.NamesRestored()) +
               " of " + formatThousands(run.NamesToRestore()) +
               " long filename(s) would be restored. Nothing was written.");
    plan.status = 1;
    return plan;
  }
  if (options.dryRun) {
    changes.print(report);
    report.say("All " + formatThousands(run.LinesChecked()) + " attrib and ren lines would succeed; " +
               formatThousands(run.NamesRestored()) + " long filename(s) would be restored by writing " +
               formatThousands(plan.sectors) + " sectors. Nothing was written (--dry-run).");
    return plan;
  }
  if (plan.sectors > 0) undo->commit();
  plan.ready = true;
  return plan;
}

}  // namespace

int runRestore(const EditOptions& options, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  if (options.list) report.sayOnStandardError();
  const ImageGuard::Use use = options.dryRun ? ImageGuard::Use::read : ImageGuard::Use::write;
  return runOnImage(options, use, report, [&](const DosFolder& start, ImageGuard& guard) {
    const RestorePlan plan = planRestore(options, start, guard, report);
    if (!plan.ready) return plan.status;
    if (plan.sectors > 0) {
      if (const int status = applyChange(options.image, guard, options.afterEachWrite, report); status != 0) {
        return status;
      }
    }
    for (const std::string& line : plan.orphansRemoved) report.say(line);
    const std::string ofAll = plan.linesFailed == 0 ? "" : " of " + formatThousands(plan.namesToRestore);
    std::string done = "Restored " + formatThousands(plan.namesRestored) + ofAll + " long filename(s) in " +
                       shownName(start.path) + ": " + formatThousands(plan.sectors) + " sectors written";
    if (plan.entriesMoved > 0)
      done += ", " + formatThousands(plan.entriesMoved) + " entries moved within their folders";
    if (plan.clustersAdded > 0) done += ", folders grown by " + formatThousands(plan.clustersAdded) + " cluster(s)";
    if (plan.linesFailed > 0) done += "; " + formatThousands(plan.linesFailed) + " line(s) failed and were left out";
    report.say(done + ".");
    return plan.linesFailed == 0 ? 0 : 1;
  });
}
