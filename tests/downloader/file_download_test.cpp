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
using test_support::Mp3Body;
using test_support::WavBody;

// Runs transfers through the curl fetcher against a loopback server and checks what each leaves
// behind: the reported outcome, the bytes under the target name, and no temporary next to it. The
// fixture owns the folder, server, clock and fetcher that a test shares among its download
// objects. A test sets a route, starts a transfer and pumps the clock until OnDone has stored an
// outcome; the callback comes while the clock advances, so reading the outcome before pumping
// finds nothing.
bool NoTemporaries(const std::filesystem::path& dest) {
  return FileDownload::TemporariesOf(dest).empty();
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, which differs from the old contents the tests put there.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before a
// transfer starts or a check reads them.
void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Member order matters: target is derived from folder, and fetcher takes clock, so each is
// declared after what it needs and destroyed before it.
class FileDownloadTest : public ::testing::Test {
 protected:
  FileDownloadTest() { test_support::ClearProxyVariables(); }
  // Runs one transfer to its end; the outcome, or nullopt when none came.
  std::optional<Outcome> Fetch(FileDownload& d, const std::string& path) {
    std::optional<Outcome> outcome;
    // The callback refers to this call's local variable and stays set on d after the return, so a
    // later start on the same object needs an OnDone of its own.
    d.OnDone = [&](Outcome o) { outcome = o; };
    // Base() ends in a slash, so paths come without one: "case" asks for "/case", the key the
    // route is stored under.
    if (!d.StartDownloading(server.Base() + path, target)) return std::nullopt;
    // The result is not looked at here: after the time limit outcome is still empty, and the
    // caller's comparison with an expected outcome fails.
    test_support::PumpUntil(clock, [&] { return outcome.has_value(); });
    return outcome;
  }

  test_support::TempFolder folder;
  // The extension counts: the kind taken from it decides which bodies are accepted and how long
  // they may be.
  std::filesystem::path target = folder.path() / "3.mp3";
  test_support::HttpServer server;
  ui::VirtualClock clock;
  platform::CurlFetcher fetcher{clock};
};

TEST_F(FileDownloadTest, OnlyAWholeLargeEnough2xxAnswerReplacesTheTarget) {
  const std::string good(150, 'g');
  // A Route lists status, body, whether to announce a length, the announced length (-1 for the
  // body's own), stall, location and trickle. So {200, Mp3Body(200), true, 500} promises 500
  // bytes, sends 200 and closes.
  struct Case {
    const char* why;
    Route route;
    Outcome outcome;
    bool replaced;
  } cases[] = {
      {"100 bytes are kept", {200, Mp3Body(100)}, Outcome::kSaved, true},
      {"an MPEG frame without a tag is a sound too",
       {200, "\xFF\xFB" + std::string(200, 'f')},
       Outcome::kSaved,
       true},
      {"99 bytes are no file", {200, Mp3Body(99)}, Outcome::kTooSmall, false},
      {"a 404 page is no sound", {404, Mp3Body(500)}, Outcome::kFailed, false},
      {"an error page served as 200 is no sound",
       {200, "<!DOCTYPE html><html><body>" + std::string(300, 'e') + "</body></html>"},
       Outcome::kFailed,
       false},
      {"a WAV is no MP3", {200, WavBody(300)}, Outcome::kFailed, false},
      {"a body cut off before its length",
       {200, Mp3Body(200), true, 500},
       Outcome::kFailed,
       false},
      {"no length: the end of the connection ends the body",
       {200, Mp3Body(300), false},
       Outcome::kSaved,
       true},
      {"a redirect is followed", {302, "", true, -1, false, "/moved"}, Outcome::kSaved, true},
      {"a redirect to another scheme is not",
       {302, "", true, -1, false, "file:///etc/passwd"},
       Outcome::kFailed,
       false},
  };
  server.Set("/moved", {200, Mp3Body(120)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Written anew for each case, because a replacing case leaves its own body here.
    Write(target, good);
    server.Set("/case", c.route);
    FileDownload d(fetcher, clock);
    // The minimum is inclusive and counts the tag: Mp3Body(100) is "ID3" and 97 filler bytes and
    // is kept, while 99 bytes end as kTooSmall.
    d.MinimumSize = 100;
    EXPECT_EQ(Fetch(d, "case"), c.outcome);
    EXPECT_FALSE(d.Busy());
    const std::string now = Read(target);
    if (c.replaced)
      EXPECT_NE(now, good);
    else
      EXPECT_EQ(now, good);
    EXPECT_TRUE(NoTemporaries(target));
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

  // Announces 1000 bytes but sends only headers, which keeps the transfer busy for the rest of the
  // test.
  server.Set("/slow", {200, "", true, 1000, true});
  server.Set("/other", {200, WavBody(200)});
  int ends = 0;
  d.OnDone = [&](Outcome) { ++ends; };
  ASSERT_TRUE(d.StartDownloading(server.Base() + "slow", target));
  // Name and body are both WAV here, so the busy guard is what refuses this start.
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
  // Gives a callback wrongly queued by the idle stop time to show itself.
  clock.Advance(50);
  EXPECT_FALSE(d.Busy());
  EXPECT_TRUE(ends.empty());

  server.Set("/slow", {200, "", true, 1000, true});
  ASSERT_TRUE(d.StartDownloading(server.Base() + "slow", target));
  // Waits until the server has recorded the request, so that the stop meets an open transfer.
  test_support::PumpUntil(clock, [&] { return !server.Requests().empty(); });
  d.AbortDownloading();
  // Busy drops inside the call, while OnDone waits for the clock's next step.
  EXPECT_FALSE(d.Busy());
  EXPECT_TRUE(ends.empty());  // never from inside the call
  clock.Advance(1);
  EXPECT_EQ(ends, std::vector<Outcome>{Outcome::kFailed});
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(NoTemporaries(target));
}

TEST_F(FileDownloadTest, AStallEndsAfterTheTimeLimit) {
  // Nothing at all, and a trickle of a byte every 20 ms: both stay under the
  // speed the fetcher asks for over its window.
  platform::CurlFetcher quick(clock, {.connect_ms = 2000, .low_speed_ms = 300});
  server.Set("/slow", {200, "", true, 1000, true});
  // 1000 bytes at 20 ms apiece would take about 20 seconds, so an outcome within the 3000 ms below
  // comes from the speed limit and not from the end of the body.
  server.Set("/trickle", {200, Mp3Body(1000), true, -1, false, "", 20});
  for (const char* path : {"slow", "trickle"}) {
    SCOPED_TRACE(path);
    Write(target, "old");
    FileDownload d(quick, clock);
    std::optional<Outcome> outcome;
    d.OnDone = [&](Outcome o) { outcome = o; };
    ASSERT_TRUE(d.StartDownloading(server.Base() + path, target));
    ASSERT_TRUE(test_support::PumpUntil(
        clock, [&] { return outcome.has_value(); }, 3000));
    EXPECT_EQ(*outcome, Outcome::kFailed);
    EXPECT_TRUE(NoTemporaries(target));
    EXPECT_EQ(Read(target), "old");
  }
}

TEST_F(FileDownloadTest, EndingTheObjectMidTransferRaisesNothingAndRemovesThePart) {
  server.Set("/slow", {200, "", true, 1000, true});
  // Declared outside the block because the callback refers to it and must not outlive it.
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
  EXPECT_TRUE(NoTemporaries(target));
  // The fetcher serves the next object.
  server.Set("/ok", {200, Mp3Body(100)});
  FileDownload next(fetcher, clock);
  EXPECT_EQ(Fetch(next, "ok"), Outcome::kSaved);
}

TEST_F(FileDownloadTest, ProgressCarriesTheSizeOrZeroWhenUnknown) {
  for (bool announce : {true, false}) {
    SCOPED_TRACE(announce ? "length given" : "no length");
    server.Set("/p", {200, Mp3Body(4000), announce});
    FileDownload d(fetcher, clock);
    std::vector<long> maxima;
    d.OnProgress = [&](long, long max, long, const std::string&) { maxima.push_back(max); };
    EXPECT_EQ(Fetch(d, "p"), Outcome::kSaved);
    ASSERT_FALSE(maxima.empty());
    // The second progress argument is the announced size: 4000 with a Content-Length, 0 without
    // one.
    EXPECT_EQ(maxima.back(), announce ? 4000 : 0);
  }
}

TEST_F(FileDownloadTest, ABodyPastItsKindsLimitIsRefusedOrCutOff) {
  const std::filesystem::path word = folder.path() / "apple.wav";
  const std::int64_t limit = KindOf(word)->max_bytes;
  ASSERT_GT(limit, 1 << 20);
  EXPECT_GT(KindOf(target)->max_bytes, std::int64_t{300} << 20);  // hours of a lesson fit
  // The first body is only 4000 bytes, so its refusal rests on the announced 2147483648, a value
  // that needs 64 bits. The second announces nothing, so its 4096 surplus bytes show only as they
  // arrive.
  struct Case {
    const char* why;
    Route route;
  } cases[] = {
      {"announced past the limit: refused before the body",
       {200, WavBody(4000), true, std::int64_t{2} << 30}},
      {"no length, more bytes than the limit", {200, WavBody(limit + 4096), false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Write(word, "old");
    server.Set("/big", c.route);
    FileDownload d(fetcher, clock);
    std::optional<Outcome> outcome;
    d.OnDone = [&](Outcome o) { outcome = o; };
    ASSERT_TRUE(d.StartDownloading(server.Base() + "big", word));
    ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, Outcome::kFailed);
    EXPECT_EQ(Read(word), "old");
    EXPECT_TRUE(NoTemporaries(word));
  }
}

TEST_F(FileDownloadTest, TwoTransfersToOneTargetEachKeepTheirOwnFile) {
  // Two downloaders of one folder fetching the same entry: each writes a
  // file of its own, and the target only ever holds one whole body.
  const std::string body = Mp3Body(64 * 1024, 'x');
  server.Set("/same", {200, body});
  // A fetcher for each download lets both be under way together; the shared clock lets one pump
  // drive both.
  platform::CurlFetcher second_fetcher{clock};
  FileDownload a(fetcher, clock), b(second_fetcher, clock);
  std::optional<Outcome> ea, eb;
  a.OnDone = [&](Outcome o) { ea = o; };
  b.OnDone = [&](Outcome o) { eb = o; };
  ASSERT_TRUE(a.StartDownloading(server.Base() + "same", target));
  ASSERT_TRUE(b.StartDownloading(server.Base() + "same", target));
  // Both temporaries exist as soon as the starts return. The server answers one connection at a
  // time, so the transfer that ends first must leave the waiting one's file alone.
  EXPECT_EQ(FileDownload::TemporariesOf(target).size(), 2u);
  ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return ea && eb; }));
  EXPECT_EQ(*ea, Outcome::kSaved);
  EXPECT_EQ(*eb, Outcome::kSaved);
  EXPECT_EQ(Read(target), body);
  EXPECT_TRUE(NoTemporaries(target));
}

// The kind is judged from the name before anything is sent: .txt has none, so there is neither a
// request nor a temporary.
TEST_F(FileDownloadTest, ANameOfNoSoundKindIsNotFetched) {
  FileDownload d(fetcher, clock);
  EXPECT_FALSE(d.StartDownloading(server.Base() + "x", folder.path() / "notes.txt"));
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(NoTemporaries(folder.path() / "notes.txt"));
}

}  // namespace
}  // namespace downloader
