#include "editors/tokenizer.h"

#include <array>
#include <vector>

#include "lookup/dictionary.h"

namespace editors {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// One entry of the work list. A join empties the entries it takes from:
// their text (and headword) become empty and their word flag goes off.
struct Run {
  std::string text;
  std::string headword;
  bool word = false;
};

bool Holds(const lookup::Dictionary& d, const std::string& key) { return d.Find(key) != 0; }

// Joins the texts of entries i .. i + n - 1 into entry i when the dictionary
// holds them as one key; the flag of entry i stays as it was.
void JoinPass(const lookup::Dictionary& d, std::vector<Run>& runs, std::size_t n) {
  if (runs.size() < n) return;
  for (std::size_t i = 0; i + n <= runs.size(); ++i) {
    std::string key;
    for (std::size_t k = 0; k < n; ++k) key += runs[i + k].text;
    if (!Holds(d, key)) continue;
    runs[i].text = std::move(key);
    for (std::size_t k = 1; k < n; ++k) {
      runs[i + k].text.clear();
      runs[i + k].word = false;
    }
  }
}

struct Ending {
  std::string_view suffix;
  // Each candidate: characters taken off the end, then what is put on.
  std::array<std::pair<std::size_t, std::string_view>, 4> candidates;
  std::size_t count;
};

// The ending rules, compared with letter case; the endings end in
// different letters, so at most one applies.
constexpr std::array<Ending, 5> kEndings = {{
    {"ing", {{{3, ""}, {3, "e"}, {4, ""}, {0, ""}}}, 3},
    {"er", {{{2, ""}, {2, "e"}, {3, "y"}, {3, ""}}}, 4},
    {"est", {{{3, ""}, {2, ""}, {4, "y"}, {0, ""}}}, 3},
    {"s", {{{1, ""}, {2, ""}, {3, "y"}, {0, ""}}}, 3},
    {"ed", {{{1, ""}, {2, ""}, {3, "y"}, {3, ""}}}, 4},
}};

}  // namespace

std::optional<std::string> LookUpHeadword(const lookup::Dictionary& dictionary,
                                          std::string_view candidate) {
  const long n = dictionary.Find(candidate);
  if (n == 0) return std::nullopt;
  return lookup::SplitEntry(dictionary.Entry(n)).headword;
}

std::string FindHeadword(const lookup::Dictionary& dictionary, std::string_view word) {
  if (auto found = LookUpHeadword(dictionary, word)) return *found;
  for (const Ending& e : kEndings) {
    if (!word.ends_with(e.suffix)) continue;
    for (std::size_t k = 0; k < e.count; ++k) {
      const auto& [cut, add] = e.candidates[k];
      if (cut > word.size()) continue;
      std::string candidate(word.substr(0, word.size() - cut));
      candidate += add;
      if (auto found = LookUpHeadword(dictionary, candidate)) return *found;
    }
    break;
  }
  return std::string(word);
}

std::string MarkUpSentence(const lookup::Dictionary& dictionary, std::string_view english) {
  // 1. Runs of letters and runs of everything else, alternating.
  std::vector<Run> runs;
  for (std::size_t p = 0; p < english.size();) {
    const bool letters = IsLetter(english[p]);
    std::size_t q = p + 1;
    while (q < english.size() && IsLetter(english[q]) == letters) ++q;
    runs.push_back(Run{std::string(english.substr(p, q - p)), {}, letters});
    p = q;
  }
  if (runs.empty()) runs.emplace_back();
  // 2, 3. Phrases of three, then of five runs, as typed.
  JoinPass(dictionary, runs, 3);
  JoinPass(dictionary, runs, 5);
  // 4. Headwords.
  for (Run& r : runs) r.headword = r.word ? FindHeadword(dictionary, r.text) : r.text;
  // 5. Phrases whose words are inflected, by their headwords.
  for (std::size_t i = 0; i + 3 <= runs.size(); ++i) {
    const std::string key = runs[i].headword + runs[i + 1].headword + runs[i + 2].headword;
    if (!Holds(dictionary, key)) continue;
    runs[i].headword = key;
    runs[i].text += runs[i + 1].text;
    runs[i].text += runs[i + 2].text;
    for (std::size_t k = 1; k <= 2; ++k) runs[i + k] = Run{};
  }
  // 6. The items.
  std::string out;
  for (const Run& r : runs) {
    if (r.word) {
      out += '^';
      out += r.text;
      out += '$';
      out += r.headword;
      out += "$$$$$^";
    } else {
      out += r.text;
    }
  }
  if (out.empty() || out.front() != '^') out.insert(out.begin(), '^');
  if (out.back() != '^') out += '^';
  return out;
}

}  // namespace editors
