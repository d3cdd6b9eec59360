// The font steps on the started program: one step's sizes at both screen
// scales, a step and its mirror giving every size back, the layout kept
// where the steps promise it (row 1 of the word list, the rows' margin),
// and long runs of steps never leaving a size of 0 or less.

#include <string>

#include "app/app.h"
#include "fonts/fonts.h"
#include "fonts_fixture.h"

namespace fonts_test {
namespace {

class FontSteps : public FontsTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    if (!Bundled()) GTEST_SKIP() << "no bundled program folder";
    s = std::make_unique<Started>(tmp.path(), GetParam());
    ASSERT_GT(s->app().state.lesson.AllWordCount, 4);
  }
  bool At96() const { return GetParam() == 96; }
  // Sizes only: a step never touches a face.
  void ExpectSameSizes(const FontMap& before, const FontMap& after) {
    EXPECT_EQ(Changed(before, after, false), "");
  }
  std::unique_ptr<Started> s;
};

INSTANTIATE_TEST_SUITE_P(AtBothScales, FontSteps, ::testing::Values(96, 120),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

TEST_P(FontSteps, FullTextStepSizesAndItsMirror) {
  app::MainForm& f = s->f();
  const double r = s->r();
  // From the restored sizes: 14.25, 10.5 and 9.75.
  s->Choose("AllFontSize", 3);
  const FontMap before = s->Fonts();
  const double row1 = f.Label1[152].Height() + 130 * r;
  fonts::AllSetFontBig(s->app(), f);
  EXPECT_NEAR(f.AllWordTextLabel[0].Font().size, At96() ? 17.25 : 16.65, 1e-9);
  EXPECT_NEAR(f.AllWordTextLabel[1].Font().size, At96() ? 17.25 : 16.65, 1e-9);
  EXPECT_NEAR(f.AllChineseLabel[0].Font().size, At96() ? 13.5 : 12.9, 1e-9);
  EXPECT_NEAR(f.ChineseTextLabel[1].Font().size, At96() ? 13.5 : 12.9, 1e-9);
  EXPECT_NEAR(f.WordPronLabel[0].Font().size, At96() ? 11.75 : 11.35, 1e-9);
  EXPECT_NEAR(f.Text2[0].Font().size, At96() ? 17.25 : 16.65, 1e-9);
  // Row 1 of the word list keeps its top; every recall box fits its line.
  const ui::Label& word0 = f.WordEnglishLabel[0];
  EXPECT_NEAR(word0.Top() + word0.Height(), f.Label1[152].Height(), 1e-9);
  if (const ui::Label* one = f.WordEnglishLabel.Get(1);
      one && s->app().reading.list.ListWordCount) {
    EXPECT_NEAR(one->Top(), row1, 1e-9);
  }
  for (long k = 1; k <= s->app().state.lesson.AllSenCount; ++k) {
    const int i = static_cast<int>(k);
    EXPECT_NEAR(f.Text2[i].Height(), f.EnglishTextLabel[i].Height(), 1e-9) << k;
    EXPECT_NEAR(f.Text2[i].Width(), f.EnglishTextLabel[i].Width() + 30 * r, 1e-9) << k;
  }
  fonts::AllSetFontSmall(s->app(), f);
  ExpectSameSizes(before, s->Fonts());
}

// A lesson without marked new words: the columns change nothing and the
// reset panel goes out of sight; the recall pattern keeps its bottom edge.
TEST_P(FontSteps, FullTextStepWithoutWordListRows) {
  app::MainForm& f = s->f();
  const double r = s->r();
  for (auto* a : {&f.WordEnglishLabel, &f.WordPronLabel, &f.WordChineseLabel, &f.EnglishClickLabel,
                  &f.ChineseClickLabel, &f.WordLineLabel})
    for (int i = a->UBound(); i >= 1; --i) a->Unload(i);
  for (auto* a : {&f.WordReadImage, &f.WordAddImage})
    for (int i = a->UBound(); i >= 1; --i) a->Unload(i);
  s->app().reading.list.ListWordCount = 0;
  const double headerLeft = f.Label1[132].Left();
  const ui::Label& pattern = f.ChineseTextLabel[0];
  const double patternBottom = pattern.Top() + pattern.Height();
  fonts::AllSetFontBig(s->app(), f);
  EXPECT_EQ(f.Label1[132].Left(), headerLeft);
  EXPECT_NEAR(f.Picture7[45].Left(), -5888 * r, 1e-9);
  EXPECT_NEAR(pattern.Top() + pattern.Height(), patternBottom, 1e-9);
}

// A column is as wide as its widest row; when the pattern is wider than
// every row, row 1 sets it.
TEST_P(FontSteps, AColumnFollowsRowOneWhenItsPatternIsWidest) {
  app::MainForm& f = s->f();
  const double r = s->r();
  const long n = s->app().reading.list.ListWordCount;
  ASSERT_GE(n, 2);
  f.WordEnglishLabel[0].SetAutoSize(true);
  f.WordEnglishLabel[0].SetCaption(std::string(80, 'w'));
  fonts::AllSetFontBig(s->app(), f);
  const ui::Label& one = f.WordEnglishLabel[1];
  for (int i = 1; i <= n; ++i) {
    EXPECT_NEAR(f.WordEnglishLabel[i].Width(), one.Width(), 1e-9) << i;
    EXPECT_NEAR(f.WordPronLabel[i].Left(), one.Left() + one.Width() + 250 * r, 1e-9) << i;
  }
  EXPECT_NEAR(f.Label1[132].Left(), f.WordPronLabel[1].Left(), 1e-9);
  EXPECT_NEAR(f.Picture7[45].Left(), f.WordAddImage[1].Left() - 75 * r, 1e-9);
}

TEST_P(FontSteps, SentenceStepSizesMirrorAndMargin) {
  app::MainForm& f = s->f();
  const double r = s->r();
  const double margin = 390 * r;
  // A first step and its mirror bring the copies in line with their
  // sources; from then on the pair gives every size back.
  fonts::SenSetFontBig(s->app(), f);
  fonts::SenSetFontSmall(s->app(), f);
  const FontMap before = s->Fonts();
  const double english = f.SenWordLabel[0].Font().size;
  const double hint = f.CurrentWordTextLabel[0].Font().size;
  const ui::Font miniEnglish = f.MiniEnglishTextLabel[0].Font();
  const ui::Font subtitle = s->sub().Label1[0].Font();
  fonts::SenSetFontBig(s->app(), f);
  fonts::SenSetFontBig(s->app(), f);
  EXPECT_NEAR(f.SenWordLabel[0].Font().size, english + 6 * r, 1e-9);
  EXPECT_NEAR(f.CurrentWordTextLabel[0].Font().size, hint + 4 * r, 1e-9);
  EXPECT_NEAR(f.SenWordLabel[0].Left() + f.SenWordLabel[0].Width(), margin, 1e-9);
  EXPECT_NEAR(f.RecordWordLabel[0].Left() + f.RecordWordLabel[0].Width(), margin, 1e-9);
  // The mini bar's and the subtitles' own fonts stay; only their measuring
  // labels step.
  EXPECT_EQ(f.MiniEnglishTextLabel[0].Font(), miniEnglish);
  EXPECT_EQ(s->sub().Label1[0].Font(), subtitle);
  EXPECT_NEAR(f.Label1[75].Font().size, before.at("Form1.Label1(75)").size + 6 * r, 1e-9);
  fonts::SenSetFontSmall(s->app(), f);
  fonts::SenSetFontSmall(s->app(), f);
  ExpectSameSizes(before, s->Fonts());
}

// No bounds of their own, but no control is ever given 0 points or less.
TEST_P(FontSteps, ThirtyStepsDownLeaveEverySizeAboveZero) {
  app::MainForm& f = s->f();
  for (int i = 0; i < 30; ++i) {
    fonts::SenSetFontSmall(s->app(), f);
    fonts::AllSetFontSmall(s->app(), f);
    fonts::MiniSetFontSmall(s->app(), f);
  }
  for (const auto& [name, font] : s->Fonts()) EXPECT_GT(font.size, 0) << name;
  EXPECT_NEAR(f.SenWordLabel[0].Left() + f.SenWordLabel[0].Width(), 390 * s->r(), 1e-9);
}

TEST_P(FontSteps, MiniStepsChangeOnlyTheMeasuringLabels) {
  app::MainForm& f = s->f();
  const double r = s->r();
  const ui::Font english = f.MiniEnglishTextLabel[0].Font();
  const ui::Font chinese = f.MiniChineseTextLabel.Font();
  const double l75 = f.Label1[75].Font().size, l76 = f.Label1[76].Font().size;
  fonts::MiniSetFontBig(s->app(), f);
  fonts::MiniSetFontBig(s->app(), f);
  EXPECT_NEAR(f.Label1[75].Font().size, l75 + 6 * r, 1e-9);
  EXPECT_NEAR(f.Label1[76].Font().size, l76 + 6 * r, 1e-9);
  EXPECT_EQ(f.MiniEnglishTextLabel[0].Font(), english);
  EXPECT_EQ(f.MiniChineseTextLabel.Font(), chinese);
  fonts::MiniSetFontSmall(s->app(), f);
  fonts::MiniSetFontSmall(s->app(), f);
  EXPECT_NEAR(f.Label1[75].Font().size, l75, 1e-9);
}

}  // namespace
}  // namespace fonts_test
