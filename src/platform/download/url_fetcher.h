#pragma once
// Fetching one web address into one file, one transfer at a time. A fetch
// runs beside the user-interface thread's other work: Fetch returns at once,
// and the progress and the end come later as calls on that thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// How a fetch ended.
struct FetchResult {
  bool transferred = false;    // the exchange ended normally (no network or file error)
  long status = 0;             // the HTTP status of the last response (after redirects)
  std::int64_t expected = -1;  // the length the server announced, -1 when it gave none
  std::int64_t received = 0;   // bytes written to the file
  std::string error;           // why it failed, for the log

  // A 2xx answer whose whole body (its announced length, when given) reached
  // the file.
  bool Complete() const {
    return transferred && status >= 200 && status <= 299 && (expected < 0 || received == expected);
  }
};

// Bounds of one fetch: the most bytes its body may have (an announced length
// above it is refused before any byte is written, and the transfer stops
// once the bytes received pass it) and the longest it may take (0: no bound
// but the fetcher's own speed rule).
struct FetchLimits {
  std::int64_t max_bytes = -1;
  std::int64_t deadline_ms = 0;
};

class UrlFetcher {
 public:
  // done and total in bytes (total 0 while the size is not known), the HTTP
  // status so far (0 before the answer's headers) and a short status text.
  using Progress =
      std::function<void(std::int64_t done, std::int64_t total, long status, const std::string&)>;
  using Finished = std::function<void(const FetchResult&)>;

  virtual ~UrlFetcher() = default;
  // Starts fetching url into file (created, or emptied when it exists). False
  // when nothing was started: another fetch runs, the address is not http or
  // https, or the file cannot be opened; then neither callback is called.
  // Otherwise progress comes zero or more times and finished exactly once,
  // never from inside Fetch. A fetch that ends as transferred has its bytes
  // on the disk (flushed and synced) before finished is called.
  virtual bool Fetch(const std::string& url, const std::filesystem::path& file,
                     const FetchLimits& limits, Progress progress, Finished finished) = 0;
  // Stops the fetch under way, if any; its callbacks are not called again.
  // The file is left as it is.
  virtual void Cancel() = 0;
  virtual bool Busy() const = 0;
};


}  // namespace platform
