#pragma once
// String functions on characters (code points) of UTF-8 text, with the
// classic 1-based positions: Mid("你好吗", 2, 1) is "好", InStr gives the
// 1-based character position of a match or 0.

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// Number of characters (code points; a malformed byte counts as one).
std::size_t Len(std::string_view s);

// length characters from character start1 on (the rest when length < 0).
// A start before 1 counts as 1; a start past the end gives "".
std::string Mid(std::string_view s, long start1, long length = -1);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);

// 1-based character position of the first find at or after start1, or 0.
// An empty find gives start1 when it lies within s, else 0.
long InStr(std::string_view s, std::string_view find, long start1 = 1);
// 1-based position of the last find that ends at or before character start1
// (the end of s when start1 is -1), or 0.
long InStrRev(std::string_view s, std::string_view find, long start1 = -1);
// InStr that compares ASCII letters without regard to case.
long InStrNoCase(std::string_view s, std::string_view find, long start1 = 1);

// Every find replaced by with, left to right, without rescanning what was
// put in. An empty find leaves s unchanged.
std::string Replace(std::string_view s, std::string_view find, std::string_view with);

// Leading and trailing blanks (ASCII space) removed.
std::string Trim(std::string_view s);
// `s` as it goes into one segment of a web address: every byte outside the
// unreserved characters (letters, digits, "-", ".", "_", "~") percent-encoded,
// "/" included, so UTF-8 text becomes %XX bytes.
std::string PercentEncode(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// ASCII letters only; every other character unchanged.
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// Whether the text begins / ends with a Latin letter "a" to "z" in either case.
bool BeginsWithLetter(std::string_view s);
bool EndsWithLetter(std::string_view s);

// The longest leading decimal number (after leading blanks, tabs and line
// breaks): sign, digits, decimal point, exponent. 0 when there is none.
double Val(std::string_view s);

// Integer division truncating toward zero; 0 when b is 0.
long IntDiv(long a, long b);

// Rounds to the nearest whole number, a half to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN gives 0; values beyond long clamp.
long RoundHalfEven(double x);

// Byte offset of the first match of find at or after byte offset from,
// comparing ASCII letters without regard to case; npos when there is none.
// For scans over large texts, where character positions are not needed.
std::size_t FindNoCase(std::string_view s, std::string_view find, std::size_t from = 0);

// Number of non-overlapping occurrences of find in s (0 for an empty find).
std::size_t CountOf(std::string_view s, std::string_view find);

}  // namespace common
