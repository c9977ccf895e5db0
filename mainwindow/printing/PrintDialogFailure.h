#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The extended error of a print dialog when no printer is installed; the
// dialog has then told the user so itself.
inline constexpr std::uint32_t noDefaultPrinterError = 0x1008;  // PDERR_NODEFAULTPRN

// What is left to report after a print or printer set-up dialog ended without
// OK, by its extended error code: nothing after Cancel (0) or after the
// dialog's own no-printer warning, else the failure's text.
std::optional<std::string> printDialogFailure(std::uint32_t error);
