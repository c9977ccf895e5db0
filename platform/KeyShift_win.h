#pragma once

#include "basics/Keys.h"

// The modifier keys held when the message being handled was sent.
TShiftState keyShiftState();
