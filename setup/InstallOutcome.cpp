/*
 * Turns the code of a failed shell launch into the text of an error box. The description comes
 * from a linear search of a fixed table, and installFailedText puts the number in front of it.
 */
#include "setup/InstallOutcome.h"

#include <array>
#include <utility>

namespace setup {

namespace {

// The size is written out, so a new row needs a larger number too. A number larger than the rows
// would add pairs with a null description.
constexpr std::array<std::pair<long long, const char*>, 13> descriptions{{
    {0, "The operating system is out of memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "Windows 95 only: The operating system denied access to the specified file."},
    {8, "Windows 95 only: There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred."},
    {27, "The filename association is incomplete or invalid."},
    {28, "The DDE transaction could not be completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not be completed because other DDE transactions were being processed."},
    {31, "There is no application associated with the given filename extension."},
    {32, "Windows 95 only: The specified dynamic-link library was not found."},
}};

}  // namespace

// Codes without a row, such as 1 or 33, fall through to the last return.
std::string installErrorDescription(long long code) {
  for (const auto& [known, description] : descriptions) {
    if (known == code) return description;
  }
  return "Unknown error";
}

std::string installFailedText(long long code) {
  return "Installation failed\r\nError #" + std::to_string(code) + ": " + installErrorDescription(code);
}

}  // namespace setup
