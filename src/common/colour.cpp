/*
 * Converts colours between their three components, a number with red in the lowest byte, and that
 * number's decimal text.
 */
#include "common/colour.h"

#include <charconv>

namespace common {

// Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
std::uint32_t ColourValue(Rgb c) {
  return static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
         (static_cast<std::uint32_t>(c.b) << 16);
}

Rgb ColourFromValue(std::uint32_t v) {
  return Rgb{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
             static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}

std::string ColourText(std::uint32_t v) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::optional<std::uint32_t> ParseColourText(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return std::nullopt;
  long long v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "12x" is refused.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  if (v < -2147483648LL || v > 4294967295LL) return std::nullopt;
  // -2147483633 becomes 2147483663, which is 0x8000000F.
  return static_cast<std::uint32_t>(v < 0 ? v + 4294967296LL : v);
}

}  // namespace common
