/*
 * Checks the text rules of the settings line without a window or a file: cutting the line into
 * items, reading an item's text as a number, size, colour, check or date, and writing values back.
 * A line holds 152 items counted from 1, and a slash ends an item rather than standing between
 * two, so the separator count is also the number of complete items. The readers differ in how they
 * treat bad text: the plain number way falls back to 0, while the stricter ways return no value.
 * The last tests cover the page zoom and the item table that ties item numbers to their meaning.
 */
#include "app/settings_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/settings_items.h"

namespace app {
namespace {

std::string Values(int n, const std::string& value) {
  std::string s;
  for (int i = 0; i < n; ++i) s += value + "/";
  return s;
}

TEST(SettingsLineSplit, FullLineDeliversEveryItemInPlace) {
  std::string text;
  // Item 7 adds only its slash, so an empty value must still hold its place and keep item 8 from
  // sliding into it.
  for (int k = 1; k <= 152; ++k) text += (k == 7 ? std::string() : "v" + std::to_string(k)) + "/";
  SettingsLine line = SplitSettingsLine(text);
  EXPECT_EQ(line.separators, 152);
  EXPECT_EQ(*line.Item(1), "v1");
  EXPECT_EQ(*line.Item(7), "");  // an empty item is still delivered
  EXPECT_EQ(*line.Item(152), "v152");
  EXPECT_FALSE(line.Item(0).has_value());
  EXPECT_FALSE(line.Item(153).has_value());
}

TEST(SettingsLineSplit, ShortLineNeverShiftsValuesIntoLaterItems) {
  // Ten complete values and an unterminated eleventh.
  SettingsLine line = SplitSettingsLine(Values(10, "5") + "tail");
  EXPECT_EQ(line.separators, 10);
  EXPECT_EQ(*line.Item(10), "5");
  for (int k = 11; k <= 152; ++k) EXPECT_FALSE(line.Item(k).has_value()) << k;
}

// Of 300 complete values only the first 152 count, and the separator count stops there too. Text
// without a slash has no complete item at all.
TEST(SettingsLineSplit, ExtraValuesAndEmptyOrSlashlessTextsAreIgnored) {
  SettingsLine longLine = SplitSettingsLine(Values(152, "a") + Values(148, "extra"));
  EXPECT_EQ(longLine.separators, 152);
  EXPECT_EQ(*longLine.Item(152), "a");
  for (const char* t : {"", "no separator at all"}) {
    SettingsLine line = SplitSettingsLine(t);
    EXPECT_EQ(line.separators, 0);
    EXPECT_FALSE(line.Item(1).has_value());
  }
}

TEST(SettingsValue, SlashIsWrittenFullWidthSoLaterItemsStayInPlace) {
  EXPECT_EQ(SettingsValueText("[自建]A/B/C"), "[自建]A／B／C");
  EXPECT_EQ(SettingsValueText("Times New Roman"), "Times New Roman");
}

TEST(SettingsReadWays, NumberTakesTheLeadingNumberOrZero) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"05", 5}, {"  2.5x", 2.5}, {"-3", -3},    {"abc", 0},
               {"", 0},   {"1000", 1000},  {"0.85", 0.85}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadNumberWay(c.text), c.value) << c.text;
  EXPECT_EQ(ReadRoundedWay("1500.4"), 1500);
  EXPECT_EQ(ReadRoundedWay(""), 0);
  // A number too large for the result gives no value, unlike empty text, which reads as 0.
  EXPECT_FALSE(ReadRoundedWay("99999999999").has_value());
}

TEST(SettingsReadWays, SizeAndColourNeedTheWholeText) {
  EXPECT_EQ(ReadSizeWay("14.25"), 14.25f);
  EXPECT_EQ(ReadSizeWay("10.5"), 10.5f);
  // "99999" is a whole number and still fails, so a size has an upper bound as well as having to
  // be above 0.
  for (const char* bad : {"", "abc", "12pt", "0", "-3", "99999"})
    EXPECT_FALSE(ReadSizeWay(bad).has_value()) << bad;
  EXPECT_EQ(ReadColourWay("16777215"), 16777215);
  EXPECT_EQ(ReadColourWay("255"), 255);
  EXPECT_EQ(ReadColourWay("-2147483643"), -2147483643);  // a system colour
  for (const char* bad : {"", "red", "12x", "4294967296"})
    EXPECT_FALSE(ReadColourWay(bad).has_value()) << bad;
}

TEST(SettingsReadWays, CheckTakesTrueFalseOrNumbers) {
  struct Case {
    const char* text;
    std::optional<bool> value;
  } cases[] = {{"True", true},   {"False", false},   {"true", true},
               {"FALSE", false}, {"1", true},        {"0", false},
               {"-1", true},     {"", std::nullopt}, {"yes", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ReadCheckWay(c.text), c.value) << c.text;
  EXPECT_EQ(CheckText(true), "True");
  EXPECT_EQ(CheckText(false), "False");
}

TEST(SettingsDates, WrittenWithDashAndReadBackEitherWay) {
  using namespace std::chrono;
  year_month_day d{year(2026), month(1), day(5)};
  EXPECT_EQ(ShortDateText(d), "2026-1-5");
  EXPECT_EQ(ParseShortDate("2026-1-5"), d);
  EXPECT_EQ(ParseShortDate("2026/01/05"), d);
  for (const char* bad : {"", "0", "2026-2-30", "2026-1", "abc", "2026-1-5x", "26-1-5"})
    EXPECT_FALSE(ParseShortDate(bad).has_value()) << bad;
  // The first day is not counted: 31 December to 5 January is 5.
  EXPECT_EQ(DaysBetween(year_month_day{year(2025), month(12), day(31)}, d), 5);
}

TEST(SettingsSizes, ShortestSinglePrecisionForm) {
  EXPECT_EQ(SizeText(14.25f), "14.25");
  EXPECT_EQ(SizeText(15.0f), "15");
  EXPECT_EQ(SizeText(12.3f), "12.3");
}

TEST(PageZoom, ChosenFromTheScreenSize) {
  struct Case {
    long w, h, dpi;
    double ratio, zoom;
  } cases[] = {{1024, 768, 96, 1.0, 0.85},
               {1280, 720, 96, 1.0, 0.85},
               {1366, 768, 96, 1.0, 1.0},
               {1600, 900, 120, 0.8, 0.85},
               {1920, 1200, 120, 0.8, 1.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ChoosePageZoom(c.w, c.h, c.dpi, c.ratio), c.zoom) << c.w << "x" << c.h;
}

TEST(SettingsItemTable, CoversEveryItemOnceWithTheSlotsAtTheEnd) {
  const auto& items = SettingsItems();
  for (int k = 1; k <= 152; ++k) EXPECT_EQ(items[static_cast<std::size_t>(k)].item, k);
  EXPECT_EQ(items[111].holds, "TM1");
  EXPECT_EQ(items[152].holds, "TM42");
  // Slots start at item 111, so the slot is the item number less 110: 139 gives 29.
  EXPECT_EQ(SlotOfItem(139), 29);
  EXPECT_EQ(items[139].zero, ZeroMeaning::FromScreen);
  EXPECT_EQ(items[116].zeroText, "[自建]课本1");
  EXPECT_EQ(items[87].zero, ZeroMeaning::Today);
  EXPECT_EQ(items[93].stage, ApplyStage::WhileReading);
}

}  // namespace
}  // namespace app
