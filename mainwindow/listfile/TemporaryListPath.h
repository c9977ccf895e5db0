#pragma once

#include <string>

// The longest path the file functions take (MAX_PATH less its terminating zero).
inline constexpr std::size_t longestPath = 259;

// The number-th candidate for the temporary file a save writes beside path
// before putting it in place: "~lfnXXXX.tmp" with number in hexadecimal, or,
// where the folder leaves no room for that, "~" and as many hexadecimal digits
// as still fit, so that the temporary path is never longer than the longer of
// path and longestPath.
std::string temporaryListPath(const std::string& path, unsigned number);
