/*
 * Turns a course's list text into owned titles that can outlive it.
 */
#include "catalogue/book_list.h"

#include "common/caret_list.h"

namespace catalogue {

BookList ParseBookList(std::string_view text) {
  BookList list;
  const std::vector<std::string_view> items = common::CaretItems(text);
  for (std::string_view title : items) list.titles.emplace_back(title);
  // Without items, back() is not called.
  list.complete = !items.empty() && text.back() == '^';
  return list;
}

}  // namespace catalogue
