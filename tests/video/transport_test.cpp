// Continuous playback in the video mode on the virtual clock: the follower
// against scripted player positions, the transport buttons and the strip.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "playback/playback_fixture.h"

namespace {

using playback_test::Engine;
using playback_test::Record;
using playback_test::Word;

class VideoMode : public playback_test::OnEngine {
 protected:
  VideoMode() {
    app.layout.calls.SetPos = [this] { app.video.SetPos(); };
  }

  static constexpr const char* kVideoCourse = "实用英语情景会话";

  // Writes lesson `lesson` of the video course with its media of `seconds`.
  void WriteVideoLesson(long lesson, const std::vector<std::string>& records, double seconds) {
    WriteLesson(kVideoCourse, lesson, lesson_test::Lesson(records));
    Touch(std::string("Sound/") + kVideoCourse + "/" + std::to_string(lesson) + ".wmv");
    const std::string media = app.lesson.MediaPathFor(kVideoCourse, lesson);
    player.AddMedia(media, seconds, true);
    mci.Media().AddMedia(media, seconds, true);
  }
  // Sentences 1-2, 3-4.5 and 5-6 s of a 10 s video (or the records given),
  // open in the video mode and paused at the start of sentence 1.
  void OpenVideoLesson(std::vector<std::string> records = {}) {
    if (records.empty()) {
      records = {Record({Word("one")}, "一", "1", "2"), Record({Word("two")}, "二", "3", "4.5"),
                 Record({Word("three")}, "三", "5", "6")};
    }
    WriteVideoLesson(1, records, 10);
    app.state.mode.ModeIndex = 5;
    Open(kVideoCourse, 1);
    clock.Advance(1);  // the media is ready
    form->VideoModePicture.SetVisible(true);
    // The load started continuous playback; each test starts from a pause.
    started = app.video.VideoTimer.Enabled();
    form->VideoPauseCommand.Click();
    ClearCalls();
  }
  bool started = false;
  long f() const { return app.state.sentence.f; }
  bool ContinueShown() const { return form->VideoReadCommand.Visible(); }
  bool PauseShown() const { return form->VideoPauseCommand.Visible(); }
  void SetAutoNextLesson(bool on) { Item("AutoNextLesson").SetChecked(on); }

  // Runs the clock in 10 ms steps for `ms`, noting the player's position
  // (in seconds) each time the current sentence changes.
  std::vector<std::pair<long, double>> Follow(long ms) {
    std::vector<std::pair<long, double>> changes;
    long last = f();
    for (long t = 0; t < ms; t += 10) {
      clock.Advance(10);
      if (f() != last) {
        changes.push_back({f(), LessonMedia().Position()});
        last = f();
      }
    }
    return changes;
  }
};

TEST_P(VideoMode, FollowsThePlayerSentenceBySentenceAndStopsAtTheLessonEnd) {
  OpenVideoLesson();
  SetAutoNextLesson(false);
  form->VideoReadCommand.Click();
  EXPECT_TRUE(PauseShown());
  EXPECT_FALSE(ContinueShown());
  EXPECT_TRUE(app.video.VideoTimer.Enabled());
  const auto changes = Follow(6000);
  // Each sentence becomes current within one tick of the position passing
  // the end of the one before; the last never advances further.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].first, 2);
  EXPECT_GT(changes[0].second, 2.0);
  EXPECT_LE(changes[0].second, 2.0 + 0.011);
  EXPECT_EQ(changes[1].first, 3);
  EXPECT_GT(changes[1].second, 4.5);
  EXPECT_LE(changes[1].second, 4.5 + 0.011);
  // Past the end of sentence 3 (6 s) the player stops and offers continue.
  EXPECT_FALSE(app.video.VideoTimer.Enabled());
  EXPECT_TRUE(ContinueShown());
  EXPECT_FALSE(PauseShown());
  EXPECT_NEAR(LessonMedia().Position(), 6.0, 0.011);
  EXPECT_EQ(f(), 3);
  EXPECT_EQ(app.state.lesson.LessonIndex, 1);
}

TEST_P(VideoMode, ContinueResumesWherePausedAndAfterTheEndStartsAgainAtSentenceOne) {
  OpenVideoLesson();
  SetAutoNextLesson(false);
  form->VideoReadCommand.Click();
  Follow(2500);  // sentence 2, at 3.5 s
  form->VideoPauseCommand.Click();
  EXPECT_FALSE(app.video.VideoTimer.Enabled());
  EXPECT_TRUE(ContinueShown());
  ClearCalls();
  form->VideoReadCommand.Click();
  EXPECT_TRUE(Seeks().empty()) << "continue after a pause plays on where it stopped";
  EXPECT_EQ(f(), 2);
  Follow(4000);  // to the end
  ASSERT_TRUE(ContinueShown());
  ClearCalls();
  form->VideoReadCommand.Click();
  EXPECT_EQ(f(), 1);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});
  EXPECT_TRUE(app.video.VideoTimer.Enabled());
}

