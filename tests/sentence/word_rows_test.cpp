// The word rows of the current sentence in the sentence views, their
// re-wrap on a new panel width, and the one-label line wrap.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "catalogue/catalogue.h"
#include "common/textdoc.h"
#include "layout/layout.h"
#include "lesson/format.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/media/fake_media_player.h"
#include "sentence/sentence.h"
#include "test_support/temp_folder.h"
#include "ui/controls.h"
#include "ui/fake_host.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"
#include "video/windows.h"

namespace sentence {
namespace {

// The fake metrics: an ASCII character is size × 10 twips wide, a line
// size × 25 high. The master pattern "w" at 15 pt is 150 × 375 at left
// 135, so word 1 starts at 285.
struct View {
  test_support::TempFolder folder;
  ui::VirtualClock clock;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  // Members are built in declaration order, and the desktop takes the metrics and the picture
  // probe, while host and form take the desktop, so this order has to stay.
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  app::App app{folder.path(), clock};
  app::MainForm form{desktop};

  // The ratio scales the gaps and margins of the rows. The right margin is the panel width less
  // 300 × ratio: 3000 gives 2700, and 1500 at 0.8 gives 1260. The tests work out their expected
  // row breaks from these two arguments.
  explicit View(double ratio = 1, ui::Twips panel = 3000) {
    app.desktop = &desktop;
    app.state.display.DpiRatio = ratio;
    app.BindMainForm(form);
    for (ui::PictureBox* p : {&form.SenModePicture, &form.VoiceModePicture, &form.OrderModePicture})
      p->SetWidth(panel);
    // Paper and cover get two different colours, neither of them black, so a test can tell a
    // covered word from plain text by its colours alone.
    form.AllWordTextPicture.SetBackColor(ui::Rgb(250, 240, 200));
    form.Label1[220].SetBackColor(ui::Rgb(0, 0, 255));
  }
  // Sentence 1 with this field 0, made the current one's rows.
  void Build(const std::string& tokens) {
    // The record is a "#"-separated line: the tokens are field 0, the start and end times fields 2
    // and 3, the note field 4 and the scored-dictation mark field 5. The tokens themselves must
    // hold no "#".
    form.BasicLabel.LoadOnce(1).SetCaption(tokens + "#0#1.5#2.5#note#0#c#");
    // The current sentence number is also the index of its BasicLabel, so it has to match the
    // element loaded above.
    app.state.sentence.f = 1;
    app.sentence.BuildSentenceWords();
  }
  const ui::Label& Sen(int i) const { return form.SenWordLabel[i]; }
  std::vector<std::string> Shown(const ui::ControlArray<ui::Label>& row) const {
    std::vector<std::string> out;
    // Index 0 is the pattern the row is made from, not a token. Labels left hidden by a longer
    // sentence are skipped too, so the result is what a learner would see.
    for (const ui::Label& l : row)
      if (l.Index() > 0 && l.Visible()) out.push_back(l.Caption());
    return out;
  }
};

// A word item: surface, headword, new-word mark and the empty subfields.
std::string Word(const std::string& surface, bool fresh = false) {
  // Seven subfields joined by six "$": Word("go") gives "go$go$$$$$", and a fresh word has the
  // mark in the third subfield.
  return surface + "$" + surface + "$" + (fresh ? "◆" : "") + "$$$$";
}

// Runs token strings through BuildSentenceWords and compares captions, counts, row tops and
// pointers. The field is cut at its carets, so "^a^ ^b^" holds three tokens, the blank among them.
// A blank or a comma takes a label of its own and counts in SenWordCount, but not in
// SenLetterWordCount.
TEST(WordRows, CaptionsWordsAndRowBreaks) {
  struct Case {
    const char* what;
    std::string tokens;
    std::vector<std::string> captions;
    long words;
    std::vector<ui::Twips> tops;  // of each master label
  } cases[] = {
      {"no $: the whole token is the caption, a letter makes it a word",
       "^Tom^ ^7^.^",
       {"Tom", " ", "7", "."},
       1,
       {675, 675, 675, 675}},
      {"an empty item is an empty non-word label", "^^", {""}, 0, {675}},
      // 285 + 5 × 150 = 1035, then "ab1" ends past 2700 but in a digit
      {"a word ending in a non-letter stays past the margin",
       "^" + Word("hello") + "^" + Word("wordsnumber1") + "^",
       {"hello", "wordsnumber1"},
       2,
       {675, 675}},
      // the same word ending in a letter moves down: 675 + 375 + 60
      {"a word ending in a letter starts a new row, 60 below",
       "^" + Word("hello") + "^" + Word("wordsnumberX") + "^",
       {"hello", "wordsnumberX"},
       2,
       {675, 1110}},
      {"a blank past the margin never starts a row",
       "^" + Word("abcdefghijklmnopq") + "^ ^",
       {"abcdefghijklmnopq", " "},
       1,
       {1110, 1110}},
      {"no words: no tiles", "^ ^,^ ^", {" ", ",", " "}, 0, {675, 675, 675}},
      // a field 0 that does not end with "^" ends at its end
      {"an unclosed field", "^go^ ^on", {"go", " ", "on"}, 2, {675, 675, 675}},
      {"an empty field", "", {}, 0, {}},
  };
  for (const Case& c : cases) {
    // A new View for each case keeps labels of the previous sentence out of the counts.
    View v;
    v.Build(c.tokens);
    SCOPED_TRACE(c.what);
    // captions lists blanks and punctuation as well, so its size is the number of tokens rather
    // than of words.
    EXPECT_EQ(v.app.state.sentence.SenWordCount, static_cast<long>(c.captions.size()));
    EXPECT_EQ(v.Shown(v.form.SenWordLabel), c.captions);
    EXPECT_EQ(v.app.state.sentence.SenLetterWordCount, c.words);
    for (std::size_t i = 0; i < c.tops.size(); ++i) {
      const ui::Label& w = v.Sen(static_cast<int>(i) + 1);
      EXPECT_EQ(w.Top(), c.tops[i]) << i + 1;
      // A token counts as a word here when its first character is an ASCII letter, which leaves
      // out "7", "." and the empty item. The cast is needed because std::isalpha is undefined for
      // negative values, which a plain char may hold.
      const bool word =
          !w.Caption().empty() && std::isalpha(static_cast<unsigned char>(w.Caption()[0]));
      EXPECT_EQ(w.MousePointer(), word ? ui::MousePointer::kCustom : ui::MousePointer::kArrow)
          << i + 1;
    }
    // One tile per word, in sentence order.
    std::vector<std::string> tiles;
    // Tiles are numbered by word, not by token: in "go", blank, "on" the second word is token 3
    // but tile 2. Index 0 is the pattern, so the count starts at 1.
    for (int k = 1; k <= c.words; ++k) tiles.push_back(v.form.ShowClickLabel[k].Caption());
    std::vector<std::string> words;
    for (const std::string& cap : c.captions)
      if (!cap.empty() && std::isalpha(static_cast<unsigned char>(cap[0]))) words.push_back(cap);
    EXPECT_EQ(tiles, words);
  }
}

TEST(WordRows, FirstLabelPastTheMarginMovesDownAndKeepsItsLeft) {
  // The margin is 1500 − 300 = 1200, and 13 letters from 285 end at 285 + 1950 = 2235. The word
  // would not fit on any row, yet it still moves down once, even though nothing stands before it.
  View v(1, 1500);
  v.Build("^" + Word("abcdefghijklm") + "^");
  EXPECT_EQ(v.Sen(1).Left(), 285);
  EXPECT_EQ(v.Sen(1).Top(), 675 + 375 + 60);
}

TEST(WordRows, TheNewWordColourNeedsBothDollarAndMark) {
  View v;
  v.app.state.view.WordColor = ui::Rgb(200, 0, 0);
  v.form.SenWordLabel[0].SetForeColor(ui::Rgb(0, 0, 90));
  // Three tokens: a "$" item with the mark, a mark without any "$", and a "$" item without the
  // mark. Just the first meets both conditions; the other two keep the ordinary colour of the
  // pattern label.
  v.Build("^" + Word("new", true) + "^◆bare^" + Word("old") + "^");
  EXPECT_EQ(v.Sen(1).ForeColor(), ui::Rgb(200, 0, 0));
  EXPECT_EQ(v.Sen(2).ForeColor(), ui::Rgb(0, 0, 90));
  EXPECT_EQ(v.Sen(3).ForeColor(), ui::Rgb(0, 0, 90));
  // The word-browse row takes the master's colour.
  EXPECT_EQ(v.form.RecordWordLabel[1].ForeColor(), ui::Rgb(200, 0, 0));
}

TEST(WordRows, EachExerciseDressesWordsAndOtherTokens) {
  View v;
  // In all the rows below, index 1 is a word and index 2 a token that is not a word, so each pair
  // of checks covers both kinds of dressing.
  v.Build("^" + Word("Go") + "^,^");
  auto& f = v.form;
  const ui::Color cover = ui::Rgb(0, 0, 255), paper = ui::Rgb(250, 240, 200);
  // The copies stand where the master labels stand.
  for (const ui::ControlArray<ui::Label>* row :
       {&f.ClickWordLabel, &f.WriteWordLabel, &f.CurrentWordSenLabel, &f.OrderLabel, &f.BackLabel})
    for (int i : {1, 2}) {
      EXPECT_EQ((*row)[i].Caption(), v.Sen(i).Caption()) << row->Name();
      EXPECT_EQ((*row)[i].Left(), v.Sen(i).Left()) << row->Name();
      EXPECT_EQ((*row)[i].Top(), v.Sen(i).Top()) << row->Name();
    }
  // Listen and pick and free spelling: the word a solid box.
  EXPECT_EQ(f.ClickWordLabel[1].ForeColor(), cover);
  // Text and background in one colour hide the word, while its label keeps the width and place it
  // has in the sentence.
  EXPECT_EQ(f.ClickWordLabel[1].BackColor(), cover);
  EXPECT_EQ(f.ClickWordLabel[2].ForeColor(), ui::kBlack);
  EXPECT_EQ(f.ClickWordLabel[2].BackColor(), paper);
  EXPECT_EQ(f.BackLabel[1].BackColor(), cover);
  EXPECT_EQ(f.BackLabel[2].BackColor(), paper);
  // Word dictation: the word in the paper colour over its underline.
  EXPECT_EQ(f.WriteWordLabel[1].ForeColor(), paper);
  EXPECT_EQ(f.WriteWordLabel[2].ForeColor(), ui::kBlack);
  // Ordering: the word an empty slot, the comma shown.
  EXPECT_FALSE(f.OrderLabel[1].Visible());
  EXPECT_TRUE(f.OrderLabel[2].Visible());
  for (const ui::ControlArray<ui::Line>* lines :
       {&f.ClickWordLine, &f.WriteWordLine, &f.OrderLine}) {
    // Underlines share the index of their token. The comma's line exists at index 2 but is hidden,
    // because there is nothing to fill in there.
    EXPECT_TRUE((*lines)[1].Visible()) << lines->Name();
    EXPECT_FALSE((*lines)[2].Visible()) << lines->Name();
  }
  // The fill-in underlines are placed but stay hidden.
  EXPECT_FALSE(f.CurrentWordSenLine[1].Visible());
  const ui::Label& word = f.ClickWordLabel[1];
  EXPECT_EQ(f.WriteWordLine[1].X1(), word.Left());
  // The line runs along the bottom edge over the full width of the word. The word is taken from
  // the ClickWordLabel row, which works because the rows share their positions.
  EXPECT_EQ(f.WriteWordLine[1].X2(), word.Left() + word.Width());
  EXPECT_EQ(f.WriteWordLine[1].Y1(), word.Top() + word.Height());
  EXPECT_EQ(f.ClickWordLine[1].BorderColor(), cover);
  // The tile pool 140 under the ordering row.
  EXPECT_EQ(f.ShowClickLabel[0].Top(), f.OrderLabel[2].Top() + f.OrderLabel[2].Height() + 140);
}

TEST(WordRows, SubtitleRowNeverWrapsAndStaysHidden) {
  // With the margin at 1200, "abcdef" ends at 285 + 900 = 1185 and stays, while "ghijkl" would run
  // from 1335 to 2235 and moves down in the sentence view. The same sentence must remain on one
  // line in the subtitle row.
  View v(1, 1500);
  v.Build("^" + Word("abcdef") + "^ ^" + Word("ghijkl") + "^");
  auto& sub = v.app.video.form15().Label1;
  EXPECT_EQ(sub[3].Caption(), "ghijkl");
  EXPECT_EQ(sub[3].Top(), sub[0].Top());
  EXPECT_EQ(sub[2].Left(), sub[1].Left() + sub[1].Width());
  EXPECT_FALSE(sub[1].Visible());
  // The stored width reaches from the left edge of the first label to the right edge of the last
  // one, so the blank between the words is included.
  EXPECT_DOUBLE_EQ(v.app.state.sentence.SubtitleRowWidth,
                   sub[3].Left() + sub[3].Width() - sub[1].Left());
  // The sentence view wrapped meanwhile.
  EXPECT_GT(v.Sen(3).Top(), v.Sen(1).Top());
}

TEST(WordRows, AShorterSentenceLeavesNothingOfTheLongerOne) {
  View v;
  v.Build("^" + Word("one") + "^ ^" + Word("two") + "^ ^" + Word("three") + "^");
  // Five tokens are followed by two. The label arrays keep the elements loaded for the first
  // sentence, so indexes 3 to 5 still exist and have to be hidden by the second build.
  v.Build("^" + Word("Yes") + "^.^");
  auto& f = v.form;
  EXPECT_EQ(v.app.state.sentence.SenWordCount, 2);
  for (int i = 3; i <= 5; ++i) {
    for (const ui::ControlArray<ui::Label>* row :
         {&f.SenWordLabel, &f.RecordWordLabel, &f.ClickWordLabel, &f.WriteWordLabel,
          &f.CurrentWordSenLabel, &f.OrderLabel, &f.BackLabel, &f.ShowClickLabel,
          &v.app.video.form15().Label1})
      EXPECT_FALSE((*row)[i].Visible()) << row->Name() << i;
    for (const ui::ControlArray<ui::Line>* lines :
         {&f.ClickWordLine, &f.WriteWordLine, &f.OrderLine})
      EXPECT_FALSE((*lines)[i].Visible()) << lines->Name() << i;
  }
  EXPECT_EQ(v.app.state.sentence.SenLetterWordCount, 1);
}

TEST(WordRows, BadFieldsAndLongSentencesStayBounded) {
  View v;
  std::string many = "^";
  // Each pass adds a word and a blank, so 250 passes make 500 tokens and 250 words.
  for (int i = 0; i < 250; ++i) many += Word("word") + "^ ^";
  v.Build(many);
  EXPECT_EQ(v.app.state.sentence.SenWordCount, 500);
  EXPECT_EQ(v.app.state.sentence.SenLetterWordCount, 250);
  // The same View is used on, so these fields also follow a very long sentence. Four carets
  // enclose three empty items, the largest count a field in this list may give.
  for (const char* bad : {"", "^", "^^", "no carets", "^^^^"}) {
    v.Build(bad);
    EXPECT_LE(v.app.state.sentence.SenWordCount, 3) << bad;
  }
}

TEST(WordRows, ReWrapMovesOnlyPositionsAndClosesTheRowGap) {
  View v;
  v.Build("^" + Word("hello") + "^ ^" + Word("wonderful") + "^ ^" + Word("world") + "^");
  auto& f = v.form;
  // 285 + 5 + 1 + 9 = 15 characters reach 2535; " " 2685; "world" past 2700.
  ASSERT_EQ(v.Sen(5).Top(), 675 + 375 + 60);
  f.ClickWordLabel[1].SetForeColor(ui::Rgb(1, 2, 3));  // an exercise revealed a word
  v.app.state.sentence.SenWordCount = 5;
  v.app.sentence.WrapSentenceWords();
  // A re-wrap leaves 30 between rows where the first build leaves 60, so the same word goes from
  // 1110 to 1080.
  EXPECT_EQ(v.Sen(5).Top(), 675 + 375 + 30);
  // The re-wrap must not dress the labels again: a colour changed by an exercise, or a slot still
  // hidden, is the learner's progress in this sentence.
  EXPECT_EQ(f.ClickWordLabel[1].ForeColor(), ui::Rgb(1, 2, 3));
  EXPECT_FALSE(f.OrderLabel[1].Visible());
  EXPECT_EQ(f.OrderLabel[5].Top(), v.Sen(5).Top());

  // Narrower: more words go down; wider: they come back.
  for (ui::PictureBox* p : {&f.SenModePicture, &f.VoiceModePicture, &f.OrderModePicture})
    p->SetWidth(1600);
  // At a margin of 1300 "hello" ends at 1035 and the blank at 1185, so "wonderful" would reach
  // 2535. It starts the second row at the left edge of the first word, 285.
  v.app.sentence.WrapSentenceWords();
  EXPECT_EQ(v.Sen(3).Top(), 675 + 375 + 30);
  EXPECT_EQ(v.Sen(3).Left(), 285);
  // Underlines have to move with their words. The line of one row is measured against the label of
  // another, which also shows that the rows wrapped alike.
  EXPECT_EQ(f.WriteWordLine[3].Y1(),
            f.CurrentWordSenLabel[3].Top() + f.CurrentWordSenLabel[3].Height());
  EXPECT_EQ(f.OrderLine[3].X1(), 285);
  for (ui::PictureBox* p : {&f.SenModePicture, &f.VoiceModePicture, &f.OrderModePicture})
    p->SetWidth(6000);
  // The margin is now 5700 and the 21 characters end at 285 + 3150 = 3435, so one row is enough.
  // Positions are worked out afresh from the pattern and do not build on the earlier wrap.
  v.app.sentence.WrapSentenceWords();
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(v.Sen(i).Top(), 675) << i;
  // The tile pool hangs below the last ordering row, so it has to come back up when the rows
  // become fewer.
  EXPECT_EQ(f.ShowClickLabel[0].Top(), 675 + f.OrderLabel[5].Height() + 140);
  EXPECT_EQ(f.ShowClickLabel[1].Left(), f.OrderLabel[1].Left());
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(f.SenWordLabel[i].Caption(), f.BackLabel[i].Caption());
}

TEST(WordRows, ReWrapWithoutASentenceMovesNoRowLabel) {
  View v;
  v.app.state.sentence.SenWordCount = 0;
  v.app.sentence.WrapSentenceWords();  // no lesson yet: nothing to move, no crash
  // An upper bound of 0 means that just the pattern label exists, so the call loaded no labels
  // either.
  EXPECT_EQ(v.form.SenWordLabel.UBound(), 0);
}

TEST(WordRows, RowConstantsScaleWithTheScreen) {
  View v(0.8, 1500);
  // The first word would end at 285 + 1200 = 1485, past 1260, and the second begins beyond the
  // margin, so both move down. The gap is 60 × 0.8 = 48, giving tops of 1098 and 1521. The start
  // at 285 and 675 comes from the pattern label and is not scaled here.
  v.Build("^" + Word("abcdefgh") + "^" + Word("ijkl") + "^");
  // Margin 1500 − 240; 285 + 1200 passes it at once.
  EXPECT_EQ(v.Sen(1).Top(), 675 + 375 + 48);
  EXPECT_EQ(v.Sen(2).Top(), v.Sen(1).Top() + 375 + 48);
}

// ---- The panels after a sentence change --------------------------------

// A lesson of n sentences held as the loader holds it, sentence f current.
void Lesson(View& v, int n, const std::vector<std::string>& times = {}) {
  auto& f = v.form;
  for (int i = 1; i <= n; ++i) {
    // Sentences count from 1 and times from 0. A sentence without an entry gets 1.5 to 2.5, so a
    // caller lists times just where they matter.
    const std::string t = i - 1 < static_cast<int>(times.size()) ? times[i - 1] : "1.5#2.5";
    f.BasicLabel.LoadOnce(i).SetCaption("^" + Word("Go") + "^ ^" + Word("now") + "^#去#" + t +
                                        "#note#0#c#");
    f.EnglishTextLabel.LoadOnce(i).SetCaption("Go now");
    f.ChineseTextLabel.LoadOnce(i).SetCaption("现在去");
  }
  // The count is held twice, in the state and as the caption of a label. A test that changes one
  // has to change the other.
  v.app.state.lesson.AllSenCount = n;
  f.SenCountLabel.SetCaption(std::to_string(n));
}

TEST(SentenceChange, StandInButtonsByThePlaceInTheLesson) {
  struct Case {
    int count, f;
    bool first, last;
  } cases[] = {{5, 1, true, false}, {5, 3, false, false}, {5, 5, false, true}, {1, 1, true, true}};
  for (const Case& c : cases) {
    View v;
    Lesson(v, c.count);
    auto& f = v.form;
    // Tips of the sentence before.
    for (int tip : {19, 29, 17}) f.Picture7.LoadOnce(tip).SetVisible(true);
    // The tips were made visible beforehand, so finding them hidden afterwards is the work of
    // GoToSentence and not their initial state.
    v.app.state.sentence.f = c.f;
    v.app.state.mode.ModeIndex = 2;
    v.app.sentence.GoToSentence();
    SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.f));
    const std::pair<const ui::Control*, const ui::Control*> backs[] = {
        {&f.WriteCommand[1], &f.WriteCommand[9]},
        {&f.WriteSenBackCommand, &f.WriteModeCommand[2]},
        {&f.BackModeCommand[1], &f.BackModeCommand[6]},
        {&f.OrderModeCommand[1], &f.OrderModeCommand[5]},
        {&f.WordBackCommand, &f.ClickWordModeCommand[1]},
        {&f.SenBackCommand, &f.Command2}};
    for (const auto& [back, substitute] : backs) {
      EXPECT_EQ(back->Visible(), !c.first) << back->Name();
      EXPECT_EQ(substitute->Visible(), c.first) << substitute->Name();
    }
    EXPECT_EQ(f.VoiceModeCommand[5].Visible(), c.first);
    for (const ui::Control* b :
         std::initializer_list<const ui::Control*>{&f.SenBegainCommand, &f.WriteModeCommand[3],
                                                   &f.OrderModeCommand[0], &f.WordBegainCommand})
      EXPECT_EQ(b->Visible(), c.last) << b->Name();
    EXPECT_FALSE(f.Picture7[19].Visible());
    EXPECT_FALSE(f.Picture7[29].Visible());
    // At the last sentence of mode 2 the back-to-start tip shows again.
    EXPECT_EQ(f.Picture7[17].Visible(), c.last);
  }
}

