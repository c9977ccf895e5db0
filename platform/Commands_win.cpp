#include "platform/Commands_win.h"

#include <map>

namespace commands {
namespace {

// Above the child-window ids, below the system's own command range.
int nextId = 0x4000;

std::map<int, std::function<void()>>& handlers() {
  static std::map<int, std::function<void()>> table;
  return table;
}

}  // namespace

int add(std::function<void()> handler) {
  const int id = nextId++;
  handlers().emplace(id, std::move(handler));
  return id;
}

void remove(int id) { handlers().erase(id); }

bool run(int id) {
  const auto found = handlers().find(id);
  if (found == handlers().end()) return false;
  // A copy: the handler may remove its own command.
  const std::function<void()> handler = found->second;
  if (handler) handler();
  return true;
}

}  // namespace commands
