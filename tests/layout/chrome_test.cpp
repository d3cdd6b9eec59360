// The window's own chrome (drags, grips, the title icon), the window's
// Resize with the video windows, and the mini bar.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/fileio.h"
#include "common/number.h"
#include "common/text.h"
#include "layout/layout.h"
#include "lookup/form3.h"
#include "lookup/lookup.h"
#include "menus/form2.h"
#include "platform/media/fake_media_player.h"
#include "platform/windowing/window_system.h"
#include "test_support/temp_folder.h"
#include "ui/controls.h"
#include "ui/fake_host.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"
#include "video/windows.h"
#include "voices/voices.h"

namespace layout {
namespace {

constexpr int kLeft = ui::kLeftButton, kRight = ui::kRightButton;

// The main window, shown, with the App's layout bound to it, on a 1600 ×
// 1000 pixel screen with a 40-pixel task bar, and a media-player component.
struct ChromeWindow {
  test_support::TempFolder folder;
  ui::VirtualClock clock;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  platform::FakeWindowSystem screen;
  platform::FakeMediaPlayer player{clock};
  app::App app{folder.path(), clock};
  app::MainForm form{desktop};
  Layout& layout = app.layout;
  double d;

  explicit ChromeWindow(double ratio = 1) : d(ratio) {
    app.desktop = &desktop;
    app.state.display.DpiRatio = ratio;
    const double tpp = 15 * ratio;
    screen.screen = {1600 * tpp, 1000 * tpp};
    screen.work_area = {0, 0, 1600 * tpp, 960 * tpp};
    app.video.MediaComponent = [this]() -> platform::MediaPlayer* { return &player; };
    app.BindMainForm(form);
    // The preview size first, as the program binds it.
    layout.calls.VideoSizeZoom = [this] { app.video.VideoSizeZoom(); };
    layout.windows = &screen;
    app.windows = &screen;
    layout.BindMenus();
    form.Show();
  }
  // A normal window at the rectangle given.
  void Normal(ui::Rect r) {
    auto& tm = app.state.slots.TM;
    tm[19] = common::NumberText(r.left);
    tm[20] = common::NumberText(r.top);
    tm[21] = common::NumberText(r.width);
    tm[22] = common::NumberText(r.height);
    layout.NormalCommand_Click();
  }
  ui::Rect Rect() const { return {form.Left(), form.Top(), form.Width(), form.Height()}; }
  const std::string& TM(int i) const { return app.state.slots.TM[i]; }
};

double Num(const std::string& s) { return common::Val(s); }

// ---- Window drags ---------------------------------------------------------------

TEST(WindowDrag, OnlyTheLeftButtonMovesANormalWindowAndTheSlotsFollow) {
  struct Case {
    const char* by;
    int buttons;
    bool moves;
  } cases[] = {{"background", kLeft, true},           {"background", kRight, false},
               {"background", kLeft | kRight, false}, {"title icon", kLeft, true},
               {"title icon", kRight, false},         {"title icon", kLeft | kRight, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.by << " buttons " << c.buttons);
    ChromeWindow w;
    w.Normal({3000, 2000, 14000, 9000});
    const std::string by = c.by;
    auto down = [&](ui::Twips x, ui::Twips y) {
      if (by == "background")
        w.form.RaiseMouseDown(c.buttons, 0, x, y);
      else
        w.form.IconImage[20].RaiseMouseDown(c.buttons, 0, x, y);
    };
    auto move = [&](ui::Twips x, ui::Twips y) {
      if (by == "background")
        w.form.RaiseMouseMove(c.buttons, 0, x, y);
      else
        w.form.IconImage[20].RaiseMouseMove(c.buttons, 0, x, y);
    };
    down(150, 120);
    move(450, 20);  // 300 right, 100 up
    const ui::Rect want =
        c.moves ? ui::Rect{3300, 1900, 14000, 9000} : ui::Rect{3000, 2000, 14000, 9000};
    EXPECT_EQ(w.Rect(), want);
    EXPECT_EQ(Num(w.TM(19)), want.left);
    EXPECT_EQ(Num(w.TM(20)), want.top);
  }
}

// A stored state other than "1" (an empty or damaged value) is the normal
// state for the drags, as for the grips.
TEST(WindowDrag, AnyStateOtherThanMaximisedIsDragged) {
  for (const char* mode : {"", "2", "x"}) {
    SCOPED_TRACE(mode);
    ChromeWindow w;
    w.Normal({3000, 2000, 14000, 9000});
    w.app.state.display.WindowsMode = mode;
    w.form.RaiseMouseDown(kLeft, 0, 150, 120);
    w.form.RaiseMouseMove(kLeft, 0, 450, 20);
    EXPECT_EQ(w.Rect(), (ui::Rect{3300, 1900, 14000, 9000}));
  }
}

TEST(WindowDrag, AMaximisedWindowStaysButTheVideoWindowsFollowIt) {
  for (double ratio : {1.0, 1.25}) {
    SCOPED_TRACE(ratio);
    ChromeWindow w(ratio);
    const double d = ratio;
    w.app.state.mode.ModeIndex = 5;
    video::VideoForm& v = *w.app.video.EnsureVideoForm();
    video::Form15& sub = w.app.video.form15();
    v.Move(0, 0, 6000 * d, 4000 * d);
    sub.Move(0, 0, 6000 * d, 600 * d);
    w.layout.MaxCommand_Click();
    const ui::Rect before = w.Rect();
    w.form.RaiseMouseDown(kLeft, 0, 100, 100);
    w.form.RaiseMouseMove(kLeft, 0, 900, 700);
    EXPECT_EQ(w.Rect(), before);
    EXPECT_DOUBLE_EQ(v.Left(), w.form.VideoModePicture.Left() + 75 * d);
    EXPECT_DOUBLE_EQ(v.Top(), 1385 * d);
    EXPECT_DOUBLE_EQ(sub.Top(), v.Top() + v.Height() - sub.Height());
    EXPECT_DOUBLE_EQ(sub.Left(), v.Left());
    // In the other modes the window lies at the small preview's place.
    w.app.state.mode.ModeIndex = 2;
    w.form.RaiseMouseMove(kLeft, 0, 900, 700);
    EXPECT_DOUBLE_EQ(v.Left(), 30 * d);
    EXPECT_DOUBLE_EQ(v.Top(), 1020 * d);
  }
}

TEST(WindowDrag, TheNextStartOpensWhereTheWindowWasDragged) {
  ChromeWindow w;
  w.Normal({3000, 2000, 14000, 9000});
  w.form.RaiseMouseDown(kLeft, 0, 0, 0);
  w.form.RaiseMouseMove(kLeft, 0, -1000, 500);
  // A lesson load applies the normal rectangle from the slots again.
  w.form.Move(0, 0, 12255, 9115);
  w.layout.WinSize();
  EXPECT_EQ(w.Rect(), (ui::Rect{2000, 2500, 14000, 9000}));
}

TEST(WindowDrag, FloatingPanelsMoveInsideTheWindow) {
  ChromeWindow w;
  ui::PictureBox& stats = w.form.Picture7.LoadOnce(46);
  stats.Move(1000, 1000, 3000, 2000);
  stats.SetVisible(true);
  stats.RaiseMouseDown(kLeft, 0, 200, 200);
  stats.RaiseMouseMove(kLeft, 0, 700, 100);
  EXPECT_EQ(stats.Bounds(), (ui::Rect{1500, 900, 3000, 2000}));
  stats.RaiseMouseMove(kRight, 0, 0, 0);
  EXPECT_EQ(stats.Bounds(), (ui::Rect{1500, 900, 3000, 2000}));
  // The backup engine's floating video panel moves by the same rule.
  ui::PictureBox& video = w.form.Picture13;
  video.Move(4000, 2000, 3000, 2500);
  video.SetVisible(true);
  video.RaiseMouseDown(kLeft, 0, 300, 300);
  video.RaiseMouseMove(kLeft, 0, 800, 100);
  EXPECT_EQ(video.Bounds(), (ui::Rect{4500, 1800, 3000, 2500}));
  // A panel that is not one of the floating ones stays.
  ui::PictureBox& tip = w.form.Picture7[16];
  tip.Move(100, 100, 1000, 500);
  tip.SetVisible(true);
  tip.RaiseMouseDown(kLeft, 0, 0, 0);
  tip.RaiseMouseMove(kLeft, 0, 500, 500);
  EXPECT_EQ(tip.Bounds(), (ui::Rect{100, 100, 1000, 500}));
}

// ---- Resize grips ---------------------------------------------------------------

TEST(Grips, EachGripChangesItsSidesAndNeverTo500OrLess) {
  struct Case {
    int grip;  // 0 corner, 237 right edge, 238 bottom edge
    ui::Twips x, y;
    ui::Twips width, height;
  } cases[] = {
      {0, 600, 400, 7600, 6400},   {237, 600, 400, 7600, 6000},
      {238, 600, 400, 7000, 6400}, {237, -6500, 0, 7000, 6000},   // 500: not made
      {237, -6499, 0, 501, 6000},  {0, -6500, -5499, 7000, 501},  // the height on its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grip << " " << c.x << " " << c.y);
    ChromeWindow w;
    w.Normal({1000, 1000, 7000, 6000});
    ui::Control& grip =
        c.grip == 0 ? static_cast<ui::Control&>(w.form.Image9[1]) : w.form.Label1[c.grip];
    grip.RaiseMouseMove(kLeft, 0, c.x, c.y);
    EXPECT_DOUBLE_EQ(w.form.Width(), c.width);
    EXPECT_DOUBLE_EQ(w.form.Height(), c.height);
    // While the grip is dragged the frame tiles are hidden; the release
    // shows them again and stores the new size.
    EXPECT_FALSE(w.form.Image5[0].Visible());
    grip.RaiseMouseUp(kLeft, 0, 0, 0);
    EXPECT_TRUE(w.form.Image5[0].Visible());
    EXPECT_DOUBLE_EQ(Num(w.TM(21)), c.width);
    EXPECT_DOUBLE_EQ(Num(w.TM(22)), c.height);
    // The grips stay on the window's new edges.
    EXPECT_DOUBLE_EQ(w.form.Label1[237].Left() + w.form.Label1[237].Width(), c.width);
    EXPECT_DOUBLE_EQ(w.form.Label1[238].Top() + w.form.Label1[238].Height(), c.height);
    EXPECT_DOUBLE_EQ(w.form.Image9[1].Left() + w.form.Image9[1].Width(), c.width);
  }
}

TEST(Grips, PointersShowTheDirectionAndAMaximisedWindowIsLeftAlone) {
  ChromeWindow w;
  w.Normal({1000, 1000, 7000, 6000});
  w.form.Label1[237].RaiseMouseMove(0, 0, 10, 10);
  EXPECT_EQ(w.form.Label1[237].MousePointer(), ui::MousePointer::kSizeWE);
  w.form.Image9[1].RaiseMouseMove(0, 0, 10, 10);
  EXPECT_EQ(w.form.Image9[1].MousePointer(), ui::MousePointer::kSizeNWSE);
  EXPECT_DOUBLE_EQ(w.form.Width(), 7000);  // no button: no change

  // Releasing without a move still stores the size.
  w.app.state.slots.TM[21] = "1";
  w.form.Label1[238].RaiseMouseUp(kLeft, 0, 0, 0);
  EXPECT_EQ(Num(w.TM(21)), 7000);

  w.layout.MaxCommand_Click();
  const ui::Rect max = w.Rect();
  w.form.Image9[1].RaiseMouseMove(kLeft, 0, -3000, -3000);
  w.form.Image9[1].RaiseMouseUp(kLeft, 0, 0, 0);
  EXPECT_EQ(w.Rect(), max);
  EXPECT_EQ(w.form.Image9[1].MousePointer(), ui::MousePointer::kDefault);
  EXPECT_EQ(Num(w.TM(21)), 7000);
  EXPECT_EQ(Num(w.TM(22)), 6000);
  w.layout.NormalCommand_Click();
  EXPECT_EQ(w.Rect(), (ui::Rect{1000, 1000, 7000, 6000}));
}

// ---- Window states ---------------------------------------------------------------

TEST(WindowStates, TheTitleIconsDoubleClickTogglesAndTheBackgroundsDoesNothing) {
  ChromeWindow w;
  w.Normal({1000, 1000, 14000, 9000});
  w.form.RaiseDblClick();
  EXPECT_EQ(w.Rect(), (ui::Rect{1000, 1000, 14000, 9000}));
  w.form.IconImage[20].RaiseDblClick();
  EXPECT_EQ(w.Rect(), (ui::Rect{0, 0, 24000, 14400}));
  EXPECT_EQ(w.app.state.display.WindowsMode, "1");
  w.form.IconImage[20].RaiseDblClick();
  EXPECT_EQ(w.Rect(), (ui::Rect{1000, 1000, 14000, 9000}));
  EXPECT_EQ(w.app.state.display.WindowsMode, "0");
}

TEST(WindowStates, MinimisingInTheVideoModeHidesBothVideoWindowsAndRestoringShowsThem) {
  ChromeWindow w;
  w.app.state.mode.ModeIndex = 5;
  w.app.state.lesson.CurrentBook = "实用英语情景会话";
  video::VideoForm& v = *w.app.video.EnsureVideoForm();
  video::Form15& sub = w.app.video.form15();
  v.Show();
  sub.Show();
  w.layout.MiniCommand_Click();
  EXPECT_EQ(w.form.WindowState(), ui::WindowState::kMinimized);
  EXPECT_FALSE(v.Visible());
  EXPECT_FALSE(sub.Visible());
  EXPECT_FALSE(w.app.video.Timer8.Enabled());
  w.form.SetWindowState(ui::WindowState::kNormal);
  EXPECT_TRUE(sub.Visible());
  EXPECT_DOUBLE_EQ(sub.Top(), v.Top() + v.Height() - sub.Height());
  // The media window's visibility is decided again 100 ms later.
  EXPECT_TRUE(w.app.video.Timer8.Enabled());
  w.clock.Advance(100);
  EXPECT_FALSE(w.app.video.Timer8.Enabled());
  EXPECT_TRUE(v.Visible());
}

TEST(WindowStates, BadRectangleSlotsGiveASoundWindow) {
  const double W = 24000, H = 14400;
  struct Case {
    const char *left, *top, *width, *height;
    ui::Rect want;
  } cases[] = {
      {"", "", "", "", {(W - 14700) / 2, (H - 10200) / 2, 14700, 10200}},
      {"-5", "-5", "-5", "-5", {(W - 14700) / 2, (H - 10200) / 2, 14700, 10200}},
      {"abc", "abc", "abc", "abc", {(W - 14700) / 2, (H - 10200) / 2, 14700, 10200}},
      {"1e9", "1e9", "1e9", "1e9", {0, 0, W, H}},
      {"30000", "20000", "7500", "7500", {(W - 7500) / 2, (H - 7500) / 2, 7500, 7500}},
      {"100", "100", "7500", "7500", {100, 100, 7500, 7500}},  // a 500 × 500 window
      {"0.0", "0.0", "7500", "7500", {0, 0, 7500, 7500}},  // kept at the left and top edges
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.width);
    ChromeWindow w;
    auto& tm = w.app.state.slots.TM;
    tm[19] = c.left, tm[20] = c.top, tm[21] = c.width, tm[22] = c.height;
    w.layout.NormalCommand_Click();
    EXPECT_EQ(w.Rect(), c.want);
  }
}

// ---- The relayout at every size -----------------------------------------------

TEST(WinMax, EveryModePanelAndPaneLiesBetweenTitleBandAndBottomBar) {
  for (double ratio : {1.0, 1.25}) {
    for (const ui::Size size : {ui::Size{12255, 9115}, ui::Size{17220, 12095}, ui::Size{0, 0}}) {
      SCOPED_TRACE(testing::Message() << ratio << " " << size.width);
      ChromeWindow w(ratio);
      const double d = ratio;
      if (size.width == 0) {
        w.layout.MaxCommand_Click();
      } else {
        w.Normal({0, 0, size.width * d, size.height * d});
      }
      const double W = w.form.Width();
      const double bar = w.form.Image5[0].Top();
      EXPECT_DOUBLE_EQ(bar + w.form.Image5[0].Height(), w.form.Height());
      app::MainForm& f = w.form;
      for (const ui::PictureBox* p :
           {&f.AllWordModePicture, &f.BackModePicture, &f.OrderModePicture, &f.TextModePicture,
            &f.SenModePicture, &f.VoiceModePicture, &f.WriteModePicture, &f.ClickWordModePicture,
            &f.WriteWordModePicture, &f.VideoModePicture, &f.CurrentWordModePicture,
            &f.ImageModePicture}) {
        SCOPED_TRACE(p->Name());
        EXPECT_GE(p->Left(), 0);
        EXPECT_LE(p->Left() + p->Width(), W);
        EXPECT_GE(p->Top(), 450 * d);
        EXPECT_LE(p->Top() + p->Height(), bar);
      }
      // The panes inside their panels.
      for (const ui::PictureBox* pane : {&f.TextPicture, &f.AllWordTextPicture}) {
        const ui::Control& panel = *pane->Container();
        EXPECT_LE(pane->Left() + pane->Width(), panel.Width()) << pane->Name();
        EXPECT_LE(pane->Top() + pane->Height(), panel.Height()) << pane->Name();
      }
      // The window buttons at the title band's right end, inside the window.
      EXPECT_DOUBLE_EQ(f.ExitCommand.Left() + f.ExitCommand.Width(), W);
    }
  }
}

// ---- Page zoom ------------------------------------------------------------------

TEST(PageZoom, StepsStayWithinTheFourLevelsWithBothLabelsInStep) {
  ChromeWindow w;
  ui::Label& minus = w.form.Label1[274];
  ui::Label& plus = w.form.Label1[275];
  auto& zoom = w.app.state.display.PictureZoomIndex;
  zoom = 1;
  // The lesson (lesson 1, whose file this window does not hold: the zoom's
  // reload keeps it) has its page at every level.
  w.app.state.lesson.LoadedLessonIndex = 1;
  for (const char* file : {".85.jpg", "1.jpg", "1.15.jpg", "1.3.jpg"}) {
    const auto path = w.folder.path() / "Picture" / "1" / file;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(common::WriteFileAtomic(path, "x"));
  }
  struct Step {
    bool in;
    double zoom;
    bool minus_on, plus_on;
  } steps[] = {{true, 1.15, true, true},   {true, 1.3, true, false}, {true, 1.3, true, false},
               {false, 1.15, true, true},  {false, 1, true, true},   {false, 0.85, false, true},
               {false, 0.85, false, true}, {true, 1, true, true}};
  video::Form4& menu = w.app.video.form4();
  for (const Step& s : steps) {
    // The page menu's items are clicked whatever their state: the ends hold.
    menu.PictureSize(s.in ? 0 : 1).OnClick();
    SCOPED_TRACE(testing::Message() << (s.in ? "in" : "out") << " to " << s.zoom);
    EXPECT_EQ(common::NumberText(zoom), common::NumberText(s.zoom));
    EXPECT_EQ(minus.Enabled(), s.minus_on);
    EXPECT_EQ(plus.Enabled(), s.plus_on);
    // "缩小页面" with "-", "放大页面" with "+".
    EXPECT_EQ(menu.PictureSize(1).Enabled(), s.minus_on);
    EXPECT_EQ(menu.PictureSize(0).Enabled(), s.plus_on);
    EXPECT_DOUBLE_EQ(w.form.Picture2.Width(), s.zoom * 14400);
  }
}

// ---- Mini bar -----------------------------------------------------------------------

// A sentence of the given words (and Chinese line) made current in the
// sentence view, as the sentence's owner builds it.
void Sentence(ChromeWindow& w, const std::vector<std::string>& words,
              const std::string& chinese = "早上好") {
  auto& labels = w.form.SenWordLabel;
  for (std::size_t i = 0; i < words.size(); ++i) {
    ui::Label& l = labels.LoadOnce(static_cast<int>(i) + 1);
    l.SetCaption(words[i]);
    l.SetMousePointer(isalpha(static_cast<unsigned char>(words[i][0])) ? ui::MousePointer::kCustom
                                                                       : ui::MousePointer::kArrow);
  }
  w.app.state.sentence.SenWordCount = static_cast<long>(words.size());
  w.form.SenChineseLabel.SetCaption(chinese);
}

void Enter(ChromeWindow& w) {
  w.form.MiniLabel.RaiseMouseDown(kLeft, 0, 0, 0);
  w.form.MiniLabel.RaiseMouseUp(kLeft, 0, 0, 0);
}

TEST(MiniBar, AShortSentenceIsOneRowAtTheSmallestWidthOnTopAt90) {
  for (double ratio : {1.0, 1.25}) {
    SCOPED_TRACE(ratio);
    ChromeWindow w(ratio);
    const double d = ratio;
    w.Normal({3000 * d, 2000 * d, 14000 * d, 9000 * d});
    w.app.state.mode.ModeIndex = 2;
    Sentence(w, {"Good", "morning", "."});
    const ui::Rect label_at = w.form.MiniLabel.Bounds();
    Enter(w);
    EXPECT_EQ(w.form.MiniLabel.Bounds(), label_at);
    EXPECT_EQ(w.app.state.mode.ModeIndex, 12);
    EXPECT_TRUE(w.form.AlwaysOnTop());
    EXPECT_TRUE(w.form.MiniModePicture.Visible());
    EXPECT_DOUBLE_EQ(w.form.Left(), 90 * d);
    EXPECT_DOUBLE_EQ(w.form.Top(), 90 * d);
    EXPECT_DOUBLE_EQ(w.form.Width(), 2990 * d);
    auto& words = w.form.MiniEnglishTextLabel;
    ASSERT_EQ(words.UBound(), 3);
    EXPECT_DOUBLE_EQ(words[1].Left(), 137 * d);
    EXPECT_DOUBLE_EQ(words[2].Left(), words[1].Left() + words[1].Width());
    EXPECT_DOUBLE_EQ(words[3].Top(), words[0].Top());
    const ui::Label& zh = w.form.MiniChineseTextLabel;
    EXPECT_DOUBLE_EQ(zh.Left(), 122 * d);
    EXPECT_DOUBLE_EQ(zh.Top(), words[3].Top() + words[3].Height() + 50 * d);
    EXPECT_DOUBLE_EQ(w.form.Height(), zh.Top() + zh.Height() + 90 * d);
    EXPECT_DOUBLE_EQ(w.form.Command12[2].Left(), 2990 * d - w.form.Command12[2].Width() - 105 * d);
    EXPECT_DOUBLE_EQ(w.form.Command12[3].Left() + w.form.Command12[3].Width(),
                     w.form.Command12[2].Left());
    // The rectangle slots are the normal window's still.
    EXPECT_DOUBLE_EQ(Num(w.TM(19)), 3000 * d);
    EXPECT_DOUBLE_EQ(Num(w.TM(21)), 14000 * d);
  }
}

TEST(MiniBar, ALongSentenceWrapsAtTheLineLimitAndSpansTheScreen) {
  ChromeWindow w;
  std::vector<std::string> words(30, "abcdefgh");  // 1140 twips each
  words[20] = "abcdefg,";                          // punctuation at the limit stays on the row
  std::string chinese;
  for (int i = 0; i < 150; ++i) chinese += "中";
  Sentence(w, words, chinese);
  Enter(w);
  const double limit = 24000 - 150;
  auto& l = w.form.MiniEnglishTextLabel;
  EXPECT_DOUBLE_EQ(w.layout.MiniLineLimit, limit);
  EXPECT_DOUBLE_EQ(l[21].Top(), l[0].Top());  // "abcdefg," sticks out
  EXPECT_GT(l[21].Left() + l[21].Width(), limit);
  EXPECT_DOUBLE_EQ(l[22].Left(), 137);  // the next word starts the new row
  EXPECT_DOUBLE_EQ(l[22].Top(), l[21].Top() + l[21].Height());
  EXPECT_DOUBLE_EQ(w.form.Width(), limit);
  EXPECT_DOUBLE_EQ(w.form.Left(), 60);
  // The Chinese line (31500 twips) folds to the row: (31545 \ 23728 + 1) lines.
  const ui::Label& zh = w.form.MiniChineseTextLabel;
  EXPECT_DOUBLE_EQ(zh.Width(), limit - 122);
  EXPECT_DOUBLE_EQ(zh.Height(), 2 * w.form.Label1[76].Height());
  EXPECT_DOUBLE_EQ(zh.Top(), l[30].Top() + l[30].Height() + 50);
  EXPECT_LE(w.form.Left() + w.form.Width(), 24000 - 60);
}

// A Chinese line wider than the words widens the bar, and the title band
// runs over the whole bar to the window buttons.
TEST(MiniBar, AChineseLineWiderThanTheWordsTakesTheTitleBandAlong) {
  ChromeWindow w;
  std::string chinese;
  for (int i = 0; i < 30; ++i) chinese += "中";
  Sentence(w, {"Hi"}, chinese);
  Enter(w);
  const ui::Label& zh = w.form.MiniChineseTextLabel;
  EXPECT_GT(zh.Left() + zh.Width(), 2990);
  EXPECT_DOUBLE_EQ(w.form.Width(), zh.Left() + zh.Width());
  EXPECT_DOUBLE_EQ(w.form.MiniTitleShape.Width(), w.form.Width());
  EXPECT_LT(w.form.Command12[3].Left(), w.form.MiniTitleShape.Width());
}

TEST(MiniBar, AnEmptyOrHugeSentenceAndTheChineseSwitchOff) {
  ChromeWindow w;
  Sentence(w, {});
  Enter(w);
  EXPECT_DOUBLE_EQ(w.form.Width(), 2990);
  EXPECT_EQ(w.form.MiniEnglishTextLabel.UBound(), 0);

  w.app.form2().Item("MiniChinese").SetCaption("显示中文");
  std::vector<std::string> many(200, "word");
  Sentence(w, many);
  w.layout.SetMiniMode();
  auto& l = w.form.MiniEnglishTextLabel;
  EXPECT_EQ(l.UBound(), 200);
  EXPECT_FALSE(w.form.MiniChineseTextLabel.Visible());
  EXPECT_DOUBLE_EQ(w.form.Height(), l[200].Top() + l[200].Height() + 90);
  for (const ui::Label& word : l) {
    if (word.Index() >= 1) {
      EXPECT_LE(word.Left() + word.Width(), w.layout.MiniLineLimit);
    }
  }
  // Fewer words later: the labels of the longer sentence are gone.
  Sentence(w, {"Hi", "."});
  w.app.state.sentence.SenWordCount = 2;
  w.layout.SetMiniMode();
  EXPECT_EQ(l.UBound(), 2);
}

TEST(MiniBar, LeavingGivesBackTheModeTheRectangleAndNotTopmost) {
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(maximised);
    ChromeWindow w;
    w.Normal({3000, 2000, 14000, 9000});
    if (maximised) w.layout.MaxCommand_Click();
    w.app.state.mode.ModeIndex = 3;
    Sentence(w, {"Hello", "."});
    Enter(w);
    ASSERT_TRUE(w.form.AlwaysOnTop());
    w.app.form2().Item("MiniExit", 1).OnClick();
    EXPECT_EQ(w.app.state.mode.ModeIndex, 3);
    EXPECT_FALSE(w.form.AlwaysOnTop());
    EXPECT_FALSE(w.form.MiniModePicture.Visible());
    const ui::Rect want =
        maximised ? ui::Rect{0, 0, 24000, 14400} : ui::Rect{3000, 2000, 14000, 9000};
    EXPECT_EQ(w.Rect(), want);
  }
}

