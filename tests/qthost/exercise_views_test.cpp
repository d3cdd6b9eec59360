// The exercise views of the composed program drawn by the desktop host
// (offscreen) on the screens a learner maximises the window on: every
// control an exercise needs is drawn on its own panel, in front, its text
// whole; every Chinese line and cover shows whole inside its panel; the
// word-ordering score panel keeps under the tiles through every relayout;
// the rewrite mark leaves the next word in sight.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "menus/form2.h"
#include "qthost/bundled_window_test.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "sentence/sentence.h"
#include "test_support/temp_folder.h"
#include "video/video.h"
#include "video/windows.h"

namespace exercise_views_test {
namespace {

namespace fs = std::filesystem;

using host_test::kTextbook;
using host_test::kVideoCourse;

using host_test::kScreens;
using host_test::Screen;

class ExerciseViews : public host_test::BundledWindowTest {
 protected:
  ExerciseViews() : BundledWindowTest("exercise_views_failure") {}

  // The view of `mode` as the learner opens it: a dictation variant by the
  // variant menu, then the view's tab.
  void Open(int mode) {
    const int variant = mode == 4 ? 0 : mode == 11 ? 1 : mode == 7 ? 2 : -1;
    if (variant >= 0) app().form2().Item("LookWriteModeSet", variant).RaiseClick();
    run->Advance(300);
    ui::Image& tab = f().TabImage[mode];
    ASSERT_TRUE(tab.ShownInWindow()) << "no tab for mode " << mode;
    run->ClickAt(tab);
    run->Advance(500);
    ASSERT_EQ(app().state.mode.ModeIndex, mode);
  }
  // The screen of size s, the window maximised on it by its button.
  void MaximiseOn(const Screen& s) {
    run->windows.screen = {s.width * 15.0, s.height * 15.0};
    run->windows.work_area = {0, 0, s.width * 15.0, s.height * 15.0};
    if (f().NormalCommand.ShownInWindow()) run->ClickAt(f().NormalCommand);
    run->Advance(300);
    run->ClickAt(f().MaxCommand);
    run->Advance(500);
    ASSERT_EQ(window().size(), QSize(s.width, s.height));
  }
  // The next or the sentence before by the learner's button on the view.
  void StepSentence(bool next) {
    const long before = app().state.sentence.f;
    const std::vector<ui::Control*> buttons = ShownButtons(next ? "下一句" : "上一句");
    ASSERT_FALSE(buttons.empty()) << "no button to the sentence " << (next ? "after" : "before");
    run->ClickAt(*buttons.front());
    run->Advance(500);
    ASSERT_EQ(app().state.sentence.f, before + (next ? 1 : -1));
  }
  void GoToSentence(long target) {
    while (!HasFatalFailure() && app().state.sentence.f != target)
      StepSentence(app().state.sentence.f < target);
  }
  std::vector<ui::Control*> ShownButtons(const std::string& caption) {
    std::vector<ui::Control*> found;
    for (ui::Control* c : f().Controls())
      if (c->kind() == ui::Kind::kCommandButton && c->ShownInWindow() &&
          static_cast<ui::CommandButton*>(c)->Caption() == caption)
        found.push_back(c);
    return found;
  }

  using BundledWindowTest::RectOf;
  QRect RectOf(const ui::Line& l) {
    QWidget* surface = run->host.SurfaceOf(l);
    const QRect in(QPoint(run->host.ToPx(l.X1()), run->host.ToPx(l.Y1())),
                   QPoint(run->host.ToPx(l.X2()), run->host.ToPx(l.Y2())));
    return in.normalized().translated(surface->mapTo(&window(), QPoint(0, 0)));
  }
  // The pixels in r of another colour than `paper`: what is drawn there.
  int InkIn(const QRect& r, QRgb paper) {
    const QImage shot = window().grab().toImage();
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (shot.valid(x, y) && (shot.pixel(x, y) & 0xffffff) != (paper & 0xffffff)) ++ink;
    return ink;
  }
  static QRgb PaperOf(const ui::Control& panel) {
    const ui::Color c = panel.BackColor();
    return qRgb(ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c));
  }

