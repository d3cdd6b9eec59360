#include "lookup/dictionary.h"

#include <atomic>
#include <utility>

#include "common/textdoc.h"

namespace lookup {

EntryParts SplitEntry(std::string_view raw) {
  EntryParts p;
  const std::size_t open = raw.find('[');
  if (open == std::string_view::npos) {
    p.headword = std::string(raw);
    return p;
  }
  p.headword = std::string(raw.substr(0, open));
  const std::string_view rest = raw.substr(open + 1);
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

bool IsLookupWord(std::string_view word) {
  return !word.empty() && word.find_first_of("$[]\r\n") == std::string_view::npos;
}

Dictionary::~Dictionary() {
  Wait();
  {
    std::unique_lock lock(saveMutex_);
    saveCv_.wait(lock, [&] { return !pending_ && !writing_; });
    stop_ = true;
  }
  saveCv_.notify_all();
  if (saver_.joinable()) saver_.join();
}

void Dictionary::SetFile(std::filesystem::path file) { file_ = std::move(file); }

void Dictionary::Wait() const {
  if (loading_.valid()) loading_.get();
}

bool Dictionary::Ready() const {
  return !loading_.valid() ||
         loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Dictionary::BeginLoad(std::filesystem::path file) {
  Wait();
  loading_ = std::async(std::launch::async, [this, file = std::move(file)] {
    std::string text;
    if (!common::LoadTextDocument(file, text)) text.clear();
    Parse(text);
    read_ = true;
  });
}

void Dictionary::SetText(std::string_view text) {
  Wait();
  Parse(text);
  read_ = true;
}

bool Dictionary::Read() const {
  Wait();
  return read_;
}

void Dictionary::Parse(std::string_view text) {
  blocks_.clear();
  count_ = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t d = text.find('$', start);
    if (d == std::string_view::npos) {
      AppendPiece(std::string(text.substr(start)));
      break;
    }
    AppendPiece(std::string(text.substr(start, d - start)));
    start = d + 1;
  }
  Reindex();
}

std::string& Dictionary::MutablePiece(std::size_t i) {
  std::shared_ptr<Block>& block = blocks_[i / kBlockPieces];
  OwnBlock(block);
  return (*block)[i % kBlockPieces];
}

void Dictionary::OwnBlock(std::shared_ptr<Block>& block) {
  // A snapshot waiting to be written, or being written, keeps its block.
  if (block.use_count() > 1) {
    block = std::make_shared<Block>(*block);
    return;
  }
  // The saver let go of it: what it read of the block is done before the
  // writes that follow.
  std::atomic_thread_fence(std::memory_order_acquire);
}

void Dictionary::AppendPiece(std::string piece) {
  if (blocks_.empty() || blocks_.back()->size() == kBlockPieces) {
    blocks_.push_back(std::make_shared<Block>());
    blocks_.back()->reserve(kBlockPieces);
  } else {
    OwnBlock(blocks_.back());
  }
  blocks_.back()->push_back(std::move(piece));
  ++count_;
}

void Dictionary::PrependPiece(std::string first) {
  std::vector<std::shared_ptr<Block>> old;
  old.swap(blocks_);
  count_ = 0;
  AppendPiece(std::move(first));
  for (const auto& block : old)
    for (const std::string& piece : *block) AppendPiece(piece);
}

void Dictionary::Reindex() {
  index_.clear();
  index_.reserve(count_);
  for (std::size_t i = 1; i < count_; ++i) IndexPiece(i);
}

void Dictionary::IndexPiece(std::size_t i) {
  const std::string& piece = Piece(i);
  const std::size_t open = piece.find('[');
  if (open == std::string::npos) return;  // no headword: the search cannot reach it
  index_.emplace(FoldWord(std::string_view(piece).substr(0, open)), static_cast<long>(i));
}

Dictionary::Snapshot Dictionary::TakeSnapshot() const {
  return Snapshot(blocks_.begin(), blocks_.end());
}

std::string Dictionary::Join(const Snapshot& blocks) {
  std::size_t size = 0;
  for (const auto& block : blocks)
    for (const std::string& p : *block) size += p.size() + 1;
  std::string text;
  text.reserve(size);
  bool first = true;
  for (const auto& block : blocks)
    for (const std::string& p : *block) {
      if (!first) text += '$';
      first = false;
      text += p;
    }
  return text;
}

std::string Dictionary::Text() const {
  Wait();
  return Join(TakeSnapshot());
}

long Dictionary::EntryCount() const {
  Wait();
  return static_cast<long>(count_) - 1;
}

long Dictionary::Find(std::string_view word) const {
  Wait();
  if (!IsLookupWord(word)) return 0;
  const auto it = index_.find(FoldWord(word));
  return it == index_.end() ? 0 : it->second;
}

std::string Dictionary::Entry(long n) const {
  Wait();
  if (n < 1 || n >= static_cast<long>(count_)) return {};
  return Piece(static_cast<std::size_t>(n));
}

bool Dictionary::AddMissing(std::string_view word) {
  Wait();
  if (!IsLookupWord(word)) return false;
  if (count_ == 1 || !Piece(0).empty()) {
    // The text does not begin with "$": give it one, so that its first
    // piece and every appended entry can be found (the first piece before
    // the search, so that its word is not added a second time).
    PrependPiece(std::string());
    Reindex();
  }
  if (Find(word) != 0) return false;
  if (!Piece(count_ - 1).empty()) AppendPiece(std::string());  // close the last entry
  MutablePiece(count_ - 1) = std::string(word) + "[]" + std::string(kNoMeaning);
  IndexPiece(count_ - 1);
  AppendPiece(std::string());
  Save();
  return true;
}

long Dictionary::ReplaceEntries(std::string_view from, std::string_view to) {
  Wait();
  if (to.find('$') != std::string_view::npos) return 0;
  long n = 0;
  long firstChanged = 0;
  for (std::size_t i = 1; i < count_; ++i) {
    if (Piece(i) == from) {
      MutablePiece(i) = std::string(to);
      if (n++ == 0) firstChanged = static_cast<long>(i);
    }
  }
  if (n == 0) return 0;
  const EntryParts before = SplitEntry(from), after = SplitEntry(to);
  const bool hadKey = from.find('[') != std::string_view::npos;
  const bool hasKey = to.find('[') != std::string_view::npos;
  const std::string oldKey = FoldWord(before.headword), newKey = FoldWord(after.headword);
  if (hadKey != hasKey || oldKey != newKey) {
    // The changed entries left their headword: it goes to its next entry.
    if (hadKey) {
      index_.erase(oldKey);
      for (std::size_t i = 1; i < count_; ++i) {
        const std::string& p = Piece(i);
        const std::size_t open = p.find('[');
        if (open != std::string::npos && open == oldKey.size() &&
            FoldWord(std::string_view(p).substr(0, open)) == oldKey) {
          index_.emplace(oldKey, static_cast<long>(i));
          break;
        }
      }
    }
    if (hasKey) {
      auto [it, made] = index_.emplace(newKey, firstChanged);
      if (!made && firstChanged < it->second) it->second = firstChanged;
    }
  }
  Save();
  return n;
}

void Dictionary::Save() {
  if (file_.empty() || !Read()) return;
  Snapshot snapshot = TakeSnapshot();
  if (saveInline) {
    const bool ok = common::SaveTextDocument(file_, Join(snapshot));
    std::lock_guard lock(saveMutex_);
    lastSaveOk_ = ok;
    if (!ok) failed_ = true;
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
    if (!pending_) return;
    Snapshot blocks = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    const bool ok = common::SaveTextDocument(file_, Join(blocks));
    // The blocks go before the wait for more, so that a change made now
    // need not copy them.
    blocks.clear();
    lock.lock();
    writing_ = false;
    lastSaveOk_ = ok;
    if (!ok) failed_ = true;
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

bool Dictionary::TakeSaveFailure() {
  std::lock_guard lock(saveMutex_);
  if (!failed_ || failureReported_) return false;
  failureReported_ = true;
  return true;
}

}  // namespace lookup