// The last sentence ends past the end of the media (12 s of a 10 s video):
// the player stops by itself there, and the bar does not go on showing pause
// over a video that no longer plays; with the next lesson switched on, that
// lesson plays on.
TEST_P(VideoMode, APlayerThatStopsBeforeTheLessonEndEndsTheLesson) {
  for (bool next : {false, true}) {
    SCOPED_TRACE(next ? "next lesson" : "no next lesson");
    WriteVideoLesson(2, {Record({Word("four")}, "四", "1", "2")}, 5);
    OpenVideoLesson({Record({Word("one")}, "一", "1", "2"), Record({Word("two")}, "二", "3", "4.5"),
                     Record({Word("three")}, "三", "5", "12")});
    SetAutoNextLesson(next);
    form->VideoReadCommand.Click();
    Follow(10500);
    if (next) {
      EXPECT_EQ(app.state.lesson.LessonIndex, 2);
      EXPECT_TRUE(app.video.VideoTimer.Enabled());
      EXPECT_TRUE(PauseShown());
    } else {
      EXPECT_EQ(app.state.lesson.LessonIndex, 1);
      EXPECT_FALSE(app.video.VideoTimer.Enabled());
      EXPECT_TRUE(ContinueShown());
      EXPECT_FALSE(PauseShown());
      // The lesson has ended: continue starts it again at sentence 1, with
      // the views and the player there together.
      ClearCalls();
      form->VideoReadCommand.Click();
      EXPECT_EQ(f(), 1);
      EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});
      Follow(500);
      EXPECT_EQ(f(), 1);
      EXPECT_NEAR(LessonMedia().Position(), 1.5, 0.02);
    }
  }
}

// A pause made by another command while the follower runs (a subtitle word
// taken into the notebook pauses the sentence) is no end of the lesson, on
// either engine, although the backup engine's device then reads stopped.
TEST_P(VideoMode, APauseByAnotherCommandIsNoLessonEnd) {
  WriteVideoLesson(2, {Record({Word("four")}, "四", "1", "2")}, 5);
  OpenVideoLesson();
  SetAutoNextLesson(true);
  form->VideoReadCommand.Click();
  Follow(1500);
  app.playback.VoicePause();
  Follow(1000);
  EXPECT_EQ(app.state.lesson.LessonIndex, 1);
  EXPECT_EQ(f(), 2);
  EXPECT_TRUE(app.video.VideoTimer.Enabled());
}

TEST_P(VideoMode, WithAutoNextLessonTheLessonEndOpensTheNextLessonAndPlaysOn) {
  WriteVideoLesson(2, {Record({Word("four")}, "四", "1", "2")}, 5);
  OpenVideoLesson();
  SetAutoNextLesson(true);
  form->VideoReadCommand.Click();
  Follow(5100);
  EXPECT_EQ(app.state.lesson.LessonIndex, 2);
  EXPECT_TRUE(app.video.VideoTimer.Enabled());
  EXPECT_TRUE(PauseShown());
}

