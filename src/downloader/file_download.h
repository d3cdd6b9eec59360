#pragma once
// One address downloaded to one file, with progress reports. The transfer
// never blocks the caller: StartDownloading returns at once, the progress
// and the end come as events on the user-interface thread.
//
// The body is written to a temporary file beside the target and replaces
// the target only when the answer was a 2xx status with its whole body and
// at least MinimumSize bytes; otherwise the temporary file is removed and a
// file already at the target stays as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/download/url_fetcher.h"
#include "ui/scheduler.h"

namespace downloader {

enum class Outcome {
  kSaved,     // the target holds the new file
  kTooSmall,  // a complete answer shorter than MinimumSize: nothing kept
  kFailed,    // no complete answer, or the transfer was stopped
};

class FileDownload {
 public:
  FileDownload(platform::UrlFetcher& fetcher, ui::Scheduler& scheduler);
  // A transfer under way is stopped and its temporary file removed; no
  // event follows.
  ~FileDownload();
  FileDownload(const FileDownload&) = delete;
  FileDownload& operator=(const FileDownload&) = delete;

  // Starts fetching src into dest. False when a transfer of this object is
  // under way (that one goes on undisturbed) or when none could be started
  // (an address that is not http or https, a target folder that is missing
  // or not writable); then no event follows. True: OnDone comes once.
  bool StartDownloading(const std::string& src, const std::filesystem::path& dest);
  // Stops the transfer under way, which then ends with OnDone(kFailed) from
  // the scheduler (never from inside this call). Idle: changes nothing.
  void AbortDownloading();
  bool Busy() const { return busy_; }

  std::uintmax_t MinimumSize = 0;

  // Bytes done, bytes expected (0 while the size is not known), the
  // transfer's status code and status text.
  std::function<void(long lProgress, long lMaxProgress, long lStatusCode,
                     const std::string& sStatusText)>
      OnProgress;
  std::function<void(Outcome)> OnDone;

  // The temporary file a transfer to dest writes.
  static std::filesystem::path TemporaryFor(const std::filesystem::path& dest);

 private:
  void Finished(const platform::FetchResult& result);
  void Drop();

  platform::UrlFetcher& fetcher_;
  ui::Scheduler& scheduler_;
  bool busy_ = false;
  std::filesystem::path dest_, temp_;
  ui::Scheduler::Handle abort_end_ = 0;
};

}  // namespace downloader