  // c drawn for the learner: shown; on `panel` and inside every container
  // up to it; in front at its middle; its caption whole.
  void ExpectDrawn(const ui::Control& c, const ui::Control& panel) {
    const std::string name = NameOf(c);
    ASSERT_TRUE(c.ShownInWindow()) << name << " is not shown";
    bool on = false;
    for (const ui::Control* k = c.Container(); k && !on; k = k->Container()) {
      EXPECT_TRUE(RectOf(*k).contains(RectOf(c)))
          << name << " at " << RectOf(c).left() << "-" << RectOf(c).right() << " runs out of "
          << NameOf(*k) << " (" << RectOf(*k).left() << "-" << RectOf(*k).right() << ")";
      on = k == &panel;
    }
    EXPECT_TRUE(on) << name << " is not on " << NameOf(panel);
    QWidget* hit = run->WidgetAt(f(), RectOf(c).center());
    QWidget* own = run->host.WidgetOf(c) ? run->host.WidgetOf(c) : run->host.SurfaceOf(c);
    EXPECT_TRUE(hit == own || own->isAncestorOf(hit))
        << name << " is covered at its middle by a " << hit->metaObject()->className() << " at "
        << hit->mapTo(&window(), QPoint(0, 0)).x() << ", " << hit->mapTo(&window(), QPoint(0, 0)).y();
    const auto& metrics = run->desktop.metrics();
    if (c.kind() == ui::Kind::kLabel) {
      const auto& l = static_cast<const ui::Label&>(c);
      const bool wrap = !l.AutoSize() || l.WordWrap();
      const ui::Size text = metrics.Measure(l.Font(), l.Caption(), wrap ? l.Width() : 0);
      EXPECT_LE(text.width, l.Width() + 15) << name << " \"" << l.Caption() << "\" is cut";
      EXPECT_LE(text.height, l.Height() + 15) << name << " \"" << l.Caption() << "\" loses a row";
      EXPECT_GT(InkIn(RectOf(c), PaperOf(panel)), 10) << name << " is drawn empty";
    } else if (c.kind() == ui::Kind::kCommandButton) {
      const auto& b = static_cast<const ui::CommandButton&>(c);
      EXPECT_LE(metrics.Measure(b.Font(), b.Caption(), 0).width, b.Width() - 60)
          << name << " \"" << b.Caption() << "\" is cut";
      // Nothing else shown on its panel runs into it.
      for (const ui::Control* other : c.Container()->Children())
        if (other != &c && other->ShownInWindow() && other->kind() != ui::Kind::kShape &&
            other->kind() != ui::Kind::kLine) {
          EXPECT_FALSE(RectOf(*other).intersects(RectOf(c)))
              << NameOf(*other) << " runs into " << name;
        }
    } else if (c.kind() == ui::Kind::kImage) {
      EXPECT_GT(InkIn(RectOf(c), PaperOf(*c.Container())), 20) << name << " has no picture drawn";
    }
  }
};

// A sentence typed as it is written, commas, full stops, semicolons, the
// blanks after them and the numbers it shows included, is all right in every
// dictation: the scored ones charge nothing and store the pass; the
// sentence dictation takes it.
TEST_F(ExerciseViews, EveryDictationTakesASentenceTypedAsWritten) {
  auto& F = f();
  auto& st = app().state;
  auto english = [&](long i) { return F.EnglishTextLabel[static_cast<int>(i)].Caption(); };
  // The lesson's first sentence with a comma or a full stop inside it, and
  // its first with a number.
  long with_stops = 0, with_number = 0;
  for (long i = 1; i <= st.lesson.AllSenCount; ++i) {
    const std::string e = english(i);
    const auto stop = e.find_first_of(",.");
    if (!with_stops && stop != std::string::npos &&
        e.find_first_not_of(" .!?", stop + 1) != std::string::npos)
      with_stops = i;
    if (!with_number && e.find_first_of("0123456789") != std::string::npos) with_number = i;
  }
  ASSERT_GT(with_stops, 0) << "no sentence with a comma or a full stop inside";
  ASSERT_GT(with_number, 0) << "no sentence with a number";
  app().form2().Item("PenStudySet", 1).RaiseClick();  // 测试模式
  run->Advance(300);
  ASSERT_EQ(st.mode.WriteTestMode, 1);
  // The scored dictations charge nothing; a sentence not passed before
  // passes.
  auto scored = [&](bool passed_before) {
    EXPECT_EQ(F.WrongCountLabel.Caption(), "0");
    EXPECT_EQ(F.SenFractionLabel.Caption(), "100");
    if (!passed_before) {
      EXPECT_EQ(st.sentence.S4, "1") << "the pass is not stored";
    }
  };
  const struct {
    int mode;
    std::function<void(bool)> taken;  // what shows the sentence was right
  } dictations[] = {
      {4, scored},
      {11, scored},
      {7,
       [&](bool) {
         run->Type(Qt::Key_Return, "\r");
         EXPECT_TRUE(F.Picture7[31].ShownInWindow()) << "the sentence was not taken";
       }},
  };
  auto type_as_written = [&](long sentence) {
    SCOPED_TRACE(english(sentence));
    for (const auto& d : dictations) {
      SCOPED_TRACE("mode " + std::to_string(d.mode));
      Open(2);
      GoToSentence(sentence);
      Open(d.mode);
      const bool passed_before = st.sentence.S4 == "1";
      // A last word without a mark after it waits for Space, as its tip says.
      QString keys = QString::fromStdString(english(sentence));
      if (d.mode != 7 && keys.back().isLetterOrNumber()) keys += ' ';
      for (QChar ch : keys) run->Type(ch == ' ' ? Qt::Key_Space : Qt::Key_A, QString(ch));
      run->Advance(300);
      d.taken(passed_before);
      if (HasFailure()) Shot("typed_as_written_mode" + std::to_string(d.mode));
    }
  };
  for (long sentence : {with_stops, with_number}) type_as_written(sentence);
  // The video course's first sentence with a semicolon or a colon. The
  // player's window took the activation; the learner's click on the main
  // window gives it back, which offscreen does not reach the widgets.
  OpenVideoCourse();
  QApplication::setActiveWindow(&window());
  run->Advance(100);
  long with_semicolon = 0;
  for (long i = 1; i <= st.lesson.AllSenCount && !with_semicolon; ++i)
    if (english(i).find_first_of(";:") != std::string::npos) with_semicolon = i;
  ASSERT_GT(with_semicolon, 0) << "no sentence with a semicolon or a colon";
  type_as_written(with_semicolon);
}

// The controls an exercise needs, each drawn on its own panel at every
// size, and doing what they say when clicked: the fill-in's word-complete
// tip and its 删除, free spelling's 提示 in a test, its pointer and pen.
TEST_F(ExerciseViews, EachExercisesControlsAreDrawnOnTheirPanelAndAnswerTheirClick) {
  auto& F = f();
  const struct {
    const char* what;
    int mode;
    std::function<void()> before;  // what the learner does first
    std::function<ui::Control&()> control;
    std::function<ui::Control&()> panel;
    std::function<void()> click;  // what a click on it must do; none: not clicked
  } cases[] = {
      {"the fill-in's word-complete tip after 填写", 9, [&] { run->ClickAt(F.Command9); },
       [&]() -> ui::Control& { return F.Picture7[0]; },
       [&]() -> ui::Control& { return F.CurrentWordModePicture; }, nullptr},
      {"the fill-in's 删除 with a letter in the box", 9, [&] { run->Type(Qt::Key_X, "x"); },
       [&]() -> ui::Control& { return F.Command7[2]; },
       [&]() -> ui::Control& { return F.CurrentWordModePicture; },
       [&] { EXPECT_EQ(F.CurrentWordWriteText.Text(), "") << "删除 left the letter"; }},
      {"free spelling's 提示 in a test", 11,
       [&] {
         app().form2().Item("BackTestSet", 1).RaiseClick();  // 测试模式
         run->Advance(300);
         EXPECT_FALSE(F.BackModeCommand[7].ShownInWindow()) << "填写 stays in a test";
       },
       [&]() -> ui::Control& { return F.BackModeCommand[4]; },
       [&]() -> ui::Control& { return F.BackModePicture; },
       [&] { EXPECT_TRUE(F.WordCuePicture.ShownInWindow()) << "提示 showed no hint"; }},
      {"free spelling's pointer icon", 11, nullptr,
       [&]() -> ui::Control& { return F.IconImage[14]; },
       [&]() -> ui::Control& { return F.Picture7[3]; }, nullptr},
      {"free spelling's pen after a word spelt right", 11,
       [&] {
         const std::string word = F.BackLabel[1].Caption();
         for (QChar ch : QString::fromStdString(word)) run->Type(Qt::Key_A, QString(ch));
         EXPECT_TRUE(F.Picture7[6].ShownInWindow()) << "\"" << word << "\" was not taken";
       },
       [&]() -> ui::Control& { return F.IconImage[13]; },
       [&]() -> ui::Control& { return F.Picture7[3]; },
       [&] { EXPECT_EQ(F.BackText.Text(), "") << "the pen did not rewrite"; }},
  };
  // On the textbook, then on the video course beside its largest preview,
  // which narrows the panels.
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "beside the largest video preview" : "the textbook");
    if (preview) {
      OpenVideoCourse();
      for (int i = 0; i < 3; ++i) app().video.form4().VideoSize(0).RaiseClick();  // 放大视频
      run->Advance(300);
      ASSERT_EQ(app().state.view.VideoSizeIndex, 4);
      // The player's own window took the activation; the learner's window
      // system gives it back with a click on the main window, which
      // offscreen does not reach the widgets.
      QApplication::setActiveWindow(&window());
      run->Advance(100);
    }
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(s.name);
      MaximiseOn(s);
      for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(2);  // each case from a fresh view
        Open(c.mode);
        if (c.before) c.before();
        run->Advance(300);
        ExpectDrawn(c.control(), c.panel());
        if (c.click) {
          run->ClickAt(c.control());
          run->Advance(300);
          c.click();
        }
        if (c.mode == 11 && F.BackModeCommand[7].Visible() == false) {
          app().form2().Item("BackTestSet", 0).RaiseClick();  // back to 练习模式
          run->Advance(300);
        }
        if (HasFailure()) Shot(std::string("exercise_control_") + s.name);
      }
    }
  }
}

