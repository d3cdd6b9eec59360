/*
 * Implements 1-based character functions over UTF-8 bytes, plus number parsing, rounding and
 * percent-encoding. The character functions turn a position into a byte offset with
 * ByteOffsetOfChar, work on bytes, and turn a hit back with CharCountBefore. Case folding touches
 * ASCII letters alone, so the bytes of multi-byte characters pass through unchanged.
 */
#include "common/text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/utf8.h"

namespace common {

namespace {

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Shared body of InStr and InStrNoCase. fn returns the byte offset of the first match at or after
// a given offset, or npos.
template <typename FindFn>
long InStrWith(std::string_view s, std::string_view find, long start1, FindFn fn) {
  if (start1 < 1) start1 = 1;
  if (s.empty()) return 0;
  const std::size_t from = ByteOffsetOfChar(s, start1);
  // Comes before the test for an empty find, so that an empty find past the end gives 0 and not
  // start1.
  if (from >= s.size()) return 0;
  if (find.empty()) return start1;
  // Search only at character starts so that a match never begins inside a
  // multi-byte character.
  std::size_t pos = fn(s, find, from);
  while (pos != std::string_view::npos) {
    const std::size_t chars = CharCountBefore(s, pos);
    // Converting pos to a character count and back gives pos again only at a character start.
    // Otherwise the hit lies inside a character and the search resumes one byte further on.
    if (ByteOffsetOfChar(s, static_cast<long>(chars) + 1) == pos) {
      return static_cast<long>(chars) + 1;
    }
    pos = fn(s, find, pos + 1);
  }
  return 0;
}

}  // namespace

std::size_t FindNoCase(std::string_view s, std::string_view find, std::size_t from) {
  // The loop bound adds find.size() to i instead of subtracting it from s.size(), which would wrap
  // for a longer find.
  if (find.size() > s.size()) return std::string_view::npos;
  for (std::size_t i = from; i + find.size() <= s.size(); ++i) {
    std::size_t k = 0;
    while (k < find.size() && AsciiLower(s[i + k]) == AsciiLower(find[k])) ++k;
    if (k == find.size()) return i;
  }
  return std::string_view::npos;
}

std::size_t Len(std::string_view s) { return CharCountBefore(s, s.size()); }

std::string Mid(std::string_view s, long start1, long length) {
  if (start1 < 1) start1 = 1;
  // substr throws when its start exceeds the size, so this relies on ByteOffsetOfChar giving at
  // most s.size() for a start past the end.
  const std::size_t b = ByteOffsetOfChar(s, start1);
  if (length < 0) return std::string(s.substr(b));
  std::size_t e = b;
  // Steps over whole characters: for Mid("你好吗", 2, 1), b is 3 and one step of 3 bytes brings e to
  // 6, giving "好".
  for (long k = 0; k < length && e < s.size(); ++k) e += Utf8CharLength(s, e);
  return std::string(s.substr(b, e - b));
}

std::string Left(std::string_view s, long n) {
  // Needed because Mid reads a negative length as "the rest"; Left(s, -1) would otherwise return
  // all of s.
  if (n <= 0) return {};
  return Mid(s, 1, n);
}

std::string Right(std::string_view s, long n) {
  if (n <= 0) return {};
  const auto len = static_cast<long>(Len(s));
  if (n >= len) return std::string(s);
  // With 3 characters and n = 2 the start is 3 - 2 + 1 = 2, so the last two remain.
  return Mid(s, len - n + 1);
}

long InStr(std::string_view s, std::string_view find, long start1) {
  return InStrWith(s, find, start1, [](std::string_view a, std::string_view f, std::size_t from) {
    return a.find(f, from);
  });
}

long InStrNoCase(std::string_view s, std::string_view find, long start1) {
  return InStrWith(s, find, start1, FindNoCase);
}

long InStrRev(std::string_view s, std::string_view find, long start1) {
  const auto len = static_cast<long>(Len(s));
  if (start1 == -1) start1 = len;
  // Also covers an empty s, where len and the default start are both 0.
  if (start1 < 1 || start1 > len) return 0;
  if (find.empty()) return start1;
  // The match has to end at or before the end of character start1.
  const std::size_t limit = ByteOffsetOfChar(s, start1 + 1);
  if (find.size() > limit) return 0;
  std::size_t pos = s.substr(0, limit).rfind(find);
  while (pos != std::string_view::npos) {
    const std::size_t chars = CharCountBefore(s, pos);
    if (ByteOffsetOfChar(s, static_cast<long>(chars) + 1) == pos) {
      return static_cast<long>(chars) + 1;
    }
    // pos - 1 would wrap to npos at 0 and start the search from the end again.
    if (pos == 0) break;
    pos = s.substr(0, limit).rfind(find, pos - 1);
  }
  return 0;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  // An empty find matches at i without moving it on, so the loop below would not end.
  if (find.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (true) {
    const std::size_t p = s.find(find, i);
    if (p == std::string_view::npos) break;
    out.append(s.substr(i, p - i));
    out.append(with);
    i = p + find.size();
  }
  out.append(s.substr(i));
  return out;
}

std::string LTrim(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

std::string PercentEncode(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size() * 3);
  // The unsigned type keeps c >> 4 within 0 to 15 for bytes from 0x80 up; 0xE5 becomes "%E5".
  for (unsigned char c : s) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

namespace {
bool IsLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

bool BeginsWithLetter(std::string_view s) { return !s.empty() && IsLatinLetter(s.front()); }
bool EndsWithLetter(std::string_view s) { return !s.empty() && IsLatinLetter(s.back()); }

std::string LCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

// Marks out the longest number by hand, then lets from_chars convert just that stretch: "
// -12.5e3kg" is cut to "-12.5e3" and gives -12500.
double Val(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  const std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t digits_from = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  bool any = i > digits_from;
  if (i < s.size() && s[i] == '.') {
    std::size_t j = i + 1;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    // Digits on either side of the point are enough: ".5" gives 0.5 and "5." gives 5, while "."
    // alone gives 0.
    if (j > i + 1) any = true;
    i = j;
  }
  if (!any) return 0.0;
  // An exponent counts only when digits follow it.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t exp_digits = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    if (j > exp_digits) i = j;
  }
  std::string_view num = s.substr(start, i - start);
  bool negative = false;
  // from_chars does not accept a leading "+", so the sign is taken off here and applied at the
  // end.
  if (!num.empty() && (num[0] == '+' || num[0] == '-')) {
    negative = num[0] == '-';
    num.remove_prefix(1);
  }
  double v = 0.0;
  const auto r =
      std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
  // from_chars leaves v untouched on this error, so a value is chosen here: "1e999" gives the
  // largest double, "1e-999" gives 0.
  if (r.ec == std::errc::result_out_of_range) {
    // Past the range of a double: a whole part with a nonzero digit and no
    // negative exponent is too large, anything else too small.
    const std::string_view whole = num.substr(0, num.find_first_of(".eE"));
    const bool big = whole.find_first_not_of('0') != std::string_view::npos &&
                     num.find("e-") == std::string_view::npos &&
                     num.find("E-") == std::string_view::npos;
    v = big ? std::numeric_limits<double>::max() : 0.0;
  } else if (r.ec != std::errc()) {
    return 0.0;
  }
  return negative ? -v : v;
}

long IntDiv(long a, long b) {
  if (b == 0) return 0;
  // The lowest long has no positive counterpart, so dividing it by -1 would overflow; the result
  // is clamped to the highest long.
  if (b == -1) return a == std::numeric_limits<long>::min() ? std::numeric_limits<long>::max() : -a;
  return a / b;
}

long RoundHalfEven(double x) {
  if (std::isnan(x)) return 0;
  // Both clamps must precede the cast to long, which is undefined for values out of range. A
  // 64-bit maximum rounds up to 2^63 as a double, hence >= and not >.
  if (x >= static_cast<double>(std::numeric_limits<long>::max())) {
    return std::numeric_limits<long>::max();
  }
  if (x <= static_cast<double>(std::numeric_limits<long>::min())) {
    return std::numeric_limits<long>::min();
  }
  const double fl = std::floor(x);
  const double diff = x - fl;
  auto r = static_cast<long>(fl);
  // For -2.5, floor gives -3 with diff 0.5; -3 is odd, so r becomes -2. The test is != 0 because r
  // % 2 is -1 for negative odd numbers.
  if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0))) ++r;
  return r;
}

std::size_t CountOf(std::string_view s, std::string_view find) {
  // Without this the loop would find the empty string at the same offset forever.
  if (find.empty()) return 0;
  std::size_t n = 0;
  for (std::size_t p = s.find(find); p != std::string_view::npos;
       p = s.find(find, p + find.size())) {
    ++n;
  }
  return n;
}

}  // namespace common
