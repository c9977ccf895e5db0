#pragma once

#include <functional>
#include <set>

// The one path of commands: menu items, their shortcut keys and tool-bar
// buttons carry a command id, and a WM_COMMAND carrying that id runs the
// command's handler, whoever sent it.
namespace commands {

// A window's own commands, each under a number of its choosing: an id
// from firstNamed up.
inline constexpr int firstNamed = 0x6000;
// Below the system's own command range.
inline constexpr int lastNamed = 0xEFFF;

// An id for handler, for an item that names no command of its window: the
// lowest free id above the child-window ids, so ids of items that are gone
// are taken again instead of running past 16 bits.
int add(std::function<void()> handler);
void remove(int id);
// Runs the handler of id; false when there is none.
bool run(int id);

}  // namespace commands

// A window's commands, known by their numbers: a number keeps its id for as
// long as the table lives, however often the menu items and buttons that run
// it are made again; the ids leave the command path with the table.
class TCommandTable {
 public:
  TCommandTable() = default;
  ~TCommandTable();
  TCommandTable(const TCommandTable&) = delete;
  TCommandTable& operator=(const TCommandTable&) = delete;

  // The id of command number.
  static int Id(int number);
  // The id of command number, which runs handler from now on.
  int Bind(int number, std::function<void()> handler);

 private:
  std::set<int> ids;
};
