/*
 * Downloads one file at a time without blocking. Fetch prepares the file and the libcurl handle
 * and schedules Poll, which moves the transfer on, reports progress and schedules itself again
 * until the transfer ends or is cut short. End then settles the file, releases everything through
 * Cancel and calls the finished handler. Cancel called on its own drops the transfer without
 * calling a handler.
 */
#include "platform/download/curl_fetcher.h"

#include <curl/curl.h>

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {

namespace {

void GlobalInit() {
  // libcurl's global setup must come before its other calls; once per process is enough, however
  // many fetchers are made.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHttpAddress(const std::string& url) {
  auto starts = [&](const char* prefix) {
    const std::string p(prefix);
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != p[i]) return false;
    }
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

// The state of one fetch. libcurl keeps raw pointers to it and to its error buffer, so it lives on
// the heap and its address stays the same when the owning pointer moves.
struct CurlFetcher::Transfer {
  CURL* easy = nullptr;
  std::FILE* file = nullptr;
  Progress progress;
  Finished finished;
  std::int64_t received = 0;
  FetchLimits limits;
  bool write_failed = false;
  bool too_large = false;
  // No real count is -1, so the first Poll sees a change even at 0 of 0 bytes.
  std::int64_t reported_done = -1, reported_total = -1;
  ui::Millis started = 0;
  // The low-speed rule's window: when it began and the bytes done then.
  ui::Millis window_start = 0;
  std::int64_t window_bytes = 0;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (file) std::fclose(file);
  }
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<CurlFetcher::Transfer*>(user);
  const size_t n = size * count;
  // Checked before writing, so the file never passes the limit: with max_bytes 1000 and 900
  // received, a block of 200 is refused whole and the file stays at 900. This also covers servers
  // that announce no length. A negative limit means none.
  if (t->limits.max_bytes >= 0 &&
      t->received + static_cast<std::int64_t>(n) > t->limits.max_bytes) {
    t->too_large = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  if (std::fwrite(data, 1, n, t->file) != n) {
    t->write_failed = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  t->received += static_cast<std::int64_t>(n);
  return n;
}

}  // namespace

CurlFetcher::CurlFetcher(ui::Scheduler& scheduler, Limits limits)
    : scheduler_(scheduler), limits_(limits) {
  GlobalInit();
  multi_ = curl_multi_init();
}

CurlFetcher::~CurlFetcher() {
  Cancel();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool CurlFetcher::Fetch(const std::string& url, const std::filesystem::path& file,
                        const FetchLimits& limits, Progress progress, Finished finished) {
  // False means that nothing was started and neither handler will be called.
  if (transfer_ || !multi_ || !IsHttpAddress(url)) return false;
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  if (!t->easy) return false;
  // An existing file is emptied here, before any byte arrives. A failed or cancelled fetch leaves
  // what it wrote for the caller to deal with.
  t->file = std::fopen(file.c_str(), "wb");
  if (!t->file) return false;
  t->progress = std::move(progress);
  t->finished = std::move(finished);
  t->limits = limits;
  t->started = t->window_start = scheduler_.Now();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // IsHttpAddress sees just the first address, so redirects are held to the same schemes here.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its timeouts, as they would act on the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect_ms));
  if (limits.max_bytes >= 0)
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "EnglishStudy-Downloader/1");
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return false;
  transfer_ = std::move(t);
  ++generation_;
  // Scheduled rather than called, so that no handler runs before Fetch has returned.
  poll_ = scheduler_.ScheduleIn(0, [this] { Poll(); });
  return true;
}

void CurlFetcher::Cancel() {
  scheduler_.Cancel(poll_);
  poll_ = 0;
  if (!transfer_) return;
  // The handle must leave the multi handle before Transfer's destructor cleans it up.
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer_->easy);
  transfer_.reset();
}

void CurlFetcher::Poll() {
  // This task has already fired, so its id must not be cancelled later.
  poll_ = 0;
  if (!transfer_) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  Transfer& t = *transfer_;

  // Progress, raised here rather than from libcurl's callbacks, so that a
  // handler may cancel or start another fetch.
  curl_off_t done = 0, total = 0;
  curl_easy_getinfo(t.easy, CURLINFO_SIZE_DOWNLOAD_T, &done);
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
  // libcurl gives -1 for an unknown length; progress handlers get 0 instead, while result.expected
  // below keeps the -1.
  if (total < 0) total = 0;
  const ui::Millis now = scheduler_.Now();

  FetchResult result;
  bool ended = false;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE || msg->easy_handle != t.easy) continue;
    ended = true;
    const CURLcode code = msg->data.result;
    // An HTTP error page also counts as transferred, since libcurl does not fail on the status by
    // default; result.status tells them apart.
    result.transferred = code == CURLE_OK && !t.write_failed && !t.too_large;
    if (!result.transferred) result.error = t.error[0] ? t.error : curl_easy_strerror(code);
  }
  if (t.too_large) result.error = "the file is too large";
  // A transfer that cannot end well is cut short: one that stays too slow
  // over a whole window (nothing at all, or a trickle), one past its
  // deadline, one whose announced length passes its limit.
  const char* cut = nullptr;
  if (!ended) {
    if (now - t.window_start >= limits_.low_speed_ms) {
      // low_speed_bytes is a rate per second, compared without dividing: at a rate of 100 over
      // 30000 ms, fewer than 3000 new bytes cut the transfer.
      if ((done - t.window_bytes) * 1000 < limits_.low_speed_bytes * (now - t.window_start))
        cut = "the transfer was too slow";
      t.window_start = now;
      t.window_bytes = done;
    }
    if (t.limits.deadline_ms > 0 && now - t.started >= t.limits.deadline_ms)
      cut = "the transfer took too long";
    if (t.limits.max_bytes >= 0 && total > t.limits.max_bytes) cut = "the file is too large";
  }

  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  // Every transfer reports at least once before its end.
  if (done != t.reported_done || total != t.reported_total) {
    t.reported_done = done;
    t.reported_total = total;
    // Called through a copy, because a handler that cancels destroys the Transfer holding the
    // original.
    auto progress = t.progress;
    // A handler that cancels and fetches again leaves transfer_ set, so only the changed number
    // shows that `t` is gone.
    const std::uint64_t generation = generation_;
    if (progress) progress(done, total, status, status ? "HTTP " + std::to_string(status) : "");
    // The handler may have cancelled this fetch or started another.
    if (!transfer_ || generation_ != generation) return;
  }

  if (ended || cut) {
    result.status = status;
    curl_off_t announced = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    result.expected = announced;
    result.received = t.received;
    if (cut) {
      result.transferred = false;
      result.error = cut;
    }
    End(std::move(result));
    return;
  }
  poll_ = scheduler_.ScheduleIn(limits_.poll_ms, [this] { Poll(); });
}

void CurlFetcher::End(FetchResult result) {
  // Moved out first, since Cancel destroys the Transfer that holds it.
  Finished finished = std::move(transfer_->finished);
  // What a finished transfer wrote is on the disk before anyone renames it.
  if (result.transferred &&
      (std::fflush(transfer_->file) != 0 || ::fsync(fileno(transfer_->file)) != 0)) {
    result.transferred = false;
    result.error = "the file could not be written";
  }
  Cancel();  // closes the file and frees the handle
  // Called last, with transfer_ already empty, so the handler can start the next Fetch at once.
  if (finished) finished(result);
}

}  // namespace platform
