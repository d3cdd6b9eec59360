#pragma once
// The dictionary text: "$" entry "$" entry ... "$", an entry being
// headword "[" phonetic "]" meaning. A word is found by the first entry in
// text order whose headword equals it, ASCII letters compared without regard
// to case (as the dictionary builder folds them). The text is kept as its
// pieces between the "$" marks with an index from folded headword to the
// first entry that carries it, so a look-up does not scan the text.
//
// Reading a large file takes long: BeginLoad reads it on a thread of its
// own and every other call waits for that read to end. Saving takes a
// snapshot of the pieces and writes it on a saver thread, atomically; a
// change made while a save runs is saved after it, and WaitSaved (the exit)
// waits for the last. The pieces are held in blocks shared with the
// snapshots and copied only when a block a snapshot still holds changes, so
// taking a snapshot of a large dictionary costs the copy of a few hundred
// pointers: the text is put together on the saver thread.

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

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
  Dictionary() = default;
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
  // True once after a save failed (the caller tells the learner once).
  bool TakeSaveFailure();
  // The text was read from the file, or given whole, at least once: only
  // then is it saved. A dictionary saved before it was read would replace
  // the learner's file by the few entries added so far.
  bool Read() const;
  // Saves run on the calling thread (tests that want no thread).
  bool saveInline = false;

 private:
  // A block of consecutive pieces; every block but the last holds
  // kBlockPieces of them.
  using Block = std::vector<std::string>;
  using Snapshot = std::vector<std::shared_ptr<const Block>>;
  static constexpr std::size_t kBlockPieces = 1024;

  void Wait() const;
  void Parse(std::string_view text);
  void Reindex();
  void IndexPiece(std::size_t i);
  void SaverLoop();
  std::size_t PieceCount() const { return count_; }
  const std::string& Piece(std::size_t i) const {
    return (*blocks_[i / kBlockPieces])[i % kBlockPieces];
  }
  // The piece, its block copied first when a snapshot still holds it.
  std::string& MutablePiece(std::size_t i);
  static void OwnBlock(std::shared_ptr<Block>& block);
  void AppendPiece(std::string piece);
  // Rebuilds the blocks from all pieces with `first` put before them.
  void PrependPiece(std::string first);
  static std::string Join(const Snapshot& blocks);
  Snapshot TakeSnapshot() const;

  std::filesystem::path file_;
  bool read_ = false;
  // Piece 0 is the text before the first "$"; piece k for k >= 1 the text
  // after the k-th "$" up to the next one.
  std::vector<std::shared_ptr<Block>> blocks_{std::make_shared<Block>(1)};
  std::size_t count_ = 1;
  std::unordered_map<std::string, long> index_;
  mutable std::future<void> loading_;

  mutable std::mutex saveMutex_;
  std::condition_variable saveCv_;
  std::optional<Snapshot> pending_;
  bool writing_ = false;
  bool stop_ = false;
  bool lastSaveOk_ = true;
  bool failed_ = false;
  bool failureReported_ = false;
  std::thread saver_;
};

}  // namespace lookup
