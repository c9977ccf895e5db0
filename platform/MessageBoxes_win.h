#pragma once

#include <string>

#include "platform/Form_win.h"

// "Confirm", question icon, Yes/No/Cancel; answers mrYes, mrNo or mrCancel.
int confirmBox(const std::string& text);
// "Error", error icon, OK.
void errorBox(const std::string& text);
