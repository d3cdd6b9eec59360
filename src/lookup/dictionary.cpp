/*
 * Splits a "$"-separated text into numbered pieces and finds a piece by its case-folded headword
 * through a linear-probing hash table. A load runs Parse on its own task, and the calls that need
 * the text go through Wait first, so they do not touch pieces_ or slots_ while the task fills
 * them. Edits swap whole pieces by pointer, keep the table pointing at the earliest piece with a
 * headword, and end in Save. Save copies the piece pointers into pending_, which the saver thread
 * takes, joins and writes; saveMutex_ guards that hand-over and the results.
 */
#include "lookup/dictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "common/fileio.h"
#include "common/textdoc.h"

namespace lookup {

EntryParts SplitEntry(std::string_view raw) {
  EntryParts p;
  const std::size_t open = raw.find('[');
  // Without "[" the whole text comes back as the headword, although IndexPiece gives such a piece
  // no slot. ReplaceEntries therefore tests for "[" itself.
  if (open == std::string_view::npos) {
    p.headword = std::string(raw);
    return p;
  }
  p.headword = std::string(raw.substr(0, open));
  const std::string_view rest = raw.substr(open + 1);
  // Only the first "]" counts, so later ones stay in the meaning: "a[b]c]d" gives "a", "b" and
  // "c]d".
  const std::size_t close = rest.find(']');
  if (close == std::string_view::npos) {
    p.phonetic = std::string(rest);
  } else {
    p.phonetic = std::string(rest.substr(0, close));
    p.meaning = std::string(rest.substr(close + 1));
  }
  return p;
}

std::string FoldWord(std::string_view word) {
  std::string s(word);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A word with a mark in it would not read back as itself: "a[b" stored as an entry would have the
// headword "a", and a "$" would cut the entry in two.
bool IsLookupWord(std::string_view word) {
  return !word.empty() && word.find_first_of("$[]\r\n") == std::string_view::npos;
}

namespace {

inline char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Headwords are hashed eight bytes at a time, read little-endian.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t Load8(const char* p) {
  std::uint64_t w;
  // The copy allows any alignment, as a headword may start at any byte of the text.
  std::memcpy(&w, p, 8);
  return w;
}

// The first n < 8 bytes at p, the rest of the word zero.
std::uint64_t LoadTail(const char* p, std::size_t n) {
  // Reading byte by byte touches nothing past p + n. The cast to unsigned char keeps a byte of
  // 0x80 or more from sign-extending over the bytes above it.
  std::uint64_t w = 0;
  for (std::size_t i = 0; i < n; ++i)
    w |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return w;
}

// Fold on each of eight bytes: "A".."Z" to "a".."z".
std::uint64_t Fold8(std::uint64_t w) {
  // With the high bits cleared no sum can carry into the next byte: the largest is 0x7F + 0x3F =
  // 0xBE.
  const std::uint64_t low7 = w & ~kHighBits;
  const std::uint64_t from_a = low7 + (0x80 - 'A') * kOnes;      // high bit: >= "A"
  const std::uint64_t past_z = low7 + (0x80 - 'Z' - 1) * kOnes;  // high bit: > "Z"
  // A byte is upper case when only the first sum reached 0x80. The ~w term leaves bytes of 0x80
  // and up alone, so UTF-8 sequences pass unchanged, as they do in Fold.
  const std::uint64_t upper = (from_a ^ past_z) & ~w & kHighBits;
  // 0x80 >> 2 is 0x20, the ASCII case bit: "A" 0x41 becomes "a" 0x61.
  return w | (upper >> 2);
}

// The high bit of each byte of w equal to c; exact up to the lowest one.
std::uint64_t BytesEqual(std::uint64_t w, char c) {
  const std::uint64_t x = w ^ (static_cast<unsigned char>(c) * kOnes);
  // The subtraction borrows out of a matching byte, so a 0x01 just above a match is flagged as
  // well. Callers may trust only the lowest flag.
  return (x - kOnes) & ~x & kHighBits;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 29);
}

std::uint32_t FinishHash(std::uint64_t h, std::size_t size) {
  // The size tells apart words whose zero-padded tails are equal, such as "a" and "a" followed by
  // a zero byte.
  h = (h ^ size) * 0xD6E8FEB86659FD93ULL;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::uint32_t HashFolded(std::string_view word) {
  std::uint64_t h = 0;
  std::size_t i = 0;
  for (; i + 8 <= word.size(); i += 8) h = Mix(h, Fold8(Load8(word.data() + i)));
  // An 11-byte word is mixed as one full word and a tail of three bytes. ScanHeadword has to cut
  // its input the same way, or look-ups would miss what Parse indexed.
  if (i < word.size()) h = Mix(h, Fold8(LoadTail(word.data() + i, word.size() - i)));
  return FinishHash(h, word.size());
}

// The end of the headword that starts at p: the first "[" or "$" from p on,
// or end; `hash` gets HashFolded of the bytes before it.
const char* ScanHeadword(const char* const p, const char* const end, std::uint32_t& hash) {
  std::uint64_t h = 0;
  const char* q = p;
  for (; end - q >= 8; q += 8) {
    const std::uint64_t w = Load8(q);
    const std::uint64_t marks = BytesEqual(w, '[') | BytesEqual(w, '$');
    if (marks != 0) {
      // The lowest flag is the first mark in memory because the load is little-endian: flag bit 31
      // gives k = 3.
      const auto k = static_cast<unsigned>(std::countr_zero(marks)) / 8;
      // Only the k bytes before the mark are kept, which equals what LoadTail would give. With k =
      // 0 nothing is mixed, just as HashFolded skips an empty tail.
      if (k > 0) h = Mix(h, Fold8(w & ((std::uint64_t{1} << (8 * k)) - 1)));
      hash = FinishHash(h, static_cast<std::size_t>(q + k - p));
      return q + k;
    }
    h = Mix(h, Fold8(w));
  }
  const char* m = q;
  while (m < end && *m != '[' && *m != '$') ++m;
  if (m > q) h = Mix(h, Fold8(LoadTail(q, static_cast<std::size_t>(m - q))));
  hash = FinishHash(h, static_cast<std::size_t>(m - p));
  return m;
}

bool EqualFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

// The headword of an indexed piece: the text before its first "[".
std::string_view Headword(std::string_view piece) { return piece.substr(0, piece.find('[')); }

}  // namespace

// Parsing the empty text gives base, starts and slots_ real contents. Piece dereferences the first
// two, and Probe needs a table that is not empty.
Dictionary::Dictionary() { Parse({}); }

Dictionary::~Dictionary() {
  // The load task writes to this object, so it must end before any member goes away.
  Wait();
  {
    std::unique_lock lock(saveMutex_);
    // Queued text is written out before the stop. Setting stop_ under the mutex keeps the saver
    // from missing it between its test and its sleep.
    saveCv_.wait(lock, [&] { return !pending_ && !writing_; });
    stop_ = true;
  }
  saveCv_.notify_all();
  if (saver_.joinable()) saver_.join();
}

void Dictionary::SetFile(std::filesystem::path file) { file_ = std::move(file); }

void Dictionary::Wait() const {
  // get leaves the future invalid, so later calls pass straight through; an exception from the
  // load task is rethrown here once.
  if (loading_.valid()) loading_.get();
}

bool Dictionary::Ready() const {
  return !loading_.valid() ||
         loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Dictionary::BeginLoad(std::filesystem::path file) {
  // An earlier read must finish first, since two tasks would otherwise run Parse on the same
  // members.
  Wait();
  source_ = file;
  loading_ = std::async(std::launch::async, [this, file = std::move(file)] {
    std::string text;
    if (!common::LoadTextDocument(file, text)) text.clear();
    Parse(std::move(text));
    read_ = true;
  });
}

void Dictionary::SetText(std::string_view text) {
  Wait();
  source_.clear();
  Parse(std::string(text));
  read_ = true;
}

bool Dictionary::Read() const {
  Wait();
  return read_;
}

std::string_view Dictionary::Snapshot::Piece(std::size_t i) const {
  // A changed piece hides the text's own piece of the same number, so this map is asked first. Its
  // keys are final piece numbers, with shift already counted in.
  if (!changed.empty()) {
    const auto it = changed.find(i);
    if (it != changed.end()) return *it->second;
  }
  if (i < shift) return {};
  const std::size_t k = i - shift;
  const std::size_t own = starts->size();
  if (k >= own) return *added[k - own];
  const std::size_t from = (*starts)[k];
  // The next start lies one past the "$", hence the - 1. For "$a[x]y$b[]z$" the starts are 0, 1, 7
  // and 12: piece 1 spans 1 to 6, and piece 3 is empty.
  const std::size_t to = k + 1 < own ? (*starts)[k + 1] - 1 : base->size();
  return std::string_view(*base).substr(from, to - from);
}

void Dictionary::Parse(std::string text) {
  auto base = std::make_shared<const std::string>(std::move(text));
  auto starts = std::make_shared<std::vector<std::uint32_t>>();
  const std::string& t = *base;
  // pieces_ shares the starts vector that is still being filled below, so Probe can already read
  // the earlier pieces through Piece.
  pieces_ = Snapshot{base, starts, 0, {}, {}, 0};
  if (t.size() > std::numeric_limits<std::uint32_t>::max()) {
    // Offsets do not reach that far: every piece is held on its own.
    std::size_t start = 0;
    for (std::size_t d; (d = t.find('$', start)) != std::string::npos; start = d + 1) {
      AppendPiece(t.substr(start, d - start));
    }
    AppendPiece(t.substr(start));
    // starts stays empty here, so Piece answers from added alone. The local pointer keeps t valid
    // until the return, then the big buffer is released.
    pieces_.base = std::make_shared<const std::string>();
    Reindex();
    return;
  }
  // The marks are counted first, so that the index is sized once; then one
  // pass over the text: each piece's headword is hashed as it is found (up
  // to its "[") and indexed, the rest of the piece skipped to its "$".
  const char* const first = t.data();
  const char* const end = first + t.size();
  std::size_t marks = 0;
  for (const char* p = first; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '$', static_cast<std::size_t>(end - p)));
    if (p == nullptr) break;
    ++marks;
  }
  starts->reserve(marks + 1);
  common::AdviseLargePages(starts->data(), starts->capacity() * sizeof(std::uint32_t));
  starts->push_back(0);
  pieces_.count = marks + 1;
  ResetIndex(marks);
  const char* p = static_cast<const char*>(std::memchr(first, '$', t.size()));
  while (p != nullptr) {
    const char* const word = p + 1;
    // The start goes in before the headword is indexed, because the piece number is taken from the
    // vector's size.
    starts->push_back(static_cast<std::uint32_t>(word - first));
    std::uint32_t h = 0;
    const char* const stop = ScanHeadword(word, end, h);
    // This test must come before *stop is read, since end is not a character of the text. A last
    // piece without marks has its start recorded but gets no slot.
    if (stop == end) break;
    if (*stop == '$') {
      p = stop;  // a piece without "[": it has no headword
      continue;
    }
    IndexHeadword(starts->size() - 1, std::string_view(word, static_cast<std::size_t>(stop - word)),
                  h);
    p = static_cast<const char*>(std::memchr(stop, '$', static_cast<std::size_t>(end - stop)));
  }
}

void Dictionary::ResetIndex(std::size_t entries) {
  // The size doubles until three quarters of it exceed the entry count: 11 entries fit in 16
  // slots, 12 need 32.
  std::size_t size = 16;
  while (size / 4 * 3 < entries + 1) size *= 2;
  std::vector<Slot> slots;
  slots.reserve(size);
  common::AdviseLargePages(slots.data(), size * sizeof(Slot));
  slots.assign(size, Slot{0, 0});
  slots_.swap(slots);
  used_ = 0;
}

void Dictionary::Reindex() {
  ResetIndex(PieceCount());
  // Ascending order matters: IndexHeadword keeps the slot of whichever piece came first.
  for (std::size_t i = 1; i < PieceCount(); ++i) IndexPiece(i);
}

// The loop ends only at a match or an empty slot, so the table must keep at least one empty; the
// three-quarter limit sees to that. The stored hash is compared first, which spares most reads of
// the text.
std::size_t Dictionary::Probe(std::string_view word, std::uint32_t h) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = h & mask;
  while (slots_[i].piece != 0) {
    if (slots_[i].hash == h && EqualFolded(Headword(Piece(slots_[i].piece)), word)) return i;
    i = (i + 1) & mask;
  }
  return i;
}

