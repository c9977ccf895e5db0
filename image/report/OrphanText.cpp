#include "image/report/OrphanText.h"

#include "image/fat/OemCodePage.h"
#include "image/report/ShownName.h"

std::string orphanText(const OrphanedRun& run) {
  bool exact = true;
  std::string text = "the long-name slots of \"" + shownName(toOemCodePage(run.name, exact)) + "\"";
  if (!run.whole) text = std::to_string(run.count) + " of " + text;
  if (!run.madeFor.empty()) text += " (made for " + shownName(run.madeFor) + ")";
  return text + " that give no entry its name: " + run.why;
}

std::string removedOrphanText(const std::string& folderName, const OrphanedRun& run) {
  return "folder " + folderName + ": removed " + orphanText(run);
}
