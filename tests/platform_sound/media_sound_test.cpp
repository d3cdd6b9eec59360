// The lesson player on the default engine as the program drives it (no
// automatic start, the position read every 10 ms, the sentence paused at
// its end and started again), heard on the test environment's null sink:
// whatever the order and timing of the calls, every play moves the position
// and is heard.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/gst_media_player.h"
#include "test_media.h"

namespace {

using platform::PlayState;
using testmedia::NowMs;
using testmedia::Pump;
using testmedia::WaitUntil;

constexpr double kToneSeconds = 20.0;

class LessonPlayerSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testmedia::EnsureQtApp();
    std::string why;
    if (!platform::GstMediaAvailable(&why)) {
      skip_ = "GStreamer is not usable here: " + why;
      return;
    }
    dir_ = new testmedia::TempDir;
    tone_ = testmedia::MakeToneMp3(*dir_, "lesson.mp3", kToneSeconds);
    other_ = testmedia::MakeToneMp3(*dir_, "next-lesson.mp3", kToneSeconds);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_FALSE(tone_.empty() || other_.empty()) << "could not make the lessons' sound (sox, lame)";
    monitor_ = std::make_unique<testmedia::SinkMonitor>();
    ASSERT_TRUE(monitor_->Started()) << "nothing recorded from the null sink's monitor (parec)";
    player_ = std::make_unique<platform::GstMediaPlayer>();
    // As the program prepares its lesson player.
    player_->SetAutoStart(false);
    player_->SetVolume(100);
  }
  void TearDown() override { player_.reset(); }

  void OpenReady() {
    player_->Open(tone_);
    ASSERT_TRUE(WaitUntil([&] { return player_->State() == PlayState::Ready; }, 10000))
        << "state " << platform::PlayStateName(player_->State());
  }

  // Turns the event loop for `ms`, reading the position every 10 ms as the
  // end detector does.
  void Poll(int ms) {
    const long long until = NowMs() + ms;
    while (NowMs() < until) {
      player_->Position();
      Pump(std::min<long long>(10, until - NowMs()));
    }
  }

  // Whether the sink played the sound over most of the time between two
  // NowMs values.
  bool Heard(long long from, long long to) {
    return monitor_->WaitFor(to) && monitor_->LoudShare(from, to) > 0.7;
  }

  // A play of `ms` from `at`, started just now (at NowMs `started`): the
  // position has moved and the sound was heard from a little after the
  // start (the sound server's latency) to the end.
  ::testing::AssertionResult PlaysAndIsHeard(double at, long long started, int ms) {
    Poll(ms - static_cast<int>(NowMs() - started));
    const double moved = player_->Position() - at;
    const long long now = NowMs();
    const double share = monitor_->WaitFor(now) ? monitor_->LoudShare(started + 250, now) : -1;
    if (moved > 0.4 * ms / 1000.0 && share > 0.7) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "in " << ms << " ms the position moved " << moved << " s from " << at
           << " (state " << platform::PlayStateName(player_->State()) << "), and "
           << 100 * share << " % of it was heard";
  }

  static inline testmedia::TempDir* dir_ = nullptr;
  static inline std::string tone_, other_, skip_;
  std::unique_ptr<testmedia::SinkMonitor> monitor_;
  std::unique_ptr<platform::GstMediaPlayer> player_;
};

// Word browsing (its 50 ms timer), word fill-in and the look-up park the
// player at the sentence's start: position, play and pause in one pass of
// the event loop. The park is not heard, and the next play, seconds later,
// is heard at once.
TEST_F(LessonPlayerSound, APlayPausedInTheSamePassLeavesTheNextPlayHeard) {
  OpenReady();
  const long long parked = NowMs();
  player_->SetPosition(2.0);
  player_->Play();
  player_->Pause();
  Poll(5000);
  EXPECT_EQ(player_->State(), PlayState::Paused);
  EXPECT_NEAR(player_->Position(), 2.0, 0.05);
  ASSERT_TRUE(monitor_->WaitFor(NowMs()));
  EXPECT_LT(monitor_->LoudShare(parked + 300, NowMs()), 0.05) << "the park was heard";
  player_->SetPosition(2.0);
  player_->Play();
  EXPECT_TRUE(PlaysAndIsHeard(2.0, NowMs(), 800));
}