void Dictionary::IndexPiece(std::size_t i) {
  const std::string_view piece = Piece(i);
  const std::size_t open = piece.find('[');
  if (open == std::string_view::npos) return;  // no headword: the search cannot reach it
  const std::string_view word = piece.substr(0, open);
  IndexHeadword(i, word, HashFolded(word));
}

void Dictionary::IndexHeadword(std::size_t i, std::string_view word, std::uint32_t h) {
  const std::size_t slot = Probe(word, h);
  if (slots_[slot].piece != 0) return;  // an earlier entry has the headword
  slots_[slot] = Slot{h, static_cast<std::uint32_t>(i)};
  if (++used_ > slots_.size() / 4 * 3) Grow();
}

void Dictionary::Grow() {
  // Headwords in the old table are already distinct, so the stored hashes are enough to place them
  // and no text is compared.
  std::vector<Slot> old(slots_.size() * 2, Slot{0, 0});
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.piece == 0) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].piece != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void Dictionary::EraseSlot(std::size_t hole) {
  // Linear probing: each entry after the hole that may move back into it
  // (its home slot is not between the hole and itself) does.
  const std::size_t mask = slots_.size() - 1;
  slots_[hole].piece = 0;
  --used_;
  for (std::size_t j = (hole + 1) & mask; slots_[j].piece != 0; j = (j + 1) & mask) {
    const std::size_t home = slots_[j].hash & mask;
    // With the hole at 3, an entry at 4 whose home is 3 moves back, while one at 5 with home 5
    // stays. The second form covers a wrap: hole 14 and entry at 1 stays for homes 15, 0 and 1.
    // Leaving a gap instead would make Probe stop before reaching later entries.
    const bool stays = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
    if (stays) continue;
    slots_[hole] = slots_[j];
    slots_[j].piece = 0;
    hole = j;
  }
}

