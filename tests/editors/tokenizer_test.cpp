// The sentence tokenizer: runs, phrases joined as typed and by headword,
// the ending rules, and the index giving what a search of the dictionary
// text gives.

#include "editors/tokenizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/textdoc.h"
#include "lesson/format.h"
#include "lookup/dictionary.h"

namespace {

namespace fs = std::filesystem;

std::string Dict(const std::vector<std::string>& keys) {
  std::string text = "$";
  for (const std::string& k : keys) text += k + "[]meaning$";
  return text;
}

struct Tokenizer : ::testing::Test {
  Tokenizer() {
    d.SetText(Dict({"I",    "don't",   "like",  "it",         "she",   "look",  "at",    "the",
                    "map",  "look at", "have",  "a piece of", "paper", "apple", "hello", "run",
                    "take", "big",     "happy", "study",      "use",   "stop",  "cry",   "star"}));
  }
  lookup::Dictionary d;
};

TEST_F(Tokenizer, MarksUpSentences) {
  const struct {
    const char* english;
    const char* tokens;
  } cases[] = {
      {"I don't like it.", "^I$I$$$$$^ ^don't$don't$$$$$^ ^like$like$$$$$^ ^it$it$$$$$^.^"},
      // Inflected words make a phrase by their headwords.
      {"She looked at the maps.",
       "^She$she$$$$$^ ^looked at$look at$$$$$^ ^the$the$$$$$^ ^maps$map$$$$$^.^"},
      // A phrase of five runs.
      {"I have a piece of paper",
       "^I$I$$$$$^ ^have$have$$$$$^ ^a piece of$a piece of$$$$$^ ^paper$paper$$$$$^"},
      {"", "^"},
      {"...", "^...^"},
      // Digits and the blank are one run; a leading non-letter gets "^".
      {"3 apples", "^3 ^apples$apple$$$$$^"},
      // Found without regard to case, headword in the dictionary's case.
      {"Look At", "^Look At$look at$$$$$^"},
      // The separator takes part in the test as typed.
      {"look  at", "^look$look$$$$$^  ^at$at$$$$$^"},
      // An accented letter ends a word.
      {"café", "^caf$caf$$$$$^é^"},
      // An ending alone: its empty candidate finds nothing.
      {"it's", "^it$it$$$$$^'^s$s$$$$$^"},
      {"Zorg", "^Zorg$Zorg$$$$$^"},
      {"Hello", "^Hello$hello$$$$$^"},
      // Line breaks are ordinary characters.
      {"run\r\nstop", "^run$run$$$$$^\r\n^stop$stop$$$$$^"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(editors::MarkUpSentence(d, c.english), c.tokens) << c.english;
}

TEST_F(Tokenizer, FindsHeadwordsByTheEndingRules) {
  const struct {
    const char* word;
    const char* headword;
  } cases[] = {
      {"running", "run"},
      {"taking", "take"},
      {"bigger", "big"},
      {"happier", "happy"},
      {"studies", "study"},
      {"used", "use"},
      {"stopped", "stop"},
      {"cried", "cry"},
      {"stars", "star"},
      {"biggest", "biggest"},
      // Endings are compared with letter case.
      {"LOOKED", "LOOKED"},
      {"RUNS", "RUNS"},
      {"s", "s"},
      {"ed", "ed"},
  };
  for (const auto& c : cases) EXPECT_EQ(editors::FindHeadword(d, c.word), c.headword) << c.word;
}

TEST_F(Tokenizer, NeverWritesTheDictionary) {
  const std::string before = d.Text();
  const long entries = d.EntryCount();
  editors::MarkUpSentence(d, "Zorgs quibbled with florps.");
  EXPECT_EQ(d.Text(), before);
  EXPECT_EQ(d.EntryCount(), entries);
}

// A long text of many runs: no limit on their number, nothing lost.
TEST_F(Tokenizer, TakesTextsOfAnyLength) {
  std::string english;
  for (int i = 0; i < 40000; ++i) english += "a,";
  const std::string tokens = editors::MarkUpSentence(d, english);
  EXPECT_EQ(lesson::TokenItems(tokens).size(), 80000u);
  EXPECT_EQ(editors::MarkUpSentence(d, std::string(100000, 'x')).size(), 100000u * 2 + 8);
}

// The first entry of "$" key "[" in the dictionary text, case ignored:
// what the index stands for.
std::optional<std::string> SearchText(const std::string& lowered, const std::string& text,
                                      const std::string& key) {
  std::string k = "$" + lookup::FoldWord(key) + "[";
  const std::size_t at = lowered.find(k);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t open = text.find('[', at + 1);
  return text.substr(at + 1, open - at - 1);
}

// Every word and every phrase of three and five runs of the bundled
// courses' sentences: the index finds what the text search finds.
TEST(TokenizerIndex, AgreesWithTheTextSearchOnTheBundledCourses) {
  const fs::path bundled = ES_PROGRAM_DIR;
  const fs::path dll = bundled / "SETTING" / "lib.dll";
  if (!fs::exists(dll)) GTEST_SKIP() << "no bundled dictionary";
  lookup::Dictionary d;
  d.BeginLoad(dll);
  const std::string text = d.Text();
  const std::string lowered = lookup::FoldWord(text);
  long compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(bundled / "Book")) {
    if (entry.path().extension() != ".dat") continue;
    std::string lessonText;
    if (!common::LoadTextDocument(entry.path(), lessonText)) continue;
    for (std::string_view record : lesson::CutRecords(lessonText)) {
      std::vector<std::string> runs;
      for (std::string_view item : lesson::TokenItems(lesson::Field(record, 0)))
        runs.emplace_back(lesson::ItemDisplayText(item));
      for (std::size_t i = 0; i < runs.size(); ++i) {
        for (std::size_t n : {1u, 3u, 5u}) {
          if (i + n > runs.size()) continue;
          std::string key;
          for (std::size_t k = 0; k < n; ++k) key += runs[i + k];
          if (key.find_first_of("$[]\r\n") != std::string::npos || key.empty()) continue;
          EXPECT_EQ(editors::LookUpHeadword(d, key), SearchText(lowered, text, key)) << key;
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 100);
}

}  // namespace
