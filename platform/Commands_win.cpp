#include "platform/Commands_win.h"

#include <map>
#include <stdexcept>

namespace commands {
namespace {

// Above the child-window ids.
constexpr int firstOwn = 0x4000;

std::map<int, std::function<void()>>& handlers() {
  static std::map<int, std::function<void()>> table;
  return table;
}

}  // namespace

int add(std::function<void()> handler) {
  int id = firstOwn;
  for (auto taken = handlers().lower_bound(firstOwn); taken != handlers().end() && taken->first == id; ++taken) ++id;
  if (id >= firstNamed) throw std::length_error("too many menu items");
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

TCommandTable::~TCommandTable() {
  for (const int id : ids) commands::remove(id);
}

int TCommandTable::Id(int number) {
  const int id = commands::firstNamed + number;
  if (number < 0 || id > commands::lastNamed) throw std::out_of_range("command number out of range");
  return id;
}

int TCommandTable::Bind(int number, std::function<void()> handler) {
  const int id = Id(number);
  commands::handlers()[id] = std::move(handler);
  ids.insert(id);
  return id;
}
