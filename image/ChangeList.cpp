#include "image/ChangeList.h"

#include "image/report/Report.h"
#include "image/report/ShownName.h"

void ChangeList::addStripped(const EditableFolder& folder, char drive) {
  // The folder's name for messages ("\Work") is in the terminal's encoding already.
  const std::string shownFolder = std::string{drive, ':'} + folder.Name() + (folder.Name().ends_with('\\') ? "" : "\\");
  for (const EditableFolder::Entry& entry : folder.Entries()) {
    if (entry.name != entry.originalName) add(shownFolder, shownName(entry.shortName), shownName(entry.originalName));
  }
}

void ChangeList::addRenamed(const EditableFolder& folder, const std::string& path) {
  const std::string shownFolder = shownName(path);
  for (const EditableFolder::Entry& entry : folder.Entries()) {
    if (entry.name != entry.originalName) add(shownFolder, shownName(entry.originalName), shownName(entry.name));
  }
}

void ChangeList::add(const std::string& shownFolder, const std::string& oldName, const std::string& newName) {
  lines.push_back({shownFolder, oldName, newName});
}

void ChangeList::print(Report& report) const {
  for (const auto& [folder, oldName, newName] : lines) report.listLine({folder, oldName, newName});
}
