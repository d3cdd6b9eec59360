#pragma once
// Numbers as stored text, always in the C locale whatever the process locale.

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The shortest form of x with at most 15 significant digits: "1", "0.85",
// "12.35", "-0.1", "1234567". Values from 1E-04 up to below 1E+15 in size are
// written without an exponent; others as "1.5E+15", "1E-05". NaN and
// infinities, which no stored value may hold, are written as "0".
std::string NumberText(double x);

// Parses a whole number text: optional blanks around, optional sign, digits
// with an optional "." part and exponent. nullopt for anything else, for
// empty text and for values outside the range of a double. Never throws.
std::optional<double> ParseNumber(std::string_view s);

// Whole-number text of a long.
std::string IntText(long v);

}  // namespace common
