/*
 * Maps backslash-separated relative names to paths under a root folder, matching existing entries
 * without regard to ASCII case. Resolve walks the name one component at a time, and Exists builds
 * on it.
 */
#include "common/program_folder.h"

#include <system_error>
#include <utility>

namespace common {

namespace {

// Only A to Z are folded; other bytes, such as those of UTF-8 characters, must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool IsSafePathComponent(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

ProgramFolder::ProgramFolder(std::filesystem::path root) : root_(std::move(root)) {}

// One leading backslash is dropped and empty text gives the root. A doubled or trailing backslash
// leaves an empty component, which yields nullopt. With a folder "data" on disk, "\Data\new.txt"
// becomes data/new.txt under the root, even if new.txt does not exist.
std::optional<std::filesystem::path> ProgramFolder::Resolve(std::string_view relative) const {
  if (!relative.empty() && relative.front() == '\\') relative.remove_prefix(1);
  std::filesystem::path result = root_;
  if (relative.empty()) return result;

  bool matching = true;  // false once a component names nothing that exists
  while (true) {
    const std::size_t cut = relative.find('\\');
    const std::string_view name = relative.substr(0, cut);
    if (!IsSafePathComponent(name)) return std::nullopt;

    std::filesystem::path next = result / std::string(name);
    if (matching) {
      std::error_code ec;
      // symlink_status does not follow links, so a dangling link counts as an entry here, while
      // Exists follows it and returns false.
      if (!std::filesystem::exists(std::filesystem::symlink_status(next, ec))) {
        // No entry of that exact spelling: look for one that differs only in
        // case, taking the first by name so the choice is always the same.
        std::string best;
        for (std::filesystem::directory_iterator it(result, ec), end; !ec && it != end;
             it.increment(ec)) {
          const std::string entry = it->path().filename().string();
          if (EqualsNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
        }
        // From here on the remaining components are appended as spelled, without looking at the
        // disk.
        if (best.empty()) {
          matching = false;
        } else {
          next = result / best;
        }
      }
    }
    result = std::move(next);
    if (cut == std::string_view::npos) break;
    relative.remove_prefix(cut + 1);
  }
  return result;
}

bool ProgramFolder::Exists(std::string_view relative) const {
  const auto path = Resolve(relative);
  if (!path) return false;
  std::error_code ec;
  return std::filesystem::exists(*path, ec);
}

std::filesystem::path ProgramFolder::OfRunningProgram() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Falls back to the working directory when the link cannot be read.
  if (ec || exe.empty()) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

}  // namespace common
