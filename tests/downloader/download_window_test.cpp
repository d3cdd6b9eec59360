// The downloader's run against a server on 127.0.0.1: entries fetched one
// after another into the program folder, the end and failure messages,
// stopping, names that would leave the folder, and the hand-off read again
// after a run.

#include "downloader/download_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "common/textdoc.h"
#include "downloader/http_server.h"
#include "downloader/pump.h"
#include "downloader/run_lock.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/download/curl_fetcher.h"
#include "test_support/temp_folder.h"
#include "ui/text_metrics.h"

namespace downloader {
namespace {

namespace fs = std::filesystem;
using Route = test_support::HttpServer::Route;
using test_support::Mp3Body;
using test_support::WavBody;

// Gives each test its own program folder, local server, virtual clock and recording dialogs. A
// test writes the hand-off files, sets the server's routes, makes a Downloader and pumps the clock
// until OnIdle has raised idle; then it looks at the requests, the files and the messages.
class DownloaderTest : public ::testing::Test {
 protected:
  DownloaderTest() {
    test_support::ClearProxyVariables();
    fs::create_directories(root() / "Sound" / "ruzi8000v");
    fs::create_directories(root() / "Word" / "a");
    fs::create_directories(root() / "Word" / "b");
    fs::create_directories(root() / "Word" / "c");
  }
  const fs::path& root() const { return folder.path(); }
  // Writes the three files a run starts from. With the defaults, the entry 3.mp3 is requested as
  // /yyky8000/3.mp3 and stored as Sound/ruzi8000v/3.mp3: the code names the folder on the server,
  // the course the one on disk.
  void HandOff(const std::string& list, const std::string& course = "ruzi8000v",
               const std::string& code = "yyky8000") {
    common::SaveTextDocument(root() / kListFile, list);
    common::SaveTextDocument(root() / kCourseFile, course);
    common::SaveTextDocument(root() / kCodeFile, code);
  }
  // The base is put directly before the request path, so it has to end in a slash, as
  // server.Base() does. A fetcher given as the second argument takes the place of the fixture's
  // own.
  std::unique_ptr<Downloader> Make(std::string base, platform::UrlFetcher* with = nullptr) {
    auto d = std::make_unique<Downloader>(
        Downloader::Services{desktop, clock, dialogs, with ? *with : fetcher, program, screen},
        std::move(base));
    d->OnIdle = [this] { ++idle; };
    return d;
  }
  // Starts a run and waits for its end.
  void Run(Downloader& d) {
    // The wait ends as soon as idle is above zero, so a test that runs more than once must set
    // idle back to 0 first, or the wait would return before the new run is over. A failed ASSERT
    // here leaves only this helper, not the calling test.
    d.ncl();
    ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return idle > 0; }));
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& s : dialogs.shown) out.push_back(s.text);
    return out;
  }

  // The order of these members matters, as they are built from top to bottom: program needs the
  // folder's path, fetcher needs the clock, and desktop needs metrics and pictures.
  test_support::TempFolder folder;
  common::ProgramFolder program{folder.path()};
  test_support::HttpServer server;
  ui::VirtualClock clock;
  platform::CurlFetcher fetcher{clock};
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  platform::FakeDialogs dialogs;
  ui::Size screen{24000, 15000};
  int idle = 0;
};

