#pragma once
// A folder on a full disk, for a test of what a save does when the disk has
// no room left: the work runs in a child process that has a mount namespace
// of its own, where a small memory file system holding a copy of the
// folder's files, and filled up to its last page, stands over the folder.
// Nothing outside the child sees it. Where the system gives no mount
// namespace (no privilege) the work does not run.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace test_support {

namespace full_disk_detail {

inline bool WriteWhole(const char* file, const std::string& text) {
  const int fd = open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// A mount namespace of the calling (single-threaded) process's own: as the
// superuser directly, otherwise inside a user namespace of its own in which
// it is the superuser.
inline bool OwnMountNamespace() {
  if (unshare(CLONE_NEWNS) != 0) {
    const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteWhole("/proc/self/setgroups", "deny");
    if (!WriteWhole("/proc/self/uid_map", "0 " + uid + " 1") ||
        !WriteWhole("/proc/self/gid_map", "0 " + gid + " 1"))
      return false;
  }
  // Mounts made from here on stay in this namespace.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

inline bool FillUp(const std::filesystem::path& folder) {
  const int fd = open((folder / ".filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string block(4096, 'f');
  ssize_t n = 0;
  while ((n = write(fd, block.data(), block.size())) > 0) {
  }
  const bool full = n < 0 && errno == ENOSPC;
  // The last page's crumbs too: a write of a single byte finds no room.
  while (full && write(fd, "f", 1) == 1) {
  }
  close(fd);
  return full;
}

}  // namespace full_disk_detail

// Runs `work` in a child process that sees `folder` on a full disk, and
// gives back what it returned (with a note of the child's end when it did
// not end well); nothing when the child could not have such a folder. The
// work must not wait on anything of the parent process.
inline std::optional<std::string> OnAFullDisk(const std::filesystem::path& folder,
                                              const std::function<std::string()>& work) {
  namespace fs = std::filesystem;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(out[0]);
    std::error_code ec;
    std::uintmax_t held = 0;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) held += it->file_size(ec);
    // The folder's own files stay reachable from it as the working folder
    // once the memory file system covers it.
    const int held_folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string size = "size=" + std::to_string(held * 2 + (1 << 20));
    const bool ready = held_folder >= 0 && fchdir(held_folder) == 0 &&
                       full_disk_detail::OwnMountNamespace() &&
                       mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
    if (ready) fs::copy(".", folder, fs::copy_options::recursive, ec);
    if (!ready || ec || chdir("/") != 0 || !full_disk_detail::FillUp(folder)) _exit(77);
    const std::string report = work();
    const bool sent = write(out[1], report.data(), report.size()) ==
                      static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 1);
  }
  close(out[1]);
  std::string report;
  char buf[4096];
  ssize_t n = 0;
  while ((n = read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) report.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    report += "(the work ended with status " + std::to_string(status) + ")";
  return report;
}

}  // namespace test_support