void Dictionary::SetPiece(std::size_t i, std::shared_ptr<const std::string> text) {
  const std::size_t own = pieces_.shift + pieces_.starts->size();
  if (i >= own) {
    pieces_.added[i - own] = std::move(text);
  } else {
    pieces_.changed[i] = std::move(text);
  }
}

void Dictionary::AppendPiece(std::string piece) {
  pieces_.added.push_back(std::make_shared<const std::string>(std::move(piece)));
  ++pieces_.count;
}

std::string Dictionary::Join(const Snapshot& pieces) {
  std::size_t size = 0;
  // One byte per piece is added for its "$", one more than needed, so the appends below do not
  // reallocate.
  for (std::size_t i = 0; i < pieces.count; ++i) size += pieces.Piece(i).size() + 1;
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < pieces.count; ++i) {
    if (i > 0) text += '$';
    text += pieces.Piece(i);
  }
  return text;
}

std::string Dictionary::Text() const {
  Wait();
  return Join(pieces_);
}

long Dictionary::EntryCount() const {
  Wait();
  return static_cast<long>(PieceCount()) - 1;
}

long Dictionary::Find(std::string_view word) const {
  Wait();
  if (!IsLookupWord(word)) return 0;
  // Piece 0 is never indexed, so an empty slot's 0 serves directly as "not found".
  return slots_[Probe(word, HashFolded(word))].piece;
}

