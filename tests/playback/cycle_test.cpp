// The road of one click on the fake player: a sentence played from its
// start, its end found, counted, paused, repeated and moved on.

#include <tuple>

#include "platform/speech/fake_speech_voice.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

// Engine, mode, read count, pause code.
class WholeCycle : public Cycle,
                   public ::testing::WithParamInterface<std::tuple<Engine, int, long, long>> {};

TEST_P(WholeCycle, PlaysTheCountWithThePauseThenMovesOn) {
  const auto [eng, mode, count, code] = GetParam();
  UseEngine(eng);
  auto& st = app.state;
  st.slots.TM[14] = "0";
  st.slots.TM[24] = "1";  // continuous full text
  st.reading.PlayMode = 1;  // sentence study moves on by itself
  SetCounts(count, code);
  OpenLesson(mode);
  app.sentence.GoToSentence();  // the pause of the new codes
  const ui::Millis pause = code == 70000 ? 500 : code;  // half of the 1 s sentence
  EXPECT_EQ(st.sentence.ReadInterval, 1000);
  EXPECT_EQ(app.playback.Timer5.Interval(), pause);
  ASSERT_EQ(st.sentence.f, 1);

  app.playback.SenPlayCommand_Click();
  const long plays = std::max<long>(count, 1);  // the click always plays once
  for (long i = 1; i <= plays; ++i) {
    clock.Advance(1000);  // at S2: not past it
    EXPECT_EQ(st.sentence.CurrentReadCount, i - 1) << "play " << i;
    clock.Advance(10);  // the next 10 ms tick is past it
    EXPECT_EQ(st.sentence.CurrentReadCount, i) << "play " << i;
    EXPECT_EQ(LessonMedia().State(), platform::PlayState::Paused);
    if (i < plays) {
      clock.Advance(pause - 1);
      EXPECT_EQ(Plays(), i) << "the pause is not over";
      clock.Advance(1);
      EXPECT_EQ(Plays(), i + 1);
    }
  }
  clock.Advance(pause);
  // A read count of 0 ("不朗读") never moves on after a played sentence; any
  // other count goes to sentence 2 and plays it (if the mode reads).
  const long expected = count == 0 ? 1 : 2;
  EXPECT_EQ(st.sentence.f, expected);
  EXPECT_EQ(st.stats.TodaySenRead, plays);
  std::vector<std::string> seeks(static_cast<std::size_t>(plays), "SetPosition 1");
  if (count > 0) seeks.push_back("SetPosition 3");
  EXPECT_EQ(Seeks(), seeks);
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeCycle,
                         ::testing::Combine(::testing::Values(Engine::Default, Engine::Backup),
                                            ::testing::Values(1, 2, 12), ::testing::Values(0L, 1L, 3L),
                                            ::testing::Values(10L, 2000L, 70000L)));

TEST_P(OnEngine, EndIsStrictlyPastTheEndTime) {
  // S2 = 2.009: the tick at 2.000 is before it, the tick at 2.010 1 ms past it.
  OpenLesson(2, {Record({Word("one")}, "一", "1", "2.009"), Record({Word("two")}, "二", "3", "4")});
  app.playback.SenPlayCommand_Click();
  clock.Advance(1000);
  EXPECT_EQ(app.state.sentence.CurrentReadCount, 0);
  clock.Advance(10);
  EXPECT_EQ(app.state.sentence.CurrentReadCount, 1);
  EXPECT_NEAR(LessonMedia().Position(), 2.01, 1e-9);
  EXPECT_FALSE(app.playback.ReadTimer.Enabled());
  EXPECT_TRUE(app.playback.Timer3.Enabled());
}

TEST_P(OnEngine, PausedPlayerOrEarlierSentenceNeverEndsFalsely) {
  auto& st = app.state;
  st.reading.SenReadCount = 1;
  st.slots.TM[14] = "0";
  OpenLesson(2);
  // Sentence 3 plays; pausing by hand leaves ReadTimer polling without effect.
  st.sentence.f = 3;
  app.sentence.GoToSentence();
  app.playback.SenPlayCommand_Click();
  clock.Advance(500);
  app.playback.VoicePause();
  clock.Advance(5000);
  EXPECT_EQ(st.sentence.CurrentReadCount, 0);
  EXPECT_EQ(st.stats.TodaySenRead, 0);
  // A move back to sentence 1 while the player stands at 5.5 s: no end
  // until its own end, and it counts once.
  st.sentence.f = 1;
  app.sentence.GoToSentence();
  app.playback.SenPlayCommand_Click();
  clock.Advance(990);
  EXPECT_EQ(st.sentence.CurrentReadCount, 0);
  clock.Advance(30);
  EXPECT_EQ(st.sentence.CurrentReadCount, 1);
  EXPECT_EQ(st.stats.TodaySenRead, 1);
}

