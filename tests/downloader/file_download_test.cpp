// The file download class against a server on 127.0.0.1: what replaces the
// target and what never does, the busy guard, stopping, stalls and the end
// of the object in the middle of a transfer.

#include "downloader/file_download.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "downloader/http_server.h"
#include "downloader/pump.h"
#include "platform/download/curl_fetcher.h"
#include "test_support/temp_folder.h"

namespace downloader {
namespace {

using Route = test_support::HttpServer::Route;

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

class FileDownloadTest : public ::testing::Test {
 protected:
  FileDownloadTest() { test_support::ClearProxyVariables(); }
  // Runs one transfer to its end; the outcome, or nullopt when none came.
  std::optional<Outcome> Fetch(FileDownload& d, const std::string& path) {
    std::optional<Outcome> outcome;
    d.OnDone = [&](Outcome o) { outcome = o; };
    if (!d.StartDownloading(server.Base() + path, target)) return std::nullopt;
    test_support::PumpUntil(clock, [&] { return outcome.has_value(); });
    return outcome;
  }

  test_support::TempFolder folder;
  std::filesystem::path target = folder.path() / "3.mp3";
  test_support::HttpServer server;
  ui::VirtualClock clock;
  platform::CurlFetcher fetcher{clock};
};

TEST_F(FileDownloadTest, OnlyAWholeLargeEnough2xxAnswerReplacesTheTarget) {
  const std::string good(150, 'g');
  struct Case {
    const char* why;
    Route route;
    Outcome outcome;
    bool replaced;
  } cases[] = {
      {"100 bytes are kept", {200, std::string(100, 'n')}, Outcome::kSaved, true},
      {"99 bytes are no file", {200, std::string(99, 'n')}, Outcome::kTooSmall, false},
      {"a 404 page is no sound", {404, std::string(500, 'e')}, Outcome::kFailed, false},
      {"a body cut off before its length",
       {200, std::string(200, 'n'), true, 500},
       Outcome::kFailed,
       false},
      {"no length: the end of the connection ends the body",
       {200, std::string(300, 'n'), false},
       Outcome::kSaved,
       true},
      {"a redirect is followed", {302, "", true, -1, false, "/moved"}, Outcome::kSaved, true},
      {"a redirect to another scheme is not",
       {302, "", true, -1, false, "file:///etc/passwd"},
       Outcome::kFailed,
       false},
  };
  server.Set("/moved", {200, std::string(120, 'm')});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Write(target, good);
    server.Set("/case", c.route);
    FileDownload d(fetcher, clock);
    d.MinimumSize = 100;
    EXPECT_EQ(Fetch(d, "case"), c.outcome);
    EXPECT_FALSE(d.Busy());
    const std::string now = Read(target);
    if (c.replaced)
      EXPECT_NE(now, good);
    else
      EXPECT_EQ(now, good);
    EXPECT_FALSE(std::filesystem::exists(FileDownload::TemporaryFor(target)));
  }
}

TEST_F(FileDownloadTest, RefusesWhatCannotStartAndASecondTransferWhileBusy) {
  FileDownload d(fetcher, clock);
  // Not http or https, or no address at all (an unset store address).
  EXPECT_FALSE(d.StartDownloading("file:///etc/passwd", target));
  EXPECT_FALSE(d.StartDownloading("yyky8000/3.mp3", target));
  // A target folder that is missing: nothing is created.
  EXPECT_FALSE(d.StartDownloading(server.Base() + "x", folder.path() / "no" / "3.mp3"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no"));

  server.Set("/slow", {200, "", true, 1000, true});
  server.Set("/other", {200, std::string(200, 'o')});
  int ends = 0;
  d.OnDone = [&](Outcome) { ++ends; };
  ASSERT_TRUE(d.StartDownloading(server.Base() + "slow", target));
  EXPECT_FALSE(d.StartDownloading(server.Base() + "other", folder.path() / "other.wav"));
  EXPECT_TRUE(d.Busy());
  test_support::PumpUntil(clock, [&] { return server.Requests().size() == 1; });
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/slow"});
  EXPECT_EQ(ends, 0);
}

TEST_F(FileDownloadTest, StoppingEndsAsAFailureAfterTheCallAndLeavesNoPart) {
  FileDownload d(fetcher, clock);
  std::vector<Outcome> ends;
  d.OnDone = [&](Outcome o) { ends.push_back(o); };
  // Idle: nothing happens.
  d.AbortDownloading();
  clock.Advance(50);
  EXPECT_FALSE(d.Busy());
  EXPECT_TRUE(ends.empty());

  server.Set("/slow", {200, "", true, 1000, true});
  ASSERT_TRUE(d.StartDownloading(server.Base() + "slow", target));
  test_support::PumpUntil(clock, [&] { return !server.Requests().empty(); });
  d.AbortDownloading();
  EXPECT_FALSE(d.Busy());
  EXPECT_TRUE(ends.empty());  // never from inside the call
  clock.Advance(1);
  EXPECT_EQ(ends, std::vector<Outcome>{Outcome::kFailed});
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(FileDownload::TemporaryFor(target)));
}

TEST_F(FileDownloadTest, AStallEndsAfterTheTimeLimit) {
  platform::CurlFetcher quick(clock, {.connect_ms = 2000, .stall_ms = 300});
  FileDownload d(quick, clock);
  server.Set("/slow", {200, "", true, 1000, true});
  std::optional<Outcome> outcome;
  d.OnDone = [&](Outcome o) { outcome = o; };
  ASSERT_TRUE(d.StartDownloading(server.Base() + "slow", target));
  ASSERT_TRUE(test_support::PumpUntil(
      clock, [&] { return outcome.has_value(); }, 3000));
  EXPECT_EQ(*outcome, Outcome::kFailed);
  EXPECT_FALSE(std::filesystem::exists(FileDownload::TemporaryFor(target)));
}

TEST_F(FileDownloadTest, EndingTheObjectMidTransferRaisesNothingAndRemovesThePart) {
  server.Set("/slow", {200, "", true, 1000, true});
  int ends = 0;
  {
    FileDownload d(fetcher, clock);
    d.OnDone = [&](Outcome) { ++ends; };
    ASSERT_TRUE(d.StartDownloading(server.Base() + "slow", target));
    test_support::PumpUntil(clock, [&] { return !server.Requests().empty(); });
  }
  clock.Advance(100);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(fetcher.Busy());
  EXPECT_FALSE(std::filesystem::exists(FileDownload::TemporaryFor(target)));
  // The fetcher serves the next object.
  server.Set("/ok", {200, std::string(100, 'k')});
  FileDownload next(fetcher, clock);
  EXPECT_EQ(Fetch(next, "ok"), Outcome::kSaved);
}

TEST_F(FileDownloadTest, ProgressCarriesTheSizeOrZeroWhenUnknown) {
  for (bool announce : {true, false}) {
    SCOPED_TRACE(announce ? "length given" : "no length");
    server.Set("/p", {200, std::string(4000, 'p'), announce});
    FileDownload d(fetcher, clock);
    std::vector<long> maxima;
    d.OnProgress = [&](long, long max, long, const std::string&) { maxima.push_back(max); };
    EXPECT_EQ(Fetch(d, "p"), Outcome::kSaved);
    ASSERT_FALSE(maxima.empty());
    EXPECT_EQ(maxima.back(), announce ? 4000 : 0);
  }
}

}  // namespace
}  // namespace downloader
