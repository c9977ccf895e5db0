#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a character typed into the open pick list did.
struct TPickListKeyResult {
  // The list box must not handle the character itself.
  bool consumed = false;
  // The entry to select; none leaves the selection as it is.
  std::optional<int> select;

  bool operator==(const TPickListKeyResult&) const = default;
};

// The incremental search of the drop-down pick list: characters typed in
// quick succession form a prefix that selects the first entry beginning
// with it, letter case ignored. The caller passes the system tick count.
class TPickListSearch {
 public:
  static constexpr std::size_t maxLength = 32;
  // A pause longer than this starts a new search.
  static constexpr std::uint32_t pauseMs = 2000;

  TPickListKeyResult KeyPress(char key, std::uint32_t now, const std::vector<std::string>& entries);

  const std::string& SearchText() const { return searchText; }

 private:
  std::string searchText;
  std::uint32_t searchTime = 0;  // tick count of the last typed character
};
