#include "controls/InplaceEditKeys.h"

namespace {

bool allSelected(const TEditSelection& s) { return s.start == 0 && s.end == s.length; }

bool atStart(const TEditSelection& s) { return (s.start == 0 && s.end == 0) || allSelected(s); }

bool atEnd(const TEditSelection& s) { return (s.start == s.length && s.end == s.length) || allSelected(s); }

}  // namespace

bool keyMovesGrid(TKey key, TShiftState shift, const TEditSelection& selection) {
  const bool ctrl = (shift & ssCtrl) != 0;
  switch (key) {
    case vkUp:
    case vkDown:
    case vkPrior:
    case vkNext:
      return true;
    case vkLeft:
    case vkHome:
      return ctrl || atStart(selection);
    case vkRight:
    case vkEnd:
      return ctrl || atEnd(selection);
    case vkTab:
      return (shift & ssAlt) == 0;
    default:
      return false;
  }
}
