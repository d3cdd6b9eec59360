#pragma once
// The dictionary text: "$" entry "$" entry ... "$", an entry being
// headword "[" phonetic "]" meaning. A word is found by the first entry in
// text order whose headword equals it, ASCII letters compared without regard
// to case (as the dictionary builder folds them). The text is kept as its
// pieces between the "$" marks with an index from folded headword to the
// first entry that carries it, so a look-up does not scan the text.
//
// The text is read once into one buffer that is never changed: the pieces
// are offsets into it, and the index is an open-addressing table of piece
// numbers sized once for the text, comparing headwords in place, so that
// reading a dictionary copies no entry and no key. A piece the learner
// changes or adds is held on its own.
//
// Reading a large file still takes a while: BeginLoad reads it on a thread
// of its own and every other call waits for that read to end. Saving takes
// a snapshot (the shared buffer and the few pieces held on their own) and
// writes it on a saver thread, atomically; a change made while a save runs
// is saved after it, and WaitSaved (the exit) waits for the last. The text
// is put together on the saver thread.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/fileio.h"

namespace lookup {

// The parts of an entry's raw text (the text after its opening "$"): the
// headword up to the first "[", the phonetic up to the first "]" after it,
// the meaning after that. An entry without "]" has its phonetic to its end
// and no meaning.
struct EntryParts {
  std::string headword;
  std::string phonetic;
  std::string meaning;
};
EntryParts SplitEntry(std::string_view raw);

// Letters folded the way the dictionary compares them (ASCII only).
std::string FoldWord(std::string_view word);

// A word that can name an entry: not empty, and free of "$", "[", "]" and
// line breaks (the marks of the format).
bool IsLookupWord(std::string_view word);

// The meaning of an entry the program added itself.
inline constexpr std::string_view kNoMeaning = "暂无解释";

class Dictionary {
 public:
  Dictionary();
  ~Dictionary();
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // The file the dictionary is saved to.
  void SetFile(std::filesystem::path file);
  const std::filesystem::path& File() const { return file_; }

  // Reads `file` as a text document on a thread of its own; a file that
  // cannot be read gives the empty text. Until the read ends every other
  // call waits for it.
  void BeginLoad(std::filesystem::path file);
  // The file whose read BeginLoad began (it may still run); empty before
  // any read and once SetText has replaced the text.
  const std::filesystem::path& Source() const { return source_; }
  // Replaces the whole text (and waits for a read in progress first).
  void SetText(std::string_view text);
  // The whole text, as it would be saved.
  std::string Text() const;
  // The read has ended (or none was started).
  bool Ready() const;
  // Entries: the pieces after each "$" (the last one may be empty).
  long EntryCount() const;

  // The 1-based number of the first entry whose headword equals `word`
  // without regard to ASCII case; 0 when there is none or the word is no
  // look-up word.
  long Find(std::string_view word) const;
  // The raw text of entry n (1-based), without its "$" marks.
  std::string Entry(long n) const;

  // Appends word "[]" "暂无解释" "$" for a word that has no entry. A text
  // that does not begin with "$" gets one first (its first piece becomes
  // reachable), one that does not end with "$" gets its closing one. Saves.
  // False, nothing added, for a word that is no look-up word or has an entry.
  bool AddMissing(std::string_view word);
  // Replaces the raw text of every entry equal to `from` by `to` and saves;
  // the number of entries replaced. `to` must hold no "$".
  long ReplaceEntries(std::string_view from, std::string_view to);

  // Saving. Save queues the current text; WaitSaved waits until every queued
  // save has been written and tells whether the last one succeeded.
  void Save();
  bool WaitSaved();
  bool Saving() const;
  // Once after a save failed, the cause of the last failed save (the caller
  // tells the learner once); nothing otherwise.
  std::optional<common::WriteError> TakeSaveFailure();
  // The text was read from the file, or given whole, at least once: only
  // then is it saved. A dictionary saved before it was read would replace
  // the learner's file by the few entries added so far.
  bool Read() const;
  // Saves run on the calling thread (tests that want no thread).
  bool saveInline = false;

 private:
  // What a save writes: the text as read, its piece offsets, and the pieces
  // held on their own.
  struct Snapshot {
    std::shared_ptr<const std::string> base;
    std::shared_ptr<const std::vector<std::uint32_t>> starts;
    std::size_t shift = 0;
    std::map<std::size_t, std::shared_ptr<const std::string>> changed;
    std::vector<std::shared_ptr<const std::string>> added;
    std::size_t count = 0;
    std::string_view Piece(std::size_t i) const;
  };
  // An index slot: the hash of a folded headword and its piece (0: empty).
  struct Slot {
    std::uint32_t hash;
    std::uint32_t piece;
  };

  void Wait() const;
  // Takes text (the whole dictionary text) as the text as read.
  void Parse(std::string text);
  // An empty index with room for `entries` headwords.
  void ResetIndex(std::size_t entries);
  void Reindex();
  // Indexes piece i under its headword unless an earlier piece has it.
  void IndexPiece(std::size_t i);
  // The same for the headword `word` (hash h) of piece i.
  void IndexHeadword(std::size_t i, std::string_view word, std::uint32_t h);
  // The slot of the headword `word` (hash h), or the empty slot where it
  // would go.
  std::size_t Probe(std::string_view word, std::uint32_t h) const;
  void EraseSlot(std::size_t slot);
  void Grow();
  void SaverLoop();
  std::size_t PieceCount() const { return pieces_.count; }
  std::string_view Piece(std::size_t i) const { return pieces_.Piece(i); }
  void SetPiece(std::size_t i, std::shared_ptr<const std::string> text);
  void AppendPiece(std::string piece);
  static std::string Join(const Snapshot& pieces);

  std::filesystem::path file_;
  std::filesystem::path source_;
  bool read_ = false;
  // Piece 0 is the text before the first "$"; piece k for k >= 1 the text
  // after the k-th "$" up to the next one. Pieces 0 .. shift - 1 are the
  // empty piece put before a text that does not begin with "$"; the text's
  // own pieces follow, then the added ones; changed ones replace theirs.
  Snapshot pieces_;
  std::vector<Slot> slots_;  // a power of two long, at most three quarters full
  std::size_t used_ = 0;
  mutable std::future<void> loading_;

  mutable std::mutex saveMutex_;
  std::condition_variable saveCv_;
  std::optional<Snapshot> pending_;
  bool writing_ = false;
  bool stop_ = false;
  bool lastSaveOk_ = true;
  std::optional<common::WriteError> failure_;
  bool failureReported_ = false;
  std::thread saver_;
};

}  // namespace lookup
