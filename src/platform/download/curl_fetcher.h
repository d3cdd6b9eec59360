#pragma once
// The real fetcher on libcurl's multi interface. Nothing blocks: a poll on
// the scheduler lets libcurl move the transfer on every few milliseconds
// (name look-up runs on libcurl's own resolver thread), and the progress and
// the end are raised from that poll, outside libcurl's own callbacks.
//
// Only http and https are spoken, redirects included; a redirect chain is
// cut after a few steps. A transfer that stays under `low_speed_bytes` a
// second over `low_speed_ms` (on the scheduler's clock: nothing at all, or a
// trickle) ends as failed, and so does one that passes its own limits.

#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/download/url_fetcher.h"
#include "ui/scheduler.h"

namespace platform {

class CurlFetcher : public UrlFetcher {
 public:
  struct Limits {
    ui::Millis connect_ms = 15000;
    std::int64_t low_speed_bytes = 1024;
    ui::Millis low_speed_ms = 30000;
    ui::Millis poll_ms = 10;
  };
  explicit CurlFetcher(ui::Scheduler& scheduler) : CurlFetcher(scheduler, Limits{}) {}
  CurlFetcher(ui::Scheduler& scheduler, Limits limits);
  ~CurlFetcher() override;
  CurlFetcher(const CurlFetcher&) = delete;
  CurlFetcher& operator=(const CurlFetcher&) = delete;

  bool Fetch(const std::string& url, const std::filesystem::path& file, const FetchLimits& limits,
             Progress progress, Finished finished) override;
  void Cancel() override;
  bool Busy() const override { return transfer_ != nullptr; }

  // One transfer's handle, file and reports (public for libcurl's callback).
  struct Transfer;

 private:
  void Poll();
  void End(FetchResult result);

  ui::Scheduler& scheduler_;
  Limits limits_;
  void* multi_ = nullptr;  // CURLM*
  std::unique_ptr<Transfer> transfer_;
  ui::Scheduler::Handle poll_ = 0;
  std::uint64_t generation_ = 0;  // counts the fetches started
};

}  // namespace platform
