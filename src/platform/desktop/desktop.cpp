/*
 * Decides from the text alone whether a web or mail address may be opened, and from the resolved
 * path whether a file lies inside a folder; the desktop classes ask these checks first and refuse
 * on a no. The local file queries report system errors as false.
 */
#include "platform/desktop/desktop.h"

#include <fstream>
#include <system_error>

namespace platform {

bool IsPlainMailbox(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  for (unsigned char c : address) {
    if (c <= 0x20 || c == 0x7f) return false;
    if (c == '?' || c == '&' || c == '%' || c == '/' || c == ':' || c == '\\' || c == '#')
      return false;
  }
  return true;
}

bool IsWebUrl(std::string_view url) {
  auto lower_prefix = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != p[i]) return false;
    }
    return true;
  };
  std::size_t host = 0;
  if (lower_prefix("https://")) {
    host = 8;
  } else if (lower_prefix("http://")) {
    host = 7;
  } else {
    return false;
  }
  if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::optional<std::filesystem::path> PathInsideFolder(const std::filesystem::path& folder,
                                                      const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist, so a missing file can still be
  // placed inside or outside the folder.
  fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return std::nullopt;
  fs::path full = fs::weakly_canonical(path.is_absolute() ? path : folder / path, ec);
  if (ec) return std::nullopt;
  // Compared part by part, not as text, so that "/prog2/a" does not count as inside "/prog".
  auto b = base.begin(), f = full.begin();
  for (; b != base.end(); ++b, ++f) {
    if (b->empty()) continue;  // a trailing separator of the folder
    if (f == full.end() || *b != *f) return std::nullopt;
  }
  return full;
}

bool LocalFileQueries::Exists(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

bool LocalFileQueries::CreateEmpty(const std::string& path) {
  // Append mode creates a missing file but keeps the contents of an existing one, which also
  // succeeds.
  std::ofstream out(path, std::ios::binary | std::ios::app);
  return static_cast<bool>(out);
}

bool LocalFileQueries::Remove(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec) && !ec;
}

bool LocalFileQueries::Move(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) return true;
  // A different file already at `to` is replaced.
  fs::rename(from, to, ec);
  return !ec;
}

}  // namespace platform
