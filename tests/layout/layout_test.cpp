#include "layout/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "layout/steps.h"
#include "platform/windowing/window_system.h"
#include "test_support/temp_folder.h"
#include "ui/controls.h"
#include "ui/fake_host.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace layout {
namespace {

// The main window with the App's layout bound to it, on a 1600 × 1000
// screen with a 40-pixel task bar.
struct Window {
  test_support::TempFolder folder;
  ui::VirtualClock clock;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  platform::FakeWindowSystem screen;
  app::App app{folder.path(), clock};
  app::MainForm form{desktop};
  Layout& layout = app.layout;

  explicit Window(double ratio = 1) {
    app.desktop = &desktop;
    app.state.display.DpiRatio = ratio;
    // Twips of this screen: 1440 / DPI per pixel, so 15 × DpiRatio.
    const double tpp = 15 * ratio;
    screen.screen = {1600 * tpp, 1000 * tpp};
    screen.work_area = {0, 0, 1600 * tpp, 960 * tpp};
    app.BindMainForm(form);
    // The preview size first, as the program binds it.
    layout.calls.VideoSizeZoom = [this] { app.video.VideoSizeZoom(); };
    layout.windows = &screen;
  }
};

ui::Rect R(const ui::Control& c) { return c.Bounds(); }

void ExpectForm(const ui::Form& f, ui::Rect want) {
  EXPECT_DOUBLE_EQ(f.Left(), want.left);
  EXPECT_DOUBLE_EQ(f.Top(), want.top);
  EXPECT_DOUBLE_EQ(f.Width(), want.width);
  EXPECT_DOUBLE_EQ(f.Height(), want.height);
}

void ExpectRect(const ui::Control& c, ui::Rect want) {
  EXPECT_DOUBLE_EQ(c.Left(), want.left) << c.Name();
  EXPECT_DOUBLE_EQ(c.Top(), want.top) << c.Name();
  EXPECT_DOUBLE_EQ(c.Width(), want.width) << c.Name();
  EXPECT_DOUBLE_EQ(c.Height(), want.height) << c.Name();
}

TEST(WinSize, UnsetSlotsTakeTheZoomsDefaultCentredInTheWorkArea) {
  struct Case {
    double ratio, zoom, width, height;
  } cases[] = {
      {1, 0.85, 15060, 10567},
      {1, 0.8, 13764, 8894},
      {1, 1, 17220, 12095},
      {1, 1.15, 17220, 12095},
      {1, 1.3, 17220, 12095},
      {0.8, 0.85, 15060 * 0.8, 10567 * 0.8},
      {0.8, 1, 17220 * 0.8, 12095 * 0.8},
  };
  for (const Case& c : cases) {
    Window w(c.ratio);
    w.app.state.display.PictureZoomIndex = c.zoom;
    auto& tm = w.app.state.slots.TM;
    tm[19] = "0";
    tm[20] = "";  // no settings file yet: unset too
    tm[21] = "0";
    tm[22] = "0";
    w.layout.WinSize();
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << " zoom " << c.zoom);
    const double tpp = 15 * c.ratio;
    EXPECT_DOUBLE_EQ(w.form.Width(), c.width);
    EXPECT_DOUBLE_EQ(w.form.Height(), c.height);
    EXPECT_DOUBLE_EQ(w.form.Left(), 1600 * tpp / 2 - c.width / 2);
    EXPECT_DOUBLE_EQ(w.form.Top(), 960 * tpp / 2 - c.height / 2);
    // The defaults are kept in the slots, so the next save writes them.
    EXPECT_DOUBLE_EQ(common::Val(tm[21]), c.width);
    EXPECT_DOUBLE_EQ(common::Val(tm[19]), w.form.Left());
  }
}