// The media player shows the times as stored; the backup engine the
// times it plays, in seconds.
TEST(SentenceChange, TimeBoxesShowTheStoredTimesOrTheBackupEnginesSeconds) {
  for (bool backup : {false, true}) {
    View v;
    Lesson(v, 2, {"12.340#15.60", "3#4"});
    v.app.state.view.SoundEngineIndex = backup ? "1" : "0";
    v.app.state.sentence.f = 1;
    v.app.sentence.GoToSentence();
    // The backup engine's time has been through a number, so "12.340" comes back as "12.34". The
    // media player's box keeps the stored text with its trailing zero.
    EXPECT_EQ(v.form.Text1[0].Text(), backup ? "12.34" : "12.340");
    EXPECT_EQ(v.form.Text1[1].Text(), backup ? "15.6" : "15.60");
    EXPECT_EQ(v.app.state.sentence.StoredStartTime, "12.340");
    // The unit of S1 depends on the engine: milliseconds for the backup engine, 12.340 × 1000 =
    // 12340, and seconds for the media player. Code that reads S1 has to know which engine is
    // chosen.
    EXPECT_DOUBLE_EQ(v.app.state.sentence.S1, backup ? 12340 : 12.34);
  }
}

TEST(SentenceChange, AnEmptyLessonClearsEverySentenceView) {
  View v;
  Lesson(v, 2);
  v.app.state.sentence.f = 1;
  v.app.sentence.GoToSentence();
  // This makes sure there is something to clear; without it the checks below would also pass if
  // the first sentence had never been shown.
  ASSERT_TRUE(v.form.ClickWordLabel[1].Visible());
  // The sentence number stays 1 and the record labels keep their text, so the count of 0 is what
  // must empty the views.
  v.app.state.lesson.AllSenCount = 0;
  v.form.SenCountLabel.SetCaption("0");
  v.app.sentence.GoToSentence();
  auto& f = v.form;
  for (const ui::ControlArray<ui::Label>* row :
       {&f.SenWordLabel, &f.RecordWordLabel, &f.ClickWordLabel, &f.WriteWordLabel, &f.OrderLabel,
        &f.BackLabel})
    EXPECT_FALSE((*row)[1].Visible()) << row->Name();
  EXPECT_FALSE(f.WriteWordLine[1].Visible());
  EXPECT_EQ(f.Label1[9].Caption(), "0 / 0");
  EXPECT_EQ(f.SenChineseLabel.Caption(), "");
  EXPECT_EQ(f.Text1[0].Text(), "");
  EXPECT_EQ(v.app.state.sentence.SenLetterWordCount, 0);
}

