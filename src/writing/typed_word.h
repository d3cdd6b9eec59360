#pragma once
// What every exercise box that takes one typed word at a time (the
// word-order dictation, free spelling, word browse's spelling box) reads
// the same way: the characters that end a typed word, where a typed word
// first goes wrong, and what a learner copying the sentence as written
// types that belongs to no word: the blank a finished word leaves behind,
// a number the sentence shows.

#include <string>

#include "ui/form.h"

namespace ui {
class TextBox;
}

namespace writing {

// A character that ends a typed word: a blank, ",", ".", "?", "!", ";" or
// ":", the marks a sentence writes after its words.
bool EndsTypedWord(const std::string& ch);

// The 1-based place of the first character of `typed` that differs from
// `word`, letter case ignored; a place past the end of `word` differs. One
// past the end of `typed` when all of it agrees.
long FirstWrongPlace(const std::string& typed, const std::string& word);

// `typed` is `word` (letter case ignored) followed by one character that
// ends a word: the learner typed the word as the sentence writes it, with
// its comma or full stop.
bool WordWithItsMark(const std::string& typed, const std::string& word);

// A box whose text begins with a blank is emptied: the blank a learner
// types after a comma or a full stop that finished the word before belongs
// to no word. True when it was emptied (the box's change handler has then
// run again on the empty text).
bool EmptiedOfLeadingBlank(ui::TextBox& box);

// A box holding a token of the sentence that is shown and never typed (one
// without a letter, as the "1" of "Unit 1") followed by a character that
// ends a word is emptied: the learner copied the sentence as written.
// The sentence's tokens are the captions of `labels` 1 to `count`. True
// when it was emptied.
bool EmptiedOfShownToken(ui::TextBox& box, const ui::ControlArray<ui::Label>& labels, long count);

}  // namespace writing
