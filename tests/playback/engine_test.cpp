// The backup engine's devices and the switches between the engines.

#include <algorithm>

#include "platform/desktop/fake_desktop.h"
#include "platform/windowing/window_system.h"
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
  app.video.MediaComponent = [] { return static_cast<platform::MediaPlayer*>(nullptr); };
  platform::FakeDesktop services(folder.path().string());
  app.desktopServices = &services;
  form->Picture7[12].SetVisible(true);
  const std::size_t commands = mci.Commands().size();
  app.playback.Option4->SetValue(true);
  app.playback.SwitchEngine("2");
  EXPECT_EQ(app.state.view.SoundEngineIndex, "1");
  EXPECT_EQ(app.state.view.WmpEnable, 0);
  EXPECT_TRUE(app.playback.Option3->Value());
  EXPECT_FALSE(app.playback.Option4->Value());
  EXPECT_TRUE(form->Picture7[12].Visible()) << "the engine panel stays open";
  // The notice, then the repair page: here it is not there, which is said.
  ASSERT_EQ(Notices().size(), 2u);
  EXPECT_NE(Notices()[0].find("默认发音引擎无法使用"), std::string::npos);
  EXPECT_NE(Notices()[1].find("SETTING\\pages\\engine-repair.htm"), std::string::npos);
  EXPECT_EQ(mci.Commands().size(), commands);  // the backup device is left alone
  EXPECT_FALSE(Item("PlayRate").Visible());
  EXPECT_EQ(app.video.videoForm(), nullptr);

  // A page in the program folder and a web address are opened; anything else
  // is refused with a notice.
  Touch("SETTING/pages/engine-repair.htm");
  app.playback.SwitchEngine("2");
  app.playback.RepairPage = "https://example.org/repair";
  app.playback.SwitchEngine("2");
  app.playback.RepairPage = "ftp://example.org/repair";
  app.playback.SwitchEngine("2");
  EXPECT_EQ(services.Log(),
            (std::vector<std::string>{"OpenPath " + Path("SETTING/pages/engine-repair.htm").string(),
                                      "OpenUrl https://example.org/repair"}));
  ASSERT_EQ(Notices().size(), 6u);
  EXPECT_NE(Notices()[5].find("ftp://example.org/repair"), std::string::npos);
  EXPECT_EQ(app.state.view.SoundEngineIndex, "1");
}

// What each engine shows of a video course, and what is left of the other
// engine after a switch.
TEST_F(Cycle, VideoCourseShowsWhereTheEngineDrawsIt) {
  const std::string course = "走遍美国";
  WriteLesson(
      course, 1,
      Lesson({Record({Word("one")}, "一", "1", "2"), Record({Word("two")}, "二", "3", "95.5")}));
  Touch("Sound/" + course + "/1.mp3");
  const std::string media = app.lesson.MediaPathFor(course, 1);
  player.AddMedia(media, 100, true);
  mci.Media().AddMedia(media, 100, true);
  for (int mode : {2, 5}) {
    SCOPED_TRACE(mode);
    UseEngine(Engine::Default);
    app.state.mode.ModeIndex = mode;
    Open(course, 1);
    clock.Advance(1);
    app.state.sentence.f = 2;
    app.sentence.GoToSentence();
    app.playback.SwitchEngine("1");
    EXPECT_EQ(app.video.videoForm(), nullptr) << "the player window goes";
    EXPECT_EQ(form->Picture13.Visible(), mode != 5);
    EXPECT_EQ(app.state.sentence.f, 1);
    EXPECT_DOUBLE_EQ(app.state.lesson.LessonEndBase + app.state.lesson.LessonEndSpan, 95500);
    app.playback.SwitchEngine("1");  // the same engine again: the whole switch again
    EXPECT_EQ(app.state.sentence.f, 1);
    EXPECT_DOUBLE_EQ(app.state.lesson.LessonEndBase + app.state.lesson.LessonEndSpan, 95500);
    app.playback.SwitchEngine("2");
    ASSERT_NE(app.video.videoForm(), nullptr);
    // (In the video mode the video panel's layout shows it; that panel is
    // not made here.)
    if (mode != 5) {
      EXPECT_TRUE(app.video.videoForm()->Visible());
    }
    EXPECT_FALSE(form->Picture13.Visible());
    EXPECT_DOUBLE_EQ(app.state.lesson.LessonEndBase + app.state.lesson.LessonEndSpan, 95.5);
  }
  // An audio course shows neither.
  UseEngine(Engine::Default);
  app.state.mode.ModeIndex = 2;
  OpenLesson(2);
  app.playback.SwitchEngine("1");
  EXPECT_FALSE(form->Picture13.Visible());
}