TEST_F(DownloaderTest, FetchesTheWholeListInOrderAndDropsAShortFile) {
  // A word is requested under its first letter, doubled and in lower case, but stored under that
  // letter as written: Apple.wav comes from /Word/aa/ and goes to Word/A, which the fixture does
  // not make.
  HandOff("|3.mp3|apple.wav|Apple.wav|book.wav|");
  fs::create_directories(root() / "Word" / "A");
  server.Set("/yyky8000/3.mp3", {200, Mp3Body(5000, 'm')});
  server.Set("/Word/aa/apple.wav", {200, WavBody(100, 'a')});
  server.Set("/Word/aa/Apple.wav", {200, WavBody(300, 'A')});
  // One byte below the limit: the word of 100 bytes is kept and this one of 99 is dropped.
  // Dropping it is no failure, so the run still ends with the done message.
  server.Set("/Word/bb/book.wav", {200, WavBody(99, 'b')});
  auto d = Make(server.Base());
  d->ncl();
  // The window is there as soon as ncl returns, before the clock is pumped, so its captions can be
  // checked while the run is still under way.
  ASSERT_NE(d->Form(), nullptr);
  EXPECT_TRUE(d->Form()->Visible());
  EXPECT_EQ(d->Form()->Label3.Caption(), "正在下载课文语音文件，请稍候...");
  // The window is centred on the screen.
  EXPECT_DOUBLE_EQ(d->Form()->Left(), (24000 - 5190) / 2.0);
  ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return idle > 0; }));

  EXPECT_EQ(server.Requests(),
            (std::vector<std::string>{"/yyky8000/3.mp3", "/Word/aa/apple.wav", "/Word/aa/Apple.wav",
                                      "/Word/bb/book.wav"}));
  EXPECT_EQ(fs::file_size(root() / "Sound" / "ruzi8000v" / "3.mp3"), 5000u);
  EXPECT_EQ(fs::file_size(root() / "Word" / "a" / "apple.wav"), 100u);
  EXPECT_EQ(fs::file_size(root() / "Word" / "A" / "Apple.wav"), 300u);
  EXPECT_FALSE(fs::exists(root() / "Word" / "b" / "book.wav"));
  EXPECT_EQ(Messages(), std::vector<std::string>{kDoneMessage});
  EXPECT_EQ(dialogs.shown[0].title, "提示");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::kInformation);
  EXPECT_EQ(d->Form(), nullptr);  // unloaded
  EXPECT_EQ(idle, 1);
}

TEST_F(DownloaderTest, AFailureEndsTheRunAndLeavesTheRestUnfetched) {
  // The second entry, apple.wav, has no route and so fails. Routes exist for book.wav and cat.wav,
  // so their missing requests show that the run stopped and not that the server lacked them.
  HandOff("|3.mp3|apple.wav|book.wav|cat.wav|an.wav|");
  server.Set("/yyky8000/3.mp3", {200, Mp3Body(500, 'm')});
  server.Set("/Word/bb/book.wav", {200, WavBody(500, 'b')});
  server.Set("/Word/cc/cat.wav", {200, WavBody(500, 'c')});
  auto d = Make(server.Base());
  Run(*d);
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/yyky8000/3.mp3", "/Word/aa/apple.wav"}));
  // The lesson sound fetched before the failure stays; a failed run does not take back what it has
  // already stored.
  EXPECT_TRUE(fs::exists(root() / "Sound" / "ruzi8000v" / "3.mp3"));
  EXPECT_FALSE(fs::exists(root() / "Word" / "a" / "apple.wav"));
  EXPECT_FALSE(fs::exists(root() / "Word" / "b" / "book.wav"));
  EXPECT_EQ(Messages(), std::vector<std::string>{kFailedMessage});
  EXPECT_EQ(d->Form(), nullptr);
}

TEST_F(DownloaderTest, WithoutAStoreAddressTheRunEndsWithTheFailureMessage) {
  // The list holds a valid lesson entry, so the failure comes from the empty base address alone.
  HandOff("|3.mp3|");
  auto d = Make("");
  Run(*d);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(Messages(), std::vector<std::string>{kFailedMessage});
}

TEST_F(DownloaderTest, ProgressTextOfALessonAndOfAWord) {
  HandOff("|3.mp3|apple.wav|");
  server.Set("/yyky8000/3.mp3", {200, Mp3Body(3000, 'm'), false});  // size unknown
  server.Set("/Word/aa/apple.wav", {200, WavBody(200, 'a')});
  auto d = Make(server.Base());
  d->ncl();
  std::vector<std::string> texts;
  // Each load makes a new download object; follow the reports of both.
  auto follow = [&] {
    FileDownload* dl = d->Download();
    if (!dl) return;
    auto inner = dl->OnProgress;
    // The downloader's own handler runs first, because it is the one that updates the label;
    // reading the caption before it would record the previous text. The handler is captured by
    // value, as the local copy is gone once follow returns.
    dl->OnProgress = [&, inner](long a, long b, long c, const std::string& t) {
      inner(a, b, c, t);
      texts.push_back(d->Form()->lblProgress.Caption());
    };
  };
  follow();
  ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return idle > 0; }));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "已下载0%");
  EXPECT_EQ(texts.back(), "已下载100%");
}

