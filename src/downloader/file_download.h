#pragma once
// One address downloaded to one file, with progress reports. The transfer
// never blocks the caller: StartDownloading returns at once, the progress
// and the end come as events on the user-interface thread.
//
// The body is written to a temporary file of its own beside the target
// (created anew for each transfer, so two transfers never share one) and
// replaces the target only when the answer was a 2xx status with its whole
// body, the file holds exactly the bytes received, on the disk, at least
// MinimumSize of them, and they are the kind of file the target's name says
// (an MP3 or a WAV sound). Otherwise the temporary file is removed and a
// file already at the target stays as it was. Each kind has its own bounds
// of size and time (KindOf).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/download/url_fetcher.h"
#include "ui/scheduler.h"

namespace downloader {

// What a target's name says it holds: the bounds of its transfer, and the
// test of its first bytes.
struct Kind {
  std::int64_t max_bytes = 0;
  std::int64_t deadline_ms = 0;
  bool (*looks_right)(std::string_view head) = nullptr;  // the first 12 bytes (or fewer)
};
// The kind of a target by its ending (".mp3" a lesson sound, ".wav" a word
// sound); nullptr for any other name, which is never fetched.
const Kind* KindOf(const std::filesystem::path& dest);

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

  // The temporary files of transfers to dest now beside it (one of a
  // transfer under way, or ones left by a downloader that was killed).
  static std::vector<std::filesystem::path> TemporariesOf(const std::filesystem::path& dest);

 private:
  void Finished(const platform::FetchResult& result);
  void Drop();

  platform::UrlFetcher& fetcher_;
  ui::Scheduler& scheduler_;
  bool busy_ = false;
  const Kind* kind_ = nullptr;
  std::filesystem::path dest_, temp_;
  ui::Scheduler::Handle abort_end_ = 0;
};

}  // namespace downloader
