#pragma once
// The "^"-separated lists the program keeps in its files (the course book
// lists, the notebook names, the course results): "^" + item + "^" + ... .
// Every reader of such a list goes through CaretItems, so that a list read
// for one purpose has the same items when it is read for another.

#include <string>
#include <string_view>
#include <vector>

namespace common {

// The items of `list`, in order. The first character stands for the opening
// "^", whatever it is (one whole character, which may be several bytes);
// each item ends at the next "^", and text after the last "^" is no item.
// Blanks and line breaks before the first "^" (a file touched by a text
// editor) are taken as nothing: the items start after that "^".
std::vector<std::string_view> CaretItems(std::string_view list);

// A text the learner typed made one item of such a list (a lesson title, a
// notebook's name): its line breaks taken out and every "^" made the
// full-width "＾", so that it never splits into two items.
std::string CaretItemText(std::string_view text);

// The typed text, made an item (CaretItemText), shows nothing: it is empty
// or holds blanks only, of any width (the blank and the tab, the no-break
// blank, and the full-width blank a Chinese input method types), so that a
// list row of it would stand blank.
bool BlankItemText(std::string_view text);

}  // namespace common
