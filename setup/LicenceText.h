#pragma once

#include <string>
#include <string_view>

namespace setup {

// The licence file's bytes as a multi-line text box shows them: every line
// break (CR LF, LF or CR alone) becomes CR LF; the box shows nothing after a NUL.
std::string licenceBoxText(std::string_view fileBytes);

}  // namespace setup
