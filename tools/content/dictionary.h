#pragma once
// The program's dictionary text built from source entries.

#include <string>
#include <vector>

#include "ecdict.h"

namespace content {

// Lower-cases ASCII letters, as the dictionary look-up compares them.
std::string FoldCase(std::string s);

// "$" + entry + "$" + ... for the entries: one entry per headword (letter
// case ignored; of two spellings the better-ranked one stays), entries
// whose headword cannot be looked up left out, an empty meaning written as
// "暂无解释". Ranked words come first, most frequent first, so that the
// look-up, which reads from the start, finds the common words soonest; the
// order is fixed, so the same entries always give the same text.
std::string BuildDictionaryText(std::vector<Entry> entries);

}  // namespace content
