#pragma once
// Colours as stored: the decimal value of a 0x00BBGGRR number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::uint32_t ColourValue(Rgb c);
// The low three bytes of v; the high byte is ignored.
Rgb ColourFromValue(std::uint32_t v);
// Decimal text of v, in the C locale ("255" for red, "16711680" for blue).
std::string ColourText(std::uint32_t v);
// Reads a stored colour: a whole decimal number in 0..4294967295, or a
// negative one down to -2147483648 taken as its 32-bit two's complement (the
// form of system colours such as -2147483633). nullopt for anything else.
std::optional<std::uint32_t> ParseColourText(std::string_view s);

}  // namespace common
