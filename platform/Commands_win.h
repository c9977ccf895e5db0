#pragma once

#include <functional>

// The one path of commands: menu items, their shortcut keys and tool-bar
// buttons each take an id here, and a WM_COMMAND carrying that id runs the
// handler, whoever sent it.
namespace commands {

// A new id for handler; ids are not reused.
int add(std::function<void()> handler);
void remove(int id);
// Runs the handler of id; false when there is none.
bool run(int id);

}  // namespace commands