TEST(WinSize, SavedRectangleIsUsedAsItIs) {
  Window w;
  auto& tm = w.app.state.slots.TM;
  tm[19] = "300";
  tm[20] = "450";
  tm[21] = "14000";
  tm[22] = "9000";
  w.layout.WinSize();
  ExpectForm(w.form, {300, 450, 14000, 9000});
  EXPECT_EQ(tm[21], "14000");
}

// On a 1024 × 768 work area the window never leaves it, so its title strip
// with the window buttons can be reached: a size larger than the work area
// becomes the work area's, a rectangle from a larger screen is centred.
TEST(WinSize, TheWindowStaysWithinASmallWorkArea) {
  const double W = 1024 * 15, H = 768 * 15;
  const struct {
    const char *left, *top, *width, *height;
    double zoom;
    ui::Rect want;
  } cases[] = {
      {"0", "0", "0", "0", 1, {0, 0, W, H}},  // 17220 × 12095 by the zoom
      {"", "", "", "", 0.85, {(W - 15060) / 2, (H - 10567) / 2, 15060, 10567}},
      {"-930", "-585", "14000", "9000", 1, {(W - 14000) / 2, (H - 9000) / 2, 14000, 9000}},
      {"20000", "12000", "14000", "9000", 1, {(W - 14000) / 2, (H - 9000) / 2, 14000, 9000}},
      {"300", "450", "14000", "9000", 1, {300, 450, 14000, 9000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.top << " " << c.width << " " << c.zoom);
    Window w;
    w.screen.screen = {W, H};
    w.screen.work_area = {0, 0, W, H};
    w.app.state.display.PictureZoomIndex = c.zoom;
    auto& tm = w.app.state.slots.TM;
    tm[19] = c.left;
    tm[20] = c.top;
    tm[21] = c.width;
    tm[22] = c.height;
    w.layout.WinSize();
    ExpectForm(w.form, c.want);
    // The exit button at the strip's right end is on the work area.
    EXPECT_LE(w.form.Left() + w.form.ExitCommand.Left() + w.form.ExitCommand.Width(), W);
    // The slots hold what the window was given, for the next save.
    EXPECT_DOUBLE_EQ(common::Val(tm[19]), c.want.left);
    EXPECT_DOUBLE_EQ(common::Val(tm[20]), c.want.top);
    EXPECT_DOUBLE_EQ(common::Val(tm[21]), c.want.width);
    EXPECT_DOUBLE_EQ(common::Val(tm[22]), c.want.height);
  }
}

TEST(WindowStates, MaximiseThenRestoreReturnsToTheNormalRectangle) {
  Window w;
  auto& tm = w.app.state.slots.TM;
  tm[19] = "300";
  tm[20] = "450";
  tm[21] = "14000";
  tm[22] = "9000";
  w.layout.WinSize();
  w.form.MaxCommand.Click();
  EXPECT_EQ(w.app.state.display.WindowsMode, "1");
  ExpectForm(w.form, {0, 0, 1600 * 15, 960 * 15});
  EXPECT_FALSE(w.form.MaxCommand.Visible());
  EXPECT_TRUE(w.form.NormalCommand.Visible());
  EXPECT_EQ(tm[21], "14000");  // maximising keeps the normal rectangle
  w.form.NormalCommand.Click();
  EXPECT_EQ(w.app.state.display.WindowsMode, "0");
  ExpectForm(w.form, {300, 450, 14000, 9000});
  EXPECT_TRUE(w.form.MaxCommand.Visible());
  EXPECT_FALSE(w.form.NormalCommand.Visible());
  // The window buttons stay side by side at the right end.
  EXPECT_DOUBLE_EQ(w.form.ExitCommand.Left() + w.form.ExitCommand.Width(), 14000);
  EXPECT_DOUBLE_EQ(w.form.MaxCommand.Left() + w.form.MaxCommand.Width(), w.form.ExitCommand.Left());
  EXPECT_DOUBLE_EQ(w.form.MiniCommand.Left() + w.form.MiniCommand.Width(),
                   w.form.MaxCommand.Left());
}

// A row that names an element the window is made with, but lacks, is
// reported (the test programs fail on it) and skipped; an element loaded
// with the lesson may be missing without a report.
TEST(LayoutRows, AMissingDesignedControlIsReportedAndALessonElementIsNot) {
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::Form form{desktop, "Form1"};
  auto& labels = form.AddArray<ui::Label>("Label1");
  labels.Load(2);
  std::vector<std::string> reported;
  const auto before = ui::SetMissingElementReport([&](const std::string& array, int index) {
    reported.push_back(array + "(" + std::to_string(index) + ")");
  });
  bool ran = false;
  ui::Step([&] {
    layout::detail::Need(&labels, 38).SetTop(0);
    ran = true;
  });
  ui::Step([&] { layout::detail::NeedLoaded(&labels, 7).SetTop(0); });
  ui::Step([&] { layout::detail::Need(&labels, 2).SetTop(15); });
  ui::SetMissingElementReport(before);
  EXPECT_FALSE(ran);
  EXPECT_EQ(reported, std::vector<std::string>{"Label1(38)"});
  EXPECT_DOUBLE_EQ(labels[2].Top(), 15);
}

TEST(WinMax, PanesAndPanelsFollowTheWindowSize) {
  Window w;
  for (const auto& [W, H] : {std::pair{12255.0, 9115.0}, std::pair{17220.0, 12095.0}}) {
    SCOPED_TRACE(testing::Message() << W << " x " << H);
    w.form.Move(0, 0, W, H);
    w.layout.WinMax();
    // The recall panel from the smallest preview's edge (2760, the text
    // panels 15 further left) to 90 short of the right edge and 400 above
    // the bottom, then trimmed once (15) because it reaches past the bottom
    // bar.
    const double left = 2760 - 15, panelW = W - 90 - left, panelH = H - 400 - 1020;
    ExpectRect(w.form.TextModePicture, {left, 1020, panelW, panelH - 15});
    ExpectRect(w.form.AllWordModePicture, {left, 1020, panelW, panelH - 15});
    ExpectRect(w.form.TextPicture, {60, 360, panelW - 120, panelH - 560 - 360});
    ExpectRect(w.form.AllWordTextPicture, R(w.form.TextPicture));
    EXPECT_DOUBLE_EQ(w.form.MainPicture.Width(), panelW - 120 - 300);
    ExpectRect(w.form.SenModePicture, {2760, 1020, W - 90 - 2760, H - 400 - 1020 - 15});
    // The page view a little wider and lower than the recall panel, at the
    // preview's edge.
    ExpectRect(w.form.ImageModePicture, {2760, 1035, panelW + 15, panelH - 15 - 15});
    // The scroll bar at the pane's right edge, the thumb at its top.
    EXPECT_DOUBLE_EQ(w.form.DownCommand.Top(), w.form.TextPicture.Height() - 255);
    EXPECT_DOUBLE_EQ(w.form.UpCommand.Left(), w.form.TextPicture.Width() - 270 + 15);
    EXPECT_DOUBLE_EQ(w.form.AllWordDownCommand.Top(), w.form.DownCommand.Top());
    EXPECT_DOUBLE_EQ(w.form.MoveImage.Top(), 255);
    EXPECT_DOUBLE_EQ(w.form.ExitCommand.Left(), W - w.form.ExitCommand.Width());
    EXPECT_DOUBLE_EQ(w.form.Image5[0].Top(), H - 405);
    // The separator column ends 400 above the bottom.
    const ui::Image& last = w.form.Image6[w.form.Image6.UBound()];
    EXPECT_DOUBLE_EQ(last.Top() + last.Height(), H - 400);
  }
}

TEST(WinMax, SkinTilesOfTheDesignSize) {
  Window w;
  w.form.Move(0, 0, 12255, 9115);
  w.layout.WinMax();
  EXPECT_EQ(w.form.FaceImage.UBound(), 1);
  EXPECT_DOUBLE_EQ(w.form.FaceImage[1].Left(), 12645);
  EXPECT_EQ(w.form.Image8.UBound(), 9);
  EXPECT_DOUBLE_EQ(w.form.Image8[9].Top(), 9450);
  EXPECT_EQ(w.form.Image14.UBound(), 9);
  EXPECT_EQ(w.form.Image5.UBound(), 4);
  EXPECT_DOUBLE_EQ(w.form.Image5[4].Left(), 12555);
  EXPECT_EQ(w.form.Image6.UBound(), 6);
  EXPECT_DOUBLE_EQ(w.form.Image6[6].Top(), 7680);
  // The corner grip ends on the bottom edge.
  EXPECT_DOUBLE_EQ(w.form.Image9[1].Top() + w.form.Image9[1].Height(), 9115);
  // Shrinking keeps the extra tiles and moves every bottom tile up.
  w.form.Move(0, 0, 17220, 12095);
  w.layout.WinMax();
  const int bottom = w.form.Image5.UBound();
  w.form.Move(0, 0, 12255, 9115);
  w.layout.WinMax();
  EXPECT_EQ(w.form.Image5.UBound(), bottom);
  for (const ui::Image& tile : w.form.Image5) EXPECT_DOUBLE_EQ(tile.Top(), 9115 - 405);
  EXPECT_EQ(w.form.Image6.UBound(), 6);
}

// A recall text of four sentence lines in a page taller than its frame.
struct TallRecall : Window {
  TallRecall() {
    form.Move(0, 0, 12255, 9115);
    layout.WinMax();
    frame = form.TextPicture.Height();
    for (int i = 1; i <= 4; ++i) form.EnglishTextLabel.LoadOnce(i).SetTop(tops[i]);
    form.MainPicture.SetHeight(frame + range);
    layout.SetVScroll();
    // The recall panel on the screen, so its bar takes the mouse.
    form.Show();
    form.TextModePicture.SetVisible(true);
  }
  double tops[5] = {0, 0, 3000, 5000, 9000};
  double range = 3200;  // how far the page can scroll
  double frame = 0;
  double Track() const {
    return form.DownCommand.Top() - form.UpCommand.Top() - form.MoveImage.Height() - 255;
  }
  void Centre(long f) {
    app.state.sentence.f = f;
    layout.ScrollRecallToSentence();
  }
};

TEST(ScrollBars, RecallCentresTheSentenceAndStopsAtBothEnds) {
  TallRecall w;
  EXPECT_TRUE(w.form.MoveImage.Visible());
  // Near the top: held at the start.
  w.Centre(2);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), 0);
  EXPECT_DOUBLE_EQ(w.form.MoveImage.Top(), 255);
  // In the middle: the line at the frame's middle, the thumb by whole percents.
  w.Centre(3);
  const double top = w.frame / 2 - 5000;
  ASSERT_LT(-top, w.range);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), top);
  EXPECT_DOUBLE_EQ(w.form.MoveImage.Top(),
                   std::floor(100 * -top / w.range) * w.Track() / 100 + 255);
  // Near the end: the text's end on the frame's bottom, the thumb at its end.
  w.Centre(4);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), -w.range);
  EXPECT_DOUBLE_EQ(w.form.MoveImage.Top(), 255 + w.Track());
}

