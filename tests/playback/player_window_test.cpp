// The media-player window: made for the screen, the guard against sentences
// that must not play, the click on the video and its subtitle words, the
// full-screen toolbar and the double click.

#include "lookup/form3.h"
#include "platform/windowing/window_system.h"
#include "playback_fixture.h"
#include "video/video.h"

namespace playback_test {
namespace {

class PlayerWindow : public Cycle {
 protected:
  PlayerWindow() { app.windows = &screen; }
  video::VideoForm& Window() {
    video::VideoForm* v = app.video.EnsureVideoForm();
    if (!v) throw std::runtime_error("no player window");
    return *v;
  }
  // Three subtitle words on one row of the subtitle window at (1000, 5000):
  // 600 wide with 100 between them, 400 high.
  video::Form15& Subtitles(long words = 3) {
    video::Form15& sub = app.video.form15();
    sub.Move(1000, 5000);
    for (int i = 1; i <= 3; ++i) {
      ui::Label& l = sub.Label1.Exists(i) ? sub.Label1[i] : sub.Label1.LoadOnce(i);
      l.SetAutoSize(false);
      l.Move(100 + (i - 1) * 700, 0, 600, 400);
    }
    app.state.sentence.SenWordCount = words;
    return sub;
  }
  // The lesson open in the video mode (a course without video leaves the
  // video mode at its load; the mode is set after it).
  void OpenVideoMode() {
    OpenLesson(2, {Record({Word("one"), Word("two"), Word("three")}, "一二三", "1", "2"),
                   Record({Word("four")}, "四", "3", "4")});
    app.state.mode.ModeIndex = 5;
    Window();
  }
  void ClickAt(double x, double y, int button = 1) {
    screen.cursor = {x, y};
    player.RaiseClick({button, 0, 0, 0});
  }
  void MoveTo(double x, double y) {
    screen.cursor = {x, y};
    player.RaiseMouseMove({0, 0, 0, 0});
  }
  platform::FakeWindowSystem screen;
};

TEST_F(PlayerWindow, MadeForTheScreen) {
  const struct {
    int dpi;
    double ratio;
    bool shown;
  } cases[] = {{96, 1, false}, {120, 0.8, true}, {0, 1, false}, {144, 1440.0 / 144 / 15, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    app.video.CloseVideoForm();
    screen.dpi = c.dpi;
    video::VideoForm& v = Window();
    EXPECT_EQ(app.state.view.WmpEnable, 1);
    EXPECT_DOUBLE_EQ(v.ratio, c.ratio);
    EXPECT_EQ(v.Visible(), c.shown);
    EXPECT_NEAR(v.Width(), 2955 * c.ratio, 1e-9);
    EXPECT_NEAR(v.Height(), 2310 * c.ratio, 1e-9);
    if (c.shown) {
      EXPECT_DOUBLE_EQ(v.WindowsMediaPlayer1.Left(), 0);
      EXPECT_NEAR(v.WindowsMediaPlayer1.Width(), 3120 * c.ratio, 1e-9);
    }
    EXPECT_FALSE(v.WindowsMediaPlayer2.Visible());
  }
}

TEST_F(PlayerWindow, SentencesNotAskedForArePausedInTheNotebookWordBrowseAndFillIn) {
  const struct {
    int mode;
    bool noteReadSen;
    bool plays;
  } cases[] = {{6, false, false}, {9, false, false}, {6, true, true}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    OpenLesson(c.mode);
    Window();
    app.state.speech.NoteReadSen = c.noteReadSen;
    app.playback.SenPlayCommand_Click();
    clock.Advance(1);
    EXPECT_EQ(player.State() == platform::PlayState::Playing, c.plays);
    EXPECT_EQ(Window().Left(), form->Left() + 30);
    EXPECT_EQ(Window().Top(), form->Top() + 1020);
  }
}

// A sentence the sound output does not start, even from the player's
// fresh stream, stops as a pause does and tells the learner why, on either
// engine (the backup engine's device plays on the same player); the next
// 朗读 plays it again.
TEST_F(PlayerWindow, ASentenceTheSoundOutputDoesNotStartStopsWithANotice) {
  for (Engine e : {Engine::Default, Engine::Backup}) {
    SCOPED_TRACE(EngineName(e));
    UseEngine(e);
    OpenLesson(2);
    if (!Backup()) Window();
    const std::size_t notices = Notices().size();
    form->SenPlayCommand.Click();
    clock.Advance(100);
    ASSERT_EQ(LessonMedia().State(), platform::PlayState::Playing);
    ASSERT_TRUE(app.state.sentence.SentencePlaying);
    LessonMedia().FailToSound();
    clock.Advance(10);
    EXPECT_FALSE(app.state.sentence.SentencePlaying);
    EXPECT_FALSE(app.study.Timer25_21.Enabled());
    EXPECT_EQ(form->ABReadCommand.ForeColor(), ui::Rgb(10, 10, 10));
    ASSERT_EQ(Notices().size(), notices + 1);
    EXPECT_NE(Notices().back().find("课文语音未能播放"), std::string::npos);
    ClearCalls();
    form->SenPlayCommand.Click();
    clock.Advance(100);
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(LessonMedia().State(), platform::PlayState::Playing);
    EXPECT_EQ(Notices().size(), notices + 1);
    app.playback.VoicePause();
  }
}

TEST_F(PlayerWindow, ClickOnASubtitleWordTakesTheLabelThePointerIsLeftAndAboveOf) {
  OpenVideoMode();
  // Subtitle words at x 1100-1700, 1800-2400, 2500-3100; y 5000-5400.
  const struct {
    double x, y;
    long index;
  } hits[] = {{1100, 5000, 1},
              {1750, 5100, 2},
              {3099, 5399, 3},
              {2450, 5399, 3},
              // The box's own corner is on no label: nothing is taken.
              {3100, 5400, 0}};
  for (const auto& h : hits) {
    video::Form15& sub = Subtitles();
    sub.VideoIndex = 0;
    ClickAt(h.x, h.y);
    EXPECT_EQ(sub.VideoIndex, h.index) << h.x;
  }
  // A click on the word makes it the word heard; the video is not paused.
  EXPECT_EQ(form->WordEnglishTextLabel.Caption(), form->SenWordLabel[3].Caption());
  EXPECT_TRUE(app.playback.Timer25_6.Enabled());
  // The right button, and any click outside the video mode, do nothing.
  Subtitles().VideoIndex = 0;
  ClickAt(1200, 5100, 2);
  app.state.mode.ModeIndex = 2;
  ClickAt(1200, 5100);
  EXPECT_EQ(app.video.form15().VideoIndex, 0);
}

TEST_F(PlayerWindow, ClickOutsideTheWordsPausesAndContinues) {
  OpenVideoMode();
  for (long words : {3L, 0L, 5L}) {  // words, no words, more words than labels
    SCOPED_TRACE(words);
    Subtitles(words);
    app.playback.SenPlayCommand_Click();
    clock.Advance(1);
    form->VideoReadCommand.SetVisible(false);
    ClickAt(5000, 1000);
    EXPECT_NE(player.State(), platform::PlayState::Playing);
    EXPECT_TRUE(form->VideoReadCommand.Visible());
    ClickAt(5000, 1000);
    clock.Advance(1);
    EXPECT_EQ(player.State(), platform::PlayState::Playing);
    EXPECT_TRUE(form->VideoPauseCommand.Visible());
  }
  // With more words than labels the box ends at the last label made.
  Subtitles(5);
  app.video.form15().VideoIndex = 0;
  ClickAt(3000, 5100);
  EXPECT_EQ(app.video.form15().VideoIndex, 3);
}

TEST_F(PlayerWindow, FullScreenToolbarShowsOnAMoveAndGoesWhenThePointerRests) {
  OpenVideoMode();
  video::VideoForm& v = Window();
  Subtitles();
  Item("AllScreen").SetCaption("退出全屏");
  MoveTo(200, 300);
  EXPECT_EQ(v.Text1.Text(), "显示工具栏");
  EXPECT_EQ(v.Text2.Text(), "200 300");
  // The toolbar's layout: the exit button and the transport bar shown.
  EXPECT_TRUE(v.ExitCommand.Visible());
  EXPECT_LT(form->Picture4.Top() + form->Picture4.Height(), form->VideoModePicture.Height());
  MoveTo(200, 300);
  EXPECT_EQ(v.Text1.Text(), "全屏模式");
  EXPECT_FALSE(v.ExitCommand.Visible());
  EXPECT_DOUBLE_EQ(form->Picture4.Top(), form->VideoModePicture.Height());
  Subtitles();
  MoveTo(1200, 5100);  // over the subtitle words: nothing changes
  EXPECT_EQ(v.Text1.Text(), "全屏模式");
  // Not in full screen the toolbar is left alone.
  Item("AllScreen").SetCaption("全屏播放");
  MoveTo(10, 10);
  EXPECT_EQ(v.Text1.Text(), "全屏模式");
}

TEST_F(PlayerWindow, DoubleClickEntersAndLeavesFullScreenAndPlaysOn) {
  OpenVideoMode();
  player.SetFullScreen(true);
  Window().Text1.SetText("显示工具栏");
  player.RaiseDoubleClick({1, 0, 0, 0});
  EXPECT_FALSE(player.FullScreen());
  EXPECT_EQ(Item("AllScreen").Caption(), "退出全屏");
  // Full screen begins with the toolbar hidden, whatever it was before.
  EXPECT_EQ(Window().Text1.Text(), "全屏模式");
  EXPECT_FALSE(Window().ExitCommand.Visible());
  // The video over the whole screen.
  EXPECT_DOUBLE_EQ(Window().Left(), 0);
  EXPECT_DOUBLE_EQ(Window().Top(), 0);
  EXPECT_DOUBLE_EQ(Window().Width(), form->Width());
  clock.Advance(1);
  EXPECT_EQ(player.State(), platform::PlayState::Playing);
  player.RaiseDoubleClick({1, 0, 0, 0});
  EXPECT_EQ(Item("AllScreen").Caption(), "全屏播放");
  EXPECT_FALSE(Window().ExitCommand.Visible());
  clock.Advance(1);
  EXPECT_EQ(player.State(), platform::PlayState::Playing);
}

TEST_F(PlayerWindow, ASubtitleWordIsLookedUpAndItsTipFollowsThePointer) {
  OpenVideoMode();
  video::Form15& sub = Subtitles();
  sub.Show();
  for (int i = 1; i <= 3; ++i) sub.Label1[i].SetVisible(true);
  // The sentence view's labels tell a word (the hand pointer) from a blank.
  form->SenWordLabel[2].SetMousePointer(ui::MousePointer::kDefault);
  ClickAt(1200, 5100);
  EXPECT_EQ(sub.VideoIndex, 1);
  EXPECT_EQ(app.state.word.SenCurrentWord, 1);
  EXPECT_EQ(app.state.word.PickedWordIndex, 1);
  EXPECT_EQ(app.state.word.CurrentWord, "one");
  ASSERT_TRUE(app.lookup.HasForm3());
  lookup::Form3& tip = app.lookup.form3();
  EXPECT_TRUE(tip.Visible());
  EXPECT_EQ(tip.Label1.Caption(), "one");
  // Beside the pointer, pulled in at the screen's right edge.
  EXPECT_DOUBLE_EQ(tip.Left(), 1200 + 150);
  EXPECT_DOUBLE_EQ(tip.Top(), 5100 + 150);
  // A blank looks nothing up and shows the tip as it was.
  app.playback.Timer25_6.SetEnabled(false);
  tip.SetVisible(false);
  sub.Label1[2].RaiseClick();
  EXPECT_EQ(sub.VideoIndex, 2);
  EXPECT_FALSE(app.playback.Timer25_6.Enabled());
  EXPECT_TRUE(tip.Visible());
  EXPECT_EQ(tip.Label1.Caption(), "one");
  // The pointer over another word closes the tip; over the word it tells
  // of it stays.
  sub.Label1[2].RaiseMouseMove(0, 0, 0, 0);
  EXPECT_TRUE(tip.Visible());
  sub.Label1[3].RaiseMouseMove(0, 0, 0, 0);
  EXPECT_FALSE(tip.Visible());
  // Over the video: within 90 twips under the words it stays, further off
  // it goes.
  tip.SetVisible(true);
  MoveTo(1200, 5400 + 90);
  EXPECT_TRUE(tip.Visible());
  MoveTo(1200, 5400 + 91);
  EXPECT_FALSE(tip.Visible());
}

TEST_F(PlayerWindow, CtrlClickOnASubtitleWordMarksTheSentence) {
  OpenVideoMode();
  Subtitles();
  const std::string before = app.lesson.Record(1);
  screen.cursor = {1200, 5100};
  player.RaiseClick({1, ui::kCtrlMask, 0, 0});
  EXPECT_NE(app.lesson.Record(1), before);
  // The flag of the keyboard is not left changed by the click.
  EXPECT_FALSE(app.state.keys.AllSetWord);
  player.RaiseClick({1, ui::kCtrlMask, 0, 0});
  EXPECT_EQ(app.lesson.Record(1), before);
}

TEST_F(PlayerWindow, OnTheBackupEngineTheVideoPictureTakesTheClickForTheWords) {
  OpenVideoMode();
  UseEngine(Engine::Backup);
  video::Form15& sub = Subtitles();
  form->VideoModePicture.SetVisible(true);
  form->Picture8.SetVisible(true);
  // Far above the words but left of the first word's right edge: the first
  // word; right of the last word: none.
  screen.cursor = {1500, 100};
  form->Picture8.RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_EQ(sub.VideoIndex, 1);
  sub.VideoIndex = 0;
  screen.cursor = {3200, 5100};
  form->Picture8.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(sub.VideoIndex, 0);
  // A move away from the words hides both tips.
  ASSERT_TRUE(form->Picture7.Exists(36));
  form->Picture7[36].SetVisible(true);
  app.lookup.form3().SetVisible(true);
  screen.cursor = {5000, 1000};
  form->Picture8.RaiseMouseMove(0, 0, 0, 0);
  EXPECT_FALSE(form->Picture7[36].Visible());
  EXPECT_FALSE(app.lookup.form3().Visible());
}

}  // namespace
}  // namespace playback_test
