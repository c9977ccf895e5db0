#include "engine/NoDepend.h"
#include "image/CheckCommand.h"
#include "image/CompletenessCheck.h"
#include "image/EditSteps.h"
#include "image/report/ShownName.h"

Completeness reportCompleteness(const EditOptions& options, const DosFolder& start, Report& report,
                                const CompletenessRun& how) {
  std::ifstream input;
  BatchReader reader(openBatchFile(options.batchFile, input));
  FatVolume volume(openVolume(options.image, options.volume));
  CompletenessCheck check(volume);
  ImageFolders folders(volume, {.withoutLongNames = true, .observer = &check, .onRead = how.onRead});
  std::unique_ptr<LineFolder> startFolder = folders.openStart(start);
  if (!startFolder) {
    report.noFolderInImage(options.image, start.path);
    return Completeness::noStart;
  }
  BatchRun run(std::move(startFolder), start.path);
  ProgressLine progress(options.showProgress);
  showProgress(run, progress, "checked");
  run.run(reader);
  folders.finish();
  progress.clear();
  check.checkOtherFolders(*findFolder(volume, start.path), start.path, folders.Owners(),
                          TreeScope(options.depthText, options.excludes));
  const bool whole = run.Failures().empty() && check.Problems().empty();
  if (!whole && how.quietWithoutLongNames && check.LongNamesFound() == 0) return Completeness::noLongNames;

  printFailingLines(report, options.batchFile, run.Failures());
  for (const NameProblem& problem : check.Problems()) report.fault(problem.path + "\n    " + problem.problem);
  const auto entries = check.EntriesChecked();
  if (whole) {
    report.say("All " + formatThousands(run.LinesChecked()) +
               " attrib and ren lines would succeed and give back the long names and attributes of all " +
               formatThousands(entries) + " entries in " + shownName(start.path) + ".");
    return Completeness::whole;
  }
  report.say(formatThousands(run.Failures().size()) + " line(s) would fail; " +
             formatThousands(check.Problems().size()) + " of " + formatThousands(entries) + " entries in " +
             shownName(start.path) + " would not get back their long names and attributes.");
  return Completeness::incomplete;
}

int runCompleteCheck(const EditOptions& options, std::ostream& out, std::ostream& err) {
  Report report(out, err);
  return runOnImage(options, ImageGuard::Use::read, report, [&](const DosFolder& start, ImageGuard&) {
    const Completeness verdict = reportCompleteness(options, start, report);
    if (verdict == Completeness::noStart) return 1;
    const std::string diskCheck = FatVolume(openVolume(options.image, options.volume)).diskCheckAdvice();
    if (!diskCheck.empty()) report.error(options.image + ": " + diskCheck);
    return verdict == Completeness::whole && diskCheck.empty() ? 0 : 1;
  });
}
