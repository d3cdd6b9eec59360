// The sentence views on the composed program for sentences of any length:
// every line stacked under the rows above it at a sentence change and at a
// relayout alike, the dictation's hint panel following its word, and an
// empty lesson leaving nothing of the lesson before.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dictation_world.h"

namespace writing_test {
namespace {

// A record with its own Chinese line.
std::string Sentence(const std::vector<std::string>& items, const std::string& chinese,
                     const std::string& start, const std::string& end) {
  std::string tokens = "^";
  for (const auto& i : items) tokens += i + "^";
  return tokens + "#" + chinese + "#" + start + "#" + end + "#############";
}

// `n` words "word" with blanks between them.
std::vector<std::string> Words(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) {
    if (i) items.push_back(" ");
    items.push_back(Word("word"));
  }
  return items;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A short sentence, one whose English and Chinese take several rows, and a
// short one again.
const std::string kViewsLesson =
    Lesson({Sentence({Word("Go"), " ", Word("home")}, "回家。", "1", "2"),
            Sentence(Words(40), Repeat("这是一个很长的句子，", 12), "3", "4"),
            Sentence({Word("Go"), " ", Word("on")}, "继续。", "5", "6")});

struct SentenceViews : DictationWorld {
  // Every line of the sentence views under the one above it, as the
  // sentence change and the relayout place them.
  void ExpectStacked(const std::string& where) {
    SCOPED_TRACE(where);
    const double d = st().display.DpiRatio;
    const int n = static_cast<int>(st().sentence.SenWordCount);
    app::MainForm& F = f();
    const ui::Label& zh = F.SenChineseLabel;
    const auto same_shape = [&](const ui::Label& line, const char* what) {
      EXPECT_DOUBLE_EQ(line.Width(), zh.Width()) << what;
      EXPECT_DOUBLE_EQ(line.Height(), zh.Height()) << what;
      EXPECT_EQ(line.AutoSize(), zh.AutoSize()) << what << ": wraps as the sentence-study line";
    };
    ASSERT_GE(n, 1);
    // Sentence study: the Chinese line under the words, wrapped, the note
    // block under it down to the panel's foot.
    EXPECT_DOUBLE_EQ(zh.Top(), Bottom(F.SenWordLabel[n]) + 135 * d);
    EXPECT_LE(zh.Width(), app().layout.SenWrapWidth);
    EXPECT_DOUBLE_EQ(F.SenNoteText.Top(), Bottom(zh) + 155 * d);
    EXPECT_DOUBLE_EQ(F.NoneNotePicture.Top(), F.SenNoteText.Top());
    EXPECT_DOUBLE_EQ(F.Label1[2].Top(), F.SenNoteText.Top());
    EXPECT_DOUBLE_EQ(F.SenNoteCheckImage.Top(), F.SenNoteText.Top());
    // (The relayout trims the panels by 15 at its end, after the stacking.)
    EXPECT_NEAR(Bottom(F.SenNoteText), F.SenModePicture.Height() - 690 * d, 15 * d);
    // Word browsing: the Chinese line under its own rows, the spelling
    // panel under that.
    EXPECT_DOUBLE_EQ(F.VoiceChineseTextLabel.Top(), Bottom(F.RecordWordLabel[n]) + 90 * d);
    same_shape(F.VoiceChineseTextLabel, "word browsing");
    EXPECT_DOUBLE_EQ(F.Picture7[11].Top(), Bottom(F.VoiceChineseTextLabel) + 105 * d);
    // The whole-sentence dictation: English, Chinese, the typing box down to
    // 780 above the panel's foot, clear of the hint buttons.
    const ui::Label& write_zh = F.WriteSenChineseLabel;
    EXPECT_DOUBLE_EQ(write_zh.Top(), Bottom(F.WriteSenEnglishLabel) + 125 * d);
    // It starts right of its caption "中文：" and wraps at the same edge.
    EXPECT_LE(write_zh.Left() + write_zh.Width(), zh.Left() + app().layout.SenWrapWidth);
    EXPECT_GE(write_zh.Height(), zh.Height()) << "sentence dictation";
    EXPECT_DOUBLE_EQ(F.WriteText.Top(), Bottom(write_zh) + 110 * d);
    EXPECT_NEAR(Bottom(F.WriteText), F.WriteModePicture.Height() - 780 * d, 15 * d);
    EXPECT_LE(Bottom(F.WriteText), F.CueChineseCommand.Top());
    // The word dictation's line 30 lower, listen-and-pick's and free
    // spelling's at the sentence-study line's place.
    EXPECT_DOUBLE_EQ(F.WriteWordChineseLabel.Top(), zh.Top() + 30 * d);
    same_shape(F.WriteWordChineseLabel, "word dictation");
    EXPECT_DOUBLE_EQ(F.ClickWordChineseLabel.Top(), zh.Top());
    same_shape(F.ClickWordChineseLabel, "listen and pick");
    EXPECT_DOUBLE_EQ(F.Label1[69].Top(), zh.Top());
    // Every cover and every exercise's own line takes the line's shape.
    for (int i : {114, 115, 116, 117, 118, 119, 120, 121, 122, 151})
      same_shape(F.Label1[i], ("Label1(" + std::to_string(i) + ")").c_str());
  }
  void Next() { app().playback.SenNextCommand_Click(); }
  void Back() { app().playback.SenBackCommand_Click(); }
  void Resize(ui::Twips width) {
    f().Move(f().Left(), f().Top(), width, f().Height());
    app().layout.WinMax();
  }
};

TEST_F(SentenceViews, EveryViewStacksTheSameAtASentenceChangeAndAtARelayout) {
  for (int mode : {2, 6, 7}) {
    SCOPED_TRACE(mode);
    Open(kViewsLesson, 0, "90", mode);
    ASSERT_EQ(st().mode.ModeIndex, mode);
    const double width = f().Width();
    ExpectStacked("opened");
    Next();
    ASSERT_EQ(st().sentence.f, 2);
    ASSERT_GT(f().SenChineseLabel.Height(), f().Label1[53].Height()) << "the Chinese wraps";
    ExpectStacked("the long sentence");
    Next();
    ExpectStacked("a short one after it");
    Back();
    Resize(width - 1500);
    ExpectStacked("the long one, narrower");
    Next();
    ExpectStacked("the next one, narrower");
    Back();
    ExpectStacked("back to the long one");
    Resize(width);
  }
}

// The hint panel of the word dictation and of listen-and-pick follows its
// word to the word's new place; in the other views it stays.
TEST_F(SentenceViews, TheHintPanelFollowsItsWordOnARelayoutInModesFourAndEight) {
  const std::string lesson = Lesson({Sentence(Words(12), "词。", "1", "2")});
  for (int mode : {4, 8, 2}) {
    SCOPED_TRACE(mode);
    Open(lesson, 0, "90", 4);
    // The box on the last word of the first row.
    int last_on_row = 1;
    for (int i = 3; f().SenWordLabel.Exists(i); i += 2)
      if (f().SenWordLabel[i].Top() == f().SenWordLabel[1].Top()) last_on_row = i;
    ASSERT_GT(last_on_row, 1);
    Type(Repeat("word ", (last_on_row - 1) / 2));
    ASSERT_EQ(st().word.DictationWordIndex, last_on_row);
    Press(112);  // F1
    ASSERT_TRUE(f().WordCuePicture.Visible());
    if (mode != 4) {
      st().mode.ModeIndex = mode;
      app().modes.ModeSelect();
      st().word.HintWordIndex = last_on_row;
    }
    const ui::Twips left = f().WordCuePicture.Left(), top = f().WordCuePicture.Top();
    const bool shown = f().WordCuePicture.Visible();
    // The word goes down a row: the panel's margin left of its start.
    const double d = st().display.DpiRatio;
    Resize(f().Width() -
           (f().SenModePicture.Width() - 300 * d - f().SenWordLabel[last_on_row].Left()) - 15);
    const ui::Label& word = f().ClickWordLabel[last_on_row];
    ASSERT_GT(word.Top(), f().ClickWordLabel[1].Top());
    ui::PictureBox& panel = f().WordCuePicture;
    EXPECT_EQ(panel.Visible(), shown);
    if (mode == 2) {
      EXPECT_DOUBLE_EQ(panel.Left(), left);
      EXPECT_DOUBLE_EQ(panel.Top(), top);
      continue;
    }
    EXPECT_DOUBLE_EQ(panel.Top(), Bottom(word) + 1045 * d);
    EXPECT_DOUBLE_EQ(panel.Left(), std::min(f().BackModePicture.Left() + word.Left(),
                                            f().Width() - panel.Width() - 180 * d));
    // A window too narrow for the panel at its word keeps it inside.
    Resize(f().BackModePicture.Left() + word.Left() + panel.Width() / 2);
    EXPECT_LE(panel.Left() + panel.Width(), f().Width() - 180 * d);
  }
}

TEST_F(SentenceViews, AnEmptyLessonClearsTheChineseLinesAndCoversOfTheLessonBefore) {
  st().reading.SenChineseCheck = 0;
  st().reading.WordChineseCheck = 0;
  st().reading.ClickChineseCheck = 0;
  st().reading.OrderChineseCheck = 0;
  Open(kViewsLesson, 0, "90", 2);
  ASSERT_EQ(f().Label1[114].Caption(), "■■。");
  ASSERT_TRUE(f().Label1[114].Visible());
  ASSERT_TRUE(common::SaveTextDocument(tmp.path() / "Book" / "c" / "2.dat", "*"));
  st().lesson.LessonIndex = 2;
  app().lesson.LoadData();
  app().modes.ModeSelect();
  ASSERT_EQ(st().lesson.AllSenCount, 0);
  for (int i : {114, 115, 116, 117, 118, 119, 120, 121, 122, 151}) {
    EXPECT_EQ(f().Label1[i].Caption(), "") << i;
    EXPECT_FALSE(f().Label1[i].Visible()) << i;
  }
}

// At the first sentence no panel can go back, at the last none can go on:
// the video bar's, the ordering's and free spelling's buttons follow the
// sentence-study ones, and where the next-sentence button stands each
// panel shows the one that leads to the first sentence or the next lesson.
TEST_F(SentenceViews, AtTheEndsOfTheLessonEveryPanelOffersWhatApplies) {
  // The shown button frontmost at the middle of `at` on its panel.
  const auto front_at = [](const ui::Control& at) {
    const double x = at.Left() + at.Width() / 2, y = at.Top() + at.Height() / 2;
    const ui::Control* front = nullptr;
    for (const ui::Control* c : at.Container()->Children())
      if (c->Visible() && c->TypeName() == "Command" && x >= c->Left() &&
          x < c->Left() + c->Width() && y >= c->Top() && y < c->Top() + c->Height())
        front = c;
    return front;
  };
  Open(kViewsLesson, 0, "90", 11);
  app::MainForm& F = f();
  const ui::CommandButton* backs[] = {&F.VideoBackCommand, &F.OrderModeCommand[1],
                                      &F.BackModeCommand[1]};
  const ui::CommandButton* nexts[] = {&F.OrderModeCommand[2], &F.BackModeCommand[2]};
  ASSERT_EQ(st().sentence.f, 1);
  for (const ui::CommandButton* b : backs) EXPECT_FALSE(b->Enabled()) << b->Name() << b->Index();
  for (const ui::CommandButton* b : nexts) EXPECT_TRUE(b->Enabled()) << b->Name() << b->Index();
  EXPECT_FALSE(F.BackModeCommand[0].Visible());
  Next();
  for (const ui::CommandButton* b : backs) EXPECT_TRUE(b->Enabled()) << b->Name() << b->Index();
  Next();
  ASSERT_EQ(st().sentence.f, 3);
  for (const ui::CommandButton* b : nexts) EXPECT_FALSE(b->Enabled()) << b->Name() << b->Index();
  const std::pair<const ui::CommandButton*, const ui::CommandButton*> ends[] = {
      {&F.BackModeCommand[2], &F.BackModeCommand[0]},
      {&F.WriteCommand[2], &F.WriteCommand[0]},
      {&F.OrderModeCommand[2], &F.OrderModeCommand[0]},
      {&F.SenNextCommand, &F.SenBegainCommand},
      {&F.WriteSenNextCommand, &F.WriteModeCommand[3]},
      {&F.WordNextCommand, &F.WordBegainCommand}};
  for (const auto& [next, first] : ends) EXPECT_EQ(front_at(*next), first) << next->Name() << next->Index();
}

}  // namespace
}  // namespace writing_test
