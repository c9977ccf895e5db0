#pragma once

#include <vector>

#include "controls/ImpColumns.h"

// Records the changes the columns report: a column, or nullptr for all of them.
struct ColumnReports {
  explicit ColumnReports(TImpGridColumns& columns) {
    columns.OnUpdate = [this](TObject*, const TImpColumn* item) { items.push_back(item); };
  }

  std::vector<const TImpColumn*> items;
};