// ---- Chinese covers and notebook media -----------------------------------

TEST(ChineseCover, OneMarkPerCharacterTheFullWidthStopsKept) {
  EXPECT_EQ(ChineseCover("你好，世界！"), "■■，■■！");
  EXPECT_EQ(ChineseCover("Tom，你好。"), "■■■，■■。");
  // The ASCII comma, blank and full stop are covered like letters: seven characters give seven
  // marks. Of the punctuation tried here, just the full-width signs are kept.
  EXPECT_EQ(ChineseCover("OK, 好的."), "■■■■■■■");
  EXPECT_EQ(ChineseCover(""), "");
  EXPECT_EQ(ChineseCover("好吗？"), "■■？");
  // A broken byte is one character, not three.
  EXPECT_EQ(ChineseCover("\xE4\xBD"), "■■");
}

TEST(SentenceChange, EachModesSwitchShowsTheLineOrItsCover) {
  View v;
  Lesson(v, 1);
  auto& r = v.app.state.reading;
  // The four switches are set to differ, so a view that read another mode's switch would show up
  // in the checks.
  r.BackChineseCheck = 0;
  r.OrderChineseCheck = 2;  // any value but 0 shows
  r.WriteChineseCheck = 0;
  r.SenChineseCheck = 1;
  v.app.state.sentence.f = 1;
  v.app.sentence.GoToSentence();
  auto& f = v.form;
  EXPECT_EQ(f.Label1[114].Caption(), "■■■");
  EXPECT_EQ(f.Label1[117].Caption(), "■■■");
  // The line is written into its label even while the cover stands in front of it, so captions and
  // visibility are checked apart.
  EXPECT_EQ(f.Label1[116].Caption(), "现在去");
  EXPECT_FALSE(f.Label1[116].Visible());
  EXPECT_TRUE(f.Label1[117].Visible());
  EXPECT_TRUE(f.Label1[120].Visible());
  EXPECT_FALSE(f.Label1[121].Visible());
  // The menu item names what a click would do next, not the present state: "显示中文" while the line
  // is covered, "隐藏中文" while it is shown.
  EXPECT_EQ(v.app.form2().Item("BackSetChinese").Caption(), "显示中文");
  EXPECT_EQ(v.app.form2().Item("OrderSetChinese").Caption(), "隐藏中文");
  // This view has a single label whose caption changes between line and cover, unlike the views
  // with two labels that take turns being visible.
  EXPECT_EQ(f.WriteSenChineseLabel.Caption(), "■■■");
  EXPECT_TRUE(f.SenChineseLabel.Visible());
  EXPECT_FALSE(f.Label1[114].Visible());
  // The covers stand on the panels of their lines.
  EXPECT_EQ(f.Label1[117].Container(), &f.BackModePicture);
  EXPECT_EQ(f.Label1[151].Container(), &f.VoiceModePicture);
}

