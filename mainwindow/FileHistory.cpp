#include "mainwindow/FileHistory.h"

namespace {
const std::string& noEntry() {
  static const std::string empty;
  return empty;
}
}  // namespace

const std::string& TFileHistory::Slot(int n) const { return n >= 1 && n <= slots ? entries[n] : noEntry(); }

void TFileHistory::SetSlot(int n, const std::string& path) {
  if (n >= 1 && n <= slots) entries[n] = path;
}

void TFileHistory::Add(const std::string& path) {
  for (int n = 1; n <= kept; ++n) {
    if (entries[n] == path) entries[n].clear();
  }
  for (int n = slots; n > 1; --n) entries[n] = entries[n - 1];
  entries[1] = path;
  closeGaps();
}

// Each pass lets every empty slot take the entry below it; passes go on
// while any empty slot received one, so that several gaps (duplicates in
// stored settings) close as well as one.
void TFileHistory::closeGaps() {
  bool received = true;
  while (received) {
    received = false;
    for (int n = 1; n <= kept; ++n) {
      if (!entries[n].empty()) continue;
      entries[n] = entries[n + 1];
      entries[n + 1].clear();
      received = received || !entries[n].empty();
    }
  }
}

std::vector<std::string> TFileHistory::MenuCaptions() const {
  std::vector<std::string> captions;
  for (int n = 1; n <= kept && !entries[n].empty(); ++n) captions.push_back("&" + std::to_string(n) + " " + entries[n]);
  return captions;
}

std::string TFileHistory::PathOfCaption(const std::string& caption) {
  return caption.size() > 3 ? caption.substr(3, 255) : std::string();
}