// The test environment's sink stops taking sound while the object lives.
class SuspendedSink {
 public:
  SuspendedSink() { ok_ = testmedia::Run("pactl", {"suspend-sink", "es_null", "1"}); }
  ~SuspendedSink() { testmedia::Run("pactl", {"suspend-sink", "es_null", "0"}); }
  SuspendedSink(const SuspendedSink&) = delete;
  SuspendedSink& operator=(const SuspendedSink&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// A play the sound output does not start is tried once more from a fresh
// stream a second later, and a second after that the caller hears why; the
// player stands paused where the play began, and plays again once the
// output does.
TEST_F(LessonPlayerSound, APlayTheOutputDoesNotStartIsTriedAgainThenReported) {
  OpenReady();
  std::vector<platform::MediaError> errors;
  player_->OnError = [&](platform::MediaError e) { errors.push_back(e); };
  {
    SuspendedSink suspended;
    ASSERT_TRUE(suspended.ok()) << "pactl could not suspend the null sink";
    player_->SetPosition(2.0);
    player_->Play();
    const long long asked = NowMs();
    ASSERT_TRUE(WaitUntil([&] { return !errors.empty(); }, 8000));
    EXPECT_GE(NowMs() - asked, 1900);
    EXPECT_EQ(errors, std::vector<platform::MediaError>{platform::MediaError::NoSound});
    EXPECT_EQ(player_->State(), PlayState::Paused);
    EXPECT_NEAR(player_->Position(), 2.0, 0.15);
  }
  player_->SetPosition(2.0);
  player_->Play();
  EXPECT_TRUE(PlaysAndIsHeard(2.0, NowMs(), 800));
  EXPECT_EQ(errors.size(), 1u);
}

// The process shares its processor with two busy loops, as the program
// does on a loaded machine: every thread of the process, and the busy ones,
// on the processor the test runs on.
class SharedCore {
 public:
  SharedCore() {
    CPU_ZERO(&saved_);
    sched_getaffinity(0, sizeof saved_, &saved_);
    const int cpu = sched_getcpu();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu < 0 ? 0 : cpu, &one);
    SetAll(one);
    for (int i = 0; i < 2; ++i)
      busy_.emplace_back([this] {
        volatile unsigned long spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
      });
  }
  ~SharedCore() {
    stop_ = true;
    for (auto& t : busy_) t.join();
    SetAll(saved_);
  }
  SharedCore(const SharedCore&) = delete;
  SharedCore& operator=(const SharedCore&) = delete;

 private:
  static void SetAll(const cpu_set_t& set) {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
      const pid_t tid = static_cast<pid_t>(std::atoi(task.path().filename().c_str()));
      if (tid > 0) sched_setaffinity(tid, sizeof set, &set);
    }
  }
  cpu_set_t saved_;
  std::atomic<bool> stop_{false};
  std::vector<std::thread> busy_;
};

// A sentence repeated with a short pause (10 ms, every pause timer's
// interval before a sentence sets its own): paused at its end by the 10 ms
// end detector, started again 10 ms later, and so on, on a busy core; every
// play is heard to its end.
TEST_F(LessonPlayerSound, ASentenceRepeatedTenMillisecondsAfterItsPauseIsHeardEachTime) {
  SharedCore core;
  OpenReady();
  const double s1 = 3.0, s2 = 3.5;
  for (int play = 1; play <= 5; ++play) {
    SCOPED_TRACE(testing::Message() << "play " << play);
    player_->SetPosition(s1);
    player_->Play();
    const long long started = NowMs();
    const bool ended = WaitUntil(
        [&] {
          Pump(8);
          return player_->Position() > s2;
        },
        3000);
    player_->Pause();
    const long long paused = NowMs();
    ASSERT_TRUE(ended) << "the position stood at " << player_->Position();
    EXPECT_TRUE(Heard(started + 250, paused - 50))
        << 100 * monitor_->LoudShare(started + 250, paused - 50) << " % heard";
    Pump(10);
  }
}

// A seeded random run of plays, positions, pauses, stops and lessons
// opened, at short random intervals, some in one pass of the event loop,
// now and then standing still a while, each run of calls ended by the play
// the learner waits for: that play moves the position and is heard.
// ES_MEDIA_SEED repeats a run.
TEST_F(LessonPlayerSound, RandomCallsOnABusyCoreNeverLeaveAPlaySilent) {
  unsigned seed = std::random_device{}();
  if (const char* s = std::getenv("ES_MEDIA_SEED")) seed = static_cast<unsigned>(std::atoll(s));
  std::cout << "ES_MEDIA_SEED=" << seed << std::endl;
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 rng(seed);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto somewhere = [&] {
    return std::uniform_real_distribution<double>(0.5, kToneSeconds - 2.0)(rng);
  };

  SharedCore core;
  OpenReady();
  const std::string* lesson = &tone_;
  constexpr int kRuns = 32;
  int calls = 0, failures = 0;
  for (int run = 1; run <= kRuns && failures < 3; ++run) {
    std::ostringstream log;
    // Half the runs begin in a lesson just opened, most of them once it is
    // read.
    if (uniform(0, 1) == 0) {
      lesson = lesson == &tone_ ? &other_ : &tone_;
      player_->Open(*lesson);
      ++calls;
      log << "open, ";
      if (uniform(0, 2) != 0) {
        WaitUntil([&] { return player_->State() != PlayState::Transitioning; }, 5000);
        log << "read, ";
      }
    }
    for (int i = uniform(1, 7); i > 0; --i) {
      const int what = uniform(0, 10);
      if (what <= 2) {
        const double at = somewhere();
        player_->SetPosition(at);
        log << "position " << at << ", ";
      } else if (what <= 4) {
        player_->Play();
        log << "play, ";
      } else if (what <= 6) {
        player_->Pause();
        log << "pause, ";
      } else if (what == 7) {
        player_->Stop();
        log << "stop, ";
      } else {
        const double at = somewhere();
        player_->SetPosition(at);
        player_->Play();
        player_->Pause();
        log << "park at " << at << ", ";
        calls += 2;
      }
      ++calls;
      // A third of the calls come in the same pass as the next one.
      if (uniform(0, 2) != 0) {
        const int gap = uniform(1, 60);
        Poll(gap);
        log << gap << " ms, ";
      }
    }
    // Half the time the learner reads a while before the next play.
    if (uniform(0, 1) == 0) {
      const int stand = uniform(600, 1200);
      Poll(stand);
      log << stand << " ms, ";
    }
    const double at = somewhere();
    player_->SetPosition(at);
    player_->Play();
    calls += 2;
    log << "position " << at << ", play";
    // A lesson just opened is read first.
    WaitUntil([&] { return player_->State() != PlayState::Transitioning; }, 5000);
    const ::testing::AssertionResult heard = PlaysAndIsHeard(at, NowMs(), 550);
    if (!heard) {
      ++failures;
      ADD_FAILURE() << "seed " << seed << ", run " << run << " (" << log.str() << "): "
                    << heard.message();
    }
  }
  std::cout << calls << " calls" << std::endl;
}

}  // namespace
