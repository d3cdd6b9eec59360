// The preview of the left pane: its four sizes, the crop of the player by
// the course's picture shape, the panels' left edge, and the size menu.

#include <gtest/gtest.h>

#include <string>

#include "playback/playback_fixture.h"
#include "video/windows.h"

namespace {

class Preview : public playback_test::Cycle {
 protected:
  Preview() {
    app.state.mode.ModeIndex = 2;
    app.state.lesson.CurrentBook = "实用英语情景会话";
    player.AddMedia("x", 1);
  }
  void Zoom(long size, double d = 1) {
    app.state.view.VideoSizeIndex = size;
    app.state.display.DpiRatio = d;
    app.video.VideoSizeZoom();
  }
  ui::PictureBox& Player() { return app.video.EnsureVideoForm()->WindowsMediaPlayer1; }
};

TEST_F(Preview, EachSizeSetsThePreviewThePlayersCropAndThePanelsLeftEdge) {
  ASSERT_NE(app.video.EnsureVideoForm(), nullptr);
  const struct {
    long size;
    double d;
    double height, width, left;
    double enlarge, x, y;  // the player for an ordinary course, already × D
  } cases[] = {
      {1, 1, 2810, 2665, 2760, 330, -15, -150},
      {2, 1, 3310, 3955, 4050, 530, -30, -245},
      {3, 1, 4310, 4955, 5050, 865, -30, -405},
      {4, 1, 5310, 5955, 6050, 1245, -45, -580},
      {1, 0.8, 2810 * 0.8, 2665 * 0.8, 2760 * 0.8, 330 * 0.8, -15 * 0.8, -150 * 0.8},
      {4, 0.8, 5310 * 0.8, 5955 * 0.8, 6050 * 0.8, 1245 * 0.8, -45 * 0.8, -580 * 0.8},
      // An unset or unknown size counts as 1.
      {0, 1, 2810, 2665, 2760, 330, -15, -150},
      {7, 1, 2810, 2665, 2760, 330, -15, -150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.d));
    Zoom(c.size, c.d);
    EXPECT_NEAR(form->Picture6.Height(), c.height, 1e-6);
    EXPECT_NEAR(form->Picture6.Width(), c.width, 1e-6);
    EXPECT_NEAR(form->Label1[51].Width(), c.width + 15 * c.d, 1e-6);
    EXPECT_NEAR(form->Label1[112].Left(), form->Picture6.Left() + c.width, 1e-6);
    EXPECT_NEAR(form->TreeView1.Width(), c.width, 1e-6);
    EXPECT_NEAR(form->BackModePicture.Left(), c.left, 1e-6);
    EXPECT_NEAR(form->SenModePicture.Left(), c.left, 1e-6);
    EXPECT_NEAR(form->TextModePicture.Left(), c.left - 15 * c.d, 1e-6);
    EXPECT_NEAR(form->VideoModePicture.Left(), c.left - 45 * c.d, 1e-6);
    EXPECT_NEAR(form->ImageModePicture.Left(), c.left, 1e-6);
    EXPECT_NEAR(Player().Width(), c.width + c.enlarge, 1e-6);
    EXPECT_NEAR(Player().Height(), c.height + c.enlarge, 1e-6);
    EXPECT_NEAR(Player().Left(), c.x, 1e-6);
    EXPECT_NEAR(Player().Top(), c.y, 1e-6);
    EXPECT_NEAR(app.video.videoForm()->Width(), c.width, 1e-6);
  }
}