struct Notebook : View {
  // The player runs on the clock of the View base, which is built before the members of this
  // struct.
  platform::FakeMediaPlayer player{clock};
  platform::FakeDialogs dialogs;
  Notebook() {
    app.playback.LessonPlayer = &player;
    app.dialogs = &dialogs;
    // The name of the open book is what makes the records count as notebook sentences, whose media
    // follow their own source and not the open lesson.
    app.state.lesson.CurrentBook = "我的笔记本";
  }
  // Record i: "Go now" with this note-source field (empty: none).
  void Records(const std::vector<std::string>& sources) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      // A source reads "course~lesson" and sits at the end of the record. With an empty source
      // nothing is added, so such a record has no source field. The "~" among the tokens is there
      // on purpose, to be mistaken for the separator.
      const std::string tail = sources[i].empty() ? "" : sources[i] + "#";
      form.BasicLabel.LoadOnce(n).SetCaption("^" + Word("Go") + "^~^ ^#去#1#2#note#0#c#######" +
                                             tail);
      form.EnglishTextLabel.LoadOnce(n).SetCaption("Go ~");
      form.ChineseTextLabel.LoadOnce(n).SetCaption("去");
    }
    app.state.lesson.AllSenCount = static_cast<long>(sources.size());
    form.SenCountLabel.SetCaption(std::to_string(sources.size()));
  }
  // Returns the path the player holds after the change of sentence; an empty result means that no
  // medium is open.
  std::string Go(int n) {
    app.state.sentence.f = n;
    app.sentence.GoToSentence();
    return player.Path();
  }
  void Touch(const std::string& rel) {
    // The folders have to exist before the file can be written. Its content does not matter to
    // these tests, just that the file is there.
    const auto path = folder.path() / rel;
    std::filesystem::create_directories(path.parent_path());
    common::SaveTextDocument(path, "x");
  }
};

