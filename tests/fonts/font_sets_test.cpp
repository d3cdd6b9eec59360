// The four font menus on the started program: what each choice gives the
// pattern labels and their followers, what the rebuild then lays out, and
// the choices that must change nothing (Cancel, the separator) or only
// part of a set (an empty face, a size no control takes, a bold face).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "fonts/fonts.h"
#include "fonts_fixture.h"
#include "platform/dialogs/fake_dialogs.h"

namespace fonts_test {
namespace {

constexpr double kEps = 1e-9;

class FontSets : public FontsTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    if (!Bundled()) GTEST_SKIP() << "no bundled program folder";
    s = std::make_unique<Started>(tmp.path(), GetParam());
    ASSERT_GT(s->app().state.lesson.AllSenCount, 1);
    ASSERT_GT(s->app().state.lesson.AllWordCount, 4);
  }
  std::unique_ptr<Started> s;
};

INSTANTIATE_TEST_SUITE_P(AtBothScales, FontSets, ::testing::Values(96, 120),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

void ExpectFont(const ui::Control& c, const std::string& face, double size) {
  SCOPED_TRACE(c.Name() + "(" + std::to_string(c.Index()) + ")");
  EXPECT_EQ(c.Font().name, face);
  EXPECT_NEAR(c.Font().size, size, 1e-4);
}

template <class A>
void ExpectEvery(const A& array, const std::string& face, double size) {
  for (const auto& c : array) ExpectFont(c, face, size);
}

TEST_P(FontSets, FullTextEnglishChineseAndRestoreReachEveryMemberAndRebuild) {
  app::MainForm& f = s->f();
  const double r = s->r();
  const std::string pronFace = f.WordPronLabel[0].Font().name;
  const ui::Font english = f.AllWordTextLabel[0].Font();
  const ui::Font chinese = f.AllChineseLabel[0].Font();

  // The English dialog opens on the pattern's face and size.
  s->AnswerFont("Georgia", 20);
  s->Choose("AllFontSize", 0);
  const ui::Font shown = s->run->dialogs.fontsShown.back();
  EXPECT_EQ(shown.name, english.name);
  EXPECT_NEAR(shown.size, english.size, 1e-6);
  EXPECT_EQ(s->Loads(), 1);
  ExpectEvery(f.AllWordTextLabel, "Georgia", 20);
  ExpectEvery(f.EnglishTextLabel, "Georgia", 20);
  ExpectEvery(f.Text2, "Georgia", 20);
  // The word list's columns: meaning and phonetics follow the English size,
  // the phonetics keep their face; every row is made from the patterns.
  ExpectEvery(f.WordEnglishLabel, "Georgia", 20);
  EXPECT_NEAR(f.WordChineseLabel[0].Font().size, 20 * 0.74, kEps);
  EXPECT_NEAR(f.WordPronLabel[0].Font().size, 20 * 0.684, kEps);
  for (const ui::Label& l : f.WordPronLabel) EXPECT_EQ(l.Font().name, pronFace);
  // The rebuild laid the text out in the new size: word 2 follows word 1.
  EXPECT_GE(f.AllWordTextLabel[1].Height(), 20 * 25 - kEps);
  EXPECT_NEAR(f.AllWordTextLabel[2].Left(),
              f.AllWordTextLabel[1].Left() + f.AllWordTextLabel[1].Width(), 1);

  // The Chinese dialog: the Chinese lines, the meaning column's face only.
  s->AnswerFont("楷体", 16);
  s->Choose("AllFontSize", 1);
  EXPECT_EQ(s->run->dialogs.fontsShown.back().name, chinese.name);
  EXPECT_NEAR(s->run->dialogs.fontsShown.back().size, chinese.size, 1e-6);
  EXPECT_EQ(s->Loads(), 2);
  ExpectEvery(f.AllChineseLabel, "楷体", 16);
  ExpectEvery(f.ChineseTextLabel, "楷体", 16);
  ExpectFont(f.WordChineseLabel[0], "楷体", 20 * 0.74);
  // The recall pattern grows upwards from its design place, so the first
  // recall line keeps its place however often the choice is made.
  const ui::Label& pattern = f.ChineseTextLabel[0];
  EXPECT_NEAR(pattern.Top(), -135 * r - (pattern.Height() - 210 * r), kEps);
  const double firstLine = f.EnglishTextLabel[1].Top();
  EXPECT_NEAR(firstLine, pattern.Top() + pattern.Height() + 60 * r, kEps);
  s->AnswerFont("楷体", 16);
  s->Choose("AllFontSize", 1);
  EXPECT_NEAR(f.EnglishTextLabel[1].Top(), firstLine, kEps);

  s->Choose("AllFontSize", 3);
  EXPECT_EQ(s->Loads(), 4);
  ExpectEvery(f.AllWordTextLabel, "Times New Roman", 14.25);
  ExpectEvery(f.EnglishTextLabel, "Times New Roman", 14.25);
  ExpectEvery(f.Text2, "Times New Roman", 14.25);
  ExpectEvery(f.AllChineseLabel, "新宋体", 10.5);
  ExpectEvery(f.ChineseTextLabel, "新宋体", 10.5);
  ExpectFont(f.WordEnglishLabel[0], "Times New Roman", 14.25);
  ExpectFont(f.WordChineseLabel[0], "新宋体", 10.5);
  ExpectFont(f.WordPronLabel[0], pronFace, 9.75);
  EXPECT_NEAR(pattern.Top(), -135 * r, kEps);
}

TEST_P(FontSets, SentenceViewsEnglishChineseAndRestore) {
  app::MainForm& f = s->f();
  const double r = s->r();
  const double margin = 390 * r;
  const ui::Font mini75 = f.Label1[75].Font(), mini76 = f.Label1[76].Font();

  // A large English font: every row still starts at the margin, and the
  // word-browse column was re-derived before the lesson was rebuilt.
  double wordAtLoad = 0;
  s->app().lesson.LoadStandIn = [&] {
    wordAtLoad = f.Label1[142].Font().size;
    s->app().lesson.msx();
  };
  s->AnswerFont("Verdana", 40);
  s->Choose("SenSize", 0);
  EXPECT_NEAR(wordAtLoad, 40 * 1.458, 1e-4);
  s->app().lesson.LoadStandIn = nullptr;
  for (auto* row : {&f.SenWordLabel, &f.BackLabel, &f.WriteWordLabel, &f.OrderLabel,
                    &f.ClickWordLabel, &f.CurrentWordSenLabel, &f.ShowClickLabel})
    ExpectEvery(*row, "Verdana", 40);
  for (const ui::Control* c : std::initializer_list<const ui::Control*>{
           &f.CurrentWordWriteText, &f.WriteWordText, &f.Label1[57], &f.Label1[59], &f.Label1[60],
           &f.Label4[0], &f.WriteSenEnglishLabel, &f.RichTextBox2, &f.WriteText})
    EXPECT_NEAR(c->Font().size, 40, kEps) << c->Name();
  EXPECT_NEAR(f.SenWordLabel[0].Left() + f.SenWordLabel[0].Width(), margin, kEps);
  if (f.SenWordLabel.Exists(1) && s->app().state.sentence.SenWordCount >= 1) {
    EXPECT_NEAR(f.SenWordLabel[1].Left(), margin, kEps);
  }
  ExpectFont(f.RecordWordLabel[0], "Verdana", 40 * 0.79);
  EXPECT_NEAR(f.RecordWordLabel[0].Left() + f.RecordWordLabel[0].Width(), margin, kEps);
  ExpectFont(f.Label1[142], "Verdana", 40 * 1.458);
  EXPECT_NEAR(f.Label1[143].Font().size, 40 * 0.55, kEps);
  EXPECT_NEAR(f.RecordWordLabel[0].Top(), f.Label1[144].Top() + f.Label1[144].Height() + 230 * r,
              kEps);

  // Chinese: the Chinese lines, covers and hint line; the English
  // measuring labels and the mini bar's stay.
  s->AnswerFont("黑体", 14);
  s->Choose("SenSize", 1);
  for (const ui::Label* l :
       {&f.SenChineseLabel, &f.Label1[53], &f.WriteSenChineseLabel, &f.ClickWordChineseLabel,
        &f.WriteWordChineseLabel, &f.Label1[114], &f.Label1[122], &f.Label1[151], &f.Label1[144],
        &f.VoiceChineseTextLabel, &f.CurrentWordTextLabel[0], &f.CurrentWordTextLabel[1]})
    ExpectFont(*l, "黑体", 14);
  EXPECT_NEAR(f.CurrentWordTextLabel[2].Font().size, 14, kEps);
  EXPECT_NE(f.CurrentWordTextLabel[2].Font().name, "黑体");
  EXPECT_NEAR(f.SenNoteText.Font().size, 14 * 0.857, kEps);
  EXPECT_EQ(f.Label1[57].Font().name, "Verdana");
  EXPECT_EQ(f.Label1[75].Font(), mini75);
  EXPECT_EQ(f.Label1[76].Font(), mini76);

  // Restore: 18, 15 and 10.5 on every screen, and the derived sizes.
  s->Choose("SenSize", 3);
  const FontMap once = s->Fonts();
  ExpectEvery(f.SenWordLabel, "Arial", 18);
  // (The sentence dictation's masked line shows in a face of its own.)
  EXPECT_NEAR(f.WriteSenEnglishLabel.Font().size, 15, kEps);
  ExpectFont(f.WriteText, "Arial", 15);
  ExpectFont(f.SenChineseLabel, "新宋体", 10.5);
  EXPECT_NEAR(f.RecordWordLabel[0].Font().size, 14.22, 1e-4);
  EXPECT_NEAR(f.SenNoteText.Font().size, 8.9985, 1e-4);
  EXPECT_NEAR(f.Label1[142].Font().size, 26.244, 1e-4);
  EXPECT_NEAR(f.Label1[143].Font().size, 9.9, 1e-4);
  EXPECT_NEAR(f.EnglishCheckImage.Top(), 735 * r, kEps);
  s->Choose("SenSize", 3);
  EXPECT_EQ(Changed(once, s->Fonts()), "");
  // Confirmed unchanged after a restore, the English dialog gives the
  // sentence dictation's line its 18 points again.
  s->AnswerFont("Arial", 18);
  s->Choose("SenSize", 0);
  EXPECT_NEAR(f.WriteSenEnglishLabel.Font().size, 18, kEps);
}

TEST_P(FontSets, MiniBarAndSubtitleSets) {
  app::MainForm& f = s->f();
  s->AnswerFont("Courier New", 16);
  s->Choose("MiniSize", 0);
  ExpectFont(f.MiniEnglishTextLabel[0], "Courier New", 16);
  ExpectFont(f.Label1[75], "Courier New", 16);
  s->AnswerFont("仿宋", 12);
  s->Choose("MiniSize", 1);
  ExpectFont(f.MiniChineseTextLabel, "仿宋", 12);
  ExpectFont(f.Label1[76], "仿宋", 12);
  EXPECT_EQ(s->Loads(), 2);
  s->Choose("MiniSize", 3);
  ExpectFont(f.MiniEnglishTextLabel[0], "Times New Roman", 14.25);
  ExpectFont(f.MiniChineseTextLabel, "新宋体", 10.5);
  ExpectFont(f.Label1[76], "新宋体", 10.5);

  video::Form15& sub = s->sub();
  s->AnswerFont("Tahoma", 30);
  s->Choose("VideoSize", 0);
  ExpectEvery(sub.Label1, "Tahoma", 30);
  s->AnswerFont("楷体", 20);
  s->Choose("VideoSize", 1);
  ExpectFont(sub.Label2, "楷体", 20);
  ExpectFont(f.Label1[55], "楷体", 20);
  // The subtitle layout reads its width: two characters of the line's face.
  EXPECT_DOUBLE_EQ(f.Label1[55].Width(),
                   f.desktop().metrics().Measure(f.Label1[55].Font(), "点击", 0).width);
  s->Choose("VideoSize", 3);
  ExpectEvery(sub.Label1, "Arial", 26.25);
  ExpectFont(sub.Label2, "新宋体", 21.75);
  ExpectFont(f.Label1[55], "新宋体", 21.75);
  // The subtitles stay bold through every choice.
  EXPECT_TRUE(sub.Label1[0].Font().bold);
  EXPECT_TRUE(sub.Label2.Font().bold);
}

// The subtitle command leaves full screen and pauses before its dialog,
// and a cancelled dialog still leaves the video so.
TEST_P(FontSets, SubtitleCommandLeavesFullScreenAndPausesEvenOnCancel) {
  app::MainForm& f = s->f();
  ui::MenuItem& full = s->app().form2().Item("AllScreen");
  full.SetCaption("退出全屏");
  f.VideoPauseCommand.SetVisible(true);
  f.VideoReadCommand.SetVisible(false);
  const FontMap before = s->Fonts();
  s->run->dialogs.Cancel();
  s->Choose("VideoSize", 1);
  EXPECT_EQ(full.Caption(), "全屏播放");
  EXPECT_FALSE(f.VideoPauseCommand.Visible());
  EXPECT_TRUE(f.VideoReadCommand.Visible());
  EXPECT_EQ(Changed(before, s->Fonts()), "");
  EXPECT_EQ(s->Loads(), 0);
}

// An accepted subtitle font rebuilds the lesson, and the video it paused
// stays paused: the reload of the video mode does not play on.
TEST_P(FontSets, AnAcceptedSubtitleFontLeavesTheVideoPaused) {
  app::App& app = s->app();
  app::MainForm& f = s->f();
  // The bundled video course ("VIP课程"), on the video tab, playing.
  const std::string course = "实用英语情景会话";
  s->run->lessonPlayer.AddMedia(app.lesson.MediaPathFor(course, 1), 60, true);
  app.form2().Item("MoreLesson").RaiseClick();
  s->run->clock.Advance(3000);
  ASSERT_EQ(app.state.lesson.CurrentBook, course);
  app.modes.TabImage_Click(5);
  s->run->clock.Advance(1000);
  f.VideoReadCommand.RaiseClick();
  s->run->clock.Advance(500);
  ASSERT_EQ(s->run->lessonPlayer.State(), platform::PlayState::Playing);
  ASSERT_TRUE(app.video.VideoTimer.Enabled());
  const long loads = s->Loads();
  for (int index : {0, 1, 3}) {
    SCOPED_TRACE(index);
    s->AnswerFont("Tahoma", 30);
    s->Choose("VideoSize", index);
    s->run->clock.Advance(3000);
    EXPECT_NE(s->run->lessonPlayer.State(), platform::PlayState::Playing);
    EXPECT_FALSE(app.video.VideoTimer.Enabled());
    EXPECT_TRUE(f.VideoReadCommand.Visible());
    EXPECT_FALSE(f.VideoPauseCommand.Visible());
  }
  EXPECT_EQ(s->Loads(), loads + 3);
  // Continue plays on from there.
  f.VideoReadCommand.RaiseClick();
  s->run->clock.Advance(100);
  EXPECT_EQ(s->run->lessonPlayer.State(), platform::PlayState::Playing);
}

// The choices that change nothing, or only part of a set, in all four
// menus.
TEST_P(FontSets, CancelSeparatorEmptyFaceBadSizesAndBoldInEveryMenu) {
  app::MainForm& f = s->f();
  video::Form15& sub = s->sub();
  struct Menu {
    const char* name;
    const ui::Control* english;
    const ui::Control* chinese;
  } menus[] = {{"AllFontSize", &f.AllWordTextLabel[0], &f.AllChineseLabel[0]},
               {"SenSize", &f.SenWordLabel[0], &f.SenChineseLabel},
               {"MiniSize", &f.MiniEnglishTextLabel[0], &f.MiniChineseTextLabel},
               {"VideoSize", &sub.Label1[0], &sub.Label2}};
  auto noSizeBelowOne = [&] {
    for (const auto& [name, font] : s->Fonts()) EXPECT_GT(font.size, 0) << name;
  };
  for (const Menu& m : menus) {
    for (int part : {0, 1}) {
      SCOPED_TRACE(std::string(m.name) + (part == 0 ? " English" : " Chinese"));
      const ui::Control& carrier = part == 0 ? *m.english : *m.chinese;
      const double patternTop = f.ChineseTextLabel[0].Top();
      FontMap before = s->Fonts();
      long loads = s->Loads();
      s->run->dialogs.Cancel();
      s->Choose(m.name, part);
      EXPECT_EQ(Changed(before, s->Fonts()), "");
      EXPECT_EQ(f.ChineseTextLabel[0].Top(), patternTop);
      EXPECT_EQ(s->Loads(), loads);

      // An empty face changes sizes only.
      const std::string face = carrier.Font().name;
      s->AnswerFont("", 22);
      s->Choose(m.name, part);
      EXPECT_EQ(carrier.Font().name, face);
      EXPECT_NEAR(carrier.Font().size, 22, kEps);
      EXPECT_EQ(s->Loads(), loads + 1);

      // Sizes no control takes leave the sizes; the choice is still
      // rebuilt.
      for (double bad : {0.0, -3.0, 5000.0}) {
        s->AnswerFont("", bad);
        s->Choose(m.name, part);
        EXPECT_NEAR(carrier.Font().size, 22, kEps) << bad;
        noSizeBelowOne();
      }
      EXPECT_EQ(s->Loads(), loads + 4);

      // Bold and italic are not taken: only face and size.
      const bool bold = carrier.Font().bold;
      s->AnswerFont("Tahoma", 12, true);
      s->Choose(m.name, part);
      EXPECT_EQ(carrier.Font().bold, bold);
      EXPECT_EQ(carrier.Font().name, "Tahoma");
    }
  }
  // The separator of the full-text and sentence-view menus does nothing.
  const FontMap before = s->Fonts();
  const long loads = s->Loads();
  const std::size_t dialogs = s->run->dialogs.shown.size();
  for (const char* m : {"AllFontSize", "SenSize"}) s->Choose(m, 2);
  EXPECT_EQ(Changed(before, s->Fonts()), "");
  EXPECT_EQ(s->Loads(), loads);
  EXPECT_EQ(s->run->dialogs.shown.size(), dialogs);
}

// The dialog runs the timers while it is open, which may load another
// lesson: the choice reaches the labels there are when it closes.
TEST_P(FontSets, AChoiceReachesTheLabelsThereAreWhenTheDialogCloses) {
  app::MainForm& f = s->f();
  int made = 0;
  s->run->dialogs.OnFontDialog = [&] {
    made = f.AllWordTextLabel.LoadOnce(f.AllWordTextLabel.UBound() + 1).Index();
  };
  s->AnswerFont("Georgia", 19);
  s->Choose("AllFontSize", 0);
  ASSERT_GT(made, 0);
  // The rebuild may unload it again; while it is there it has the choice.
  if (const ui::Label* l = f.AllWordTextLabel.Get(made)) ExpectFont(*l, "Georgia", 19);
  ExpectFont(f.AllWordTextLabel[1], "Georgia", 19);
}

// The word-browse column without words keeps its Chinese line where it is.
TEST_P(FontSets, WordBrowseReLayoutWithoutWordsKeepsTheChineseLine) {
  app::MainForm& f = s->f();
  for (int i = f.RecordWordLabel.UBound(); i >= 1; --i) f.RecordWordLabel.Unload(i);
  f.VoiceChineseTextLabel.SetTop(4321);
  const double size = f.VoiceChineseTextLabel.Font().size;
  s->app().state.sentence.SenWordCount = 3;
  f.SenChineseLabel.SetFontSize(size + 5);
  fonts::ndm(s->app(), f);
  EXPECT_EQ(f.VoiceChineseTextLabel.Top(), 4321);
  EXPECT_EQ(f.VoiceChineseTextLabel.Font().size, size);
  EXPECT_NEAR(f.Label1[144].Font().size, size + 5, kEps);
  EXPECT_NEAR(f.RecordWordLabel[0].Left() + f.RecordWordLabel[0].Width(), 390 * s->r(), kEps);
}

// The road of one command: a right press in the full text opens its menu,
// "字体设置" > "全文模式字体设置" > "中文字体" opens the dialog on the Chinese
// pattern, OK gives the Chinese lines the font and the meaning column the
// face, the lesson is rebuilt, the exit's save writes items 91 and 92 and
// the next start gives them back.
TEST_F(FontsTest, TheRoadOfOneCommand) {
  if (!Bundled()) GTEST_SKIP() << "no bundled program folder";
  {
    Started s(tmp.path());
    app::MainForm& f = s.f();
    ASSERT_TRUE(f.AllWordTextPicture.ShownInWindow());
    s.run->host.ChooseNext("中文字体");
    s.AnswerFont("楷体", 13.5);
    f.AllWordTextPicture.RaiseMouseDown(ui::kRightButton, 0, 300, 300);
    ASSERT_FALSE(s.run->host.popups.empty());
    EXPECT_EQ(s.run->host.popups.back().menu->Name(), "AllModeSet");
    EXPECT_EQ(s.run->dialogs.fontsShown.back().name, "新宋体");
    ExpectEvery(f.AllChineseLabel, "楷体", 13.5);
    EXPECT_EQ(f.WordChineseLabel[0].Font().name, "楷体");
    EXPECT_EQ(s.Loads(), 1);
    f.ExitCommand.RaiseClick();
  }
  Started s(tmp.path());
  EXPECT_EQ(s.app().settings.Item(91).value_or(""), "13.5");
  EXPECT_EQ(s.app().settings.Item(92).value_or(""), "楷体");
  ExpectFont(s.f().AllChineseLabel[0], "楷体", 13.5);
  ExpectFont(s.f().ChineseTextLabel[0], "楷体", 13.5);
}

// Each choice, the settings save and a new start: the carriers, items 89
// to 104, and the note box back at the Chinese size.
TEST_F(FontsTest, EveryChoiceIsBackAfterASaveAndANewStart) {
  if (!Bundled()) GTEST_SKIP() << "no bundled program folder";
  {
    Started s(tmp.path());
    const char* menus[] = {"AllFontSize", "SenSize", "MiniSize", "VideoSize"};
    int n = 0;
    for (const char* m : menus) {
      s.AnswerFont("Face" + std::to_string(n), 11 + n);
      s.Choose(m, 0);
      s.AnswerFont("字体" + std::to_string(n), 15.75 + n);
      s.Choose(m, 1);
      ++n;
    }
    s.app().settings.SetDat();
  }
  Started s(tmp.path());
  app::MainForm& f = s.f();
  video::Form15& sub = s.sub();
  const ui::Control* english[] = {&f.AllWordTextLabel[0], &f.SenWordLabel[0],
                                  &f.MiniEnglishTextLabel[0], &sub.Label1[0]};
  const ui::Control* chinese[] = {&f.AllChineseLabel[0], &f.SenChineseLabel,
                                  &f.MiniChineseTextLabel, &sub.Label2};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    ExpectFont(*english[n], "Face" + std::to_string(n), 11 + n);
    ExpectFont(*chinese[n], "字体" + std::to_string(n), 15.75 + n);
  }
  // The items as written.
  const int items[] = {89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104};
  const char* texts[] = {"11", "Face0", "15.75", "字体0", "Face1", "12",    "16.75", "字体1",
                         "14", "Face3", "18.75", "字体3", "13",    "Face2", "17.75", "字体2"};
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(s.app().settings.Item(items[i]).value_or("(none)"), texts[i]) << items[i];
  // The start-up gives the note box the Chinese size itself.
  EXPECT_NEAR(f.SenNoteText.Font().size, 16.75, kEps);
}

}  // namespace
}  // namespace fonts_test
