#include "platform/SolidBrushes_win.h"

#include <map>

#include "basics/ThreadPrimitives.h"

HBRUSH solidBrush(COLORREF color) {
  static Mutex lock;
  static std::map<COLORREF, HBRUSH> brushes;
  const MutexLock guard(lock);
  if (const auto found = brushes.find(color); found != brushes.end()) return found->second;
  const HBRUSH brush = CreateSolidBrush(color);
  brushes.emplace(color, brush);
  return brush;
}