TEST(NotebookMedia, ThreeLessonsToOneVideoFile) {
  Notebook v;
  v.Records({"老友记第一季~7", "老友记第一季~6", "老友记第一季~1"});
  for (auto [n, file] : {std::pair{1, "3.wmv"}, {2, "2.wmv"}, {3, "1.wmv"}}) {
    // Lessons 1 to 3 share file 1, 4 to 6 file 2 and so on: lesson 7 gives (7 + 2) / 3 = 3 and
    // lesson 6 gives 8 / 3 = 2. No such file was created, so the path is handed to the player even
    // when nothing is there.
    const std::filesystem::path opened = v.Go(n);
    EXPECT_EQ(opened.filename().string(), file);
    EXPECT_EQ(opened.parent_path().filename().string(), "老友记第一季");
  }
  // Lessons 7 and 6 have no file: the notice once for each source; lesson 1
  // of a video course says nothing.
  EXPECT_EQ(v.dialogs.shown.size(), 2u);
}

TEST(NotebookMedia, OneNoticePerSourceAndNothingOutsideTheProgramFolder) {
  Notebook v;
  v.Touch("Sound/新概念英语第二册/3.mp3");
  // Records 2 and 3 share one source. Records 5 and 6 have a course name with a path separator,
  // record 7 a lesson that is not a number, and record 8 no source at all; none of these four may
  // lead to a path.
  v.Records({"新概念英语第二册~3", "新概念英语第二册~4", "新概念英语第二册~4", "[自建]课本~2",
             "..\\x~1", "a/b~1", "新概念英语第二册~abc", ""});
  EXPECT_NE(v.Go(1).find("3.mp3"), std::string::npos);
  EXPECT_TRUE(v.dialogs.shown.empty());
  EXPECT_NE(v.Go(2).find("4.mp3"), std::string::npos);
  ASSERT_EQ(v.dialogs.shown.size(), 1u);
  EXPECT_EQ(v.dialogs.shown[0].text,
            "本句没有安装相对应的语音文件，请下载离线语音包，安装后本句即可使用真人发音。");
  v.Go(3);  // the same source: not opened again, no second notice
  EXPECT_EQ(v.dialogs.shown.size(), 1u);
  v.Go(4);  // a learner's own course: no notice
  EXPECT_EQ(v.dialogs.shown.size(), 1u);
  for (int bad : {5, 6, 7, 8}) {
    // Going back to record 1 opens a real file first, so the empty path afterwards proves that the
    // player was closed and not merely left unused.
    v.Go(1);
    EXPECT_EQ(v.Go(bad), "") << bad;  // closed: no other lesson plays
    EXPECT_EQ(v.app.state.lesson.GetCurrentPath, "") << bad;
  }
  EXPECT_EQ(v.dialogs.shown.size(), 1u);
  // The source field is the last "~": the English may hold one too.
  EXPECT_EQ(v.app.state.sentence.SenWordCount, 3);
}

