#pragma once

#include <string>

// What was on the screen when a Windows test went wrong: the list of
// top-level windows and a picture of the whole screen.
namespace evidence {

// One line per visible top-level window: handle, class, caption, process and place.
std::string topLevelWindows();
// Prints why, the list of windows and the file of a picture of the screen
// (NAME.png under the artifact folder) to the test's output.
void record(const std::string& why, const std::string& name);

}  // namespace evidence