TEST_F(DownloaderTest, NamesCoursesAndStoreFoldersThatLeaveTheirFolderAreNotFetched) {
  // A case that leaves out the last two fields expects the done message and uses the ordinary
  // store folder. Refused word entries are passed over and the run still ends as done, while a
  // lesson sound that cannot be fetched ends it with the failure message. That is why the first
  // case makes no request even for the valid apple.wav. An entry counts only when a separator
  // closes it, so "|3.mp3|apple.wav" yields one request.
  struct Case {
    const char* why;
    std::string list, course;
    std::vector<std::string> requests;
    const char* message = kDoneMessage;
    std::string code = "yyky8000";
  } cases[] = {
      {"a course path is refused, and so the lesson's sound",
       "|3.mp3|apple.wav|",
       "../evil",
       {},
       kFailedMessage},
      {"entries that are paths, other kinds, a later mp3",
       "|../3.mp3|../leak-29.wav|a/b.wav|..\\leak-29.wav|apple.txt|4.mp3|.wav|apple.wav|",
       "ruzi8000v",
       {"/store/Word/aa/apple.wav"}},
      {"an unterminated last entry", "|3.mp3|apple.wav", "ruzi8000v", {"/store/yyky8000/3.mp3"}},
      {"a list without entries", "|", "ruzi8000v", {}},
      {"a store folder that is a path: no request", "|3.mp3|apple.wav|", "ruzi8000v", {},
       kFailedMessage, ".."},
      {"a store folder with a separator", "|3.mp3|", "ruzi8000v", {}, kFailedMessage,
       "yyky8000/../x"},
      {"an encoded dot segment", "|3.mp3|", "ruzi8000v", {}, kFailedMessage, "%2e%2e"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A new server for each case starts with an empty request list, so the comparison below sees
    // this case's requests alone.
    test_support::HttpServer local;
    local.Set("/store/yyky8000/3.mp3", {200, Mp3Body(500, 'm')});
    local.Set("/store/Word/aa/apple.wav", {200, WavBody(500, 'a')});
    HandOff(c.list, c.course, c.code);
    idle = 0;
    dialogs.shown.clear();
    // The base carries a path of its own here, which shows in the expected requests:
    // /store/Word/aa/apple.wav.
    auto d = Make(local.Base() + "store/");
    Run(*d);
    EXPECT_EQ(local.Requests(), c.requests);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(fs::exists(root().parent_path() / "evil"));
    EXPECT_FALSE(fs::exists(root().parent_path() / "leak-29.wav"));
  }
}

TEST_F(DownloaderTest, StopAndStallEndTheRunWithoutAPartialFile) {
  // The reply brings no body and keeps the transfer open, so the run can end only through the stop
  // button or the fetcher's own time limit. Both blocks below use this route.
  server.Set("/yyky8000/3.mp3", {200, "", true, 10000, true});
  const fs::path target = root() / "Sound" / "ruzi8000v" / "3.mp3";
  {
    SCOPED_TRACE("stop");
    HandOff("|3.mp3|");
    auto d = Make(server.Base());
    d->ncl();
    // Waits until the request has reached the server, so that the click interrupts a transfer
    // already under way.
    ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return !server.Requests().empty(); }));
    EXPECT_EQ(d->Form()->Caption(), "下载中……");
    d->Form()->cmdStop.RaiseClick();
    ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return idle > 0; }));
    EXPECT_EQ(Messages(), std::vector<std::string>{kFailedMessage});
  }
  {
    SCOPED_TRACE("stall");
    idle = 0;
    dialogs.shown.clear();
    // A limit of 300 ms for a transfer that brings nothing makes the stall end quickly. The
    // hand-off files of the first block are still in place and serve this run too.
    platform::CurlFetcher quick(clock, {.connect_ms = 2000, .low_speed_ms = 300});
    auto d = Make(server.Base(), &quick);
    Run(*d);
    EXPECT_EQ(Messages(), std::vector<std::string>{kFailedMessage});
  }
  // Checked after both endings: neither the target nor a temporary file beside it may remain.
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(FileDownload::TemporariesOf(target).empty());
}

