#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/RestorationList.h"
#include "tests/support/GridRows.h"

// "54 50 ..." as bytes.
inline std::string hexBytes(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// Pieces of list files, so a table shows the bytes a case is about.
namespace lfn {
inline std::string name(std::string_view text) { return static_cast<char>(text.size()) + std::string(text); }
inline std::string header(std::string_view property = "FilterList") {
  return "TPF0" + name("TFilterList") + name("") + name(property);
}
inline std::string shortString(std::string_view text) { return "\x06" + name(text); }
inline std::string longString(std::string_view text) {
  const auto n = static_cast<std::uint32_t>(text.size());
  return std::string("\x0C") + static_cast<char>(n) + static_cast<char>(n >> 8) + static_cast<char>(n >> 16) +
         static_cast<char>(n >> 24) + std::string(text);
}
inline std::string row(std::string_view folder, std::string_view batch, std::string_view depth) {
  return shortString(folder) + shortString(batch) + shortString(depth);
}
inline std::string listOf(const std::string& items) { return "\x01" + items + std::string(1, '\0'); }
inline const std::string end = std::string(2, '\0');
inline const std::string v3 = "\x02\x03";
inline const std::string off = "\x08";
inline const std::string on = "\x09";
}  // namespace lfn

// The two grids and the list over them, at the default list.
class ListFixture {
 public:
  ListFixture() {
    list.setUpGrids();
    list.resetRestorationList();
  }

  static Rows dataRows(const TImpStringgrid& grid) { return ::dataRows(grid, grid.ColCount() - 1); }

  void setRows(TImpStringgrid& grid, const Rows& rows) {
    grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::vector<std::string> texts{""};
      texts.insert(texts.end(), rows[i].begin(), rows[i].end());
      grid.SetRows(static_cast<int>(i) + 1, texts);
    }
  }

  TImpStringgrid restoration;
  TImpStringgrid exclude;
  TRestorationList list{restoration, exclude};
};

inline const Rows defaultRows{{"c:\\", "(LFNrenew.bat in start folder)", "All"}};
