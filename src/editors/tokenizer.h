#pragma once
// The sentence tokenizer of the editors: English text in, the EnglishTokens
// field of a sentence record out. The text is cut into runs of ASCII letters
// and runs of everything else; runs the dictionary holds as one phrase are
// joined; every word gets its dictionary headword (or that of a base form);
// then each word or phrase is written as an item "^" surface "$" headword
// "$$$$$" "^" and every other run as bare text between the items.
//
// The dictionary is only read, through its index (the first entry in text
// order whose headword equals the key, ASCII case ignored): nothing is
// added to it, even for a word it lacks.

#include <optional>
#include <string>
#include <string_view>

namespace lookup {
class Dictionary;
}

namespace editors {

// The key as the dictionary writes it (its letter case), when an entry has
// it as headword.
std::optional<std::string> LookUpHeadword(const lookup::Dictionary& dictionary,
                                          std::string_view candidate);

// The headword of a word: the dictionary's form of the word itself, else of
// the first base form its ending gives ("ing", "er", "est", "s", "ed", each
// with its candidates in order), else the word as typed.
std::string FindHeadword(const lookup::Dictionary& dictionary, std::string_view word);

// The EnglishTokens of an English text ("^" for the empty text).
std::string MarkUpSentence(const lookup::Dictionary& dictionary, std::string_view english);

}  // namespace editors