TEST(ScrollBars, StepsStopAtTheEnds) {
  TallRecall w;
  w.form.MainPicture.SetTop(-300);
  w.form.UpCommand.Click();
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), 0);
  w.form.MainPicture.SetTop(-(w.range - 400));  // 400 left below the frame
  w.form.DownCommand.Click();
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), -w.range);
  w.form.MainPicture.SetTop(-(w.range - 500));  // exactly one step left
  w.form.DownCommand.Click();
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), -w.range);
}

// The arrow keys on recall's key box scroll while the bar shows; every key
// puts the thumb back by the text's place; without a bar nothing moves.
TEST(ScrollBars, ArrowKeysOnTheKeyBoxStepAndOtherKeysOnlyPlaceTheThumb) {
  TallRecall w;
  ui::PictureBox& tip = w.form.Picture7[16];
  tip.SetVisible(true);
  int key = 40;
  w.form.Combo1.RaiseKeyDown(key, 0);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), -500);
  EXPECT_FALSE(tip.Visible());
  key = 38;
  w.form.Combo1.RaiseKeyDown(key, 0);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), 0);
  w.form.MainPicture.SetTop(-1600);
  w.form.MoveImage.SetTop(255);
  key = 65;
  w.form.Combo1.RaiseKeyDown(key, 0);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), -1600);
  EXPECT_DOUBLE_EQ(w.form.MoveImage.Top(),
                   std::floor(100 * 1600 / w.range) * w.Track() / 100 + 255);
  w.form.MoveImage.SetVisible(false);
  key = 40;
  w.form.Combo1.RaiseKeyDown(key, 0);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), -1600);
}