// The source's preview and the course tree follow a notebook sentence picked
// in a text view, not one picked in the lesson word list.
TEST(NotebookMedia, OnlyAPickInATextViewMovesTheCourseTree) {
  Notebook v;
  catalogue::Controls tree;
  tree.Form1 = &v.form;
  tree.TreeView1 = &v.form.TreeView1;
  v.app.catalogue.Bind(tree);
  v.Records({"新概念英语第二册~3", "新概念英语第二册~4", "新概念英语第二册~5"});
  // Source 2 is the lesson word list and 1 a text view. The three steps go to three different
  // lessons, so a step never falls under the rule that an unchanged source is not opened again.
  for (auto [source, n] : {std::pair{2, 2}, {1, 3}, {2, 1}}) {
    // An arbitrary top as a marker: if it is still there after the change of sentence, the tree
    // was not moved. It is set again for each step.
    v.form.TreeView1.SetTop(5555);
    v.app.state.word.ClickSource = source;
    v.Go(n);
    EXPECT_EQ(v.form.TreeView1.Top() == 5555, source == 2) << n;
  }
}

// ---- Sentence texts, the dictation's model and the merge items ---------

TEST(MaskedModel, LettersBecomeSlotsEverythingElseStays) {
  // Digits, apostrophes, blanks, punctuation and Chinese stay as they are, so the learner sees the
  // length of each word and where it breaks: "o'clock" becomes "_'_____".
  EXPECT_EQ(MaskedModel("It's 7 o'clock, 汤姆!"), "__'_ 7 _'_____, 汤姆!");
  EXPECT_EQ(MaskedModel(""), "");
}

