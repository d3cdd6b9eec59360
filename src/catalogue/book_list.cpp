#include "catalogue/book_list.h"

#include "common/utf8.h"

namespace catalogue {

BookList ParseBookList(std::string_view text) {
  BookList list;
  if (text.empty()) return list;
  // The first character stands for the opening "^", whatever it is; it may
  // be more than one byte long.
  std::size_t begin = common::Utf8CharLength(text, 0);  // the next title
  for (;;) {
    std::size_t q = text.find('^', begin);
    if (q == std::string_view::npos) return list;  // unterminated: stop here
    list.titles.emplace_back(text.substr(begin, q - begin));
    if (q + 1 == text.size()) break;
    begin = q + 1;
  }
  list.complete = true;
  return list;
}

}  // namespace catalogue
