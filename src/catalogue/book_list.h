#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// A course's lesson list: the titles in lesson order (title n names lesson
// file n) and whether the list was closed properly by a final "^".
struct BookList {
  std::vector<std::string> titles;
  bool complete = false;
};

// Reads the plain text of a book list: "^" + title + "^" + ... + "^", its
// titles as common::CaretItems reads them. A text that does not end with
// "^" gives the titles closed by a "^" and complete = false.
BookList ParseBookList(std::string_view text);

}  // namespace catalogue
