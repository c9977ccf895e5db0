#pragma once

#include <string>
#include <vector>

class TImpStringgrid;
class TObject;

// The entries the drop-down list of the current cell shows: a copy of the
// column's PickList, handed to OnPicklistDropdown (Sender: the editor) when
// it is assigned. Entries of a list the handler put in its place are copied;
// that list stays the handler's. A handler that leaves no list gets an
// empty drop-down.
std::vector<std::string> pickListEntries(TImpStringgrid& grid, TObject* editor);
