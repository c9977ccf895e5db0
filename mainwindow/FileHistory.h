#pragma once

#include <array>
#include <string>
#include <vector>

// The recently used list files, most recent in slot 1; an empty text is an
// empty slot. Slots 1 to 5 are the ones kept; slot 6 holds an entry pushed
// out of slot 5 until the next change.
class TFileHistory {
 public:
  static constexpr int kept = 5;
  static constexpr int slots = 6;

  // Slots 1 to 6; other numbers read empty and write nothing.
  const std::string& Slot(int n) const;
  void SetSlot(int n, const std::string& path);

  // Puts path in front; its earlier entries (same letter case) go, the gaps close.
  void Add(const std::string& path);

  // "&1 path", "&2 path", ...: slots from 1 on up to the first empty one, at most five.
  std::vector<std::string> MenuCaptions() const;
  // The path a menu caption names: its text from the fourth character on, at most 255 characters.
  static std::string PathOfCaption(const std::string& caption);

 private:
  void closeGaps();

  std::array<std::string, slots + 1> entries;  // [0] unused, so slot numbers index it
};
