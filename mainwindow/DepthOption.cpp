#include "mainwindow/DepthOption.h"

#include "engine/DepthText.h"

namespace {

int digitValue(char c, int base) {
  int value = 36;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> wholeNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at == text.size()) return std::nullopt;
  // Decimal numbers may reach 2^31 only when negative; hexadecimal ones fill 32 bits.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  std::uint64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const int digit = digitValue(text[at], base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (magnitude > limit) return std::nullopt;
  }
  const auto bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
  return static_cast<std::int32_t>(bits);
}

std::optional<std::string> depthOption(std::string_view text) {
  const std::optional<std::int32_t> number = wholeNumber(text);
  if (!number) return std::nullopt;
  const unsigned levels = static_cast<std::uint32_t>(*number) & 0xFFu;
  if (levels == 0 || levels == 255) return allDepthText;
  if (levels == 1) return noneDepthText;
  return upToDepthText(static_cast<std::int32_t>(levels));
}
