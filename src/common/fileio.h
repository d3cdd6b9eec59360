#pragma once
// Whole-file reads and atomic whole-file writes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace common {

// Reads the whole file into out. False (out emptied) when it cannot be read
// or is not a regular file (a folder, a FIFO, a device): such a file is
// refused at once, without waiting for a writer. Every data file of the
// program is read through this or through FileView.
bool ReadFileBytes(const std::filesystem::path& file, std::string& out);

// The whole bytes of a file, for reading, refused as ReadFileBytes refuses.
// A large file is read into a block of memory of its own, which the next
// large file read reuses once this view has closed (unless it is too large
// to keep); a small one into a string. The bytes are the view's own: a
// file that another program cuts short while it is read gives the bytes
// read before the cut.
class FileView {
 public:
  FileView() = default;
  ~FileView();
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  // False (no bytes) when the file cannot be read.
  bool Open(const std::filesystem::path& file);
  std::string_view Bytes() const {
    return block_.data ? std::string_view(block_.data, size_) : std::string_view(read_);
  }

  // Memory for a large file's bytes.
  struct Block {
    void* mapping = nullptr;
    std::size_t mapped = 0;
    char* data = nullptr;
    std::size_t capacity = 0;
    void Release();
  };

 private:
  static Block TakeBlock(std::size_t size);
  static void GiveBack(Block b);
  void Close();
  Block block_;
  std::size_t size_ = 0;
  std::string read_;
};

// Grows the program's heap by `bytes` at once and asks for large pages for
// it, so that what the program allocates there faults once for 2 MiB and
// not for every 4 KiB (where the system gives large pages; on the machines
// measured the first touch of a fresh 4 KiB page costs about 10 µs, and the
// start-up touches thousands). From then on the heap grows and keeps its
// free top in steps of `bytes`, and blocks of up to a few MiB are taken from
// it rather than mapped on their own. Call it first thing in `main`, once;
// a heap the allocator does not grow this way (a sanitizer's) is left as it
// is. The range it advised, empty when none.
struct HeapRange {
  std::uintptr_t from = 0;
  std::uintptr_t to = 0;
};
HeapRange GrowHeapInLargePages(std::size_t bytes);
// Ends those steps once the start-up is over: from then on the heap grows,
// and keeps its free top, in the allocator's usual small steps, so what a
// long session frees at the top of a heap (the main thread's or a worker's)
// goes back to the system. Blocks of up to a few MiB still come from the
// heap.
void GrowHeapAsUsual();

// Asks for large pages for a large block of fresh memory (where the system
// gives them): its first touch then faults once for 2 MiB, not for every
// 4 KiB. Only the whole large pages inside the block are asked for, so
// nothing outside it is ever made resident.
void AdviseLargePages(void* data, std::size_t size);

// Why a whole-file write failed, in the terms the learner is told: the disk
// (or the learner's share of it) is full, the folder cannot be written, the
// system refuses the learner the file, or another cause, with the system's
// error number (0 when the write never reached the system).
enum class WriteCause { kDiskFull, kReadOnlyFolder, kNoPermission, kOther };
struct WriteError {
  WriteCause cause = WriteCause::kOther;
  int code = 0;
};
// The system's own text of the error ("" when the write never reached the
// system).
std::string SystemText(const WriteError& error);

// Writes bytes as the whole new content of file: into a temporary file in
// the same folder, flushed to disk, then renamed over the target, so that a
// reader sees either the old file or the new one and never a part. On
// failure the old file is left as it was, the temporary file is removed,
// false is returned and, when error is given, it receives the cause.
// A new file gets the permissions a newly created file would; an existing
// file keeps its own.
// A temporary file of the same target that a save killed half-way left
// behind (its process gone) is removed by the next save of that target.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                     WriteError* error = nullptr);

}  // namespace common
