#include "controls/PickListEntries.h"

#include "controls/Impstringgrid.h"

std::vector<std::string> pickListEntries(TImpStringgrid& grid, TObject* editor) {
  std::vector<std::string> entries = grid.Columns().Items(grid.Col()).PickList();
  if (!grid.OnPicklistDropdown) return entries;
  std::vector<std::string>* picklist = &entries;
  grid.OnPicklistDropdown(editor, grid.Col(), grid.Row(), picklist);
  if (picklist == nullptr) return {};
  return *picklist;
}
