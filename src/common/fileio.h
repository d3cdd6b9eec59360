#pragma once
// Whole-file reads and atomic whole-file writes.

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
// A large file is mapped into memory, its pages shared with the system's
// file cache instead of copied; a small one (or one that cannot be mapped)
// is read. A mapped file that another program cuts short while it is being
// read ends the program: the program's own saves never do that, since they
// replace a file whole.
class FileView {
 public:
  FileView() = default;
  ~FileView();
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  // False (no bytes) when the file cannot be read.
  bool Open(const std::filesystem::path& file);
  std::string_view Bytes() const { return map_ ? std::string_view(map_, size_) : read_; }

 private:
  void Close();
  const char* map_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};

// Writes bytes as the whole new content of file: into a temporary file in
// the same folder, flushed to disk, then renamed over the target, so that a
// reader sees either the old file or the new one and never a part. On
// failure the old file is left as it was, the temporary file is removed,
// false is returned and, when error is given, it receives the reason.
// A new file gets the permissions a newly created file would; an existing
// file keeps its own.
// A temporary file of the same target that a save killed half-way left
// behind (its process gone) is removed by the next save of that target.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                     std::string* error = nullptr);

}  // namespace common
