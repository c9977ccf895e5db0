#include "controls/SystemImeName.h"

// Outside Windows the program offers no input methods of its own.
std::string systemImeName() { return {}; }
