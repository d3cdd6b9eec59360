#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class OpenResult {
  Opened,
  Refused,  // not an http or https address, or a path outside the program folder
  Missing,  // the file or folder does not exist
  Failed,   // the desktop could not open it
};

// Opening web pages, documents and folders with the desktop's own programs,
// and starting a separate program. Nothing goes through a shell.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Opens an http or https address in the browser.
  virtual OpenResult OpenUrl(const std::string& url) = 0;
  // Opens a new message to a plain mailbox address in the mail program
  // ("mailto:" + address); anything else is refused.
  virtual OpenResult OpenMail(const std::string& address) = 0;
  // Opens a file or folder that lies inside the program folder.
  virtual OpenResult OpenPath(const std::string& path) = 0;
  // Starts `program` with `args` (each one argument, as given) and does not
  // wait for it; `minimized` asks for its window to start minimised, which
  // the window manager may or may not honour. False when it could not start.
  virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                            bool minimized) = 0;
};

// The per-user settings store: text values by application, section and key.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string Get(const std::string& app, const std::string& section,
                          const std::string& key, const std::string& fallback) const = 0;
  virtual void Set(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) = 0;
};

// File-system queries on real paths (callers resolve names under the program
// folder first, without regard to case).
class FileQueries {
 public:
  virtual ~FileQueries() = default;
  virtual bool Exists(const std::string& path) const = 0;
  // The short form of a path: on this system the path itself.
  virtual std::string ShortPath(const std::string& path) const = 0;
  virtual bool CreateEmpty(const std::string& path) = 0;
  virtual bool Remove(const std::string& path) = 0;
  // Moves a file; moving a file onto itself leaves it in place and succeeds.
  virtual bool Move(const std::string& from, const std::string& to) = 0;
};

// True for an absolute http or https address with a host and no blanks or
// control characters.
bool IsWebUrl(std::string_view url);
// True for a mailbox such as "name@host.example": one "@" with text on both
// sides and no blank, "?", "&", "%", "/", ":" or control character, so
// that nothing but the address reaches the mail program.
bool IsPlainMailbox(std::string_view address);

// `path` (absolute, or relative to `folder`) with "." and ".." and symbolic
// links resolved, when it lies inside `folder` (or is `folder`); nullopt
// otherwise.
std::optional<std::filesystem::path> PathInsideFolder(const std::filesystem::path& folder,
                                                      const std::filesystem::path& path);

// File queries on the local file system.
class LocalFileQueries : public FileQueries {
 public:
  bool Exists(const std::string& path) const override;
  std::string ShortPath(const std::string& path) const override { return path; }
  bool CreateEmpty(const std::string& path) override;
  bool Remove(const std::string& path) override;
  bool Move(const std::string& from, const std::string& to) override;
};

}  // namespace platform
