#pragma once

#include <string>

#include "controls/ImeMode.h"

// The input method a control asks for while it has the focus: the name of
// an input method and how it behaves.
struct TInputMethod {
  std::string name;
  TImeMode mode = imDontCare;

  bool operator==(const TInputMethod&) const = default;
};

// The input method a cell editor keeps once it has lost the focus. With
// East-Asian input support it falls back to the system's default, so that
// a cell's choice does not stay with the editor; otherwise it is kept.
TInputMethod inputMethodAfterFocusLoss(const TInputMethod& current, bool eastAsianInput,
                                       const std::string& systemImeName);
