/*
 * Compares the text of a one-word typing box with the word expected, and empties the box of text
 * that belongs to no word. The comparisons only read; the two emptying functions write to the box,
 * so its change handler runs again before they return.
 */
#include "writing/typed_word.h"

#include <algorithm>
#include <cctype>

#include "common/text.h"
#include "ui/controls.h"

namespace writing {

bool EndsTypedWord(const std::string& ch) {
  return ch == " " || ch == "," || ch == "." || ch == "?" || ch == "!" || ch == ";" || ch == ":";
}

long FirstWrongPlace(const std::string& typed, const std::string& word) {
  const long length = static_cast<long>(common::Len(typed));
  const long word_length = static_cast<long>(common::Len(word));
  // Past the end of the word counts as wrong before Mid is compared. "tabel" against "table"
  // agrees for three places and returns 4.
  for (long i = 1; i <= length; ++i)
    if (i > word_length ||
        common::LCase(common::Mid(typed, i, 1)) != common::LCase(common::Mid(word, i, 1)))
      return i;
  return length + 1;
}

bool WordWithItsMark(const std::string& typed, const std::string& word) {
  const long length = static_cast<long>(common::Len(typed));
  return !word.empty() && length >= 2 && EndsTypedWord(common::Mid(typed, length, 1)) &&
         common::LCase(common::Left(typed, length - 1)) == common::LCase(word);
}

bool EmptiedOfLeadingBlank(ui::TextBox& box) {
  if (box.Text().empty() || box.Text()[0] != ' ') return false;
  box.SetText("");
  return true;
}

bool EmptiedOfShownToken(ui::TextBox& box, const ui::ControlArray<ui::Label>& labels, long count) {
  const std::string& text = box.Text();
  // Two characters at least, so a lone separator is never taken for a token; "1 " leaves "1" to
  // look up.
  if (text.size() < 2 || !EndsTypedWord(text.substr(text.size() - 1))) return false;
  const std::string typed = text.substr(0, text.size() - 1);
  const bool letter =
      std::any_of(typed.begin(), typed.end(), [](unsigned char c) { return std::isalpha(c); });
  bool shown = false;
  for (long i = 1; i <= count && !shown; ++i)
    if (const ui::Label* token = labels.Get(static_cast<int>(i)))
      shown = common::Trim(token->Caption()) == typed;
  if (letter || !shown) return false;
  box.SetText("");
  return true;
}

}  // namespace writing
