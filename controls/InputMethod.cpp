#include "controls/InputMethod.h"

TInputMethod inputMethodAfterFocusLoss(const TInputMethod& current, bool eastAsianInput,
                                       const std::string& systemImeName) {
  if (!eastAsianInput) return current;
  return {.name = systemImeName, .mode = imDontCare};
}
