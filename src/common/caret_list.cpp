/*
 * Splits "^"-separated lists into items and prepares typed text so that it can be stored as one
 * item.
 */
#include "common/caret_list.h"

#include "common/text.h"
#include "common/utf8.h"

namespace common {

// The items are views into the list's text, which must outlive them. "^a^b^" and "xa^b^" both give
// "a" and "b"; "^^a^" gives an empty item first.
std::vector<std::string_view> CaretItems(std::string_view list) {
  std::vector<std::string_view> items;
  if (list.empty()) return items;
  std::size_t begin = Utf8CharLength(list, 0);
  const std::size_t first = list.find('^');
  if (first != std::string_view::npos && first > 0 &&
      list.substr(0, first).find_first_not_of(" \t\r\n") == std::string_view::npos)
    begin = first + 1;
  while (begin < list.size()) {
    const std::size_t end = list.find('^', begin);
    if (end == std::string_view::npos) break;
    items.push_back(list.substr(begin, end - begin));
    begin = end + 1;
  }
  return items;
}

std::string CaretItemText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return Replace(out, "^", "＾");
}

bool BlankItemText(std::string_view text) {
  const std::string item = CaretItemText(text);
  // DecodeUtf8 moves i past the character it reads, so the loop has no step of its own.
  for (std::size_t i = 0; i < item.size();) {
    const char32_t c = DecodeUtf8(item, i);
    if (c != U' ' && c != U'\t' && c != U'\u00A0' && c != U'\u3000') return false;
  }
  return true;
}

}  // namespace common
