#include "common/fileio.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace common {

namespace {

// The cause of a failed write into `folder` with the system's error `err`.
WriteCause CauseOf(const std::filesystem::path& folder, int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return WriteCause::kDiskFull;
    case EROFS:
      return WriteCause::kReadOnlyFolder;
    case EACCES:
    case EPERM:
      // Refused: by the folder, which this process may not write, or by the
      // file itself.
      return access(folder.c_str(), W_OK) != 0
                 ? WriteCause::kReadOnlyFolder
                 : WriteCause::kNoPermission;
    default:
      return WriteCause::kOther;
  }
}

}  // namespace

std::string SystemText(const WriteError& error) {
  if (error.code == 0) return "";
  // strerror_r in its GNU form returns the text (possibly not in buf).
  char buf[256];
  return strerror_r(error.code, buf, sizeof buf);
}

namespace {

bool Fail(WriteError* error, const std::filesystem::path& folder, int err) {
  if (error) *error = {CauseOf(folder, err), err};
  return false;
}

// The temporary files this process is writing now (a save may run on
// another thread: the dictionary's).
std::mutex& InFlightMutex() {
  static std::mutex m;
  return m;
}
std::set<std::string>& InFlight() {
  static std::set<std::string> names;
  return names;
}

// Creates a new temporary file beside target (mode 0666 less the umask) and
// returns its descriptor, or -1 with errno set.
int CreateTemporary(const std::filesystem::path& folder, const std::filesystem::path& target,
                    std::string& tmp) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = "." + target.filename().string() + ".tmp-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned n = counter.fetch_add(1);
    char suffix[48];
    const auto r1 = std::to_chars(suffix, suffix + 20, static_cast<long>(getpid()));
    *r1.ptr = '-';
    const auto r2 = std::to_chars(r1.ptr + 1, suffix + sizeof suffix, n);
    tmp = (folder / (stem + std::string(suffix, r2.ptr))).string();
    // Named as this process's own before it exists, so that a save of the
    // same file on another thread never takes it for a stale one.
    {
      const std::lock_guard<std::mutex> lock(InFlightMutex());
      InFlight().insert(tmp);
    }
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    const int err = errno;
    {
      const std::lock_guard<std::mutex> lock(InFlightMutex());
      InFlight().erase(tmp);
    }
    errno = err;
    if (err != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Removes the temporary files of target that a save killed half-way left
// behind: named for a process that no longer runs, or for this one while
// it is not writing them. A temporary file of another running process is
// that process's save under way, and stays.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::filesystem::path& target) {
  const std::string stem = "." + target.filename().string() + ".tmp-";
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, stem.size(), stem) != 0) continue;
    // ".<name>.tmp-<pid>-<n>"
    const char* p = name.data() + stem.size();
    const char* const e = name.data() + name.size();
    long pid = 0;
    unsigned long n = 0;
    const auto r1 = std::from_chars(p, e, pid);
    if (r1.ec != std::errc() || r1.ptr == e || *r1.ptr != '-' || pid <= 0) continue;
    const auto r2 = std::from_chars(r1.ptr + 1, e, n);
    if (r2.ec != std::errc() || r2.ptr != e) continue;
    const std::string path = it->path().string();
    bool stale;
    if (pid == static_cast<long>(getpid())) {
      const std::lock_guard<std::mutex> lock(InFlightMutex());
      stale = InFlight().count(path) == 0;
    } else {
      stale = kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    }
    if (stale) unlink(path.c_str());
  }
}

}  // namespace

namespace {

// Opens file for reading without waiting, so that a FIFO or a device in a
// data file's place cannot hold the program up: only a regular file is
// taken. The descriptor, or -1; size gets the file's size.
int OpenRegularFile(const std::filesystem::path& file, std::size_t& size) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  return fd;
}

// Reads the rest of fd into out.
bool ReadAll(int fd, std::size_t size, std::string& out) {
  out.clear();
  if (size > 0) out.reserve(size);
  char buf[65536];
  while (true) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();
      return false;
    }
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

// Files from this size on are read into a block of memory of their own.
constexpr std::size_t kBlockFrom = std::size_t{1} << 20;
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Blocks up to this size come from the heap once it grows in large pages.
constexpr std::size_t kHeapBlocksUpTo = std::size_t{4} << 20;

// The block of the last large file read, kept for the next one when it is
// not too large to keep: fresh memory costs a fault on every page's first
// touch, more than the read itself.
constexpr std::size_t kSpareUpTo = std::size_t{16} << 20;
std::mutex& SpareMutex() {
  static std::mutex m;
  return m;
}
FileView::Block& Spare() {
  static FileView::Block block;
  return block;
}

}  // namespace

