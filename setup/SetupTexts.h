#pragma once

#include <string>

// The fixed names and texts of the setup program.
namespace setup {

inline constexpr const char* productName = "Tarvex!";
inline constexpr const char* infFileName = "tarvex.inf";
inline constexpr const char* licenceFileName = "licence.txt";

// The application's title: the product name followed by " Setup".
std::string setupTitle();
// The welcome prompt asking whether to go on.
std::string welcomeText();
// The error box shown when the licence file cannot be read.
std::string licenceOpenFailedText();
// The box shown after agreeing when the INF file is not there.
inline constexpr const char* infMissingCaption = "Error - aborting";
std::string infMissingText();

}  // namespace setup