TEST_P(OnEngine, SentenceWithoutTimesStillMovesOn) {
  auto& st = app.state;
  st.slots.TM[14] = "0";
  st.slots.TM[24] = "1";
  st.reading.AllReadCount = 1;
  st.reading.Timer5Interval = 80000;  // one sentence length
  OpenLesson(1, {Record({Word("one")}, "一", "1", "2"), Record({Word("two")}, "二", "0", "0"),
                 Record({Word("three")}, "三", "5", "6")});
  st.sentence.f = 2;
  app.sentence.GoToSentence();
  EXPECT_EQ(st.sentence.ReadInterval, 0);
  EXPECT_EQ(app.playback.Timer5.Interval(), 10);
}

TEST_P(OnEngine, CloseTimerCancelsPendingRepeats) {
  auto& st = app.state;
  SetCounts(3, 2000);
  OpenLesson(2);
  app.sentence.GoToSentence();
  app.playback.SenPlayCommand_Click();
  clock.Advance(1010);
  ASSERT_TRUE(app.playback.Timer3.Enabled());
  app.playback.CloseTimer();
  clock.Advance(5000);
  EXPECT_EQ(Plays(), 1);
  // A new play during the pause replaces the repeat: one play, not two.
  app.playback.SenPlayCommand_Click();
  clock.Advance(1010);
  app.playback.SenPlayCommand_Click();
  clock.Advance(1);
  EXPECT_EQ(Plays(), 3);
  EXPECT_FALSE(app.playback.Timer3.Enabled());
  EXPECT_EQ(st.sentence.CurrentReadCount, 0);
}

// The full text goes on to the next sentence unless continuous play is off
// ("0"); a slot never set counts as on, as its menu tick shows it.
TEST_P(OnEngine, FullTextGoesOnUnlessContinuousPlayIsOff) {
  auto& st = app.state;
  st.slots.TM[14] = "0";
  SetCounts(1, 10);
  OpenLesson(1);
  for (const char* slot : {"1", "", "0"}) {
    SCOPED_TRACE(std::string("TM24 '") + slot + "'");
    st.slots.TM[24] = slot;
    st.sentence.f = 1;
    app.sentence.GoToSentence();
    app.playback.SenPlayCommand_Click();
    clock.Advance(1030);
    EXPECT_EQ(st.sentence.f, *slot == '0' ? 1 : 2);
    app.playback.CloseTimer();
    app.playback.VoicePause();
  }
}

TEST_P(OnEngine, EndOfLessonFollowsTheChoice) {
  auto& st = app.state;
  st.slots.TM[14] = "0";
  st.slots.TM[24] = "1";
  SetCounts(1, 10);
  OpenLesson(1);
  auto playLast = [&](int choice) {
    for (int i = 0; i < 3; ++i) Item("ReadEnd", i).SetChecked(i == choice);
    st.sentence.f = 3;
    app.sentence.GoToSentence();
    ClearCalls();
    app.playback.SenPlayCommand_Click();
    clock.Advance(1030);
  };
  playLast(0);  // "停止播放"
  EXPECT_EQ(st.sentence.f, 3);
  EXPECT_EQ(Plays(), 1);
  playLast(1);  // "返回首句重新播放": sentence 1, played half a second later
  EXPECT_EQ(st.sentence.f, 1);
  EXPECT_EQ(Plays(), 1);
  clock.Advance(500);
  EXPECT_EQ(Plays(), 2);
  EXPECT_EQ(Seeks().back(), "SetPosition 1");
  log.clear();
  playLast(2);  // "跳转下一课": the course tree opens the next lesson
  EXPECT_EQ(std::count(log.begin(), log.end(), "LoadData"), 1);
}

TEST_P(OnEngine, MiniBarLoopsWithinTheLessonOrGoesOn) {
  auto& st = app.state;
  st.slots.TM[14] = "0";
  SetCounts(1, 10);
  OpenLesson(12);
  st.reading.MiniNextLesson = 0;
  st.sentence.f = 3;
  app.sentence.GoToSentence();
  EXPECT_EQ(Item("MiniNext").Caption(), "首句");
  app.playback.SenPlayCommand_Click();
  clock.Advance(1030);
  EXPECT_EQ(st.sentence.f, 1);
  clock.Advance(500);  // sentence 1 starts again
  EXPECT_EQ(Seeks().back(), "SetPosition 1");
  app.playback.VoicePause();
  // On through the course: lesson 2 is missing, so lesson 1 again.
  st.reading.MiniNextLesson = 1;
  st.sentence.f = 3;
  app.sentence.GoToSentence();
  EXPECT_EQ(Item("MiniNext").Caption(), "下一课");
  app.playback.SenPlayCommand_Click();
  clock.Advance(1030);
  EXPECT_EQ(st.lesson.LessonIndex, 1);
  EXPECT_EQ(st.sentence.f, 1);
}