// The fill-in's word-complete tip leaves with its panel: the other views
// show what lies where it stood.
TEST_F(ExerciseViews, TheFillInsWordCompleteTipStaysOnItsPanel) {
  auto& F = f();
  Open(9);
  run->ClickAt(F.Command9);  // 填写
  run->Advance(300);
  ui::PictureBox& tip = F.Picture7[0];
  ASSERT_TRUE(tip.ShownInWindow());
  const struct {
    int mode;
    std::function<ui::Control&()> under;
  } views[] = {{10, [&]() -> ui::Control& { return F.ShowClickLabel[1]; }},
               {1, [&]() -> ui::Control& { return F.AllWordTextLabel[1]; }},
               {2, [&]() -> ui::Control& { return F.SenChineseLabel; }},
               {8, [&]() -> ui::Control& { return F.Label1[122]; }}};
  for (const auto& v : views) {
    SCOPED_TRACE("mode " + std::to_string(v.mode));
    Open(v.mode);
    EXPECT_FALSE(tip.ShownInWindow()) << "the tip stands on the view";
    QWidget* tip_widget = run->host.WidgetOf(tip);
    EXPECT_NE(run->WidgetAt(F, RectOf(v.under()).center()), tip_widget)
        << NameOf(v.under()) << " lies under the tip";
  }
}

