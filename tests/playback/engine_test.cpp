// The backup engine's devices and the switches between the engines.

#include <algorithm>

#include "playback_fixture.h"

namespace playback_test {
namespace {

bool Has(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST_P(OnEngine, MediaEndingInsideTheSentenceEndsItOnce) {
  // The last sentence is timed past the end of its 10 s file.
  auto& st = app.state;
  st.slots.TM[14] = "0";
  SetCounts(1, 10);
  OpenLesson(2, {Record({Word("one")}, "一", "1", "2"), Record({Word("two")}, "二", "9", "12")});
  st.sentence.f = 2;
  app.sentence.GoToSentence();
  app.playback.SenPlayCommand_Click();
  clock.Advance(1100);
  EXPECT_EQ(st.sentence.CurrentReadCount, 1);
  EXPECT_EQ(st.stats.TodaySenRead, 1);
  clock.Advance(3000);
  EXPECT_EQ(st.stats.TodaySenRead, 1);
}

TEST_F(Cycle, BackupPreparationClosesBothDevicesAndLeavesTheVolume) {
  UseEngine(Engine::Backup);
  OpenLesson(2);
  mci.Media().SetVolume(33);
  const std::size_t before = mci.Commands().size(), wordBefore = wordMci.Commands().size();
  mci.SetNotify(false);
  mci.SetShareable(true);
  app.playback.VoiceSet();
  EXPECT_EQ(mci.Mode(), platform::MciMode::NotOpen);
  EXPECT_EQ(mci.Commands()[before], "close");
  EXPECT_EQ(wordMci.Commands()[wordBefore], "close");
  for (const platform::FakeMciDevice* d : {&mci, &wordMci}) {
    EXPECT_TRUE(d->Notify());
    EXPECT_FALSE(d->Shareable());
    EXPECT_EQ(d->TimeFormat(), 0);
  }
  EXPECT_EQ(mci.Media().Volume(), 33);
  // The next open brings the lesson back, and a play from S1 in milliseconds.
  app.playback.VoiceOpen();
  EXPECT_EQ(mci.FileName(), app.state.lesson.GetCurrentPath);
  EXPECT_EQ(mci.Mode(), platform::MciMode::Stopped);
  clock.Advance(1);
  app.playback.SenPlayCommand_Click();
  EXPECT_EQ(mci.Mode(), platform::MciMode::Playing);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});
  clock.Advance(500);
  app.playback.VoiceGetPosition();
  EXPECT_DOUBLE_EQ(app.playback.GetCurrentPosition, 1500);
  app.playback.VoicePause();
  EXPECT_EQ(mci.Commands().back(), "stop");
}

TEST_F(Cycle, ClosedLessonDeviceCountsNoListening) {
  // Another window closed the lesson device: a play starts nothing, so no
  // sentence end and no listening time follow.
  UseEngine(Engine::Backup);
  OpenLesson(2);
  app.playback.VoiceClose();
  const double listened = app.state.stats.SpokenTime;
  app.playback.SenPlayCommand_Click();
  clock.Advance(3000);
  EXPECT_EQ(app.state.sentence.CurrentReadCount, 0);
  EXPECT_EQ(app.state.stats.SpokenTime, listened);
  EXPECT_FALSE(app.study.Timer25_21.Enabled());
}

TEST_F(Cycle, SwitchingEnginesMidSentenceBothWays) {
  auto& st = app.state;
  auto& L = st.lesson;
  st.slots.TM[14] = "0";
  st.reading.PlayMode = 1;  // sentence study moves on by itself
  SetCounts(1, 10);
  OpenLesson(2);
  ASSERT_DOUBLE_EQ(L.LessonEndBase + L.LessonEndSpan, 6);
  // Sentence 2 plays on the default engine; half-way the learner picks the
  // backup engine.
  st.sentence.f = 2;
  app.sentence.GoToSentence();
  app.playback.SenPlayCommand_Click();
  clock.Advance(700);
  app.playback.SwitchEngine("1");
  EXPECT_EQ(st.view.SoundEngineIndex, "1");
  EXPECT_EQ(player.State() == platform::PlayState::Playing, false);
  EXPECT_EQ(player.Calls().back(), "Open ");  // the media player let go of the lesson
  EXPECT_FALSE(Item("PlayRate").Visible());
  // Sentence 1 in milliseconds, the lesson end too, and it plays from the
  // device half a second later.
  EXPECT_EQ(st.sentence.f, 1);
  EXPECT_DOUBLE_EQ(st.sentence.S1, 1000);
  EXPECT_DOUBLE_EQ(st.sentence.S2, 2000);
  EXPECT_DOUBLE_EQ(L.LessonEndBase + L.LessonEndSpan, 6000);
  EXPECT_TRUE(Has(mci.Commands(), "Open"));
  EXPECT_EQ(mci.FileName(), L.GetCurrentPath);
  clock.Advance(499);
  EXPECT_EQ(mci.Mode(), platform::MciMode::Stopped);
  clock.Advance(1);
  EXPECT_EQ(mci.Mode(), platform::MciMode::Playing);
  clock.Advance(1010);
  EXPECT_EQ(st.stats.TodaySenRead, 1);  // sentence 1, not the interrupted one
  EXPECT_EQ(st.sentence.CurrentReadCount, 1);

  // Back to the default engine while sentence 2 plays on the device.
  clock.Advance(20);
  ASSERT_EQ(st.sentence.f, 2);
  ASSERT_EQ(mci.Mode(), platform::MciMode::Playing);
  player.ClearCalls();
  app.playback.SwitchEngine("2");
  EXPECT_EQ(st.view.SoundEngineIndex, "2");
  EXPECT_EQ(mci.Mode(), platform::MciMode::NotOpen);
  EXPECT_TRUE(Item("PlayRate").Visible());
  EXPECT_EQ(st.sentence.f, 1);
  EXPECT_DOUBLE_EQ(st.sentence.S1, 1);
  EXPECT_DOUBLE_EQ(L.LessonEndBase + L.LessonEndSpan, 6);
  EXPECT_TRUE(Has(player.Calls(), "Open " + L.GetCurrentPath));
  clock.Advance(500);
  EXPECT_EQ(player.State(), platform::PlayState::Playing);
  clock.Advance(1010);
  EXPECT_EQ(st.stats.TodaySenRead, 2);
}

// The engine switch takes the lesson end from the text as it is now, also
// after a save that changed it without a reload.
TEST_F(Cycle, EngineSwitchReadsTheLessonEndOfTheSavedText) {
  auto& L = app.state.lesson;
  OpenLesson(2);
  ASSERT_DOUBLE_EQ(L.LessonEndBase + L.LessonEndSpan, 6);
  // A longer first record moves every later "#"; the last record now ends
  // at 7.5.
  ASSERT_TRUE(app.lesson.SetRecord(
      1, Record({Word("one"), Word("more"), Word("words")}, "一二三四", "1", "2")));
  ASSERT_TRUE(app.lesson.SetRecord(3, Record({Word("three")}, "三", "5", "7.5")));
  ASSERT_TRUE(app.lesson.SaveData());
  app.playback.SwitchEngine("1");
  EXPECT_DOUBLE_EQ(L.LessonEndBase + L.LessonEndSpan, 7500);
  app.playback.SwitchEngine("2");
  EXPECT_DOUBLE_EQ(L.LessonEndBase + L.LessonEndSpan, 7.5);
}

TEST_F(Cycle, DefaultEngineRefusedWithoutAPlayer) {
  UseEngine(Engine::Backup);
  OpenLesson(2);
  app.playback.LessonPlayer = nullptr;
  const std::size_t commands = mci.Commands().size();
  app.playback.SwitchEngine("2");
  EXPECT_EQ(app.state.view.SoundEngineIndex, "1");
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("默认发音引擎无法使用"), std::string::npos);
  EXPECT_EQ(mci.Commands().size(), commands);  // the backup device is left alone
  EXPECT_FALSE(Item("PlayRate").Visible());
}

