/*
 * Checks the string helpers, whose positions count characters from 1 and use 0 for "not found",
 * the number reading and rounding beside them, and the reader of caret lists. The samples mix
 * Chinese, symbols and ASCII, so a helper that counted bytes would give other results. Edge cases
 * such as starts past the end, empty search texts and overflowing numbers are pinned to exact
 * answers.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/caret_list.h"

namespace common {
namespace {

TEST(Text, CountsAndCutsCharactersNotBytes) {
  const std::string s = "你好Tom★!";
  EXPECT_EQ(Len(s), 7u);
  EXPECT_EQ(Len(""), 0u);
  EXPECT_EQ(Mid(s, 2, 1), "好");
  EXPECT_EQ(Mid(s, 3), "Tom★!");
  EXPECT_EQ(Mid(s, 6, 10), "★!");
  EXPECT_EQ(Mid(s, 8), "");
  EXPECT_EQ(Mid(s, 0, 2), "你好");  // a start before 1 counts as 1
  EXPECT_EQ(Left(s, 2), "你好");
  EXPECT_EQ(Left(s, 0), "");
  EXPECT_EQ(Left(s, 99), s);
  EXPECT_EQ(Right(s, 2), "★!");
  EXPECT_EQ(Right(s, 99), s);
  EXPECT_EQ(Right(s, -1), "");
}

TEST(Text, MalformedBytesCountAsOneCharacterEach) {
  // The literal is split because a hex escape takes every hex digit that follows: "\xBDb" would be
  // read as one escape. The four characters are "a", the two stray bytes and "b".
  const std::string s =
      "a\xE4\xBD"
      "b";  // a cut-off three-byte character
  EXPECT_EQ(Len(s), 4u);
  EXPECT_EQ(Mid(s, 4, 1), "b");
}

TEST(Text, InStrGivesCharacterPositions) {
  const std::string s = "我爱English，我爱你";
  EXPECT_EQ(InStr(s, "爱"), 2);
  // The second "爱" is character 12: two characters, seven letters, the comma and "我" stand before
  // it.
  EXPECT_EQ(InStr(s, "爱", 3), 12);
  EXPECT_EQ(InStr(s, "English"), 3);
  EXPECT_EQ(InStr(s, "x"), 0);
  EXPECT_EQ(InStr(s, "你", 14), 0);  // past the end
  EXPECT_EQ(InStr(s, "", 2), 2);
  EXPECT_EQ(InStr("", ""), 0);
  EXPECT_EQ(InStrNoCase(s, "ENGLISH"), 3);
  EXPECT_EQ(InStrNoCase("$Apple[x]$apple[", "$APPLE["), 1);
  EXPECT_EQ(InStrNoCase("$Apple[x]$apple[", "$APPLE[", 2), 10);
  // Counted from 0: "$" is one byte, "词" three and "[x]" three, so the second "$" is at 7.
  EXPECT_EQ(FindNoCase("$词[x]$Apple[", "$APPLE["), 7u);  // a byte offset
  EXPECT_EQ(FindNoCase("abc", "C", 3), std::string_view::npos);
}

TEST(Text, InStrRevFindsTheLastMatchEndingByStart) {
  const std::string s = "a#b#c#";
  EXPECT_EQ(InStrRev(s, "#"), 6);
  // The start bounds the end of the match, so the "#" at 6 is out of reach and the one at 4 is
  // found.
  EXPECT_EQ(InStrRev(s, "#", 5), 4);
  EXPECT_EQ(InStrRev(s, "#", 1), 0);
  EXPECT_EQ(InStrRev(s, "b#", 3), 0);  // "b#" would end at 4
  EXPECT_EQ(InStrRev(s, "b#", 4), 3);
  EXPECT_EQ(InStrRev("甲乙甲乙", "甲"), 3);
  EXPECT_EQ(InStrRev(s, "#", 9), 0);
}

TEST(Text, ReplaceTrimAndCase) {
  // The first match uses up the "$" that a second "$cat$" would need, so the rest stays as it is.
  EXPECT_EQ(Replace("$cat$cat$$", "$cat$", "$dog$"), "$dog$cat$$");
  // Inserted text is not searched again; otherwise this would never end.
  EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(Trim("  a b \t "), "a b \t");  // only blanks are trimmed
  EXPECT_EQ(LTrim("  x  "), "x  ");
  EXPECT_EQ(RTrim("  x  "), "  x");
  EXPECT_EQ(UCase("abc你好z"), "ABC你好Z");
  EXPECT_EQ(LCase("ÄBC"), "Äbc");
}

TEST(Text, ValReadsTheLongestLeadingNumber) {
  // An exponent counts only with digits after it: "2e" reads as 2, "1e3x" as 1000. A number too
  // large becomes the largest double, where ParseNumber gives no value.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.35", 12.35},
      {"  -0.5abc", -0.5},
      {"1200/3000", 1200},
      {"", 0},
      {"abc", 0},
      {".5", 0.5},
      {"3.", 3},
      {"1e3x", 1000},
      {"2e", 2},
      {"+7", 7},
      {"-", 0},
      {".", 0},
      {"\t\n 8", 8},
      {"1e999", std::numeric_limits<double>::max()},
      {"1e-999", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

// A word label starts a row or a spelling only on a Latin letter: not on a
// digit, a mark, a blank, an accented or a Chinese character, whatever the
// locale says of its bytes.
TEST(Text, BeginsAndEndsWithALatinLetter) {
  struct Case {
    const char* text;
    bool begins, ends;
  } cases[] = {{"", false, false},      {"a", true, true},      {"Z", true, true},
               {"1a", false, true},     {"a.", true, false},    {"#", false, false},
               {" word ", false, false}, {"éa", false, true},   {"aé", true, false},
               {"单词", false, false},   {"Tom's", true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(common::BeginsWithLetter(c.text), c.begins) << c.text;
    EXPECT_EQ(common::EndsWithLetter(c.text), c.ends) << c.text;
  }
}

TEST(Text, IntegerDivisionAndRounding) {
  EXPECT_EQ(IntDiv(7, 2), 3);
  EXPECT_EQ(IntDiv(-7, 2), -3);
  EXPECT_EQ(IntDiv(7, 0), 0);
  // The true quotient is one more than a long can hold, and the plain division would be undefined,
  // so the result stops at the maximum.
  EXPECT_EQ(IntDiv(std::numeric_limits<long>::min(), -1), std::numeric_limits<long>::max());
  // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Just off the tie, 2.5001 goes up
  // to 3.
  struct Case {
    double x;
    long r;
  } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},  {-2.5, -2},
               {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.r) << c.x;
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<long>::max());
}

// The one reader of the "^" lists.
TEST(CaretList, TheFirstCharacterOpensAndTextAfterTheLastCaretIsNoItem) {
  // In "^a^b" the "b" has no caret after it and is dropped. In "^a^^b^" the two carets together
  // hold an empty item, which is kept.
  const struct {
    const char* list;
    std::vector<std::string> items;
  } cases[] = {
      {"", {}},
      {"^", {}},
      {"^a^^b^", {"a", "", "b"}},
      {"^a^b", {"a"}},
      {"no carets", {}},
      {"第1^第2^", {"1", "第2"}},  // a whole character opens, not a byte
      {"\r\n^a^b^", {"a", "b"}},   // a line break before the list
      {" ^a^", {"a"}},
      {"^a^b^\r\n", {"a", "b"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> items;
    for (std::string_view item : CaretItems(c.list)) items.emplace_back(item);
    EXPECT_EQ(items, c.items) << c.list;
  }
}

}  // namespace
}  // namespace common
