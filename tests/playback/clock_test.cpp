// The study and listening clocks and the study counters.

#include "statistics/study_record.h"

#include "playback_fixture.h"

namespace playback_test {
namespace {

TEST(DurationText, HoursMinutesSeconds) {
  EXPECT_EQ(statistics::DurationText(0), "00:00:00");
  EXPECT_EQ(statistics::DurationText(3725), "01:02:05");
  EXPECT_EQ(statistics::DurationText(3599), "00:59:59");
  EXPECT_EQ(statistics::DurationText(360000), "100:00:00");
}

TEST_F(Cycle, ListeningCountsOnlyWhileASentencePlays) {
  auto& st = app.state;
  st.reading.SenReadCount = 1;
  const double before = st.stats.SpokenTime;
  clock.Advance(5000);  // nothing plays after start-up
  EXPECT_EQ(st.stats.SpokenTime, before);
  OpenLesson(2, {Record({Word("one")}, "一", "1", "9")});
  const double start = st.stats.SpokenTime;
  app.playback.SenPlayCommand_Click();
  clock.Advance(10000);  // an 8 s sentence, then paused at its end
  EXPECT_EQ(st.stats.SpokenTime - start, 8);
  EXPECT_EQ(st.stats.TodaySpokenTime, st.stats.SpokenTime);
  // The statistics page adds one second to each time and freezes them; on
  // closing it, listening stays off while nothing plays.
  const double study = st.stats.StudyTime;
  app.study.StatisticsOpened();
  clock.Advance(5000);
  EXPECT_EQ(st.stats.SpokenTime - start, 9);
  EXPECT_EQ(st.stats.StudyTime, study + 1);
  app.study.StatisticsClosed(st.sentence.SentencePlaying);
  clock.Advance(3000);
  EXPECT_EQ(st.stats.SpokenTime - start, 9);
  EXPECT_EQ(st.stats.StudyTime, study + 4);
}

// The listening clock runs only once the player really plays: not while
// the lesson file is missing, nor while it is still being opened.
TEST_F(Cycle, ListeningWaitsForThePlayerToStart) {
  auto& st = app.state;
  st.reading.SenReadCount = 1;
  OpenLesson(2, {Record({Word("one")}, "一", "1", "9")});
  player.Open(app.lesson.MediaPathFor("nobody", 1));  // no such file
  clock.Advance(1);
  double start = st.stats.SpokenTime;
  app.playback.SenPlayCommand_Click();
  clock.Advance(60000);
  EXPECT_EQ(st.stats.SpokenTime, start);
  EXPECT_FALSE(app.study.Timer25_21.Enabled());
  EXPECT_FALSE(st.sentence.SentencePlaying);

  // A file that takes 3 s to open: the 8 s sentence counts 8 s, not 11.
  player.SetOpenDelay(3000);
  app.playback.VoiceOpen();
  start = st.stats.SpokenTime;
  app.playback.SenPlayCommand_Click();
  clock.Advance(2990);
  EXPECT_EQ(st.stats.SpokenTime, start);
  clock.Advance(9000);
  EXPECT_EQ(st.sentence.CurrentReadCount, 1);
  EXPECT_NEAR(st.stats.SpokenTime - start, 8, 1);
}

TEST_F(Cycle, StudyClockFollowsTheWindowFocus) {
  auto& st = app.state;
  const double t0 = st.stats.StudyTime;
  form->RaiseLostFocus();
  clock.Advance(3000);
  EXPECT_EQ(st.stats.StudyTime, t0);
  form->RaiseGotFocus();
  clock.Advance(2000);
  EXPECT_EQ(st.stats.StudyTime, t0 + 2);
  st.mode.ModeIndex = 12;  // the mini bar keeps counting
  form->RaiseLostFocus();
  clock.Advance(2000);
  EXPECT_EQ(st.stats.StudyTime, t0 + 4);
}

TEST_F(Cycle, SentencesPlayedToTheirEndAreCounted) {
  auto& st = app.state;
  st.slots.TM[14] = "0";
  OpenLesson(2);
  st.lesson.NodeIndex = 1;
  st.sentence.f = 1;
  app.sentence.GoToSentence();
  for (int i = 0; i < 2; ++i) {
    app.playback.SenPlayCommand_Click();
    clock.Advance(1100);
  }
  st.lesson.NodeIndex = 12;
  st.sentence.f = 3;  // no separator: node 1 sentence 23 and node 12 sentence 3 are alike
  app.sentence.GoToSentence();
  app.playback.SenPlayCommand_Click();
  clock.Advance(1100);
  EXPECT_NE(st.stats.StudySenList.find("*11*123*"), std::string::npos);
  EXPECT_EQ(st.stats.TodayNewSen, 2);
  EXPECT_EQ(st.stats.TodaySenRead, 3);
  EXPECT_EQ(form->Label1.Exists(202) ? form->Label1[202].Caption() : "3", "3");
  st.word.CurrentWord = "Apple";
  app.study.WordStudyAdd();
  st.word.CurrentWord = "apple";
  app.study.WordStudyAdd();
  app.study.WordStudyAdd();
  EXPECT_EQ(st.stats.TodayNewWord, 2);
  EXPECT_EQ(st.stats.TodayWordRead, 3);
}

}  // namespace
}  // namespace playback_test