TEST(ScrollBars, ThumbDragIsHeldOnItsTrack) {
  TallRecall w;
  ui::Image& thumb = w.form.MoveImage;
  thumb.RaiseMouseDown(ui::kLeftButton, 0, 0, 100);
  thumb.RaiseMouseMove(ui::kLeftButton, 0, 0, -5000);
  EXPECT_DOUBLE_EQ(thumb.Top(), 255);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), 0);
  thumb.RaiseMouseMove(ui::kLeftButton, 0, 0, 50000);
  EXPECT_DOUBLE_EQ(thumb.Top() + thumb.Height(), w.form.DownCommand.Top());
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), -w.range);
}

// A page that stands beyond either end of its text is brought back, the
// thumb following; one within its text stays where it is.
TEST(ScrollBars, APageBeyondItsTextIsBroughtBack) {
  TallRecall w;
  ui::Image& thumb = w.form.MoveImage;
  w.form.MainPicture.SetTop(-(w.range + 4000));
  w.layout.HoldPageInText(true);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), -w.range);
  EXPECT_DOUBLE_EQ(thumb.Top(), 255 + w.Track());
  w.form.MainPicture.SetTop(600);
  w.layout.HoldPageInText(true);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), 0);
  EXPECT_DOUBLE_EQ(thumb.Top(), 255);
  w.form.MainPicture.SetTop(-1000);
  thumb.SetTop(700);
  w.layout.HoldPageInText(true);
  EXPECT_DOUBLE_EQ(w.form.MainPicture.Top(), -1000);
  EXPECT_DOUBLE_EQ(thumb.Top(), 700);
}