TEST_F(DownloaderTest, ALessonHandedOffDuringARunIsFetchedFromItsFirstEntry) {
  fs::create_directories(root() / "Sound" / "英语900句");
  HandOff("|3.mp3|");
  server.Set("/yyky8000/3.mp3", {200, Mp3Body(500, 'm')});
  server.Set("/yy900/7.mp3", {200, Mp3Body(500, 's')});
  auto d = Make(server.Base());
  d->ncl();
  // Written after ncl has taken up the first list but before the clock is pumped. The first run
  // therefore finishes with 3.mp3, and the hand-off is read again before the downloader goes idle.
  HandOff("|7.mp3|", "英语900句", "yy900");
  ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return idle > 0; }));
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/yyky8000/3.mp3", "/yy900/7.mp3"}));
  EXPECT_TRUE(fs::exists(root() / "Sound" / "英语900句" / "7.mp3"));
  // Each run shows its own end message, but OnIdle is called once, after the second. The list
  // position is back at 0 by then.
  EXPECT_EQ(Messages(), (std::vector<std::string>{kDoneMessage, kDoneMessage}));
  EXPECT_EQ(d->m_lListPos, 0);
  EXPECT_EQ(idle, 1);
}

TEST_F(DownloaderTest, DamagedHandOffFilesEndQuietly) {
  // The fixed seed gives the same noise every time, so a failure can be repeated.
  std::mt19937 rng(29);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  std::string big = "|";
  // None of these names ends in .mp3 or .wav, so the run has to pass over all 100,000 entries
  // without a request and still reach its end.
  for (int i = 0; i < 100000; ++i) big += "w" + std::to_string(i) + ".txt|";
  struct Case {
    const char* why;
    std::string list;
  } cases[] = {{"random bytes", noise},
               {"no separators", "3.mp3apple.wav"},
               {"100,000 entries of no kind fetched", big}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    common::SaveTextDocument(root() / kListFile, c.list);
    // The course name is noise as well. That does not fail the run, because no list here has a
    // lesson entry that would need the course folder.
    common::SaveTextDocument(root() / kCourseFile, noise);
    idle = 0;
    dialogs.shown.clear();
    auto d = Make(server.Base());
    Run(*d);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{kDoneMessage});
  }
  // A missing list is an empty one.
  fs::remove(root() / kListFile);
  idle = 0;
  dialogs.shown.clear();
  auto d = Make(server.Base());
  Run(*d);
  EXPECT_EQ(Messages(), std::vector<std::string>{kDoneMessage});
}

