#pragma once
// Reading the English-Chinese source data (ECDICT, as an SQLite file) and
// turning its entries into the dictionary's own form.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace content {

// One dictionary entry as the program's dictionary text stores it.
struct Entry {
  std::string headword;
  std::string phonetic;  // IPA, no brackets
  std::string meaning;   // one line
  long rank = 0;         // frequency rank, 0 = none
};

// The phonetic of the source data cleaned to plain IPA: the Cyrillic and
// Greek look-alikes and the ASCII stand-ins ("'", ",", ":", "^", "\") become
// the IPA characters, brackets and markers are dropped.
std::string CleanPhonetic(std::string_view raw);

// The translation's lines joined with "；" into one line, without the
// characters that would break the "$headword[phonetic]meaning$" form.
std::string CleanMeaning(std::string_view raw);

// True when the headword can stand in the dictionary text and be found by
// its look-up: no "$", "[", "]", no control characters, no outer blanks.
bool UsableHeadword(std::string_view word);

// A read-only view of the ECDICT SQLite file.
class Ecdict {
 public:
  // Opens the file; throws std::runtime_error when it cannot be read.
  explicit Ecdict(const std::string& path);
  ~Ecdict();
  Ecdict(const Ecdict&) = delete;
  Ecdict& operator=(const Ecdict&) = delete;

  // The entry of word (letter case ignored), or nullopt.
  std::optional<Entry> Find(std::string_view word) const;

  // The dictionary form a lesson word is linked to: the base word of an
  // inflected form when the data names one ("went" gives "go", "books"
  // "book"), else the word's own headword as stored ("china" gives
  // "China"). nullopt when the data does not hold the word.
  std::optional<std::string> BaseHeadword(std::string_view word) const;

  // Calls f for every entry; with ranked_only, only the entries with a
  // frequency rank or an exam tag.
  template <typename F>
  void ForEach(bool ranked_only, F&& f) const {
    ForEachImpl(
        ranked_only, [](void* ctx, Entry&& e) { (*static_cast<F*>(ctx))(std::move(e)); }, &f);
  }

 private:
  void ForEachImpl(bool ranked_only, void (*cb)(void*, Entry&&), void* ctx) const;
  struct Row {
    Entry entry;
    std::string exchange;
  };
  std::optional<Row> FindRow(std::string_view word) const;
  sqlite3* db_ = nullptr;
};

}  // namespace content
