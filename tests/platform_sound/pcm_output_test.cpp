// The sound output on the test environment's sound server (a null sink).
#include "platform/pcm/pcm_output.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "test_media.h"

namespace {

using testmedia::Pump;
using testmedia::WaitUntil;

// A tone of `seconds` in the given format.
QByteArray Tone(int rate, int channels, int bits, double seconds) {
  const int frames = static_cast<int>(rate * seconds);
  QByteArray pcm;
  pcm.reserve(frames * channels * bits / 8);
  for (int i = 0; i < frames; ++i) {
    const double v = std::sin(2.0 * M_PI * 440.0 * i / rate) * 0.5;
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        pcm.append(static_cast<char>(static_cast<unsigned char>(128 + std::lround(v * 127))));
      } else {
        const auto s = static_cast<short>(std::lround(v * 32767));
        pcm.append(reinterpret_cast<const char*>(&s), sizeof s);
      }
    }
  }
  return pcm;
}

// The sound server is looked for once a process, so this runs in a process
// of its own that has not reached it yet, whatever ran before it here.
TEST(PcmOutputTest, WithoutAServerNothingOpensAndTheServerIsFoundOnceItIsBack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testmedia::EnsureQtApp();
        const char* was = std::getenv("PULSE_SERVER");
        const std::string server = was != nullptr ? was : "";
        setenv("PULSE_SERVER", "unix:/nonexistent/pulse/native", 1);
        EXPECT_FALSE(platform::HaveAudioOutput());
        EXPECT_FALSE(platform::HaveAudioInput());
        platform::PcmOutput out;
        int ended = 0;
        out.OnFinished = [&] { ++ended; };
        EXPECT_FALSE(out.Start(Tone(22050, 1, 16, 0.1), 22050, 1, 16));
        EXPECT_FALSE(out.Active());
        if (was != nullptr) {
          setenv("PULSE_SERVER", server.c_str(), 1);
        } else {
          unsetenv("PULSE_SERVER");
        }
        if (platform::HaveAudioOutput()) {
          EXPECT_TRUE(out.Start(Tone(22050, 1, 16, 0.1), 22050, 1, 16));
          EXPECT_TRUE(WaitUntil([&] { return ended == 1; }, 5000));
          EXPECT_EQ(ended, 1);
        } else {
          std::fprintf(stderr, "no sound server with an output here\n");
        }
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

class PcmOutputPlayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testmedia::EnsureQtApp(); }
  void SetUp() override {
    if (!platform::HaveAudioOutput()) GTEST_SKIP() << "no sound server with an output here";
    out_.OnFinished = [this] {
      ++ended_;
      EXPECT_FALSE(out_.Active());  // over by the time it is reported
    };
  }
  platform::PcmOutput out_;
  int ended_ = 0;
};

// Each format plays for as long as its samples last, from the event loop
// only, and its end is reported once, after the last sample.
TEST_F(PcmOutputPlayTest, EachFormatPlaysItsLengthAndReportsItsEndOnce) {
  struct Case {
    int rate, channels, bits;
    double seconds, from_seconds;
  };
  const Case cases[] = {
      {22050, 1, 16, 0.6, 0.0}, {11025, 1, 8, 0.6, 0.0},
      {44100, 2, 16, 0.6, 0.0}, {22050, 2, 8, 0.9, 0.3},  // from a point in the middle
      {22050, 1, 16, 0.0, 0.0},                           // nothing to hear still ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits
                                    << " bits, from " << c.from_seconds);
    ended_ = 0;
    const QByteArray pcm = Tone(c.rate, c.channels, c.bits, c.seconds);
    const qint64 from = static_cast<qint64>(c.from_seconds * c.rate) * c.channels * c.bits / 8;
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(out_.Start(pcm, c.rate, c.channels, c.bits, from));
    EXPECT_TRUE(out_.Active());
    EXPECT_EQ(ended_, 0);  // never from inside the start
    qint64 last_played = 0;
    bool went_back = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
          const qint64 played = out_.PlayedBytes();
          went_back |= out_.Active() && played < last_played;
          if (out_.Active()) last_played = played;
          return ended_ > 0;
        },
        10000));
    const double heard_ms = (c.seconds - c.from_seconds) * 1000.0;
    EXPECT_GE(t.elapsed(), heard_ms - 20.0);
    EXPECT_LT(t.elapsed(), heard_ms + 5000.0);  // the null sink may stall under load
    EXPECT_FALSE(went_back);
    EXPECT_GE(last_played, from);
    EXPECT_LE(last_played, pcm.size());
    Pump(200);
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(out_.PlayedBytes(), 0);
  }
  // Formats the output cannot play open nothing.
  EXPECT_FALSE(out_.Start(Tone(22050, 1, 16, 0.1), 22050, 1, 24));
  EXPECT_FALSE(out_.Start(Tone(22050, 1, 16, 0.1), 0, 1, 16));
  EXPECT_FALSE(out_.Start(Tone(22050, 1, 16, 0.1), 22050, 0, 16));
  EXPECT_FALSE(out_.Active());
}

// A pause holds the position and the end; a stop or a new start ends the
// block without reporting it; the output may go while a block plays.
TEST_F(PcmOutputPlayTest, PauseHoldsTheEndAndStopOrANewStartReportNothing) {
  const QByteArray pcm = Tone(22050, 1, 16, 0.5);
  ASSERT_TRUE(out_.Start(pcm, 22050, 1, 16));
  ASSERT_TRUE(WaitUntil([&] { return out_.PlayedBytes() > 0; }, 3000));
  out_.Pause();
  EXPECT_TRUE(out_.Paused());
  const qint64 held = out_.PlayedBytes();
  Pump(800);
  EXPECT_EQ(ended_, 0);
  EXPECT_TRUE(out_.Active());
  EXPECT_EQ(out_.PlayedBytes(), held);
  EXPECT_LT(held, pcm.size());
  out_.Resume();
  EXPECT_FALSE(out_.Paused());
  EXPECT_GE(out_.PlayedBytes(), held);
  ASSERT_TRUE(WaitUntil([&] { return ended_ == 1; }, 5000));

  ASSERT_TRUE(out_.Start(pcm, 22050, 1, 16));
  Pump(50);
  ASSERT_TRUE(out_.Start(pcm, 22050, 1, 16));  // cuts the first
  out_.Stop();
  EXPECT_FALSE(out_.Active());
  Pump(800);
  EXPECT_EQ(ended_, 1);

  auto gone = std::make_unique<platform::PcmOutput>();
  gone->OnFinished = [&] { ADD_FAILURE() << "reported after it was gone"; };
  ASSERT_TRUE(gone->Start(Tone(22050, 1, 16, 0.05), 22050, 1, 16));
  Pump(20);
  gone.reset();
  Pump(300);
}

}  // namespace
