#pragma once

// The settings line of SETTING\SetFile.dat: 152 values, each followed by "/",
// and the ways a value is read back. Pure text functions, no files.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

inline constexpr int kSettingsItemCount = 152;

// The values of one settings line, item 1 at index 1 (index 0 unused). An
// item is present only when its closing "/" is in the text: a short line
// delivers the items it has and nothing for the rest, so no value ever
// lands in another item's place. Text after the 152nd "/" is ignored.
struct SettingsLine {
  std::array<std::optional<std::string>, kSettingsItemCount + 1> items;
  int separators = 0;  // how many of the 152 separators were found

  const std::optional<std::string>& Item(int k) const;
};

SettingsLine SplitSettingsLine(std::string_view text);

// Makes a value safe to store between separators: "/" would end the value
// early and move every later item, so it is written as the full-width "／".
// Reading maps nothing back.
std::string SettingsValueText(std::string_view value);

// The ways an item is read back.
// number: the decimal number at the start of the text, 0 when there is none.
double ReadNumberWay(std::string_view text);
// number rounded to a 32-bit integer; nothing when out of range.
std::optional<std::int32_t> ReadRoundedWay(std::string_view text);
// size: the whole text as a font size in points; nothing when the text is
// not a number or no font can have that size.
std::optional<float> ReadSizeWay(std::string_view text);
// colour: the whole text as a 32-bit 0x00BBGGRR value; nothing otherwise.
std::optional<std::int32_t> ReadColourWay(std::string_view text);
// check: "True" / "False" (any case), or a number (checked unless 0).
std::optional<bool> ReadCheckWay(std::string_view text);

// The written forms.
std::string CheckText(bool checked);  // "True" / "False"
std::string SizeText(float points);   // "14.25", "10.5", "15"

// Dates are kept as the short date with "-" for "/": year, month, day, the
// month and day without leading zeros ("2026-1-5"). Reading accepts "-" or
// "/" and leading zeros.
std::string ShortDateText(std::chrono::year_month_day date);
std::optional<std::chrono::year_month_day> ParseShortDate(std::string_view text);
// Days from `from` to `to` (negative when `to` is earlier).
long DaysBetween(std::chrono::year_month_day from, std::chrono::year_month_day to);

// Page zoom chosen from the screen when no zoom is stored: 1 on a screen
// wider than 1024 and taller than 720 (in 96-DPI pixels), else 0.85.
double ChoosePageZoom(long screenWidthPx, long screenHeightPx, long dpi, double dpiRatio);

}  // namespace app
