// The player window's place among the windows, the subtitle layout over the
// video, the subtitle switches, full screen and the visibility timer, on the
// model with fakes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/windowing/window_system.h"
#include "playback/playback_fixture.h"
#include "ui/fake_host.h"
#include "video/video.h"

namespace {

using playback_test::Record;
using playback_test::Word;

// A host that hands out a native window for every windowed control.
class WindowHost : public ui::FakeHost {
 public:
  using ui::FakeHost::FakeHost;
  std::uintptr_t NativeWindow(ui::Control& c) override {
    auto [it, added] = windows.emplace(&c, 1000 + windows.size());
    return it->second;
  }
  std::map<ui::Control*, std::uintptr_t> windows;
};

class Overlay : public playback_test::Cycle {
 protected:
  Overlay() : host(desktop) {
    app.windows = &screen;
    app.layout.windows = &screen;
    app.video.BindMenus(app.form2());
  }

  video::VideoForm& Window() { return *app.video.EnsureVideoForm(); }
  video::Form15& Sub() { return app.video.form15(); }

  // Subtitle tokens of the given widths in one row as the sentence builder
  // leaves them, 400 high, and the Chinese line.
  void Tokens(const std::vector<std::pair<std::string, double>>& tokens,
              const std::string& chinese = "中文") {
    video::Form15& sub = Sub();
    double left = 90;
    int i = 0;
    for (const auto& [caption, width] : tokens) {
      ++i;
      ui::Label& l = sub.Label1.Exists(i) ? sub.Label1[i] : sub.Label1.LoadOnce(i);
      l.SetAutoSize(false);
      l.SetCaption(caption);
      l.Move(left, -15, width, 400);
      left += width;
    }
    app.state.sentence.SenWordCount = i;
    app.state.sentence.SubtitleRowWidth = left - 90;
    sub.Label2.SetCaption(chinese);
  }
  double Left(int i) { return Sub().Label1[i].Left(); }
  double Top(int i) { return Sub().Label1[i].Top(); }

  WindowHost host;
  platform::FakeWindowSystem screen;
};

TEST_F(Overlay, ThePlayerDrawsIntoItsWindowWhichStaysAboveTheMainWindow) {
  video::VideoForm& v = Window();
  const std::uintptr_t window = host.windows.at(&v.WindowsMediaPlayer1);
  const auto& calls = player.Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetVideoWindow " + std::to_string(window)),
            calls.end());
  EXPECT_EQ(v.Owner(), form.get());
  EXPECT_EQ(Sub().Owner(), &v);
  // Without the player window the subtitles go over the main window.
  app.video.CloseVideoForm();
  EXPECT_EQ(Sub().Owner(), form.get());
}

