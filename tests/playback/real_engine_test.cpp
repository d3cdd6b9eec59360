// The road of one click on each real engine and the sample lesson: the
// sentence played from its start, stopped past its end, repeated after the
// pause, then the next sentence, and at the lesson end the chosen stop.

#include <gtest/gtest.h>

#include <vector>

#include "menus/colours.h"
#include "real_session.h"

namespace {

class RealEngine : public ::testing::TestWithParam<bool> {};

TEST_P(RealEngine, RepeatsThenMovesOnThenStopsAtTheLessonEnd) {
  real_session::EnsureQt();
  std::string why;
  if (!platform::GstMediaAvailable(&why)) GTEST_SKIP() << "GStreamer is not usable here: " << why;
  real_session::Session s(ES_PROGRAM_DIR, GetParam());
  auto& st = s.app.state;
  st.reading.AllReadCount = 2;
  st.reading.Timer5Interval = 1000;
  st.slots.TM[14] = "0";
  st.slots.TM[24] = "1";
  ASSERT_TRUE(s.Open("ruzi8000v", 1, 1)) << "the sample lesson did not open";
  for (int i = 0; i < 3; ++i) s.app.form2().Item("ReadEnd", i).SetChecked(i == 0);
  const long last = st.lesson.AllSenCount;
  ASSERT_GE(last, 2);

  // Each end seen: the sentence, its play and how far past its end it stopped.
  struct End {
    long f;
    long play;
    double overshootMs;
  };
  std::vector<End> ends;
  auto& pb = s.app.playback;
  st.sentence.f = last - 1;
  s.app.sentence.GoToSentence();
  pb.SenPlayCommand_Click();
  const double unit = s.UnitSeconds();
  const double length = (st.sentence.S2 - st.sentence.S1) * unit * 2 + 10;
  bool wasPlaying = true;
  real_session::WaitUntil(
      [&] {
        const bool playing = pb.ReadTimer.Enabled();
        if (wasPlaying && !playing)
          ends.push_back({st.sentence.f, st.sentence.CurrentReadCount,
                          (pb.GetCurrentPosition - st.sentence.S2) * unit * 1000});
        wasPlaying = playing;
        return ends.size() >= 4;
      },
      static_cast<int>(length * 2000));
  ASSERT_EQ(ends.size(), 4u);
  const std::vector<std::pair<long, long>> expected = {{last - 1, 1}, {last - 1, 2}, {last, 1}, {last, 2}};
  for (std::size_t i = 0; i < ends.size(); ++i) {
    EXPECT_EQ(ends[i].f, expected[i].first) << i;
    EXPECT_EQ(ends[i].play, expected[i].second) << i;
    EXPECT_GT(ends[i].overshootMs, 0) << i;
    EXPECT_LT(ends[i].overshootMs, 100) << i;  // generous: the test machine may be loaded
  }
  // "停止播放": the last sentence stays current and nothing plays again.
  real_session::Pump(2500);
  EXPECT_EQ(st.sentence.f, last);
  EXPECT_FALSE(pb.ReadTimer.Enabled());
  EXPECT_NE(s.LessonMedia().State(), platform::PlayState::Playing);
  EXPECT_EQ(st.stats.TodaySenRead, 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, RealEngine, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Backup" : "Default"; });

}  // namespace

// Lesson reloads (the colour themes) while the video tab is hidden, then the
// video tab and "继续": the lesson plays on from where it stands and the
// views follow it, on either engine, every time.
TEST_P(RealEngine, ContinueAfterReloadsWhileTheVideoTabIsHiddenPlays) {
  real_session::EnsureQt();
  std::string why;
  if (!platform::GstMediaAvailable(&why)) GTEST_SKIP() << "GStreamer is not usable here: " << why;
  real_session::Session s(ES_PROGRAM_DIR, GetParam());
  auto& st = s.app.state;
  st.slots.TM[14] = "0";
  menus::BindColourMenus(s.app, *s.form, s.app.form2());
  ASSERT_TRUE(s.Open("实用英语情景会话", 1, 1)) << "the sample video lesson did not open";
  auto& f = *s.form;
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    f.TabImage[1].Click();
    s.app.form2().Item("BackColorSet", cycle % 2).RaiseClick();
    real_session::Pump(300);
    f.TabImage[5].Click();
    ASSERT_EQ(st.mode.ModeIndex, 5);
    ASSERT_TRUE(f.VideoReadCommand.Visible());
    f.VideoReadCommand.Click();
    EXPECT_TRUE(f.VideoPauseCommand.Visible());
    const bool playing = real_session::WaitUntil(
        [&] { return s.LessonMedia().State() == platform::PlayState::Playing; }, 5000);
    EXPECT_TRUE(playing) << "继续 played nothing";
    s.app.playback.VoiceGetPosition();
    const double from = s.app.playback.GetCurrentPosition;
    real_session::Pump(1000);
    s.app.playback.VoiceGetPosition();
    EXPECT_GT((s.app.playback.GetCurrentPosition - from) * s.UnitSeconds(), 0.5)
        << "the lesson stood still";
    EXPECT_TRUE(s.app.video.VideoTimer.Enabled());
    f.VideoPauseCommand.Click();
  }
}
