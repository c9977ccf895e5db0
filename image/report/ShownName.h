#pragma once

#include <string>
#include <string_view>

// Text of the disk for a message: a name or DOS path as the image or a batch
// file holds it, in code page 437. Control bytes become ^@ to ^_, so that no
// name can break a line or steer a terminal. On Linux the rest is turned
// into UTF-8, the terminal's encoding; on Windows it stays in the code page,
// which the console shows as a DOS box does.
std::string shownName(std::string_view name);
