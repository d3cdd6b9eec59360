/*
 * Checks how numbers and colours turn into text and back. The table of doubles with their expected
 * texts sits in a helper, so the same rows run once under the locale in force and again under a
 * German one. The colour checks cover packing three components into one integer and the range of
 * decimal texts that parse back.
 */
#include "common/number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>

#include "common/colour.h"

namespace common {
namespace {

// Digits past the fifteenth are rounded off: 0.1 + 0.2 is held as 0.30000000000000004 and must
// give "0.3". Minus zero, NaN and infinity all give "0".
void ExpectNumberForms() {
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {1, "1"},
      {0.85, "0.85"},
      {1.3, "1.3"},
      {12.35, "12.35"},
      {-0.1, "-0.1"},
      {0, "0"},
      {-0.0, "0"},
      {1.15 * 1200, "1380"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1.5e15, "1.5E+15"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-2.5e-7, "-2.5E-07"},
      {724.5, "724.5"},
      {100, "100"},
      {std::nan(""), "0"},
      {HUGE_VAL, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.x), c.text) << c.text;
  EXPECT_EQ(ParseNumber("0.85"), 0.85);
  EXPECT_EQ(ParseNumber(" -12.5 "), -12.5);
}

TEST(Number, ShortestFormWithFifteenDigits) { ExpectNumberForms(); }

TEST(Number, ParseAcceptsOnlyWholeNumbers) {
  EXPECT_EQ(ParseNumber("12"), 12.0);
  EXPECT_EQ(ParseNumber("+1.5e2"), 150.0);
  EXPECT_EQ(ParseNumber(".5"), 0.5);
  for (const char* bad :
       {"", " ", "1,5", "12abc", "abc", "inf", "nan", "0x10", "1e999", "--1", "+"}) {
    EXPECT_FALSE(ParseNumber(bad).has_value()) << bad;
  }
}

TEST(Number, UnchangedUnderAGermanLocale) {
  // A locale with "," as decimal point must not leak into stored numbers.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
  std::locale::global(std::locale("de_DE.UTF-8"));
  ExpectNumberForms();
  EXPECT_EQ(ParseNumber("1,5"), std::nullopt);
  std::locale::global(std::locale::classic());
  // This must follow the reset of the C++ locale, because setting a named global locale also sets
  // the C locale.
  std::setlocale(LC_ALL, old.c_str());
}

TEST(Colour, DecimalValueOfBlueGreenRed) {
  EXPECT_EQ(ColourValue({255, 0, 0}), 255u);
  EXPECT_EQ(ColourValue({0, 0, 255}), 16711680u);
  // Red is the lowest byte: 0x56 << 16 | 0x34 << 8 | 0x12.
  EXPECT_EQ(ColourValue({0x12, 0x34, 0x56}), 0x563412u);
  EXPECT_EQ(ColourFromValue(0xFF563412u), (Rgb{0x12, 0x34, 0x56}));
  EXPECT_EQ(ColourText(16777215u), "16777215");
  EXPECT_EQ(ParseColourText("16711680"), 16711680u);
  EXPECT_EQ(ParseColourText("-2147483633"), 0x8000000Fu);  // a system colour
  // 4294967296 is 2^32, one more than 32 bits hold.
  EXPECT_FALSE(ParseColourText("4294967296").has_value());
  EXPECT_FALSE(ParseColourText("12.5").has_value());
  EXPECT_FALSE(ParseColourText("").has_value());
}

}  // namespace
}  // namespace common