TEST_F(DownloaderTest, OnlyAWholeSoundOfItsKindIsKeptAndAMissingLessonSoundFailsTheRun) {
  const fs::path lesson = root() / "Sound" / "ruzi8000v" / "3.mp3";
  const fs::path word = root() / "Word" / "a" / "apple.wav";
  // The page is 626 bytes long, far above the 100 that a word needs, so it can be refused only for
  // its content and not for its size.
  const std::string page = "<html><body>" + std::string(600, 'e') + "</body></html>";
  // A word file is treated in two ways: one that is too short is passed over and the run ends as
  // done, while one with the wrong content fails the run. A lesson sound that is empty or of the
  // wrong kind fails it in either case, and the word after it is then not fetched, however good it
  // is.
  struct Case {
    const char* why;
    Route lesson, word;
    const char* message;
    bool word_kept;
  } cases[] = {
      {"an error page as the lesson", {200, page}, {200, WavBody(300)}, kFailedMessage, false},
      {"an empty lesson sound", {200, ""}, {200, WavBody(300)}, kFailedMessage, false},
      {"an error page as a word", {200, Mp3Body(300)}, {200, page}, kFailedMessage, false},
      {"a word too short is passed over", {200, Mp3Body(300)}, {200, WavBody(50)}, kDoneMessage,
       false},
      {"both right", {200, Mp3Body(300)}, {200, WavBody(300)}, kDoneMessage, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    HandOff("|3.mp3|apple.wav|");
    // The files of the previous case must go, or one that was kept then would be taken for a
    // result of this run.
    fs::remove(lesson);
    fs::remove(word);
    // What a killed downloader left beside the target goes.
    std::ofstream(lesson.string() + ".k1ll3d.part") << "torn";
    server.Set("/yyky8000/3.mp3", c.lesson);
    server.Set("/Word/aa/apple.wav", c.word);
    idle = 0;
    dialogs.shown.clear();
    auto d = Make(server.Base());
    Run(*d);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    // Whether the lesson should be there follows from its own reply, not from the end message:
    // when the word is an error page the run fails, yet the lesson fetched before it stays.
    const bool lesson_right = c.lesson.body.substr(0, 3) == "ID3";
    EXPECT_EQ(fs::exists(lesson), lesson_right);
    EXPECT_EQ(fs::exists(word), c.word_kept);
    EXPECT_TRUE(FileDownload::TemporariesOf(lesson).empty());
    EXPECT_TRUE(FileDownload::TemporariesOf(word).empty());
  }
}

TEST_F(DownloaderTest, AFailedTransferKeepsTheFileThatWasThere) {
  const fs::path lesson = root() / "Sound" / "ruzi8000v" / "3.mp3";
  // The old sound is filled with 'o', so the comparison at the end shows that the very same bytes
  // are still there, not merely that some file is.
  std::ofstream(lesson, std::ios::binary) << Mp3Body(400, 'o');
  HandOff("|3.mp3|");
  // The status is 200, so the transfer itself succeeds; it is the content, not a sound, that makes
  // the run fail.
  server.Set("/yyky8000/3.mp3", {200, "<html>" + std::string(400, 'x')});
  auto d = Make(server.Base());
  Run(*d);
  EXPECT_EQ(Messages(), std::vector<std::string>{kFailedMessage});
  std::ifstream in(lesson, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Mp3Body(400, 'o'));
}

TEST(RunLock, OneDownloaderAFolderUntilItEnds) {
  test_support::TempFolder folder;
  RunLock::Refusal why;
  auto first = RunLock::Take(folder.path(), 0, &why);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(why, RunLock::Refusal::kNone);
  // The lock is refused even to the same process while first holds it. It lasts as long as the
  // returned object, so the reset below frees the folder for the next call.
  EXPECT_EQ(RunLock::Take(folder.path(), 50, &why), nullptr);
  EXPECT_EQ(why, RunLock::Refusal::kHeld);
  first.reset();
  EXPECT_NE(RunLock::Take(folder.path(), 0), nullptr);
  // A folder where no lock file can be made is told apart: the program
  // shows the failure message there.
  EXPECT_EQ(RunLock::Take(folder.path() / "missing", 0, &why), nullptr);
  EXPECT_EQ(why, RunLock::Refusal::kCannotLock);
}

TEST_F(DownloaderTest, ADownloaderStartedDuringARunGetsTheSameListFetchedAgain) {
  // While the first run's transfer hangs, the file comes to the store and a
  // second downloader, finding this one at work, asks for another run of the
  // same list; the first run then fails (stopped), and goes again instead of
  // ending.
  HandOff("|3.mp3|");
  server.Set("/yyky8000/3.mp3", {200, "", true, 1000, true});
  auto d = Make(server.Base());
  d->ncl();
  // The first request has to be in before the route is changed; otherwise the first run would get
  // the good file and there would be no failure to recover from.
  ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return !server.Requests().empty(); }));
  server.Set("/yyky8000/3.mp3", {200, Mp3Body(500)});
  // The request is tied to the program folder and not to the Downloader object, which is how a
  // second process can leave it for the one at work.
  ASSERT_TRUE(Downloader::RequestAnotherRun(root()));
  d->Form()->cmdStop.RaiseClick();
  ASSERT_TRUE(test_support::PumpUntil(clock, [&] { return idle > 0; }));
  // The failure message of the stopped run comes first, then the done message of the repeated one.
  // The hand-off files were not written again, so it is the request that brings about the second
  // run.
  EXPECT_EQ(Messages(), (std::vector<std::string>{kFailedMessage, kDoneMessage}));
  EXPECT_TRUE(fs::exists(root() / "Sound" / "ruzi8000v" / "3.mp3"));
  EXPECT_FALSE(Downloader::TakeRunRequest(root()));  // the request was met
}

}  // namespace
}  // namespace downloader