std::string Dictionary::Entry(long n) const {
  Wait();
  if (n < 1 || n >= static_cast<long>(PieceCount())) return {};
  return std::string(Piece(static_cast<std::size_t>(n)));
}

bool Dictionary::AddMissing(std::string_view word) {
  Wait();
  if (!IsLookupWord(word)) return false;
  // An empty text has the single piece 0 and also needs its opening "$". Once this has run, piece
  // 0 is empty and the count is at least 2, so it does not run again.
  if (PieceCount() == 1 || !Piece(0).empty()) {
    // The text does not begin with "$": give it one, so that its first
    // piece and every appended entry can be found (the first piece before
    // the search, so that its word is not added a second time). Every
    // piece moves one place on.
    std::map<std::size_t, std::shared_ptr<const std::string>> changed;
    // The numbers kept in changed and in the slots refer to the old places; the keys move here and
    // Reindex renews the slots.
    for (auto& [i, text] : pieces_.changed) changed.emplace(i + 1, std::move(text));
    pieces_.changed = std::move(changed);
    pieces_.shift = 1;
    ++pieces_.count;
    Reindex();
  }
  if (Find(word) != 0) return false;
  // The new entry goes into the empty last piece. Adding b to "a[]x" first gives "$a[]x", then
  // "$a[]x$", and at last "$a[]x$b[]暂无解释$".
  if (!Piece(PieceCount() - 1).empty()) AppendPiece(std::string());  // close the last entry
  SetPiece(PieceCount() - 1,
           std::make_shared<const std::string>(std::string(word) + "[]" + std::string(kNoMeaning)));
  IndexPiece(PieceCount() - 1);
  AppendPiece(std::string());
  Save();
  return true;
}