TEST_F(Preview, TheCropFollowsTheCourseOrTheNotesSourceCourse) {
  ASSERT_NE(app.video.EnsureVideoForm(), nullptr);
  // A volume course keeps plain twips at any scale; a 365 course is not
  // cropped; the note's source course counts as the course.
  const struct {
    const char* book;
    const char* note;
    double enlarge, x, y;
  } cases[] = {
      {"新概念第一册视频版", "", 390, -150, -210},
      {"我的笔记本", "新概念第二册视频版", 390, -150, -210},
      {"365天口语大全", "", 0, 0, 0},
      {"我的笔记本", "365天口语大全", 0, 0, 0},
      {"365天口语大全第一册视频版", "", 390, -150, -210},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.book) + " / " + c.note);
    app.state.lesson.CurrentBook = c.book;
    app.state.note.NoteCurrentBook = c.note;
    Zoom(1, 0.8);
    EXPECT_NEAR(Player().Width(), form->Picture6.Width() + c.enlarge, 1e-6);
    EXPECT_NEAR(Player().Left(), c.x, 1e-6);
    EXPECT_NEAR(Player().Top(), c.y, 1e-6);
  }
}

// Placing the video outside the video mode, and showing it for a note from
// a video course, apply the preview size as well: the window and the player
// inside it take the preview's size, not the one they had before.
TEST_F(Preview, PlacingTheVideoOutsideTheVideoModeAndForANoteAppliesThePreviewSize) {
  for (const char* by : {"SetMovieSize", "SetNoteVideo"}) {
    SCOPED_TRACE(by);
    video::VideoForm& v = *app.video.EnsureVideoForm();
    v.Move(0, 0, 9000, 7000);
    Player().Move(0, 0, 9000, 7000);
    app.state.view.VideoSizeIndex = 3;
    if (std::string(by) == "SetMovieSize") {
      app.state.lesson.CurrentBook = "实用英语情景会话";
      app.video.SetMovieSize();
    } else {
      app.state.lesson.CurrentBook = "我的笔记本";
      app.state.note.NoteCurrentBook = "实用英语情景会话";
      app.state.note.NoteLessonIndex = 2;
      app.video.SetNoteVideo();
    }
    EXPECT_DOUBLE_EQ(form->Picture6.Height(), 4310);
    EXPECT_DOUBLE_EQ(v.Width(), 4955);
    EXPECT_DOUBLE_EQ(v.Height(), 4310);
    EXPECT_DOUBLE_EQ(Player().Width(), 4955 + 865);
    EXPECT_DOUBLE_EQ(Player().Left(), -30);
  }
}

TEST_F(Preview, NothingChangesInTheVideoModeOrOnTheBackupEngine) {
  Zoom(2);
  const double left = form->SenModePicture.Left(), width = form->Picture6.Width();
  app.state.mode.ModeIndex = 5;
  Zoom(4);
  EXPECT_EQ(form->SenModePicture.Left(), left);
  app.state.mode.ModeIndex = 2;
  UseEngine(playback_test::Engine::Backup);
  Zoom(4);
  EXPECT_EQ(form->Picture6.Width(), width);
}

TEST_F(Preview, TheMenuStepsWithinOneToFourAndEnablesItsItems) {
  app.state.view.VideoSizeIndex = app.state.view.CurrentVideoSize = 0;
  video::Form4& menu = app.video.form4();
  ui::MenuItem& larger = menu.VideoSize(0);
  ui::MenuItem& smaller = menu.VideoSize(1);
  smaller.RaiseClick();
  EXPECT_EQ(app.state.view.VideoSizeIndex, 1) << "an unset size counts as 1";
  EXPECT_FALSE(smaller.Enabled());
  for (long want : {2, 3, 4, 4}) {
    larger.RaiseClick();
    EXPECT_EQ(app.state.view.VideoSizeIndex, want);
    EXPECT_EQ(app.state.view.CurrentVideoSize, want);
  }
  EXPECT_FALSE(larger.Enabled());
  EXPECT_TRUE(smaller.Enabled());
  smaller.RaiseClick();
  EXPECT_TRUE(larger.Enabled());
  EXPECT_TRUE(smaller.Enabled());
  EXPECT_EQ(menu.VideoWin.Caption(), "视频窗口");
}

}  // namespace