TEST_P(OnEngine, ExerciseModesStopAfterTheLastPlay) {
  auto& st = app.state;
  st.slots.TM[14] = "1";
  platform::FakeSpeechVoice* chinese = nullptr;
  app.chinese.Make = [&] {
    auto v = std::make_unique<platform::FakeSpeechVoice>(
        clock, std::vector<platform::VoiceInfo>{{"cmn", "Chinese", "cmn"}});
    chinese = v.get();
    return std::unique_ptr<platform::SpeechVoice>(std::move(v));
  };
  SetCounts(2, 10);
  OpenLesson(4);
  app.playback.SenPlayCommand_Click();
  clock.Advance(5000);
  EXPECT_EQ(Plays(), 2);
  // The Chinese line is read once after the last play (TM13 times, here 1).
  ASSERT_NE(chinese, nullptr);
  EXPECT_FALSE(chinese->Heard().empty());
  EXPECT_EQ(st.sentence.f, 1);
}

TEST_P(OnEngine, NavigationAtTheEdges) {
  auto& st = app.state;
  SetCounts(1, 10);
  OpenLesson(2);
  app.playback.SenBackCommand_Click();
  EXPECT_EQ(st.sentence.f, 1);
  EXPECT_FALSE(form->SenBackCommand.Enabled());
  EXPECT_FALSE(form->WordBackCommand.Enabled());
  EXPECT_FALSE(Item("MiniBack").Enabled());
  EXPECT_TRUE(form->SenNextCommand.Enabled());
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});  // replayed
  app.playback.SenNextCommand_Click();
  app.playback.SenNextCommand_Click();
  app.playback.SenNextCommand_Click();
  EXPECT_EQ(st.sentence.f, 3);
  EXPECT_FALSE(form->SenNextCommand.Enabled());
  EXPECT_FALSE(form->WriteSenNextCommand.Enabled());
  EXPECT_TRUE(form->SenBackCommand.Enabled());
  EXPECT_EQ(Seeks().back(), "SetPosition 5");
  // In a mode that does not read, the move plays nothing.
  st.mode.ModeIndex = 9;
  ClearCalls();
  app.playback.SenBackCommand_Click();
  EXPECT_EQ(st.sentence.f, 2);
  EXPECT_EQ(Plays(), 0);
}

TEST_P(OnEngine, SentenceOutOfRangeBecomesTheFirst) {
  OpenLesson(2);
  for (long f : {0L, 4L, -3L}) {
    app.state.sentence.f = f;
    app.sentence.GoToSentence();
    EXPECT_EQ(app.state.sentence.f, 1) << f;
    EXPECT_EQ(app.state.sentence.S2, 2 * Unit());
  }
  app.state.sentence.f = 3;
  app.sentence.GoToSentence();
  EXPECT_EQ(app.state.sentence.S1, 5 * Unit());
  EXPECT_TRUE(form->SenLine[3].Visible());
  EXPECT_FALSE(form->SenLine[1].Visible());
}

TEST_P(OnEngine, EmptyLessonHasNoCurrentSentence) {
  OpenLesson(1);
  // Sentence 2 of 3 leaves every back and next button enabled.
  app.state.sentence.f = 2;
  app.sentence.GoToSentence();
  ASSERT_TRUE(form->SenBackCommand.Enabled());
  ASSERT_TRUE(form->SenNextCommand.Enabled());
  WriteLesson(kCourse, 2, "*");
  app.state.reading.AllReadCount = 1;
  Open(kCourse, 2);
  ClearCalls();
  EXPECT_EQ(app.state.sentence.f, 0);
  app.playback.SenPlayCommand_Click();
  app.playback.SenNextCommand_Click();
  app.playback.SenFrist();
  clock.Advance(2000);
  EXPECT_EQ(Plays(), 0);
  EXPECT_TRUE(Seeks().empty());
  EXPECT_EQ(app.state.sentence.f, 0);
  // No sentence to go back or on to, in any panel or the mini bar.
  for (const ui::Control* c : {static_cast<const ui::Control*>(&form->SenBackCommand),
                               static_cast<const ui::Control*>(&form->SenNextCommand),
                               static_cast<const ui::Control*>(&form->WriteSenBackCommand),
                               static_cast<const ui::Control*>(&form->WriteSenNextCommand),
                               static_cast<const ui::Control*>(&form->WordBackCommand),
                               static_cast<const ui::Control*>(&form->WordNextCommand)})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_FALSE(Item("MiniBack").Enabled());
  EXPECT_NE(Item("MiniNext").Caption(), "下一句");
}

