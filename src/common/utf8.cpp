/*
 * Converts between UTF-8 bytes and code points, and between character positions and byte offsets.
 * Utf8CharLength alone decides what is well-formed; decoding, validation and both position
 * functions step by its result, so they agree on where characters start. For a byte of 0x80 or
 * above, a length of 1 means malformed.
 */
#include "common/utf8.h"

namespace common {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

inline bool IsCont(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t Utf8CharLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  char32_t min = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 only values past U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    min = 0x10000;
  } else {
    return 1;
  }
  if (i + n > s.size()) return 1;
  // The mask keeps the lead byte's payload bits: with n = 3 it is 0x0F, so E5 AE 8B gives 0x5,
  // 0x16E, then 0x5B8B.
  char32_t cp = c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsCont(b)) return 1;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Some bad values pass the lead byte test: E0 80 80 gives 0, below min, and ED A0 80 the
  // surrogate 0xD800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  return n;
}

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  const std::size_t n = Utf8CharLength(s, i);
  // Only one byte is consumed, so a cut-off E5 AE yields two U+FFFD.
  if (n == 1) {
    ++i;
    return kReplacement;
  }
  char32_t cp = c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  i += n;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = Utf8CharLength(s, i);
    if (n == 1) return false;
    i += n;
  }
  return true;
}

std::size_t ByteOffsetOfChar(std::string_view s, long pos1) {
  std::size_t i = 0;
  // A pos1 of 1 or less gives offset 0.
  for (long k = 1; k < pos1 && i < s.size(); ++k) i += Utf8CharLength(s, i);
  return i;
}

std::size_t CharCountBefore(std::string_view s, std::size_t byte_offset) {
  std::size_t n = 0;
  std::size_t i = 0;
  if (byte_offset > s.size()) byte_offset = s.size();
  // An offset inside a character counts that character too: offset 1 in E5 AE 8B gives 1.
  while (i < byte_offset) {
    i += Utf8CharLength(s, i);
    ++n;
  }
  return n;
}

}  // namespace common