TEST_F(Cycle, EnginePanelSwitchesBothWays) {
  OpenLesson(2);
  auto& pb = app.playback;
  pb.BindMenus(app.form2());
  ASSERT_NE(pb.Option3, nullptr);
  ui::PictureBox& panel = form->Picture7[12];
  Item("ytg", 2).OnClick();  // "选择发音引擎"
  EXPECT_TRUE(panel.Visible());
  EXPECT_TRUE(pb.Option4->Value());
  EXPECT_FALSE(pb.Option3->Value());
  pb.Option3->Click(ui::kRightButton);  // only the left button chooses
  EXPECT_EQ(app.state.view.SoundEngineIndex, "2");
  pb.Option3->Click();
  EXPECT_EQ(app.state.view.SoundEngineIndex, "1");
  EXPECT_TRUE(pb.Option3->Value());
  EXPECT_FALSE(pb.Option4->Value());
  EXPECT_FALSE(panel.Visible());
  EXPECT_EQ(mci.FileName(), app.state.lesson.GetCurrentPath);
  Item("ytg", 2).OnClick();
  EXPECT_TRUE(pb.Option3->Value());
  pb.Option4->Click();
  EXPECT_EQ(app.state.view.SoundEngineIndex, "2");
  EXPECT_TRUE(pb.Option4->Value());
  EXPECT_FALSE(panel.Visible());
  EXPECT_EQ(mci.Mode(), platform::MciMode::NotOpen);
}

INSTANTIATE_TEST_SUITE_P(Engines, OnEngine, ::testing::Values(Engine::Default, Engine::Backup),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace playback_test
