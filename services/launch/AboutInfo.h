#pragma once

#include <string>

// The product name and version that the about box shows, handed over once
// by the main window so that the box holds no product text of its own.
void setAboutInfo(const std::string& productName, const std::string& version);

// "About " + product name.
std::string aboutCaption();
// Product name + " v" + version.
std::string aboutProductLine();
