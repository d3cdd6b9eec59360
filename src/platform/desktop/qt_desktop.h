#pragma once

#include <string>

#include "platform/desktop/desktop.h"

namespace platform {

// Opens pages, documents and folders through Qt's desktop services and starts
// programs as detached processes with an argument vector.
class QtDesktop : public DesktopServices {
 public:
  explicit QtDesktop(std::string program_folder) : folder_(std::move(program_folder)) {}
  OpenResult OpenUrl(const std::string& url) override;
  OpenResult OpenPath(const std::string& path) override;
  OpenResult OpenMail(const std::string& address) override;
  bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                    bool minimized) override;

 private:
  std::string folder_;
};

// The settings store on QSettings: one file per application in the user's
// configuration folder ("EnglishStudy/<app>.conf"), sections as groups.
class QtSettingsStore : public SettingsStore {
 public:
  explicit QtSettingsStore(std::string organization = "EnglishStudy")
      : organization_(std::move(organization)) {}
  std::string Get(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& fallback) const override;
  void Set(const std::string& app, const std::string& section, const std::string& key,
           const std::string& value) override;

 private:
  std::string organization_;
};

}  // namespace platform
