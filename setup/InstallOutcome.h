#pragma once

#include <string>

// What setup tells the user when the shell refuses to install its INF file.
namespace setup {

// The description of a shell execute return code; "Unknown error" for codes
// the shell does not document.
std::string installErrorDescription(long long code);

// The text of the "Error" box: the failure, the code and its description.
std::string installFailedText(long long code);

}  // namespace setup