// The bar reads under the sentence player's own detector: the video mode's
// follower, left running, would move the sentence along with the media,
// end the lesson by its own rule and undo the bar's pause.
TEST(MiniBar, EnteredFromTheFollowingVideoModeTheVideoFollowerStopsAndStaysOff) {
  ChromeWindow w;
  w.app.state.mode.ModeIndex = 5;
  Sentence(w, {"Hello", "."});
  w.app.video.VideoTimer.SetEnabled(true);
  w.form.VideoPauseCommand.SetVisible(true);
  w.form.VideoReadCommand.SetVisible(false);
  Enter(w);
  EXPECT_FALSE(w.app.video.VideoTimer.Enabled());
  w.app.form2().Item("MiniExit", 1).OnClick();
  ASSERT_EQ(w.app.state.mode.ModeIndex, 5);
  EXPECT_FALSE(w.app.video.VideoTimer.Enabled());
  // Back in the video mode, paused: the bar offers continue.
  EXPECT_TRUE(w.form.VideoReadCommand.Visible());
  EXPECT_FALSE(w.form.VideoPauseCommand.Visible());
}

TEST(MiniBar, TheBarIsDraggedByItsTitleStripAndThePauseCommandToggles) {
  ChromeWindow w;
  Sentence(w, {"Hello", "."});
  Enter(w);
  w.form.Image15.RaiseMouseDown(kLeft, 0, 100, 100);
  w.form.Image15.RaiseMouseMove(kLeft, 0, 600, 400);
  EXPECT_DOUBLE_EQ(w.form.Left(), 590);
  EXPECT_DOUBLE_EQ(w.form.Top(), 390);
  // One row: a new layout leaves the bar where it was dragged.
  w.layout.SetMiniMode();
  EXPECT_DOUBLE_EQ(w.form.Left(), 590);

  // The Chinese reading after the sentence's last play is under way: its
  // watches would read it again and then move on to the next sentence.
  voices::ChineseVoice& chinese = w.app.chinese;
  auto readingChinese = [&] {
    chinese.Timer1.SetEnabled(true);
    chinese.Timer4.SetEnabled(true);
  };
  auto chineseStopped = [&] { return !chinese.Timer1.Enabled() && !chinese.Timer4.Enabled(); };
  readingChinese();
  ui::MenuItem& pause = w.app.form2().Item("MiniPause");
  pause.OnClick();
  EXPECT_EQ(pause.Caption(), "继续");
  EXPECT_FALSE(w.app.playback.ReadTimer.Enabled());
  EXPECT_TRUE(chineseStopped());
  pause.OnClick();
  EXPECT_EQ(pause.Caption(), "暂停");
  EXPECT_TRUE(w.app.playback.ReadTimer.Enabled());

  // The minimise button stops reading and keeps the bar.
  readingChinese();
  w.form.Command12[3].RaiseClick();
  EXPECT_EQ(w.form.WindowState(), ui::WindowState::kMinimized);
  EXPECT_FALSE(w.app.playback.ReadTimer.Enabled());
  EXPECT_TRUE(chineseStopped());
  EXPECT_EQ(w.app.state.mode.ModeIndex, 12);

  // Leaving the bar: the Chinese reading would move the restored mode on.
  readingChinese();
  w.app.form2().Item("MiniExit", 1).OnClick();
  EXPECT_NE(w.app.state.mode.ModeIndex, 12);
  EXPECT_TRUE(chineseStopped());
}