// The row tips under the word dictation's hint panel ("再次点击或直接双击将
// 自动进行填写", the phrase tip) leave with the panel, whichever way the
// learner leaves it: the dictation's test, another tab, another variant,
// the mini bar, another lesson.
TEST_F(ExerciseViews, TheHintPanelsRowTipsLeaveWithThePanel) {
  auto& F = f();
  const struct {
    const char* what;
    std::function<void()> leave;
  } ways[] = {
      {"测试模式", [&] { app().form2().Item("PenStudySet", 1).RaiseClick(); }},
      {"another tab", [&] { run->ClickAt(F.TabImage[2]); }},
      {"another variant", [&] { app().form2().Item("LookWriteModeSet", 2).RaiseClick(); }},
      {"the mini bar", [&] { run->ClickAt(F.MiniLabel); }},
      {"another lesson", [&] { OpenVideoCourse(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    Open(2);
    app().form2().Item("PenStudySet", 0).RaiseClick();  // 练习模式
    app().hints.WordHintTipCount = 0;  // the tip shows the first few times
    Open(4);
    run->ClickAt(F.WriteCommand[7]);  // 提示
    run->Advance(300);
    ASSERT_TRUE(F.WordCuePicture.ShownInWindow()) << "提示 showed no hint";
    run->ClickAt(F.WordCueImage[5]);  // the word's row
    run->Advance(300);
    ui::PictureBox& tip = F.Picture7[26];
    ASSERT_TRUE(tip.ShownInWindow()) << "the row tip did not show";
    way.leave();
    run->Advance(500);
    EXPECT_FALSE(tip.ShownInWindow() && !F.WordCuePicture.ShownInWindow())
        << "the row tip stays without its panel";
    if (F.MiniModePicture.Visible()) {
      run->ClickAt(F.Command12[2]);  // the bar's close
      run->Advance(500);
    }
  }
}

// Every Chinese line and cover of the sentence views shows whole inside its
// panel at every size, on the lesson's line of the widest cover and on one
// with a Latin letter: the cover as shown first, and the line once the
// cover is clicked (mode 7: by its Chinese switch).
TEST_F(ExerciseViews, EveryChineseLineAndCoverShowsWholeInsideItsPanel) {
  auto& F = f();
  const struct {
    int mode;
    std::function<ui::Label&()> line, cover;  // no cover: the switch
    std::function<ui::PictureBox&()> panel;
  } rows[] = {
      {2, [&]() -> ui::Label& { return F.SenChineseLabel; },
       [&]() -> ui::Label& { return F.Label1[114]; },
       [&]() -> ui::PictureBox& { return F.SenModePicture; }},
      {4, [&]() -> ui::Label& { return F.WriteWordChineseLabel; },
       [&]() -> ui::Label& { return F.Label1[115]; },
       [&]() -> ui::PictureBox& { return F.WriteWordModePicture; }},
      {6, [&]() -> ui::Label& { return F.VoiceChineseTextLabel; },
       [&]() -> ui::Label& { return F.Label1[151]; },
       [&]() -> ui::PictureBox& { return F.VoiceModePicture; }},
      {7, [&]() -> ui::Label& { return F.WriteSenChineseLabel; }, nullptr,
       [&]() -> ui::PictureBox& { return F.WriteModePicture; }},
      {8, [&]() -> ui::Label& { return F.ClickWordChineseLabel; },
       [&]() -> ui::Label& { return F.Label1[122]; },
       [&]() -> ui::PictureBox& { return F.ClickWordModePicture; }},
      {9, [&]() -> ui::Label& { return F.Label1[118]; },
       [&]() -> ui::Label& { return F.Label1[119]; },
       [&]() -> ui::PictureBox& { return F.CurrentWordModePicture; }},
      {10, [&]() -> ui::Label& { return F.Label1[120]; },
       [&]() -> ui::Label& { return F.Label1[121]; },
       [&]() -> ui::PictureBox& { return F.OrderModePicture; }},
      {11, [&]() -> ui::Label& { return F.Label1[116]; },
       [&]() -> ui::Label& { return F.Label1[117]; },
       [&]() -> ui::PictureBox& { return F.BackModePicture; }},
  };
  OpenVideoCourse();
  const long count = app().state.lesson.AllSenCount;
  // The sentence of the widest cover, and the first with a Latin letter or
  // a blank in its Chinese (its cover's marks are wider than the letters).
  long widest = 0, latin = 0;
  double most = 0;
  for (long i = 1; i <= count; ++i) {
    const std::string record = F.BasicLabel[static_cast<int>(i)].Caption();
    const std::string chinese = record.substr(record.find('#') + 1);
    const std::string line = chinese.substr(0, chinese.find('#'));
    const double w = run->desktop.metrics()
                         .Measure(F.SenChineseLabel.Font(), sentence::ChineseCover(line), 0)
                         .width;
    if (w > most) most = w, widest = i;
    if (!latin && line.find_first_of(" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                      std::string::npos)
      latin = i;
  }
  ASSERT_GE(widest, 1);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    MaximiseOn(s);
    for (long target : {widest, latin}) {
      if (target < 1) continue;
      SCOPED_TRACE("sentence " + std::to_string(target));
      Open(2);
      GoToSentence(target);
      for (const auto& r : rows) {
        SCOPED_TRACE("mode " + std::to_string(r.mode));
        Open(r.mode);
        ASSERT_EQ(app().state.sentence.f, target);
        ui::Label& line = r.line();
        ui::Label* cover = r.cover ? &r.cover() : nullptr;
        if (cover && cover->ShownInWindow()) {
          ExpectDrawn(*cover, r.panel());
          run->ClickAt(*cover);
          run->Advance(300);
          ExpectDrawn(line, r.panel());
        } else {
          ExpectDrawn(line, r.panel());
          // Each state of the switch: the line, then its cover text.
          if (!cover) {
            run->ClickAt(F.ChineseCheckImage);
            run->Advance(300);
            ExpectDrawn(line, r.panel());
          }
        }
        if (HasFailure())
          Shot(std::string("chinese_line_") + s.name + "_mode" + std::to_string(r.mode));
      }
    }
  }
}

// The word-ordering score panel stands under the tiles and the Chinese
// line, at its place there, after every change of the window and after a
// change of mode or sentence, on the lesson's longest sentence, whose tiles
// take more rows in a narrow window than in a wide one.
TEST_F(ExerciseViews, TheOrderingScorePanelStaysUnderTheTilesThroughEveryRelayout) {
  auto& F = f();
  const ui::PictureBox& score = F.Picture7[55];
  auto expect_under = [&](const std::string& after) {
    SCOPED_TRACE(after);
    ASSERT_TRUE(score.ShownInWindow());
    const QRect panel = RectOf(score);
    const long n = app().state.sentence.SenLetterWordCount;
    for (long k = 1; k <= n; ++k) {
      const ui::Label& tile = F.ShowClickLabel[static_cast<int>(k)];
      if (!tile.ShownInWindow()) continue;
      EXPECT_GE(panel.top(), RectOf(tile).bottom()) << "the panel over tile " << k;
      EXPECT_EQ(run->WidgetAt(F, RectOf(tile).center()), run->host.SurfaceOf(tile))
          << "tile " << k << " \"" << tile.Caption() << "\" is covered";
    }
    const ui::Label& line = F.Label1[120];  // its cover 121 lies at its place
    EXPECT_GE(panel.top(), RectOf(line).bottom()) << "the panel over the Chinese line";
    EXPECT_EQ(score.Top(), line.Top() + line.Height() + 135 * app().state.display.DpiRatio)
        << "the panel is not at its place under the line";
    EXPECT_TRUE(RectOf(F.OrderModePicture).contains(panel)) << "the panel leaves its view";
  };
  // The sentence again, as a sentence change places it.
  auto again = [&] {
    StepSentence(false);
    StepSentence(true);
  };
  const struct {
    const char* act;
    std::function<void()> run;
  } acts[] = {
      {"a resize by the window manager", [&] { window().resize(1000, 700); }},
      {"maximise", [&] { run->ClickAt(F.MaxCommand); }},
      {"a sentence change", again},
      {"restore", [&] { run->ClickAt(F.NormalCommand); }},
      {"a maximise by the window manager", [&] { window().showMaximized(); }},
      {"the restore button again", [&] { run->ClickAt(F.NormalCommand); }},
      {"a mode change after a maximise in another mode",
       [&] {
         Open(2);
         run->ClickAt(F.MaxCommand);
         run->Advance(500);
         Open(10);
       }},
  };
  OpenVideoCourse();
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    MaximiseOn(s);
    run->ClickAt(F.NormalCommand);
    run->Advance(500);
    Open(10);
    long most = 0, longest = 1;
    for (long i = 1; i <= app().state.lesson.AllSenCount; ++i) {
      const std::string record = F.BasicLabel[static_cast<int>(i)].Caption();
      const long tokens = std::count(record.begin(), record.begin() + record.find('#'), '^');
      if (tokens > most) most = tokens, longest = i;
    }
    GoToSentence(longest);
    expect_under("the sentence opened");
    for (const auto& a : acts) {
      a.run();
      run->Advance(500);
      expect_under(a.act);
      if (a.act == acts[0].act) {
        const auto& tiles = F.ShowClickLabel;
        ASSERT_GT(tiles[static_cast<int>(app().state.sentence.SenLetterWordCount)].Top(),
                  tiles[1].Top())
            << "the tiles take one row in the narrow window";
      }
    }
    if (HasFailure()) Shot(std::string("ordering_score_") + s.name);
  }
}

// The rewrite mark after a word typed right stands clear of the next word:
// of its blank's underline while it is to be typed, of its letters in the
// F10 answer view; and comes back when the view closes.
TEST_F(ExerciseViews, TheRewriteMarkStandsClearOfTheNextWord) {
  auto& F = f();
  const ui::PictureBox& mark = F.Picture7[37];
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    MaximiseOn(s);
    Open(4);
    const auto& w = app().state.word;
    const int i = static_cast<int>(w.DictationWordIndex);
    ASSERT_GE(i, 1);
    // The next word to type: the next label with a letter.
    int next = 0;
    for (int k = i + 1; k <= app().state.sentence.SenWordCount && !next; ++k) {
      const std::string c = F.WriteWordLabel[k].Caption();
      if (!c.empty() && std::isalpha(static_cast<unsigned char>(c[0]))) next = k;
    }
    ASSERT_GT(next, 0) << "a sentence of one word";
    for (QChar ch : QString::fromStdString(F.WriteWordLabel[i].Caption()))
      run->Type(Qt::Key_A, QString(ch));
    ASSERT_TRUE(mark.ShownInWindow());
    const ui::Line& blank = F.WriteWordLine[next];
    ASSERT_TRUE(blank.ShownInWindow());
    EXPECT_FALSE(RectOf(mark).intersects(RectOf(blank).adjusted(0, -1, 0, 1)))
        << "the mark stands over the blank of \"" << F.WriteWordLabel[next].Caption() << "\"";
    run->Type(Qt::Key_F10, "");
    ASSERT_TRUE(F.Text1[2].ShownInWindow()) << "no answer view";
    if (mark.ShownInWindow()) {
      EXPECT_FALSE(RectOf(mark).intersects(RectOf(F.WriteWordLabel[next])))
          << "the mark stands over \"" << F.WriteWordLabel[next].Caption() << "\"";
    }
    run->Type(Qt::Key_Control, "");
    EXPECT_FALSE(F.Text1[2].ShownInWindow()) << "the answer view stays";
    ASSERT_TRUE(mark.ShownInWindow()) << "the mark did not come back";
    // The pen rewrites the word, for the next screen.
    run->ClickAt(F.IconImage[23]);
    EXPECT_EQ(F.WriteWordText.Text(), "");
    EXPECT_FALSE(mark.ShownInWindow());
    if (HasFailure()) Shot(std::string("rewrite_mark_") + s.name);
  }
}

// The rewrite mark stays after its word through every relayout: a word of
// the second row in the first window moves up to the first row when the
// window is maximised and back when it is restored or resized.
TEST_F(ExerciseViews, TheRewriteMarkFollowsItsWordThroughEveryRelayout) {
  auto& F = f();
  const ui::PictureBox& mark = F.Picture7[37];
  OpenVideoCourse();
  QApplication::setActiveWindow(&window());
  run->Advance(100);
  MaximiseOn(kScreens[2]);
  run->ClickAt(F.NormalCommand);
  run->Advance(500);
  // The lesson's first sentence of two rows in the first window, the first
  // word of its second row typed right.
  Open(2);
  Open(4);
  auto second_row = [&]() -> int {
    const long n = app().state.sentence.SenWordCount;
    for (int k = 2; k <= n; ++k) {
      const std::string c = F.WriteWordLabel[k].Caption();
      if (F.WriteWordLabel[k].Top() > F.WriteWordLabel[1].Top() && !c.empty() &&
          std::isalpha(static_cast<unsigned char>(c[0])))
        return k;
    }
    return 0;
  };
  while (!HasFatalFailure() && !second_row() &&
         app().state.sentence.f < app().state.lesson.AllSenCount)
    StepSentence(true);
  const int word = second_row();
  ASSERT_GT(word, 0) << "no sentence of two rows";
  auto& w = app().state.word;
  for (int guard = 0; w.DictationWordIndex < word && guard < 100; ++guard) {
    const std::string typed = F.WriteWordLabel[static_cast<int>(w.DictationWordIndex)].Caption();
    for (QChar ch : QString::fromStdString(typed + " ")) run->Type(Qt::Key_A, QString(ch));
  }
  ASSERT_EQ(w.DictationWordIndex, word);
  for (QChar ch : QString::fromStdString(F.WriteWordLabel[word].Caption()))
    run->Type(Qt::Key_A, QString(ch));
  ASSERT_TRUE(mark.ShownInWindow());
  const struct {
    const char* act;
    std::function<void()> run;
  } acts[] = {
      {"maximise", [&] { run->ClickAt(F.MaxCommand); }},
      {"restore", [&] { run->ClickAt(F.NormalCommand); }},
      {"a resize by the window manager", [&] { window().resize(1300, 760); }},
  };
  for (const auto& a : acts) {
    SCOPED_TRACE(a.act);
    a.run();
    run->Advance(500);
    ASSERT_TRUE(mark.ShownInWindow());
    const QRect m = RectOf(mark), typed = RectOf(F.WriteWordLabel[word]);
    EXPECT_TRUE(m.center().y() >= typed.top() && m.center().y() <= typed.bottom())
        << "the mark is not on the row of \"" << F.WriteWordLabel[word].Caption() << "\"";
    EXPECT_GE(m.left(), typed.right()) << "the mark stands over its word";
    EXPECT_LE(m.left(), typed.right() + 3) << "the mark is not after its word";
    EXPECT_TRUE(RectOf(F.WriteWordModePicture).contains(m)) << "the mark leaves its panel";
    if (HasFailure()) Shot(std::string("rewrite_mark_follows_") + a.act);
  }
}

// The word-order dictation's spelled-right tip stands where the sentence
// prompt stands, under the Chinese line, whatever placed the line last: a
// step from a one-row sentence to one of two rows, a maximise that puts
// the two rows on one, a restore.
TEST_F(ExerciseViews, TheSpelledRightTipStandsAtThePromptUnderTheChineseLine) {
  auto& F = f();
  const ui::PictureBox& tip = F.Picture7[38];
  OpenVideoCourse();
  QApplication::setActiveWindow(&window());
  run->Advance(100);
  // The lesson's first sentence whose words take two rows, after one of
  // one row.
  Open(2);
  long two_rows = 0;
  for (long i = 2; i <= app().state.lesson.AllSenCount && !two_rows; ++i) {
    GoToSentence(i);
    const long n = app().state.sentence.SenWordCount;
    if (F.SenWordLabel[static_cast<int>(n)].Top() > F.SenWordLabel[1].Top()) two_rows = i;
  }
  ASSERT_GT(two_rows, 1) << "no sentence of two rows";
  GoToSentence(two_rows - 1);
  ASSERT_EQ(F.SenWordLabel[static_cast<int>(app().state.sentence.SenWordCount)].Top(),
            F.SenWordLabel[1].Top())
      << "the sentence before takes two rows too";
  Open(4);
  const struct {
    const char* act;
    std::function<void()> run;
  } acts[] = {
      {"下一句 to the sentence of two rows", [&] { StepSentence(true); }},
      {"maximise", [&] { run->ClickAt(F.MaxCommand); }},
      {"restore", [&] { run->ClickAt(F.NormalCommand); }},
  };
  for (const auto& a : acts) {
    SCOPED_TRACE(a.act);
    a.run();
    run->Advance(500);
    const std::string word = F.WriteWordLabel[static_cast<int>(app().state.word.DictationWordIndex)].Caption();
    for (QChar ch : QString::fromStdString(word)) run->Type(Qt::Key_A, QString(ch));
    ASSERT_TRUE(tip.ShownInWindow()) << "\"" << word << "\" was not taken";
    EXPECT_EQ(tip.Top(), F.Picture7[5].Top()) << "the tip is not at the prompt's place";
    const ui::Label& line = F.Label1[115].Visible() ? F.Label1[115] : F.WriteWordChineseLabel;
    EXPECT_FALSE(RectOf(tip).intersects(RectOf(line))) << "the tip stands over the Chinese line";
    if (HasFailure()) Shot(std::string("spelled_right_tip_") + a.act);
    for (std::size_t i = 0; i < word.size(); ++i) run->Type(Qt::Key_Backspace, "\b");
    ASSERT_EQ(F.WriteWordText.Text(), "");
  }
}

}  // namespace
}  // namespace exercise_views_test