void AdviseLargePages(void* data, std::size_t size) {
  if (size < kLargePage) return;
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (at + kLargePage - 1) / kLargePage * kLargePage;
  const std::uintptr_t to = (at + size) / kLargePage * kLargePage;
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

HeapRange GrowHeapInLargePages(std::size_t bytes) {
  // The heap grows (and keeps its top) in steps of `bytes`, and blocks of
  // up to a few MiB come from it; one allocation just larger than the
  // heap's free top makes it grow now, by one step, which is then advised.
  mallopt(M_TOP_PAD, static_cast<int>(bytes));
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapBlocksUpTo));
  auto* const before = static_cast<char*>(sbrk(0));
  void* volatile grow = malloc(mallinfo2().keepcost + 64);
  auto* const after = static_cast<char*>(sbrk(0));
  free(grow);
  HeapRange range;
  if (before == reinterpret_cast<char*>(-1) || after <= before) return range;
  range.from =
      (reinterpret_cast<std::uintptr_t>(before) + kLargePage - 1) / kLargePage * kLargePage;
  range.to = reinterpret_cast<std::uintptr_t>(after) / kLargePage * kLargePage;
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (range.to <= range.from ||
      madvise(reinterpret_cast<void*>(range.from), range.to - range.from, MADV_HUGEPAGE) != 0)
    return HeapRange{};
  return range;
}

void GrowHeapAsUsual() {
  // The allocator's own top pad. The mapping threshold stays: a threshold
  // of its own choosing would have grown past most such blocks by now too.
  constexpr int kUsualTopPad = 128 << 10;
  mallopt(M_TOP_PAD, kUsualTopPad);
}

void FileView::Block::Release() {
  if (mapping) munmap(mapping, mapped);
  *this = Block{};
}

FileView::Block FileView::TakeBlock(std::size_t size) {
  {
    const std::lock_guard<std::mutex> lock(SpareMutex());
    if (Spare().capacity >= size) return std::exchange(Spare(), Block{});
  }
  // Large pages where the system gives them: one fault for 2 MiB.
  const std::size_t capacity = (size + kLargePage - 1) / kLargePage * kLargePage;
  const std::size_t mapped = capacity + kLargePage;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return {};
  Block b;
  b.mapping = p;
  b.mapped = mapped;
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  b.data = static_cast<char*>(p) + ((kLargePage - at % kLargePage) % kLargePage);
  b.capacity = capacity;
  AdviseLargePages(b.data, b.capacity);
  return b;
}

void FileView::GiveBack(Block b) {
  if (b.capacity <= kSpareUpTo) {
    const std::lock_guard<std::mutex> lock(SpareMutex());
    if (Spare().capacity < b.capacity) std::swap(Spare(), b);
  }
  b.Release();
}

bool ReadFileBytes(const std::filesystem::path& file, std::string& out) {
  out.clear();
  std::size_t size = 0;
  const int fd = OpenRegularFile(file, size);
  if (fd < 0) return false;
  const bool ok = ReadAll(fd, size, out);
  close(fd);
  return ok;
}

FileView::~FileView() { Close(); }

void FileView::Close() {
  GiveBack(std::exchange(block_, Block{}));
  size_ = 0;
  read_.clear();
}

bool FileView::Open(const std::filesystem::path& file) {
  Close();
  std::size_t size = 0;
  const int fd = OpenRegularFile(file, size);
  if (fd < 0) return false;
  if (size >= kBlockFrom) {
    // Read, not mapped: a file that another program cuts short meanwhile
    // gives fewer bytes, where a mapping's lost pages would end the program.
    block_ = TakeBlock(size);
    if (block_.data) {
      bool failed = false;
      while (size_ < size) {
        const ssize_t n = read(fd, block_.data + size_, size - size_);
        if (n < 0 && errno == EINTR) continue;
        failed = n < 0;
        if (n <= 0) break;
        size_ += static_cast<std::size_t>(n);
      }
      close(fd);
      if (failed) Close();
      return !failed;
    }
  }
  const bool ok = ReadAll(fd, size, read_);
  close(fd);
  return ok;
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                     WriteError* error) {
  const std::filesystem::path& target = file;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  RemoveStaleTemporaries(folder, target);
  std::string tmp;
  const int fd = CreateTemporary(folder, target, tmp);
  if (fd < 0) return Fail(error, folder, errno);
  // Known as this process's own until it is renamed or removed.
  struct Writing {
    const std::string& name;
    ~Writing() {
      const std::lock_guard<std::mutex> lock(InFlightMutex());
      InFlight().erase(name);
    }
  } writing{tmp};

  auto abandon = [&](int err) {
    close(fd);
    unlink(tmp.c_str());
    return Fail(error, folder, err);
  };

  struct stat st {};
  if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      fchmod(fd, st.st_mode & 07777) != 0) {
    return abandon(errno);
  }

  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (fsync(fd) != 0) return abandon(errno);
  if (close(fd) != 0) {
    const int err = errno;
    unlink(tmp.c_str());
    return Fail(error, folder, err);
  }
  if (rename(tmp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    unlink(tmp.c_str());
    return Fail(error, folder, err);
  }
  // Make the rename itself lasting; a folder that cannot be synced does not
  // undo a write that has already taken place.
  const int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

}  // namespace common
