#include "downloader/file_download.h"

#include "common/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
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

namespace {

// An MP3 begins with its ID3 tag or with the sync bits of an MPEG audio
// frame; a WAV is a RIFF file of the WAVE form.
bool LooksLikeMp3(std::string_view head) {
  if (head.substr(0, 3) == "ID3") return true;
  return head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
         (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0;
}
bool LooksLikeWav(std::string_view head) {
  return head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE";
}

// A lesson sound of several hours fits; a word's sound is a few seconds.
constexpr Kind kLessonSound{768ll << 20, 3 * 60 * 60 * 1000ll, &LooksLikeMp3};
constexpr Kind kWordSound{16ll << 20, 2 * 60 * 1000ll, &LooksLikeWav};

constexpr std::string_view kPartEnding = ".part";

std::string ReadHead(const std::filesystem::path& p) {
  char buf[12];
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return {};
  const std::size_t n = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  return std::string(buf, n);
}

// Makes what a rename into the folder did last through a power cut.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

const Kind* KindOf(const std::filesystem::path& dest) {
  const std::string ending = common::LCase(common::Right(dest.filename().string(), 4));
  if (ending == ".mp3") return &kLessonSound;
  if (ending == ".wav") return &kWordSound;
  return nullptr;
}

std::vector<std::filesystem::path> FileDownload::TemporariesOf(
    const std::filesystem::path& dest) {
  std::vector<std::filesystem::path> out;
  const std::string stem = dest.filename().string() + ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dest.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() >= stem.size() + kPartEnding.size() - 1 &&
        name.compare(0, stem.size(), stem) == 0 &&
        name.compare(name.size() - kPartEnding.size(), kPartEnding.size(), kPartEnding) == 0)
      out.push_back(it->path());  // "<name>.part" and "<name>.XXXXXX.part"
  }
  return out;
}

bool FileDownload::StartDownloading(const std::string& src, const std::filesystem::path& dest) {
  if (busy_ || abort_end_ != 0) return false;
  if (dest.empty() || dest.filename().empty()) return false;
  kind_ = KindOf(dest);
  if (!kind_) return false;
  // A file of this transfer's own, made here and nowhere else.
  std::string pattern = (dest.string() + ".XXXXXX") + std::string(kPartEnding);
  const int fd = ::mkostemps(pattern.data(), static_cast<int>(kPartEnding.size()), O_CLOEXEC);
  if (fd < 0) return false;
  // A sound file readable as any other the program folder holds.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  temp_ = pattern;
  dest_ = dest;
  const bool started = fetcher_.Fetch(
      src, temp_, platform::FetchLimits{kind_->max_bytes, kind_->deadline_ms},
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
  temp_.clear();
}

void FileDownload::Finished(const platform::FetchResult& result) {
  busy_ = false;
  Outcome outcome = Outcome::kFailed;
  std::error_code ec;
  if (result.Complete()) {
    const auto size = std::filesystem::file_size(temp_, ec);
    if (ec || static_cast<std::int64_t>(size) != result.received) {
      outcome = Outcome::kFailed;  // not the bytes this transfer received
    } else if (size < MinimumSize) {
      outcome = Outcome::kTooSmall;
    } else if (!kind_->looks_right(ReadHead(temp_))) {
      outcome = Outcome::kFailed;  // an error page or another file under a sound's name
    } else {
      std::filesystem::rename(temp_, dest_, ec);
      if (!ec) {
        temp_.clear();
        SyncFolder(dest_.parent_path());
      }
      outcome = ec ? Outcome::kFailed : Outcome::kSaved;
    }
  }
  Drop();
  auto done = OnDone;  // the handler may release this object
  if (done) done(outcome);
}

}  // namespace downloader
