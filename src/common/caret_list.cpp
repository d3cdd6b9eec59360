#include "common/caret_list.h"

#include "common/utf8.h"

namespace common {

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

}  // namespace common
