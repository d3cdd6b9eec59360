#pragma once
// Whole-file reads and atomic whole-file writes.

#include <filesystem>
#include <string>
#include <string_view>

namespace common {

// Reads the whole file into out. False (out emptied) when it cannot be read
// or is not a regular file (a folder, a FIFO, a device): such a file is
// refused at once, without waiting for a writer. Every data file of the
// program is read through this.
bool ReadFileBytes(const std::filesystem::path& file, std::string& out);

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
