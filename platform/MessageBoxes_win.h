#pragma once

#include <string>

#include "platform/Form_win.h"

// "Confirm", question icon, Yes/No/Cancel; answers mrYes, mrNo or mrCancel.
int confirmBox(const std::string& text);
// Every error box of the program: error icon, OK. Its owner is the thread's
// active window, else the main window; with neither it is task-modal. One
// box is up at a time: a box asked for while one is up (from its message
// loop) follows it, and this call returns at once.
void errorBox(const std::string& text, const std::string& caption = "Error");