TEST(ScrollBars, TextThatFitsHasNoBarAndTheFullTextStartsAtTheTop) {
  Window w;
  w.form.Move(0, 0, 12255, 9115);
  w.layout.WinMax();
  w.form.AllWordMainPicture.SetHeight(w.form.AllWordTextPicture.Height());
  w.form.AllWordMainPicture.SetTop(-200);
  w.layout.SetVScroll();
  EXPECT_FALSE(w.form.AllWordMoveImage.Visible());
  EXPECT_FALSE(w.form.AllWordDownCommand.Visible());
  w.app.state.sentence.f = 1;
  w.layout.AllSen();
  EXPECT_DOUBLE_EQ(w.form.AllWordMainPicture.Top(), 0);
}

TEST(PageZoom, FileNamesDropEveryZero) {
  EXPECT_EQ(Layout::PictureZoomFileName(0.85), ".85.jpg");
  EXPECT_EQ(Layout::PictureZoomFileName(1), "1.jpg");
  EXPECT_EQ(Layout::PictureZoomFileName(1.15), "1.15.jpg");
  EXPECT_EQ(Layout::PictureZoomFileName(1.15 + 0.15), "1.3.jpg");
}

TEST(PageZoom, LoadPictureZoomSizesThePageAndDisablesTheLabelAtTheEnd) {
  struct Case {
    double zoom;
    const char* file;
    bool minus, plus;
  } cases[] = {
      {0.85, ".85.jpg", false, true}, {1, "1.jpg", true, true}, {1.3, "1.3.jpg", true, false}};
  for (const Case& c : cases) {
    Window w;
    SCOPED_TRACE(c.file);
    std::filesystem::create_directories(w.folder.path() / "Picture" / "2");
    std::ofstream(w.folder.path() / "Picture" / "2" / c.file) << "jpg";
    w.app.state.lesson.LessonIndex = 2;
    w.app.lesson.LessonHasPage = true;
    w.app.state.display.PictureZoomIndex = c.zoom;
    ui::Label& minus = w.form.Label1.LoadOnce(274);
    ui::Label& plus = w.form.Label1.LoadOnce(275);
    EXPECT_TRUE(w.layout.LoadPictureZoom());
    EXPECT_DOUBLE_EQ(w.form.Picture2.Width(), c.zoom * 14400);
    EXPECT_DOUBLE_EQ(w.form.Picture2.Height(), c.zoom * 10185);
    EXPECT_EQ(std::filesystem::path(w.form.Picture2.Picture()).filename(), c.file);
    EXPECT_EQ(minus.Enabled(), c.minus);
    EXPECT_EQ(plus.Enabled(), c.plus);
  }
}

