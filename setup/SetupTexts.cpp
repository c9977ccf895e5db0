/*
 * Builds the texts from the names in the header, so a changed product or file name reaches each of
 * them.
 */
#include "setup/SetupTexts.h"

namespace setup {

// The std::string comes first because two C strings cannot be joined with +.
std::string setupTitle() { return std::string(productName) + " Setup"; }

std::string welcomeText() {
  return std::string("This program will install ") + productName + " on your computer. \r\n" + "\r\n" +
         "Please close any programs you have running, then click " + "[OK] below to continue.";
}

std::string licenceOpenFailedText() { return std::string("Cannot open file ") + licenceFileName + "."; }

std::string infMissingText() { return std::string(infFileName) + " setup file not found. Can't continue."; }

}  // namespace setup
