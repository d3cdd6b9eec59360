#include "catalogue/book_list.h"

namespace catalogue {

BookList ParseBookList(std::string_view text) {
  BookList list;
  if (text.empty()) return list;
  std::size_t p = 0;  // the "^" that opens the next title
  for (;;) {
    std::size_t q = text.find('^', p + 1);
    if (q == std::string_view::npos) return list;  // unterminated: stop here
    list.titles.emplace_back(text.substr(p + 1, q - p - 1));
    if (q + 1 == text.size()) break;
    p = q;
  }
  list.complete = true;
  return list;
}

}  // namespace catalogue