TEST(MiniBar, RightClickOnAWordPicksItWithCtrlFromTheClick) {
  ChromeWindow w;
  Sentence(w, {"Hello", ",", "Tom"});
  Enter(w);
  w.form.MiniEnglishTextLabel[3].RaiseMouseUp(kRight, 2, 0, 0);
  EXPECT_EQ(w.app.state.word.SenCurrentWord, 3);
  EXPECT_EQ(w.app.state.word.CurrentWriteIndex, 3);
  EXPECT_TRUE(w.app.state.keys.SenSetWord);
  w.form.MiniEnglishTextLabel[2].RaiseMouseUp(kRight, 0, 0, 0);
  EXPECT_EQ(w.app.state.word.SenCurrentWord, 2);
  EXPECT_EQ(w.app.state.word.CurrentWriteIndex, 3);  // punctuation: no pick
}

TEST(MiniBar, ARightClickOnAWordShowsItsTipByThePointerALeftClickParksIt) {
  ChromeWindow w;
  Sentence(w, {"Hello", ",", "Tom"});
  Enter(w);
  w.screen.cursor = {3000, 1500};
  w.form.MiniEnglishTextLabel[3].RaiseMouseUp(kRight, 0, 0, 0);
  lookup::Form3& tip = w.app.lookup.form3();
  EXPECT_TRUE(tip.Visible());
  EXPECT_EQ(tip.Label1.Caption(), w.form.WordEnglishTextLabel.Caption());
  EXPECT_EQ(tip.Label3.Caption(), w.form.WordChineseTextLabel.Caption());
  EXPECT_DOUBLE_EQ(tip.Left(), 3150);
  EXPECT_DOUBLE_EQ(tip.Top(), 1650);
  // By the screen's right edge it ends there.
  w.screen.cursor = {23900, 1500};
  w.form.MiniEnglishTextLabel[1].RaiseMouseUp(kRight, 0, 0, 0);
  EXPECT_DOUBLE_EQ(tip.Left() + tip.Width(), 24000);
  // A left click parks it above the screen; a right click on the comma
  // shows it again where it is.
  w.form.MiniEnglishTextLabel[1].RaiseMouseUp(kLeft, 0, 0, 0);
  EXPECT_DOUBLE_EQ(tip.Top(), -480);
  tip.SetVisible(false);
  w.form.MiniEnglishTextLabel[2].RaiseMouseUp(kRight, 0, 0, 0);
  EXPECT_TRUE(tip.Visible());
  EXPECT_DOUBLE_EQ(tip.Top(), -480);
  // Leaving the bar hides it.
  w.app.form2().Item("MiniExit", 1).OnClick();
  EXPECT_FALSE(tip.Visible());
}

}  // namespace
}  // namespace layout