long Dictionary::ReplaceEntries(std::string_view from, std::string_view to) {
  Wait();
  // A "$" inside the new text would split it into two entries at the next load.
  if (to.find('$') != std::string_view::npos) return 0;
  std::vector<std::size_t> hits;
  for (std::size_t i = 1; i < PieceCount(); ++i) {
    if (Piece(i) == from) hits.push_back(i);
  }
  if (hits.empty()) return 0;
  const EntryParts before = SplitEntry(from), after = SplitEntry(to);
  const bool hadKey = from.find('[') != std::string_view::npos;
  const bool hasKey = to.find('[') != std::string_view::npos;
  const std::string oldKey = FoldWord(before.headword), newKey = FoldWord(after.headword);
  // The "[" flags matter besides the keys: "cat" and "cat[" share a headword, but only the second
  // is indexed. From "Cat[x]y" to "cat[x]z" the slot stays as it is.
  const bool keyMoves = hadKey != hasKey || oldKey != newKey;
  // The old headword's slot goes while its entry still reads as it.
  if (keyMoves && hadKey) {
    // Probe compares with the piece's present text, so this has to come before SetPiece. The slot
    // may belong to an earlier entry that is not replaced; the scan below then restores it.
    const std::size_t slot = Probe(oldKey, HashFolded(oldKey));
    if (slots_[slot].piece != 0) EraseSlot(slot);
  }
  const auto text = std::make_shared<const std::string>(to);
  for (std::size_t i : hits) SetPiece(i, text);
  if (keyMoves) {
    // The changed entries left their headword: it goes to its next entry.
    if (hadKey) {
      for (std::size_t i = 1; i < PieceCount(); ++i) {
        const std::string_view p = Piece(i);
        const std::size_t open = p.find('[');
        if (open != std::string_view::npos && EqualFolded(p.substr(0, open), oldKey)) {
          IndexPiece(i);
          break;
        }
      }
    }
    if (hasKey) {
      const std::uint32_t h = HashFolded(newKey);
      const std::size_t slot = Probe(newKey, h);
      // hits was gathered in ascending order, so its front is the earliest entry under the new
      // headword. It takes over a slot held by a later piece but leaves an earlier one alone.
      const auto first = static_cast<std::uint32_t>(hits.front());
      if (slots_[slot].piece == 0) {
        slots_[slot] = Slot{h, first};
        if (++used_ > slots_.size() / 4 * 3) Grow();
      } else if (first < slots_[slot].piece) {
        slots_[slot].piece = first;
      }
    }
  }
  Save();
  return static_cast<long>(hits.size());
}

void Dictionary::Save() {
  if (file_.empty() || !Read()) return;
  // This copies pointers, not text. The strings are const and edits put new ones in their place,
  // so the saver reads a steady state while edits go on.
  Snapshot snapshot = pieces_;
  if (saveInline) {
    common::WriteError error;
    const bool ok = common::SaveTextDocument(file_, Join(snapshot), &error);
    std::lock_guard lock(saveMutex_);
    lastSaveOk_ = ok;
    if (!ok) failure_ = error;
    return;
  }
  {
    std::lock_guard lock(saveMutex_);
    pending_ = std::move(snapshot);  // a newer text replaces one not yet written
    if (!saver_.joinable()) saver_ = std::thread([this] { SaverLoop(); });
  }
  saveCv_.notify_all();
}

void Dictionary::SaverLoop() {
  std::unique_lock lock(saveMutex_);
  for (;;) {
    saveCv_.wait(lock, [&] { return pending_ || stop_; });
    // pending_ is tested before stopping, so a queued text is still written when stop_ is set.
    if (!pending_) return;
    Snapshot pieces = std::move(*pending_);
    pending_.reset();
    // Set under the same lock that empties pending_, so a waiter cannot find both clear while the
    // write is still to come.
    writing_ = true;
    lock.unlock();
    common::WriteError error;
    const bool ok = common::SaveTextDocument(file_, Join(pieces), &error);
    // The snapshot lets go of the text before the wait for more.
    pieces = Snapshot{};
    lock.lock();
    writing_ = false;
    lastSaveOk_ = ok;
    if (!ok) failure_ = error;
    // Savers and waiters share one condition variable, so all are woken and each tests its own
    // condition.
    saveCv_.notify_all();
  }
}

bool Dictionary::WaitSaved() {
  std::unique_lock lock(saveMutex_);
  saveCv_.wait(lock, [&] { return !pending_ && !writing_; });
  return lastSaveOk_;
}

bool Dictionary::Saving() const {
  std::lock_guard lock(saveMutex_);
  return pending_.has_value() || writing_;
}

std::optional<common::WriteError> Dictionary::TakeSaveFailure() {
  std::lock_guard lock(saveMutex_);
  if (!failure_ || failureReported_) return std::nullopt;
  // Nothing clears this flag, so at most one failure is reported in the object's lifetime.
  failureReported_ = true;
  return failure_;
}

}  // namespace lookup