TEST_P(VideoMode, AnUntimedLessonNeverEndsByThePosition) {
  SetAutoNextLesson(true);
  OpenVideoLesson({Record({Word("one")}, "一", "0", "0"), Record({Word("two")}, "二", "0", "0")});
  form->VideoReadCommand.Click();
  Follow(3000);
  EXPECT_EQ(app.state.lesson.LessonIndex, 1);
  EXPECT_TRUE(app.video.VideoTimer.Enabled());
  EXPECT_TRUE(PauseShown());
}

TEST_P(VideoMode, ATickIsNotEnteredAgainWhileTheNextLessonLoads) {
  OpenVideoLesson();
  SetAutoNextLesson(true);
  int loads = 0;
  // The load runs a tick of its own, as a message box's event loop would.
  app.lesson.LoadStandIn = [&] {
    ++loads;
    app.video.VideoTimer_Timer();
  };
  LessonMedia().SetPosition(6.5 * 1);
  app.playback.GetCurrentPosition = 0;
  form->VideoReadCommand.Click();
  clock.Advance(10);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(app.state.lesson.LessonIndex, 2);
}

TEST_P(VideoMode, TheButtonsStopFollowingAndPlayOneSentence) {
  OpenVideoLesson();
  SetAutoNextLesson(false);
  form->VideoReadCommand.Click();
  Follow(1500);  // in sentence 2
  ASSERT_EQ(f(), 2);

  form->VideoBackCommand.Click();
  EXPECT_FALSE(app.video.VideoTimer.Enabled());
  EXPECT_EQ(f(), 1);
  EXPECT_TRUE(app.playback.ReadTimer.Enabled());

  // On sentence 1 previous is off, as in every panel: a click there plays
  // nothing.
  ClearCalls();
  EXPECT_FALSE(form->VideoBackCommand.Enabled());
  form->VideoBackCommand.Click();
  EXPECT_EQ(f(), 1);
  EXPECT_EQ(Plays(), 0);

  form->VideoNextCommand.Click();
  form->VideoNextCommand.Click();
  EXPECT_EQ(f(), 3);
  // Next on the last sentence goes back to sentence 1, heard 0.5 s later.
  ClearCalls();
  form->VideoNextCommand.Click();
  EXPECT_EQ(f(), 1);
  EXPECT_EQ(Plays(), 0);
  clock.Advance(600);
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});

  form->VideoBegainCommand.Click();
  EXPECT_TRUE(ContinueShown());
  EXPECT_FALSE(app.video.VideoTimer.Enabled());

  form->VideoPlayCommand.Click();
  EXPECT_FALSE(app.video.VideoTimer.Enabled());
  EXPECT_TRUE(app.playback.ReadTimer.Enabled());
}

TEST_P(VideoMode, AMarkClickPlaysOnFromItsSentence) {
  OpenVideoLesson();
  ASSERT_TRUE(form->Label3.Exists(3));
  ClearCalls();
  form->Label3[3].Click();
  EXPECT_EQ(f(), 3);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 5"});
  EXPECT_EQ(Plays(), 1);
  EXPECT_TRUE(app.video.VideoTimer.Enabled());
  EXPECT_TRUE(PauseShown());
}

TEST_P(VideoMode, TheLessonLoadStartsContinuousPlaybackInTheVideoMode) {
  OpenVideoLesson();
  EXPECT_TRUE(started);
  form->VideoReadCommand.Click();
  // A tab click ends it.
  form->TabImage[2].Click();
  EXPECT_FALSE(app.video.VideoTimer.Enabled());
  EXPECT_TRUE(ContinueShown());
}

INSTANTIATE_TEST_SUITE_P(BothEngines, VideoMode, ::testing::Values(Engine::Default, Engine::Backup),
                         [](const auto& info) { return playback_test::EngineName(info.param); });

// ---- The strip --------------------------------------------------------------

class Strip : public playback_test::Cycle {
 protected:
  // n one-word sentences, 1 s each.
  void OpenWith(int n, double dpi_ratio = 1) {
    std::vector<std::string> records;
    for (int i = 0; i < n; ++i)
      records.push_back(Record({Word("w" + std::to_string(i))}, "中", std::to_string(2 * i + 1),
                               std::to_string(2 * i + 2)));
    app.state.display.DpiRatio = dpi_ratio;
    if (n > 0) {
      OpenLesson(2, records);
    } else {
      WriteLesson(kCourse, 1, "");
      Open(kCourse, 1);
    }
  }
  // Left and right edge of mark i.
  std::pair<double, double> Edges(int i) const {
    const ui::Label& m = form->Label3[i];
    return {m.Left(), m.Left() + m.Width()};
  }
};