TEST(PageZoom, MissingPageLeavesTheLabelsAlone) {
  Window w;
  w.app.state.lesson.LessonIndex = 1;
  w.app.state.display.PictureZoomIndex = 0.85;
  ui::Label& minus = w.form.Label1.LoadOnce(274);
  EXPECT_FALSE(w.layout.LoadPictureZoom());
  EXPECT_TRUE(minus.Enabled());
  EXPECT_EQ(w.form.Picture2.Picture(), "");
}

TEST(LongestSentence, MostTokensFirstOfEqualsAndLeftoversCount) {
  Window w;
  const std::vector<std::string> records = {"", "^a^b^#x", "^a^b^c^#y", "^d^e^f^#z", "#none"};
  for (int i = 1; i < static_cast<int>(records.size()); ++i) {
    w.form.EnglishTextLabel.LoadOnce(i);
    w.form.BasicLabel.LoadOnce(i).SetCaption(records[i]);
  }
  w.layout.GetLonggestSen();
  EXPECT_EQ(w.layout.LongestSenIndex, 2);
  EXPECT_EQ(w.layout.LongestSenSize, 4);
  for (int i = 1; i <= 4; ++i) w.form.BasicLabel[i].SetCaption("plain");
  w.layout.GetLonggestSen();
  EXPECT_EQ(w.layout.LongestSenIndex, 0);
  EXPECT_EQ(w.layout.LongestSenSize, 0);
}

TEST(StartupTimers, WordBrowsingOpensWithAnEmptySpellingBoxInFocus) {
  Window w;
  w.form.Show();
  w.app.state.mode.ModeIndex = 6;
  w.form.VoiceModePicture.SetVisible(true);  // the panel of word browsing
  ui::TextBox& spelling = w.form.Text1[3];
  spelling.SetVisible(true);
  spelling.SetText("abc");
  w.app.state.speech.NoteReadSen = true;
  w.layout.WinTimerTick();
  EXPECT_EQ(spelling.Text(), "");
  EXPECT_TRUE(spelling.HasFocus());
  // The notebook's reading stops and the player is parked at the sentence.
  EXPECT_FALSE(w.app.state.speech.NoteReadSen);
  EXPECT_TRUE(w.app.playback.Timer19.Enabled());
}

}  // namespace
}  // namespace layout