TEST(SentenceChange, TheSentenceDictationShowsTheModelOrTheSentence) {
  View v;
  Lesson(v, 1);
  auto& f = v.form;
  auto& check = v.app.state.reading.WriteEnglishCheck;
  v.app.state.sentence.f = 1;
  // Off, on and off again in one View, so that the model and its font must also return after the
  // sentence has been shown.
  for (long shown : {0, 1, 0}) {
    check = shown;
    v.app.sentence.GoToSentence();
    SCOPED_TRACE(shown);
    const std::string text = shown ? "Go now" : "__ ___";
    const std::string font = shown ? "Arial" : "Times New Roman";
    EXPECT_EQ(f.WriteSenEnglishLabel.Caption(), text);
    EXPECT_EQ(f.RichTextBox2.Text(), text);
    EXPECT_EQ(f.WriteSenEnglishLabel.Font().name, font);
    EXPECT_EQ(f.RichTextBox2.Font().name, font);
    EXPECT_EQ(v.app.form2().Item("SetEnglishText").Caption(), shown ? "隐藏英文" : "显示英文");
  }
}

TEST(SentenceChange, EveryViewShowsTheSentenceAndStartsClean) {
  View v;
  Lesson(v, 1);
  auto& f = v.form;
  // The tokens now say "Go" while EnglishTextLabel still says "Go now", which shows below that the
  // text views read that label and not the tokens. The blanks around the note have to be trimmed.
  f.BasicLabel[1].SetCaption("^" + Word("Go") + "^#去#1#2# a note #1#");
  // What the sentence before left.
  for (ui::Label* l :
       {&f.WrongCountLabel, &f.NextCueCountLabel, &f.WordCueCountLabel, &f.SenFractionLabel})
    l->SetCaption("7");
  f.WordCuePicture.SetVisible(true);
  f.WriteWordText.SetText("go");
  v.app.state.word.CueStep = 3;
  v.app.state.mode.WriteTestMode = 1;
  // The button follows whether the box holds text at the moment of the change, so both states are
  // tried.
  for (bool typed : {true, false}) {
    f.CurrentWordWriteText.SetText(typed ? "g" : "");
    v.app.state.sentence.f = 1;
    v.app.sentence.GoToSentence();
    EXPECT_EQ(f.Command7[2].Enabled(), typed);
  }
  for (int counter : {9, 83, 10, 43, 71, 20}) EXPECT_EQ(f.Label1[counter].Caption(), "1 / 1");
  EXPECT_EQ(f.WrongCountLabel.Caption(), "0");
  EXPECT_EQ(f.NextCueCountLabel.Caption(), "0");
  EXPECT_EQ(f.WordCueCountLabel.Caption(), "0");
  // The score starts at 100 and not at 0, unlike the error and cue counters beside it.
  EXPECT_EQ(f.SenFractionLabel.Caption(), "100");
  EXPECT_FALSE(f.WordCuePicture.Visible());
  EXPECT_EQ(f.WriteWordText.Text(), "");
  EXPECT_EQ(v.app.state.word.CueStep, 0);
  for (const ui::Label* l : {&f.VoiceChineseTextLabel, &f.WriteWordChineseLabel,
                             &f.ClickWordChineseLabel, &f.MiniChineseTextLabel, &f.Label1[69]})
    EXPECT_EQ(l->Caption(), "现在去") << l->Name();
  EXPECT_EQ(f.VoiceEnglishTextLabel.Caption(), "Go now");
  EXPECT_EQ(f.AllNoteText.Text(), "a note");
  EXPECT_EQ(v.app.editors.form6().Text2.Text(), "Go now");
  EXPECT_EQ(v.app.editors.form6().Text3.Text(), "现在去");
  // The scored dictation's badge follows field 5 exactly.
  EXPECT_TRUE(f.Picture7[35].Visible());
  // Field 5 is "1 " with a blank. It is compared as it stands, without the trimming the note gets,
  // so the badge goes away.
  f.BasicLabel[1].SetCaption("^" + Word("Go") + "^#去#1#2#n#1 #");
  v.app.sentence.GoToSentence();
  EXPECT_FALSE(f.Picture7[35].Visible());
}

