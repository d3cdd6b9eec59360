/*
 * Stands in for the desktop, the settings and the file system by recording calls and values in
 * memory. Requests pass the same address and path checks as real ones, and a refused request
 * leaves no log line.
 */
#include "platform/desktop/fake_desktop.h"

namespace platform {

OpenResult FakeDesktop::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) return OpenResult::Refused;
  log_.push_back("OpenUrl " + url);
  return OpenResult::Opened;
}

OpenResult FakeDesktop::OpenMail(const std::string& address) {
  if (!IsPlainMailbox(address)) return OpenResult::Refused;
  log_.push_back("OpenMail " + address);
  // The request is logged even when mail_result is set to a failure.
  return mail_result;
}

OpenResult FakeDesktop::OpenPath(const std::string& path) {
  // This resolves against the real file system, and the resolved path is what gets logged: without
  // links, "a/../b.txt" in "/prog" gives "OpenPath /prog/b.txt".
  auto inside = PathInsideFolder(folder_, path);
  if (!inside) return OpenResult::Refused;
  log_.push_back("OpenPath " + inside->string());
  return OpenResult::Opened;
}

bool FakeDesktop::StartProgram(const std::string& program, const std::vector<std::string>& args,
                               bool minimized) {
  std::string line = std::string(minimized ? "StartMinimized " : "Start ") + program;
  for (const auto& a : args) line += " " + a;
  log_.push_back(line);
  return true;
}

std::string FakeSettingsStore::Get(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& fallback) const {
  auto it = values_.find({app, section, key});
  // A stored empty text is returned as it is; the fallback is for keys never set.
  return it == values_.end() ? fallback : it->second;
}

void FakeSettingsStore::Set(const std::string& app, const std::string& section,
                            const std::string& key, const std::string& value) {
  values_[{app, section, key}] = value;
}

bool FakeFileQueries::CreateEmpty(const std::string& path) {
  files_.insert(path);
  return true;
}

bool FakeFileQueries::Move(const std::string& from, const std::string& to) {
  // Tested before the equal-names case, so moving a missing file onto itself fails.
  if (!files_.count(from)) return false;
  if (from == to) return true;
  files_.erase(from);
  files_.insert(to);
  return true;
}

}  // namespace platform
