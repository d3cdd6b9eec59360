#pragma once
// The downloader's window DownLoadForm and the run that fetches the sound
// files named in the hand-off files of the program folder, one entry after
// another: ncl prepares an entry and starts Timer1, Timer1 starts the
// transfer, the transfer's end starts Timer4, Timer4 runs ncl for the next
// entry, until none is left ("下载完成！") or a transfer fails (the failure
// message ends the run). Nothing here blocks: a transfer reports its
// progress and its end as events.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/program_folder.h"
#include "downloader/file_download.h"
#include "ui/controls.h"
#include "ui/drag.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace platform {
class Dialogs;
class UrlFetcher;
}  // namespace platform

namespace downloader {

inline constexpr const char* kListFile = "downloadfile.dat";
inline constexpr const char* kCourseFile = "downloadlesson.dat";
inline constexpr const char* kCodeFile = "downloadindex.dat";
// Left in the program folder by a downloader started while another runs:
// the running one fetches its list once more when its run ends.
inline constexpr const char* kRunRequestFile = "DownLoad.again";
inline constexpr const char* kDoneMessage = "下载完成！";
inline constexpr const char* kFailedMessage =
    "下载语音文件失败，请检查网络状态，或关闭本软件并重新运行后再试";
// Where the per-user settings store keeps the address of the voice-file
// store (application, section, key).
inline constexpr const char* kSettingsApp = "DownLoad";
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kBaseUrlKey = "DownLoadBaseUrl";

// The window: a small borderless box with a title, a status line, a progress
// bar and its text; the start and stop buttons and the status log lie below
// its visible area.
class DownLoadForm : public ui::Form {
 public:
  DownLoadForm(ui::Desktop& desktop, const std::string& backgroundPicture,
               const std::string& iconPicture);
  ui::Shape& Shape1;
  ui::ControlArray<ui::Image>& IconImage;  // element 7: the icon
  ui::Label& Label4;                       // the title
  ui::Label& Label3;                       // the status line
  ui::ProgressBar& pb;
  ui::Label& lblProgress;
  ui::CommandButton& Command12;  // the close button (hidden)
  ui::CommandButton& cmdStart;   // enabled: the window is idle
  ui::CommandButton& cmdStop;
  ui::TextBox& txtStatusText;

 private:
  ui::WindowDrag drag_;
};

// The run of the program folder's one downloader (see RunLock): it removes
// the temporary files a killed run left beside a target before fetching it.
class Downloader {
 public:
  struct Services {
    ui::Desktop& desktop;
    ui::Scheduler& scheduler;
    platform::Dialogs& dialogs;
    platform::UrlFetcher& fetcher;
    const common::ProgramFolder& folder;
    // The screen's size in twips: the window is centred on it.
    ui::Size screen;
  };
  Downloader(Services services, std::string baseUrl);
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  // Prepares the next entry and starts it, or ends the run. Loads the window
  // first when it is not loaded.
  void ncl();

  // Called once no run is under way and no new hand-off is waiting: the
  // program may end.
  std::function<void()> OnIdle;

  // A downloader that finds another at work asks it for one more run of the
  // hand-off files (false: the request could not be left); the one at work
  // takes the request as its run ends.
  static bool RequestAnotherRun(const std::filesystem::path& folder);
  static bool TakeRunRequest(const std::filesystem::path& folder);

  DownLoadForm* Form() const { return form_.get(); }
  FileDownload* Download() const { return download_.get(); }
  ui::Timer Timer1;  // 10 ms, one-shot: starts the prepared transfer
  ui::Timer Timer4;  // 100 ms, one-shot: prepares the next entry
  long m_lListPos = 0;
  std::string m_sUrl;
  std::filesystem::path m_sDestPath;
  // The three hand-off texts, as read at the window's last load.
  std::string List, Course, Code;

 private:
  void Load();
  void Unload();
  void Start();
  void Stop();
  void Idle();
  void Progress(long done, long max, long status, const std::string& text);
  void Ended(Outcome outcome);
  void EndRun(const char* message);
  // Fills m_sUrl and m_sDestPath for an entry. kSkip: an entry that is not
  // fetched (not a bare name of the expected kind, a word target that would
  // leave the program folder). kRefused: the lesson sound, which cannot be
  // fetched (a course or a store folder that is not a bare name).
  enum class Entry { kFetch, kSkip, kRefused };
  Entry Prepare(const std::string& entry, bool first);
  std::string HandOff() const;

  Services s_;
  std::string base_url_;
  std::unique_ptr<DownLoadForm> form_;
  std::unique_ptr<FileDownload> download_;
  std::string entry_;   // the entry prepared last
  std::string run_of_;  // the hand-off the run fetches (list and course)
  bool in_ncl_ = false;
  bool shown_once_ = false;
  ui::Scheduler::Handle again_ = 0;
};

}  // namespace downloader
