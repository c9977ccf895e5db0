#include "image/CompletenessCheck.h"

#include "image/fat/FatLayout.h"
#include "image/report/ShownName.h"

namespace {

constexpr std::uint8_t hiddenBit = attribute::hidden;
constexpr std::uint8_t systemBit = attribute::system;

std::string attributeProblem(std::uint8_t bit, std::uint8_t now, const std::string& name) {
  return now & bit ? "becomes " + name : "is no longer " + name;
}

std::string slotProblem(const EditableFolder::Entry& entry) {
  return "its long-name slots are damaged (" + entry.slotDamage + "), so no long name of it is known";
}

}  // namespace

void CompletenessCheck::folderDone(const EditableFolder& folder, const std::string& path) {
  foldersDone.emplace(keyOf(folder.Location()), subfoldersOf(volume, folder, {folder.Location(), folder.Name(), path}));
  longNamesFound += folder.OrphansRemoved().size();
  for (const EditableFolder::Entry& entry : folder.Entries()) {
    ++entriesChecked;
    longNamesFound += entry.originalName != entry.shortName;
    std::string problem;
    const auto add = [&problem](const std::string& text) { problem += (problem.empty() ? "" : "; ") + text; };
    if (!entry.slotDamage.empty()) add(slotProblem(entry));
    if (entry.name != entry.originalName)
      add((entry.renamed ? "becomes " : "keeps its short name ") + shownName(entry.name));
    const std::uint8_t changed = entry.attributes ^ entry.originalAttributes;
    if (changed & hiddenBit) add(attributeProblem(hiddenBit, entry.attributes, "hidden"));
    if (changed & systemBit) add(attributeProblem(systemBit, entry.attributes, "system"));
    if (!problem.empty()) problems.push_back({shownName(path + entry.originalName), problem});
  }
}

void CompletenessCheck::checkOtherFolders(const FolderPlace& start, const std::string& startPath,
                                          ClusterOwners& owners, const TreeScope& scope) {
  static const std::vector<WalkStep> leftOut;
  const KnownSubfolders known = [&](const WalkStep& folder) -> const std::vector<WalkStep>* {
    if (!scope.reaches(folder.path, startPath)) return &leftOut;
    const auto done = foldersDone.find(keyOf(folder.location));
    return done == foldersDone.end() ? nullptr : &done->second;
  };
  walkFolders(
      volume, {start.location, start.name, startPath}, false, owners,
      [this](EditableFolder& folder, const std::string& path) {
        longNamesFound += folder.OrphansRemoved().size();
        for (const EditableFolder::Entry& entry : folder.Entries()) {
          ++entriesChecked;
          longNamesFound += entry.originalName != entry.shortName;
          if (!entry.slotDamage.empty()) problems.push_back({shownName(path + entry.originalName), slotProblem(entry)});
          if (entry.originalName != entry.shortName) {
            problems.push_back(
                {shownName(path + entry.originalName), "keeps its short name " + shownName(entry.shortName)});
          }
        }
      },
      known);
}