TEST_F(Overlay, RowsAreCentredAndBreakOnlyBeforeAWord) {
  const double W = 3000;
  const struct {
    const char* name;
    std::vector<std::pair<std::string, double>> tokens;
    std::vector<double> tops;  // of each token, in rows of 400 from -15
    double firstLeft;
  } cases[] = {
      // Narrower than the window: one row, centred.
      {"T < W", {{"Good", 1000}, {" ", 200}, {"day", 800}}, {-15, -15, -15}, W / 2 - 2000 / 2},
      // Exactly as wide: laid out for two rows.
      {"T = W",
       {{"Good", 1000}, {" ", 500}, {"evening", 1500}},
       {-15, -15, 385},
       W / 2 - (3000.0 / 2) / 2},
      // A token that ends in a full stop stays at the end of its row; the
      // next word begins the new one.
      {"punctuation",
       {{"Yes", 1200}, {" ", 300}, {"it", 600}, {".", 600}, {"Go", 900}},
       {-15, -15, -15, -15, 385},
       W / 2 - (3600.0 / 2) / 2},
      // The row's share of the sentence would take "please" past the right
      // edge: it begins the next row instead.
      {"right edge",
       {{"Sit", 1400}, {" ", 100}, {"please", 1500}, {" ", 100}, {"down", 2700}},
       {-15, -15, 385, 385, 785},
       W / 2 - (5800.0 / 2) / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sub().SetWidth(W);
    Tokens(c.tokens);
    app.video.xdp();
    EXPECT_DOUBLE_EQ(Left(1), c.firstLeft);
    for (std::size_t i = 0; i < c.tops.size(); ++i) EXPECT_DOUBLE_EQ(Top(i + 1), c.tops[i]) << i;
    // No word runs past the window's right edge.
    for (std::size_t i = 1; i < c.tops.size(); ++i) {
      const ui::Label& l = Sub().Label1[static_cast<int>(i) + 1];
      if (l.Width() <= W && std::isalpha(static_cast<unsigned char>(l.Caption().back()))) {
        EXPECT_LE(l.Left() + l.Width(), W) << l.Caption();
      }
    }
    // Every row starts at the first row's left edge.
    for (std::size_t i = 1; i < c.tops.size(); ++i)
      if (c.tops[i] != c.tops[i - 1]) {
        EXPECT_DOUBLE_EQ(Left(i + 1), Left(1));
      }
  }
}

TEST_F(Overlay, TheWindowSitsOnTheVideosBottomEdgeAndFollowsTheChineseSwitch) {
  video::VideoForm& v = Window();
  v.Move(2000, 3000, 6000, 4000);
  Sub().SetWidth(6000);
  Tokens({{"Hello", 1500}});
  app.state.reading.VideoChineseCheck = 1;
  app.video.xdp();
  const ui::Label& zh = Sub().Label2;
  EXPECT_DOUBLE_EQ(zh.Top(), -15 + 400 + 30);
  EXPECT_DOUBLE_EQ(zh.Left(), 3000 - zh.Width() / 2);
  EXPECT_DOUBLE_EQ(Sub().Height(), zh.Top() + zh.Height() + 160);
  EXPECT_DOUBLE_EQ(Sub().Top() + Sub().Height(), v.Top() + v.Height());
  EXPECT_DOUBLE_EQ(Sub().Left(), v.Left());
  // The Chinese switch off: the window ends 235 under the last row, and
  // the switch's menu twin says it can be shown again.
  app.video.Image13_MouseUp();
  EXPECT_EQ(app.state.reading.VideoChineseCheck, 0);
  EXPECT_FALSE(zh.Visible());
  EXPECT_EQ(Item("VideoSetChinese").Caption(), "显示中文字幕");
  EXPECT_DOUBLE_EQ(Sub().Height(), -15 + 400 + 235);
  EXPECT_DOUBLE_EQ(Sub().Top() + Sub().Height(), v.Top() + v.Height());
  // The English menu item hides and shows the tokens.
  app.state.reading.VideoEnglishCheck = 1;
  Item("VideoSetEnglish").RaiseClick();
  EXPECT_FALSE(Sub().Label1[1].Visible());
  EXPECT_EQ(Item("VideoSetEnglish").Caption(), "显示英文字幕");
  Item("VideoSetEnglish").RaiseClick();
  EXPECT_TRUE(Sub().Label1[1].Visible());
}

// Each subtitle menu item and its switch picture on the bar are one
// switch: a click changes the switch, the picture, the caption and the
// line together, and a value that is neither 0 nor 1 hides and leaves 0.
TEST_F(Overlay, TheSubtitleItemsAndTheSwitchPicturesAreOneSwitch) {
  std::filesystem::create_directories(Path("Bitmap"));
  for (const char* name : {"EnglishCheck_0", "EnglishCheck_1", "ChineseCheck_0", "ChineseCheck_1"})
    std::ofstream(Path(std::string("Bitmap/") + name + ".jpg")) << "jpg";
  Tokens({{"Hello", 1500}});
  struct Switch {
    const char* clicked;
    const char* menu;
    long app::ReadingSettings::*value;
    const ui::Image& picture;
    const char* file;
    const char* shownCaption;
    const char* hiddenCaption;
    const ui::Control& line;
    std::function<void()> click;
  };
  const Switch switches[] = {
      {"menu", "VideoSetEnglish", &app::ReadingSettings::VideoEnglishCheck, form->Image12,
       "EnglishCheck", "关闭英文字幕", "显示英文字幕", Sub().Label1[1],
       [&] { Item("VideoSetEnglish").RaiseClick(); }},
      {"picture", "VideoSetEnglish", &app::ReadingSettings::VideoEnglishCheck, form->Image12,
       "EnglishCheck", "关闭英文字幕", "显示英文字幕", Sub().Label1[1],
       [&] { app.video.Image12_MouseUp(); }},
      {"menu", "VideoSetChinese", &app::ReadingSettings::VideoChineseCheck, form->Image13,
       "ChineseCheck", "关闭中文字幕", "显示中文字幕", Sub().Label2,
       [&] { Item("VideoSetChinese").RaiseClick(); }},
      {"picture", "VideoSetChinese", &app::ReadingSettings::VideoChineseCheck, form->Image13,
       "ChineseCheck", "关闭中文字幕", "显示中文字幕", Sub().Label2,
       [&] { app.video.Image13_MouseUp(); }},
  };
  for (const Switch& sw : switches) {
    for (const auto& [before, after] : {std::pair{1L, 0L}, {0L, 1L}, {2L, 0L}, {-1L, 0L}}) {
      SCOPED_TRACE(std::string(sw.menu) + " by its " + sw.clicked + " from " +
                   std::to_string(before));
      app.state.reading.*sw.value = before;
      sw.click();
      EXPECT_EQ(app.state.reading.*sw.value, after);
      const std::string picture = std::string(sw.file) + "_" + std::to_string(after) + ".jpg";
      EXPECT_NE(sw.picture.Picture().find(picture), std::string::npos) << sw.picture.Picture();
      EXPECT_EQ(Item(sw.menu).Caption(), after == 1 ? sw.shownCaption : sw.hiddenCaption);
      EXPECT_EQ(sw.line.Visible(), after == 1);
    }
  }
}

TEST_F(Overlay, ALongChineseLineWrapsAndBadSizesDoNotBreakTheLayout) {
  Sub().SetWidth(3000);
  // "点击" measures two characters of the Chinese font.
  ui::Label& measure = form->Label1.Exists(55) ? form->Label1[55] : form->Label1.LoadOnce(55);
  measure.SetAutoSize(false);
  measure.Move(0, 0, 500, 450);
  Tokens({{"Hi", 600}}, std::string(40 * 3, 'x'));  // wider than the window
  ui::Label& zh = Sub().Label2;
  zh.SetAutoSize(true);
  const double w0 = zh.Width();
  app.video.xdp();
  EXPECT_FALSE(zh.AutoSize());
  const long lines = std::lrint(w0) / 3000 + 1;
  EXPECT_GE(zh.Height(), lines * 450.0);
  EXPECT_DOUBLE_EQ(zh.Width(), (w0 + 500) / lines);
  EXPECT_DOUBLE_EQ(zh.Left(), 1500 - zh.Width() / 2);
  // Three words that share two lines' width unevenly need a third line:
  // the line is as high as its caption wraps, not cut after two lines.
  measure.SetHeight(600);  // one line of the line's font
  Tokens({{"Hi", 600}}, "aaaaaaa aaaaaaa aaaaaaa");
  app.state.reading.VideoChineseCheck = 1;
  app.video.xdp();
  EXPECT_DOUBLE_EQ(zh.Height(), 3 * 600.0);
  EXPECT_DOUBLE_EQ(Sub().Height(), zh.Top() + zh.Height() + 160);
  // A window without width, a sentence of 150 tokens and no sentence at
  // all: the tokens keep their places and nothing fails.
  Sub().SetWidth(0);
  std::vector<std::pair<std::string, double>> many(150, {"w", 300});
  Tokens(many);
  app.video.xdp();
  EXPECT_DOUBLE_EQ(Left(150), 90 + 149 * 300);
  app.state.sentence.SenWordCount = 0;
  Sub().SetWidth(3000);
  app.video.xdp();
}

TEST_F(Overlay, FullScreenMaximisesFirstAndLeavesTheMaximisedVideoLayout) {
  OpenLesson(2, {Record({Word("one")}, "一", "1", "2")});
  app.state.mode.ModeIndex = 5;
  Window();
  screen.screen = {24000, 15000};
  screen.work_area = {0, 0, 24000, 14400};  // a task bar of 40 pixels
  app.state.display.WindowsMode = "0";
  Item("AllScreen").RaiseClick();
  EXPECT_EQ(Item("AllScreen").Caption(), "退出全屏");
  EXPECT_EQ(app.state.display.WindowsMode, "1");
  // The whole screen, the task bar included; the bar out of sight.
  EXPECT_DOUBLE_EQ(form->Width(), 24000);
  EXPECT_DOUBLE_EQ(form->Height(), 15000);
  EXPECT_DOUBLE_EQ(Window().Left(), 0);
  EXPECT_DOUBLE_EQ(Window().Height(), 15000);
  EXPECT_DOUBLE_EQ(form->Picture4.Top(), form->VideoModePicture.Height());
  // The maximising relayout's focus timer sizes the video again half a
  // second later: full screen stays as it is.
  clock.Advance(600);
  EXPECT_DOUBLE_EQ(Window().Left(), 0);
  EXPECT_DOUBLE_EQ(Window().Top(), 0);
  EXPECT_DOUBLE_EQ(Window().Width(), 24000);
  EXPECT_DOUBLE_EQ(Window().Height(), 15000);
  EXPECT_DOUBLE_EQ(form->Picture4.Top(), form->VideoModePicture.Height());
  // So does a relayout with the toolbar shown, which also shows the
  // player and the subtitles again where a lesson load's tree placement
  // hid them.
  Window().Text1.SetText("显示工具栏");
  Window().Hide();
  app.video.SetMovieSize();
  EXPECT_TRUE(Window().Visible());
  EXPECT_TRUE(Sub().Visible());
  EXPECT_DOUBLE_EQ(Window().Height(), 15000 - 200 - form->Picture4.Height());
  EXPECT_TRUE(Window().ExitCommand.Visible());
  Window().Text1.SetText("全屏模式");
  // The subtitles span the screen; laid out again (as the toolbar's
  // changes do) they stand at its left edge, under the video.
  EXPECT_DOUBLE_EQ(Sub().Width(), 24000);
  app.video.xdp();
  EXPECT_DOUBLE_EQ(Sub().Left(), 0);
  EXPECT_DOUBLE_EQ(form->Label3[0].Left(), -120);
  Item("AllScreen").RaiseClick();
  EXPECT_EQ(Item("AllScreen").Caption(), "全屏播放");
  EXPECT_EQ(app.state.display.WindowsMode, "1");
  EXPECT_DOUBLE_EQ(form->Height(), 15000 - 40 * 15);
  const ui::PictureBox& panel = form->VideoModePicture;
  EXPECT_DOUBLE_EQ(Window().Left(), form->Left() + panel.Left() + 75);
  EXPECT_DOUBLE_EQ(Window().Top(), form->Top() + 1385);
  EXPECT_DOUBLE_EQ(Window().Width(), form->Picture8.Width());
  EXPECT_DOUBLE_EQ(Sub().Width(), Window().Width());
  EXPECT_DOUBLE_EQ(form->Label3[0].Left(), -45);
  // The bar centred on whole-number halves.
  const long w1 = std::lrint(panel.Width()), w2 = std::lrint(form->Picture4.Width());
  EXPECT_DOUBLE_EQ(form->Picture4.Left(), static_cast<double>(w1 / 2 - w2 / 2));
}

// The player cropped by lesson 2's picture shape (offset up and left, larger
// than its window): full screen, with and without the toolbar, and the
// video mode after it show the player over its whole window.
TEST_F(Overlay, FullScreenShowsTheWholePlayerWhateverCropItHad) {
  OpenLesson(2, {Record({Word("one")}, "一", "1", "2")});
  app.state.mode.ModeIndex = 5;
  app.state.lesson.CurrentBook = "实用英语情景会话";
  app.state.lesson.LessonIndex = 2;
  video::VideoForm& v = Window();
  screen.screen = {24000, 15000};
  app.video.tly();
  ASSERT_DOUBLE_EQ(v.WindowsMediaPlayer1.Left(), -150);
  ASSERT_DOUBLE_EQ(v.WindowsMediaPlayer1.Top(), -90);
  const auto expectFilled = [&](const char* where) {
    SCOPED_TRACE(where);
    const ui::PictureBox& p = v.WindowsMediaPlayer1;
    EXPECT_DOUBLE_EQ(p.Left(), 0);
    EXPECT_DOUBLE_EQ(p.Top(), 0);
    EXPECT_DOUBLE_EQ(p.Width(), v.Width());
    EXPECT_DOUBLE_EQ(p.Height(), v.Height());
  };
  Item("AllScreen").RaiseClick();
  EXPECT_DOUBLE_EQ(v.Width(), 24000);
  expectFilled("full screen");
  app.video.tly();
  v.Text1.SetText("显示工具栏");
  expectFilled("with the toolbar");
  app.video.tly();
  v.Text1.SetText("全屏模式");
  expectFilled("without the toolbar");
  app.video.tly();
  Item("AllScreen").RaiseClick();
  EXPECT_DOUBLE_EQ(v.Width(), form->Picture8.Width());
  expectFilled("after full screen");
}

TEST_F(Overlay, CentringUsesWholeNumberHalves) {
  OpenLesson(2, {Record({Word("one")}, "一", "1", "2")});
  app.state.mode.ModeIndex = 5;
  Window();
  screen.screen = {19200, 12000};
  form->Picture4.SetWidth(6705);
  app.video.AllBar();
  EXPECT_DOUBLE_EQ(form->VideoModePicture.Width(), 19200);
  EXPECT_DOUBLE_EQ(form->Picture4.Left(), 6248);
  EXPECT_TRUE(Window().ExitCommand.Visible());
  EXPECT_DOUBLE_EQ(form->Picture8.Height(), 12000 - 200 - form->Picture4.Height());
}

TEST_F(Overlay, TheBackupEngineRefusesFullScreen) {
  UseEngine(playback_test::Engine::Backup);
  Item("AllScreen").RaiseClick();
  EXPECT_EQ(Item("AllScreen").Caption(), "全屏播放");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].text.find("不支持全屏播放"), std::string::npos);
}

TEST_F(Overlay, TheVisibilityTimerShowsTheWindowForAVideoCourseOnly) {
  video::VideoForm& v = Window();
  auto& l = app.state.lesson;
  const struct {
    const char* course;
    int mode;
    bool before, after;
  } cases[] = {{"实用英语情景会话", 2, false, true},
               {"ruzi8000v", 2, true, false},
               {"实用英语情景会话", 12, true, false},
               {"我的笔记本", 2, true, true},
               {"我的笔记本", 2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.course) + " " + std::to_string(c.mode));
    l.CurrentBook = c.course;
    l.LessonIndex = 1;
    app.state.mode.ModeIndex = c.mode;
    v.SetVisible(c.before);
    app.video.Timer8.SetEnabled(true);
    clock.Advance(99);
    EXPECT_EQ(v.Visible(), c.before);
    clock.Advance(1);
    EXPECT_EQ(v.Visible(), c.after);
    EXPECT_FALSE(app.video.Timer8.Enabled());
  }
}

}  // namespace
