#pragma once

#include <string>

// The description of a code that the shell's execute call returned; codes it
// does not document give an empty text.
std::string shellErrorText(int code);