TEST(MergeItems, OfferedOnlyWhereTheNeighbourExists) {
  struct Case {
    int count, f;
    bool previous, next;
  } cases[] = {{3, 1, false, true}, {3, 2, true, true}, {3, 3, true, false}, {1, 1, false, false}};
  for (const Case& c : cases) {
    View v;
    Lesson(v, c.count, {"1.5#3.2", "3.4#6.0", "7#8"});
    v.app.state.sentence.f = c.f;
    v.app.sentence.GoToSentence();
    SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.f));
    // Item 0 merges with the previous sentence and item 1 with the next. A lesson of one sentence
    // has neither neighbour, so both are disabled.
    EXPECT_EQ(v.app.form2().Item("TwoSen", 0).Enabled(), c.previous);
    EXPECT_EQ(v.app.form2().Item("TwoSen", 1).Enabled(), c.next);
  }
}

TEST(MergeItems, TheNotebookMergesOnlyWithinOneSource) {
  Notebook v;
  v.Records({"新概念英语第二册~3", "新概念英语第二册~3", "新概念英语第二册~4"});
  // Sentence 2 comes from the same lesson as sentence 1, but sentence 3 from lesson 4. The next
  // sentence exists and still may not be merged, since its sound belongs to another source.
  v.Go(2);
  EXPECT_TRUE(v.app.form2().Item("TwoSen", 0).Enabled());
  EXPECT_FALSE(v.app.form2().Item("TwoSen", 1).Enabled());
}

// ---- The one-label line wrap -----------------------------------------------

struct Fit {
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::Form form{desktop, "Form"};
  ui::Label& line = form.Add<ui::Label>("Line");
  ui::Label& row = form.Add<ui::Label>("Row");
  Fit(const std::string& caption, double size, double rowSize) {
    line.SetFontSize(size);
    line.SetCaption(caption);
    row.SetFontSize(rowSize);
    // With AutoSize the reference label takes the height of one line in its own font, size × 25:
    // 300 at 12 pt. Its caption just has to fit on one line.
    row.SetAutoSize(true);
    row.SetCaption("x");
  }
};

TEST(FitLabelToWidth, RowsFromTheOneLineWidth) {
  // 20 characters at 10 pt: 2000 twips on one line, a row of the reference
  // label is 300 high.
  const std::string text(20, 'a');
  // The needed rows follow from the one-line width of 2000. Two rows are enough while 2 × limit −
  // 45 × d stays above it: 1023 leaves 2001, but 1022.5 leaves exactly 2000 and takes a third row.
  // At d = 0.8, 1020 leaves 2004 and two rows suffice. The height is the number of rows times 300.
  struct Case {
    double limit, d, height, width;
  } cases[] = {
      {2000, 1, 250, 2000},                              // not wider: one line, AutoSize kept
      {1023, 1, 600, 1023},                              // 2W − 46: two rows
      {1022.5, 1, 900, 1022.5},                          // 2W − 45: three rows
      {1020, 1, 900, 1020},     {1020, 0.8, 600, 1020},  // the 45 scales to 36
      {800, 1, 900, 800},                                // 2.5 times as wide: three rows
      {0, 1, 250, 2000},  // a minimised window: one line, nothing divides
      {-300, 1, 250, 2000},     {0.4, 1, 250, 2000},
  };
  for (const Case& c : cases) {
    Fit fit(text, 10, 12);
    layout::FitLabelToWidth(fit.line, c.limit, fit.row, c.d);
    EXPECT_DOUBLE_EQ(fit.line.Height(), c.height) << c.limit << " " << c.d;
    EXPECT_DOUBLE_EQ(fit.line.Width(), c.width) << c.limit << " " << c.d;
    // A height of 250 is the label's own single line at 10 pt and can never be a multiple of the
    // 300 row, so it marks the cases left on one line.
    EXPECT_EQ(fit.line.AutoSize(), c.height == 250) << c.limit;
  }
}

TEST(FitLabelToWidth, NeverCutsOffARowTheWrappedCaptionNeeds) {
  // Four six-letter words at 10 pt wrap one to a row at 1000 twips: four
  // rows, where the one-line width gives three.
  Fit fit("aaaaaa aaaaaa aaaaaa aaaaaa", 10, 10);
  layout::FitLabelToWidth(fit.line, 1000, fit.row, 1);
  EXPECT_DOUBLE_EQ(fit.line.Height(), 4 * 250);
  EXPECT_DOUBLE_EQ(fit.line.Width(), 1000);
}

}  // namespace
}  // namespace sentence
