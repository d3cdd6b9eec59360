// A-B repeat of sentence study on both engines: the two presses cut a part
// out of the sentence as it plays, the third brings the whole sentence
// back; the button's colour follows play and pause.

#include "playback_fixture.h"

namespace playback_test {
namespace {

constexpr ui::Color kPlaying = ui::Rgb(0, 0, 0);
constexpr ui::Color kIdle = ui::Rgb(10, 10, 10);

class ABRepeat : public OnEngine {
 protected:
  ui::CommandButton& Button() { return form->ABReadCommand; }
  void Press(int button = ui::kLeftButton) { Button().RaiseMouseDown(button, 0, 100, 100); }
  std::string Tip() { return form->Label1[84].Caption(); }
  // Sentence 2 (3 s to 4.5 s) current and playing.
  void PlaySentence2() {
    app.state.sentence.f = 2;
    app.sentence.GoToSentence();
    app.playback.SenPlayCommand_Click();
    clock.Advance(1);
  }
  app::SentenceState& s() { return app.state.sentence; }
};

TEST_P(ABRepeat, PressWhileNothingPlaysOnlyTellsHow) {
  OpenLesson(2);
  PlaySentence2();
  app.playback.VoicePause();
  ASSERT_EQ(Button().ForeColor(), kIdle);
  Button().RaiseMouseMove(0, 0, 10, 10);  // hovering does nothing either
  Press();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "请在朗读状态下使用A-B复读功能");
  EXPECT_EQ(dialogs.shown[0].title, "提示");
  EXPECT_EQ(Button().Caption(), "A-B");
  EXPECT_EQ(app.state.sentence.ABPointState, 0);
  EXPECT_DOUBLE_EQ(s().S1, 3 * Unit());
  EXPECT_FALSE(form->Picture7[39].Visible());
}

TEST_P(ABRepeat, TwoPressesCutTheRangeAndTheThirdRestoresTheSentence) {
  app.state.slots.TM[14] = "0";
  SetCounts(3, 10);
  OpenLesson(2);
  PlaySentence2();
  EXPECT_EQ(Button().ForeColor(), kPlaying);
  Button().RaiseMouseMove(0, 0, 10, 10);
  EXPECT_EQ(Button().Caption(), "开始点");
  EXPECT_EQ(Tip(), "点击选取朗读开始点");
  EXPECT_TRUE(form->Picture7[39].Visible());
  EXPECT_DOUBLE_EQ(form->Picture7[39].Width(), form->Label1[84].Width() + 150);

  clock.Advance(299);       // 0.3 s into the sentence
  Press(ui::kRightButton);  // any button counts
  EXPECT_EQ(Button().Caption(), "结束点");
  EXPECT_EQ(Tip(), "点击选取朗读结束点");
  EXPECT_NEAR(s().S1, 3.3 * Unit(), 0.011 * Unit());
  clock.Advance(700);  // 1.0 s into it
  Press();
  EXPECT_EQ(Button().Caption(), "重置");
  EXPECT_EQ(Tip(), "点击“朗读”可进行A-B复读，点击“重置”恢复整句朗读");
  EXPECT_NEAR(s().S2, 4.0 * Unit(), 0.011 * Unit());

  // The range plays on to its end and is repeated from A, for the read count.
  ClearCalls();
  clock.Advance(3000);
  EXPECT_EQ(Seeks().size(), 2u);
  for (const auto& seek : Seeks()) EXPECT_EQ(seek, "SetPosition 3.3");
  EXPECT_EQ(s().CurrentReadCount, 3);
  // Play and pause left the button alone: the third press works at rest.
  EXPECT_EQ(Button().Caption(), "重置");
  EXPECT_EQ(Button().ForeColor(), kPlaying);
  Press();
  EXPECT_EQ(Button().Caption(), "开始点");
  EXPECT_EQ(Button().ForeColor(), kIdle);
  EXPECT_EQ(app.state.sentence.ABPointState, 0);
  EXPECT_DOUBLE_EQ(s().S1, 3 * Unit());
  EXPECT_DOUBLE_EQ(s().S2, 4.5 * Unit());
  EXPECT_EQ(Tip(), "点击选取朗读开始点");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_P(ABRepeat, SentenceEndingBetweenThePressesKeepsTheStartPoint) {
  app.state.slots.TM[14] = "0";
  SetCounts(1, 10);  // one play, and no move on by itself
  OpenLesson(2);
  PlaySentence2();
  clock.Advance(499);
  Press();
  const double a = s().S1;
  clock.Advance(2000);  // the sentence ends at S2
  EXPECT_EQ(Button().Caption(), "A-B");
  EXPECT_EQ(Button().ForeColor(), kIdle);
  EXPECT_EQ(app.state.sentence.ABPointState, 1);
  app.playback.SenPlayCommand_Click();
  clock.Advance(300);
  Press();
  EXPECT_EQ(Button().Caption(), "重置");
  EXPECT_DOUBLE_EQ(s().S1, a);
  EXPECT_NEAR(s().S2, a + 0.3 * Unit(), 0.011 * Unit());
}

// A range set in sentence study goes with a change of tab: coming back to
// sentence study, or reading in another mode, plays the whole sentence
// again, and the button is at rest.
TEST_P(ABRepeat, ARangeGoesWithATabChange) {
  app.state.slots.TM[14] = "0";
  app.state.slots.TM[24] = "0";  // the full text reads one sentence
  const struct Way {
    const char* name;
    std::vector<int> tabs;
    int key;  // the key that plays in the mode reached, 0: "朗读"
  } ways[] = {
      {"全文浏览, 句子学习", {1, 2}, 0},
      {"全文浏览", {1}, ui::key::kF9},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    SetCounts(1, 10);
    OpenLesson(2);
    form->TabImage[2].Click();
    PlaySentence2();
    clock.Advance(299);
    Press();
    clock.Advance(700);
    Press();
    ASSERT_EQ(Button().Caption(), "重置");
    for (int tab : way.tabs) form->TabImage[tab].Click();
    EXPECT_EQ(Button().Caption(), "A-B");
    EXPECT_EQ(Button().ForeColor(), kIdle);
    EXPECT_EQ(app.state.sentence.ABPointState, 0);
    EXPECT_FALSE(form->Picture7[39].Visible());
    ClearCalls();
    if (way.key) {
      form->RaiseKeyDown(way.key, 0);
    } else {
      form->SenPlayCommand.Click();
    }
    clock.Advance(1200);
    EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 3"}) << "played from the start";
    EXPECT_EQ(LessonMedia().State(), platform::PlayState::Playing) << "and on past the old B";
    clock.Advance(400);
    EXPECT_NE(LessonMedia().State(), platform::PlayState::Playing) << "to the sentence's end";
    EXPECT_EQ(app.state.sentence.CurrentReadCount, 1);
  }
}

TEST_F(Cycle, ABThirdPressUsesTheEngineChosenAtThePress) {
  OpenLesson(2);
  app.state.sentence.f = 2;
  app.sentence.GoToSentence();
  app.playback.SenPlayCommand_Click();
  clock.Advance(200);
  form->ABReadCommand.RaiseMouseDown(1, 0, 0, 0);
  clock.Advance(200);
  form->ABReadCommand.RaiseMouseDown(1, 0, 0, 0);
  // The backup engine chosen meanwhile: the sentence comes back in ms.
  UseEngine(Engine::Backup);
  form->ABReadCommand.RaiseMouseDown(1, 0, 0, 0);
  EXPECT_DOUBLE_EQ(app.state.sentence.S1, 3000);
  EXPECT_DOUBLE_EQ(app.state.sentence.S2, 4500);
}

// The tip shown by a hover or a press goes with the pointer's next move over
// the sentence-study panel, also while the next-lesson tip's timer runs.
TEST_F(Cycle, ABTipGoesWhenThePointerMovesOverThePanel) {
  OpenLesson(2);
  app.playback.SenPlayCommand_Click();
  clock.Advance(100);
  ui::PictureBox& tip = form->Picture7[39];
  form->ABReadCommand.RaiseMouseMove(0, 0, 0, 0);
  ASSERT_TRUE(tip.Visible());
  app.sentence.ShowLastSentenceTip(17);
  form->SenModePicture.RaiseMouseMove(0, 0, 500, 500);
  EXPECT_FALSE(tip.Visible());
  EXPECT_TRUE(form->Picture7[17].Visible()) << "its own timer takes the next-lesson tip";
  form->ABReadCommand.RaiseMouseDown(1, 0, 0, 0);
  ASSERT_TRUE(tip.Visible());
  clock.Advance(2000);
  form->SenModePicture.RaiseMouseMove(0, 0, 500, 500);
  EXPECT_FALSE(tip.Visible());
}

INSTANTIATE_TEST_SUITE_P(Engines, ABRepeat, ::testing::Values(Engine::Default, Engine::Backup),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace playback_test
