#include "catalogue/book_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalogue {
namespace {

struct ListCase {
  std::string text;
  std::vector<std::string> titles;
  bool complete;
};

TEST(ParseBookList, ReadsTitlesUpToTheFinalCaret) {
  const ListCase cases[] = {
      {"^T1^T2^T3^", {"T1", "T2", "T3"}, true},
      {"^^", {""}, true},
      {"^第一课^^第三课^", {"第一课", "", "第三课"}, true},
      // not closed by a final "^": the closed titles only, never a loop
      {"^T1^T2", {"T1"}, false},
      {"^T1^T2^\r\n", {"T1", "T2"}, false},
      {"^", {}, false},
      {"", {}, false},
      {"T1", {}, false},
      // the first character stands for the "^" whatever it is, also when it
      // is not one byte long: the first title stays whole
      {"课T1^第二课^", {"T1", "第二课"}, true},
      {"«第一课^第二课^", {"第一课", "第二课"}, true},
  };
  for (const ListCase& c : cases) {
    BookList list = ParseBookList(c.text);
    EXPECT_EQ(list.titles, c.titles) << c.text;
    EXPECT_EQ(list.complete, c.complete) << c.text;
  }
}

}  // namespace
}  // namespace catalogue