// A player somebody turned down to 0 is heard again at the next sentence
// change on the default engine; the backup engine leaves its volumes alone.
TEST_P(OnEngine, SentenceChangeRaisesSilencedPlayers) {
  platform::FakeMediaPlayer word(clock);
  app.playback.WordPlayer = &word;
  OpenLesson(2);
  player.SetVolume(0);
  word.SetVolume(0);
  app.state.sentence.f = 2;
  app.sentence.GoToSentence();
  EXPECT_EQ(player.Volume(), Backup() ? 0 : 100);
  EXPECT_EQ(word.Volume(), Backup() ? 0 : 100);
  player.SetVolume(40);
  app.sentence.GoToSentence();
  EXPECT_EQ(player.Volume(), 40) << "only a silenced player is raised";
  app.playback.WordPlayer = nullptr;
}

// The note box of sentence study shows the note of the current sentence,
// trimmed; the empty-note picture stands in for an empty note while the
// Chinese line is shown.
TEST_F(Cycle, NoteBoxFollowsTheSentence) {
  const std::string noted = lesson::ReplaceField(Record({Word("one")}, "一", "1", "2"),
                                                 lesson::field::SentenceNote, "  look up  ");
  OpenLesson(2, {noted, Record({Word("two")}, "二", "3", "4")});
  auto& st = app.state;
  struct Case {
    long f;
    long chinese;
    const char* note;
    bool picture;
  } cases[] = {
      {1, 1, "look up", false}, {2, 1, "", true}, {2, 0, "", false}, {1, 0, "look up", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f * 10 + c.chinese);
    st.reading.SenChineseCheck = c.chinese;
    st.sentence.f = c.f;
    app.sentence.GoToSentence();
    EXPECT_EQ(form->SenNoteText.Text(), c.note);
    EXPECT_EQ(form->NoneNotePicture.Visible(), c.picture);
  }
}

TEST_F(Cycle, PauseMenusAreTickedByCode) {
  auto& r = app.state.reading;
  r.Timer3Interval = 3000;
  r.Timer5Interval = 110000;
  r.RecordInterval = 4000;  // no such item
  OpenLesson(1);
  app.sentence.GoToSentence();
  EXPECT_TRUE(Item("SenReadTimeSet", 3).Checked());
  EXPECT_EQ(app.playback.Timer3.Interval(), 3000);
  EXPECT_TRUE(Item("AllReadTimeSet", 13).Checked());
  EXPECT_EQ(app.playback.Timer5.Interval(), 3000);
  EXPECT_EQ(app.playback.Timer25_12.Interval(), 2000);
  for (ui::MenuItem* m : app.form2().Group("RecordReadTimeSet")) EXPECT_FALSE(m->Checked());
}

TEST_F(Cycle, VolumeByCourseOrByHand) {
  struct Case {
    const char* course;
    long lesson;
    int volume;
  } cases[] = {{"365天口语大全", 72, 30}, {"365天口语大全", 71, 100}, {"365天口语大全", 73, 100},
               {"新概念第二册视频版", 1, 70}, {"走遍美国", 3, 50}, {"ruzi8000v", 1, 50},
               {"英语900句经典版", 1, 70}, {"其他", 1, 100}};
  auto& st = app.state;
  platform::FakeMediaPlayer word(clock);
  app.playback.WordPlayer = &word;
  st.slots.TM[15] = "0";
  for (const Case& c : cases) {
    st.lesson.CurrentBook = c.course;
    st.lesson.LessonIndex = c.lesson;
    app.playback.VoiceSet();
    EXPECT_EQ(player.Volume(), c.volume) << c.course << " " << c.lesson;
    EXPECT_EQ(word.Volume(), 70);
    EXPECT_FALSE(player.AutoStart());
  }
  st.slots.TM[15] = "1";
  st.slots.TM[16] = "45";
  st.slots.TM[17] = "80";
  app.playback.VoiceSet();
  EXPECT_EQ(player.Volume(), 45);
  EXPECT_EQ(word.Volume(), 80);
  st.slots.TM[16] = "loud";
  app.playback.VoiceSet();
  EXPECT_EQ(player.Volume(), 0);
  // A number no volume can be given leaves each player at its volume.
  st.slots.TM[16] = "60";
  app.playback.VoiceSet();
  st.slots.TM[16] = "1e300";
  st.slots.TM[17] = "-1e20";
  app.playback.VoiceSet();
  EXPECT_EQ(player.Volume(), 60);
  EXPECT_EQ(word.Volume(), 80);
  app.playback.WordPlayer = nullptr;
}

}  // namespace
}  // namespace playback_test
