/*
 * Counts characters as the bytes that are not UTF-8 continuation bytes (10xxxxxx); malformed text
 * is not detected.
 */
#include "ui/utf8.h"

namespace ui {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

int Utf8Length(std::string_view s) {
  int n = 0;
  for (char c : s) {
    if (!IsContinuation(c)) ++n;
  }
  return n;
}

size_t Utf8Offset(std::string_view s, int index) {
  if (index <= 0) return 0;
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!IsContinuation(s[i])) {
      // In "é1" (three bytes) index 1 returns 2, past both bytes of "é".
      if (n == index) return i;
      ++n;
    }
  }
  return s.size();
}

std::string Utf8Mid(std::string_view s, int start, int length) {
  if (length <= 0) return {};
  const size_t a = Utf8Offset(s, start);
  // With length above 0, b is not before a; start -1 and length 2 give one character.
  const size_t b = Utf8Offset(s, start + length);
  return std::string(s.substr(a, b - a));
}

}  // namespace ui
