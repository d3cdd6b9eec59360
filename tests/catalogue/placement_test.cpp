/*
 * Checks where the catalogue puts the tree, the preview and the media window, and how the
 * end-of-lesson captions and tips follow a menu check mark. Placement tests write course, lesson
 * and mode straight into the state, call SetTreeView or SetNoteTreeView, and compare positions
 * worked out from the window's sizes and the DPI ratio. Caption tests set AutoNextLesson and call
 * CommandCaption. Both fixtures fill the shared controls before Start, because Start hands them to
 * Bind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/fixture.h"
#include "ui/menu.h"

namespace catalogue::testing {
namespace {

// The preview above the tree: Picture6 at top 1000, 2000 high, in a window
// 9000 high whose bottom skin starts at 8500; screens at 120 DPI (r = 0.8).
class PlacementTest : public CatalogueTest {
 protected:
  void SetUp() override {
    form1.Move(0, 0, 12000, 9000);
    controls.Picture6 = &form1.Add<ui::PictureBox>("Picture6");
    controls.Picture6->Move(30, 1000, 3000, 2000);
    controls.Label1_51 = &form1.Add<ui::Label>("Label1_51");
    controls.Image5_0 = &form1.Add<ui::Image>("Image5_0");
    controls.Image5_0->Move(0, 8500, 12000, 500);
    controls.Option3 = &form1.Add<ui::OptionButton>("Option3");
    controls.VideoForm = &video_form;
    WriteList(kTextbook, "^T1^");
    Start();
    App().state.display.DpiRatio = r;
  }
  // Bypasses the tree: the course needs no book list and no node, since the placement is decided
  // from these state values.
  void Open(const std::string& course, long lesson, int mode) {
    Lesson().CurrentBook = course;
    Lesson().LessonIndex = lesson;
    App().state.mode.ModeIndex = mode;
  }
  // True when picture and label are both visible, so its negation would not prove that both are
  // hidden; tests for the hidden case ask Picture6 directly.
  bool PreviewShown() { return controls.Picture6->Visible() && controls.Label1_51->Visible(); }

  const double r = 0.8;
  ui::Form video_form{desktop, "VideoForm"};
};

TEST_F(PlacementTest, VideoCourseShowsThePreviewAndTheTreeBelowIt) {
  // Moves the skin below the computed bottom of 8680 so that the tree is not shortened. Expected
  // are a top of 1000 + 2000 + 12 = 3012, a height of 9000 - 320 - 3012 = 5668, and a label 2000 +
  // 24 = 2024 high.
  controls.Image5_0->SetTop(8900);
  Open("走遍美国", 3, 1);
  Cat().SetTreeView();
  EXPECT_TRUE(PreviewShown());
  EXPECT_TRUE(video_form.Visible());
  EXPECT_DOUBLE_EQ(Tree().Top(), 1000 + 2000 + 15 * r);
  EXPECT_DOUBLE_EQ(Tree().Height(), 9000 - 400 * r - Tree().Top());
  EXPECT_DOUBLE_EQ(controls.Label1_51->Height(), 2000 + 30 * r);
}

TEST_F(PlacementTest, VideoModeAndMiniBarHideTheMediaWindow) {
  // Shown first, so that finding it hidden afterwards is the work of SetTreeView and not the
  // window's starting state.
  video_form.Show();
  Open("走遍美国", 3, 5);
  Cat().SetTreeView();
  EXPECT_FALSE(controls.Picture6->Visible());
  EXPECT_FALSE(video_form.Visible());
  // With no preview above it the tree moves up to 1020 * 0.8 = 816.
  EXPECT_DOUBLE_EQ(Tree().Top(), 1020 * r);

  // The mini bar keeps the tree's height.
  Tree().SetHeight(777);
  // Same course and lesson, but mode 12 brings the preview back while the media window stays
  // hidden. The odd height of 777 would not come out of the usual calculation, so finding it again
  // means it was not recomputed.
  Open("走遍美国", 3, 12);
  Cat().SetTreeView();
  EXPECT_TRUE(PreviewShown());
  EXPECT_FALSE(video_form.Visible());
  EXPECT_DOUBLE_EQ(Tree().Height(), 777);
}

TEST_F(PlacementTest, BackupEngineNeverShowsVideoAndLeavesTheMediaWindow) {
  controls.Option3->SetValue(true);
  video_form.Show();
  Open("走遍美国", 3, 1);
  // This is the value that hides the media window for an audio course, so the window staying
  // visible is due to Option3 being set.
  App().state.word.ClickSource = 2;
  Cat().SetTreeView();
  EXPECT_FALSE(controls.Picture6->Visible());
  EXPECT_TRUE(video_form.Visible());
  EXPECT_DOUBLE_EQ(Tree().Top(), 1020 * r);
}

TEST_F(PlacementTest, AudioCourseHidesTheMediaWindowOnlyAfterAWord) {
  video_form.Show();
  Open("ruzi8000v", 3, 1);
  // The two calls differ in ClickSource alone: 1 leaves the media window open, 2 closes it.
  App().state.word.ClickSource = 1;
  Cat().SetTreeView();
  EXPECT_FALSE(controls.Picture6->Visible());
  EXPECT_TRUE(video_form.Visible());
  App().state.word.ClickSource = 2;
  Cat().SetTreeView();
  EXPECT_FALSE(video_form.Visible());
}

TEST_F(PlacementTest, TreeOverTheBottomSkinIsShortenedOnce) {
  // A short tree top: bottom = 9000 - 320 = 8680, past the skin at 8500.
  Open("ruzi8000v", 1, 1);
  Cat().SetTreeView();
  // The bottom of 8680 lies past the skin, so 15 * 0.8 = 12 comes off and the tree ends at 8668.
  // The reduction is a single fixed step, not a fit to the skin's top at 8500.
  EXPECT_DOUBLE_EQ(Tree().Top() + Tree().Height(), 9000 - 400 * r - 15 * r);
  // With the skin lower, the tree ends at the computed bottom.
  controls.Image5_0->SetTop(8900);
  Cat().SetTreeView();
  // 8680 is now above the skin's top at 8900, so nothing is taken off.
  EXPECT_DOUBLE_EQ(Tree().Top() + Tree().Height(), 9000 - 400 * r);
}

TEST_F(PlacementTest, NotebookPlacesThePreviewForTheSentencesSource) {
  auto& note = App().state.note;
  Open(kNotebook, 1, 1);
  // The open course is the notebook itself, so what decides on the preview is the course the
  // sentence was taken from, held in the note state.
  note.NoteCurrentBook = "[电影]阿甘正传";
  note.NoteLessonIndex = 4;
  Cat().SetNoteTreeView();
  EXPECT_TRUE(PreviewShown());
  EXPECT_TRUE(video_form.Visible());

  // From an audio course the notebook hides the media window whatever was
  // played last.
  note.NoteCurrentBook = "ruzi8000v";
  // With this value SetTreeView keeps the window open for an audio course; SetNoteTreeView hides
  // it all the same.
  App().state.word.ClickSource = 1;
  Cat().SetNoteTreeView();
  EXPECT_FALSE(controls.Picture6->Visible());
  EXPECT_FALSE(video_form.Visible());

  // Outside the notebook it does nothing.
  Open("ruzi8000v", 1, 1);
  // A video source would show the preview if the notebook were open. The preview is still hidden
  // from the call before, so it staying hidden shows that the open course is tested first.
  note.NoteCurrentBook = "走遍美国";
  Cat().SetNoteTreeView();
  EXPECT_FALSE(controls.Picture6->Visible());
}

// The seven end-of-lesson buttons, the two tips and the video panel.
class CaptionTest : public CatalogueTest {
 protected:
  // The order of the names fixes the order of Captions(): index 5 is VoiceModeCommand0, the one
  // button whose unchecked caption speaks of a word instead of a sentence. Picture4 is nested in
  // VideoModePicture and the video button in Picture4, so the button's position in the window is
  // the sum of three offsets.
  void SetUp() override {
    for (const char* name :
         {"WriteModeCommand3", "BackModeCommand0", "OrderModeCommand0", "WordBegainCommand",
          "SenBegainCommand", "VoiceModeCommand0", "WriteCommand0"}) {
      buttons.push_back(&form1.Add<ui::CommandButton>(name));
    }
    controls.WriteModeCommand3 = buttons[0];
    controls.BackModeCommand0 = buttons[1];
    controls.OrderModeCommand0 = buttons[2];
    controls.WordBegainCommand = buttons[3];
    controls.SenBegainCommand = buttons[4];
    controls.VoiceModeCommand0 = buttons[5];
    controls.WriteCommand0 = buttons[6];
    controls.Picture7_15 = &form1.Add<ui::PictureBox>("Picture7_15");
    controls.Picture7_17 = &form1.Add<ui::PictureBox>("Picture7_17");
    controls.Picture7_15->Move(500, 8000, 3000, 300);
    controls.Picture7_17->Move(700, 900, 3000, 300);
    controls.Label1_131 = &form1.Add<ui::Label>("Label1_131", controls.Picture7_15);
    controls.Label1_131->SetWidth(2600);
    controls.VideoModePicture = &form1.Add<ui::PictureBox>("VideoModePicture");
    controls.VideoModePicture->Move(75, 1385, 9000, 6000);
    controls.Picture4 = &form1.Add<ui::PictureBox>("Picture4", controls.VideoModePicture);
    controls.Picture4->Move(200, 5000, 8000, 600);
    controls.VideoBegainCommand =
        &form1.Add<ui::CommandButton>("VideoBegainCommand", controls.Picture4);
    controls.VideoBegainCommand->Move(1000, 100, 600, 300);
    controls.AutoNextLesson = &form2.AddMenu("AutoNextLesson", "自动跳转下一课");
    Start();
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (ui::CommandButton* b : buttons) captions.push_back(b->Caption());
    return captions;
  }

  ui::Form form2{desktop, "Form2"};
  std::vector<ui::CommandButton*> buttons;
};

TEST_F(CaptionTest, UncheckedLeadsBackToTheFirstSentenceAndHidesTheTips) {
  Cat().CommandCaption();
  EXPECT_EQ(Captions(),
            (std::vector<std::string>{"首句", "首句", "首句", "首句", "首句", "首词", "首句"}));
  EXPECT_EQ(Cat().SenEndPhrase, "返回首句");
  EXPECT_EQ(Cat().WordEndPhrase, "返回首词");
  // Both tips are parked outside the window instead of being made invisible: one 300 high at -3085
  // ends above the top edge, one 3000 wide at -4160 ends left of it. The width is still the one
  // from SetUp.
  EXPECT_DOUBLE_EQ(controls.Picture7_17->Top(), -3085);
  EXPECT_DOUBLE_EQ(controls.Picture7_15->Left(), -4160);
  EXPECT_DOUBLE_EQ(controls.Picture7_15->Width(), 3000);
}

TEST_F(CaptionTest, CheckedOffersTheNextLessonAndPlacesTheTips) {
  controls.AutoNextLesson->SetChecked(true);
  App().state.display.DpiRatio = 1.25;
  Cat().CommandCaption();
  EXPECT_EQ(Captions(), std::vector<std::string>(7, "下一课"));
  EXPECT_EQ(Cat().SenEndPhrase, "进入下一课");
  EXPECT_EQ(Cat().WordEndPhrase, "进入下一课");
  EXPECT_EQ(controls.Label1_131->Caption(), "继续点击将进入下一课，点击“■”返回首句");
  // The tip is sized from its label's width as it stands after the call, plus a margin of 140 *
  // 1.25 = 175.
  EXPECT_DOUBLE_EQ(controls.Picture7_15->Width(), controls.Label1_131->Width() + 140 * 1.25);
  EXPECT_DOUBLE_EQ(controls.Picture7_17->Top(), 1440 * 1.25);
  // The left edges of the video button, Picture4 and VideoModePicture add up to 1275, which lines
  // the tip up with the button. Unlike the top, 1440 * 1.25 = 1800, this sum is not scaled by the
  // DPI ratio.
  EXPECT_DOUBLE_EQ(controls.Picture7_15->Left(), 1000 + 200 + 75);

  // Toggling back gives the first state again.
  controls.AutoNextLesson->SetChecked(false);
  App().state.display.DpiRatio = 1;
  Cat().CommandCaption();
  EXPECT_EQ(Captions(),
            (std::vector<std::string>{"首句", "首句", "首句", "首句", "首句", "首词", "首句"}));
  EXPECT_DOUBLE_EQ(controls.Picture7_17->Top(), -3085);
  EXPECT_DOUBLE_EQ(controls.Picture7_15->Left(), -4160);
}

}  // namespace
}  // namespace catalogue::testing
