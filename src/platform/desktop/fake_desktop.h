#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/desktop/desktop.h"

namespace platform {

// A desktop that only logs: "OpenUrl <url>", "OpenPath <path>",
// "Start <program> <arg>...", with the same refusals as the real one.
class FakeDesktop : public DesktopServices {
 public:
  explicit FakeDesktop(std::string program_folder) : folder_(std::move(program_folder)) {}
  OpenResult OpenUrl(const std::string& url) override;
  OpenResult OpenPath(const std::string& path) override;
  OpenResult OpenMail(const std::string& address) override;
  // The answer OpenMail gives to a plain mailbox.
  OpenResult mail_result = OpenResult::Opened;
  bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                    bool minimized) override;
  const std::vector<std::string>& Log() const { return log_; }

 private:
  std::string folder_;
  std::vector<std::string> log_;
};

// Settings kept in memory.
class FakeSettingsStore : public SettingsStore {
 public:
  std::string Get(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& fallback) const override;
  void Set(const std::string& app, const std::string& section, const std::string& key,
           const std::string& value) override;
  std::size_t Size() const { return values_.size(); }

 private:
  std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

// A file system of names only.
class FakeFileQueries : public FileQueries {
 public:
  void AddFile(const std::string& path) { files_.insert(path); }
  bool Exists(const std::string& path) const override { return files_.count(path) > 0; }
  std::string ShortPath(const std::string& path) const override { return path; }
  bool CreateEmpty(const std::string& path) override;
  bool Remove(const std::string& path) override { return files_.erase(path) > 0; }
  bool Move(const std::string& from, const std::string& to) override;
  const std::set<std::string>& Files() const { return files_; }

 private:
  std::set<std::string> files_;
};

}  // namespace platform