TEST_F(Strip, MarksLineUpUnderThePictureAndTheLastEndsAtItsRightEdge) {
  for (double d : {1.0, 0.8}) {
    SCOPED_TRACE(d);
    OpenWith(4, d);
    form->Picture8.Move(75 * d, 360 * d, 8955 * d, 5490 * d);
    form->Label3[0].Move(-45 * d, 6240 * d, 135 * d, 60 * d);
    app.video.SetPos();
    const double W = form->Picture8.Width();
    EXPECT_DOUBLE_EQ(form->Label3[0].Top(), form->Picture8.Top() + form->Picture8.Height());
    for (int i = 1; i <= 4; ++i) {
      EXPECT_TRUE(form->Label3[i].Visible());
      EXPECT_DOUBLE_EQ(form->Label3[i].Top(), form->Label3[0].Top());
      // Each overlaps the one before by 15 × D.
      EXPECT_NEAR(Edges(i).first, Edges(i - 1).second - 15 * d, 1e-6);
    }
    EXPECT_NEAR(Edges(1).first, form->Picture8.Left(), 1e-6) << "template at -45, 135 wide";
    EXPECT_NEAR(Edges(4).second, form->Picture8.Left() + W, 1e-6);
    EXPECT_NEAR(Edges(2).first - Edges(1).first, W / 4, 1e-6);
  }
}

TEST_F(Strip, OneSentenceGetsOneMarkAsWideAsThePictureAndNoSentencesNone) {
  OpenWith(1);
  app.video.SetPos();
  EXPECT_NEAR(Edges(1).first, form->Picture8.Left(), 1e-6);
  EXPECT_NEAR(Edges(1).second, form->Picture8.Left() + form->Picture8.Width(), 1e-6);

  OpenWith(0);
  const ui::Rect before = form->Label3[0].Bounds();
  app.video.SetPos();
  EXPECT_FALSE(form->Label3[1].Visible());
  EXPECT_EQ(form->Label3[0].Left(), before.left);
  EXPECT_EQ(form->Label3[0].Width(), before.width);
}

TEST_F(Strip, TheTipShowsTheMarksLineAndStaysInsideThePanel) {
  OpenWith(3);
  form->EnglishTextLabel[3].SetCaption(
      "A long English line at the end of the lesson, long enough to reach past the panel.");
  app.video.SetPos();
  form->VideoModePicture.SetVisible(true);
  ui::PictureBox& tip = form->Picture7[36];
  const double panel = form->VideoModePicture.Width();
  form->Label3[3].RaiseMouseMove(0, 0, 0, 0);
  EXPECT_TRUE(tip.Visible());
  EXPECT_EQ(form->Label1[56].Caption(), form->EnglishTextLabel[3].Caption());
  EXPECT_DOUBLE_EQ(tip.Width(), form->Label1[56].Width() + 210);
  // Near the right edge it ends 60 before it.
  EXPECT_DOUBLE_EQ(tip.Left(), panel - tip.Width() - 60);
  // A tip wider than the panel stands at 0.
  form->VideoModePicture.SetWidth(tip.Width() / 2);
  app.video.HoverSenMark = 0;
  form->Label3[3].RaiseMouseMove(0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(tip.Left(), 0);
  // The first mark's tip lies at its mark.
  form->VideoModePicture.SetWidth(panel);
  form->Label3[1].RaiseMouseMove(0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(tip.Left(), form->Label3[1].Left());
  EXPECT_EQ(app.video.HoverSenMark, 1);
  // A move over the rest of the panel hides it; a new layout forgets the mark.
  form->VideoModePicture.RaiseMouseMove(0, 0, 10, 10);
  EXPECT_FALSE(tip.Visible());
  app.video.SetPos();
  EXPECT_EQ(app.video.HoverSenMark, 0);
}

}  // namespace
