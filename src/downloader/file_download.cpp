#include "downloader/file_download.h"

#include <system_error>

namespace downloader {

FileDownload::FileDownload(platform::UrlFetcher& fetcher, ui::Scheduler& scheduler)
    : fetcher_(fetcher), scheduler_(scheduler) {}

FileDownload::~FileDownload() {
  scheduler_.Cancel(abort_end_);
  if (busy_) {
    fetcher_.Cancel();
    Drop();
  }
}

std::filesystem::path FileDownload::TemporaryFor(const std::filesystem::path& dest) {
  auto temp = dest;
  temp += ".part";
  return temp;
}

bool FileDownload::StartDownloading(const std::string& src, const std::filesystem::path& dest) {
  if (busy_ || abort_end_ != 0) return false;
  if (dest.empty() || dest.filename().empty()) return false;
  temp_ = TemporaryFor(dest);
  dest_ = dest;
  const bool started = fetcher_.Fetch(
      src, temp_,
      [this](std::int64_t done, std::int64_t total, long status, const std::string& text) {
        if (OnProgress) OnProgress(static_cast<long>(done), static_cast<long>(total), status, text);
      },
      [this](const platform::FetchResult& result) { Finished(result); });
  if (!started) {
    // A file the fetcher opened before refusing is no download.
    Drop();
    return false;
  }
  busy_ = true;
  return true;
}

void FileDownload::AbortDownloading() {
  if (!busy_) return;
  busy_ = false;
  fetcher_.Cancel();
  Drop();
  abort_end_ = scheduler_.ScheduleIn(0, [this] {
    abort_end_ = 0;
    auto done = OnDone;  // the handler may release this object
    if (done) done(Outcome::kFailed);
  });
}

void FileDownload::Drop() {
  std::error_code ec;
  if (!temp_.empty()) std::filesystem::remove(temp_, ec);
}

void FileDownload::Finished(const platform::FetchResult& result) {
  busy_ = false;
  Outcome outcome = Outcome::kFailed;
  std::error_code ec;
  if (result.Complete()) {
    const auto size = std::filesystem::file_size(temp_, ec);
    if (ec) {
      outcome = Outcome::kFailed;
    } else if (size < MinimumSize) {
      outcome = Outcome::kTooSmall;
    } else {
      std::filesystem::rename(temp_, dest_, ec);
      outcome = ec ? Outcome::kFailed : Outcome::kSaved;
    }
  }
  if (outcome != Outcome::kSaved) Drop();
  auto done = OnDone;  // the handler may release this object
  if (done) done(outcome);
}

}  // namespace downloader
