#include "image/disk/DriveLetters.h"

#include "image/disk/PartitionTypes.h"

std::vector<char> driveLetters(const PartitionTable& table, const std::function<bool(const Partition&)>& holdsFat) {
  const std::vector<Partition>& partitions = table.partitions;
  std::vector<char> letters(partitions.size(), 0);
  char next = 'C';
  const auto give = [&](std::size_t i) {
    if (letters[i] == 0 && next <= 'Z') letters[i] = next++;
  };
  if (table.kind == PartitionTable::Kind::gpt) {
    for (std::size_t i = 0; i < partitions.size(); ++i)
      if (partitions[i].gptType == gptBasicData && holdsFat(partitions[i])) give(i);
    return letters;
  }
  const auto primaryFat = [&](std::size_t i) {
    return !partitions[i].logical && isVisibleFatType(partitions[i].typeCode);
  };
  std::size_t first = partitions.size();
  for (std::size_t i = partitions.size(); i-- > 0;) {
    if (primaryFat(i) && (first == partitions.size() || partitions[i].active || !partitions[first].active)) first = i;
  }
  if (first < partitions.size()) give(first);
  for (std::size_t i = 0; i < partitions.size(); ++i)
    if (partitions[i].logical && isVisibleFatType(partitions[i].typeCode)) give(i);
  for (std::size_t i = 0; i < partitions.size(); ++i)
    if (primaryFat(i)) give(i);
  return letters;
}