// Off 96 DPI the player window shows itself when it is made; the switch back
// to the default engine leaves it shown for a video course only, as the
// start-up does, so no empty window lies over the course tree.
TEST_F(Cycle, SwitchBackShowsThePlayerWindowForAVideoCourseOnlyAtEveryDpi) {
  platform::FakeWindowSystem screen;
  app.windows = &screen;
  const std::string video = "走遍美国";
  WriteLesson(video, 1, Lesson({Record({Word("one")}, "一", "1", "2")}));
  Touch("Sound/" + video + "/1.mp3");
  player.AddMedia(app.lesson.MediaPathFor(video, 1), 10, true);
  for (int dpi : {96, 120}) {
    for (bool videoCourse : {false, true}) {
      SCOPED_TRACE(std::to_string(dpi) + (videoCourse ? " video" : " audio"));
      screen.dpi = dpi;
      app.state.display.DPI = dpi;
      app.state.display.DpiRatio = 96.0 / dpi;
      UseEngine(Engine::Default);
      if (videoCourse) {
        app.state.mode.ModeIndex = 2;
        Open(video, 1);
        clock.Advance(1);
      } else {
        OpenLesson(2);
      }
      app.playback.SwitchEngine("1");
      ASSERT_EQ(app.video.videoForm(), nullptr);
      app.playback.SwitchEngine("2");
      ASSERT_NE(app.video.videoForm(), nullptr);
      EXPECT_EQ(app.video.videoForm()->Visible(), videoCourse);
    }
  }
}

// Both switches make the subtitle window's word labels again, one after the
// other on the row of the first.
TEST_F(Cycle, SwitchesRebuildTheSubtitleWords) {
  OpenLesson(2, {Record({Word("one"), Word("two"), Word("three")}, "一二三", "1", "2")});
  for (const char* engine : {"1", "2"}) {
    app.playback.SwitchEngine(engine);
    ASSERT_TRUE(app.video.HasForm15());
    video::Form15& sub = app.video.form15();
    EXPECT_FALSE(sub.Visible());
    const int n = form->SenWordLabel.UBound();
    ASSERT_GE(n, 3);
    for (int i = 1; i <= n; ++i) {
      ASSERT_TRUE(sub.Label1.Exists(i));
      EXPECT_EQ(sub.Label1[i].Caption(), form->SenWordLabel[i].Caption());
      EXPECT_DOUBLE_EQ(sub.Label1[i].Left(), sub.Label1[i - 1].Left() + sub.Label1[i - 1].Width());
      EXPECT_DOUBLE_EQ(sub.Label1[i].Top(), sub.Label1[0].Top());
    }
    EXPECT_FALSE(sub.Label1.Exists(n + 1));
    EXPECT_EQ(sub.Label2.Caption(), form->SenChineseLabel.Caption());
  }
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

// A click on "默认引擎" that is refused leaves "备用引擎" selected once the
// whole click is over (its click part comes after the release that
// switched), and the chosen option stays chosen after a switch.
TEST_F(Cycle, EnginePanelShowsTheEngineInUseAfterTheWholeClick) {
  UseEngine(Engine::Backup);
  OpenLesson(2);
  auto& pb = app.playback;
  pb.BindMenus(app.form2());
  platform::FakeDesktop services(folder.path().string());
  app.desktopServices = &services;
  Item("ytg", 2).OnClick();
  ASSERT_TRUE(pb.Option3->Value());
  pb.LessonPlayer = nullptr;
  app.video.MediaComponent = [] { return static_cast<platform::MediaPlayer*>(nullptr); };
  pb.Option4->Click();
  EXPECT_EQ(app.state.view.SoundEngineIndex, "1");
  EXPECT_TRUE(pb.Option3->Value());
  EXPECT_FALSE(pb.Option4->Value());
  EXPECT_TRUE(form->Picture7[12].Visible());
  // Clicking the option already chosen switches again and keeps it.
  pb.Option3->Click();
  EXPECT_EQ(app.state.view.SoundEngineIndex, "1");
  EXPECT_TRUE(pb.Option3->Value());
  EXPECT_FALSE(pb.Option4->Value());
}

INSTANTIATE_TEST_SUITE_P(Engines, OnEngine, ::testing::Values(Engine::Default, Engine::Backup),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace playback_test
