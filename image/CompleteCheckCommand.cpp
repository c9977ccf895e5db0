#include "engine/NoDepend.h"
#include "image/CompletenessCheck.h"
#include "image/EditCommands.h"
#include "image/EditSteps.h"
#include "image/io/ImageFile.h"
#include "image/report/ShownName.h"

std::optional<bool> reportCompleteness(const EditOptions& options, const DosFolder& start, std::ostream& out,
                                       std::ostream& err) {
  std::ifstream input;
  BatchScriptReader reader(openBatchFile(options.batchFile, input));
  FatVolume volume(std::make_unique<ImageFile>(options.image));
  CompletenessCheck check;
  ImageBatchRun run(volume, start, {.withoutLongNames = true, .observer = &check});
  if (!run.StartFound()) {
    err << "tarvex-image: " << options.image << ": no folder " << shownName(start.path) << " in the image\n";
    return std::nullopt;
  }
  run.run(reader);
  check.checkOtherFolders(volume, *findFolder(volume, start.path), start.path);

  printFailingLines(out, options.batchFile, run.Failures());
  for (const NameProblem& problem : check.Problems()) out << problem.path << "\n    " << problem.problem << "\n";
  const auto entries = static_cast<std::int32_t>(check.EntriesChecked());
  if (run.Failures().empty() && check.Problems().empty()) {
    out << "All " << formatThousands(run.LinesChecked())
        << " attrib and ren lines would succeed and give back the long names and attributes of all "
        << formatThousands(entries) << " entries in " << shownName(start.path) << ".\n";
    return true;
  }
  out << formatThousands(static_cast<std::int32_t>(run.Failures().size())) << " line(s) would fail; "
      << formatThousands(static_cast<std::int32_t>(check.Problems().size())) << " of " << formatThousands(entries)
      << " entries in " << shownName(start.path) << " would not get back their long names and attributes.\n";
  return false;
}

int runCompleteCheck(const EditOptions& options, std::ostream& out, std::ostream& err) {
  return runOnImage(options, ImageGuard::Use::read, err, [&](const DosFolder& start, ImageGuard&) {
    const std::optional<bool> whole = reportCompleteness(options, start, out, err);
    if (!whole) return 1;
    const std::string diskCheck = FatVolume(std::make_unique<ImageFile>(options.image)).diskCheckAdvice();
    if (!diskCheck.empty()) err << "tarvex-image: " << options.image << ": " << diskCheck << "\n";
    return *whole && diskCheck.empty() ? 0 : 1;
  });
}
