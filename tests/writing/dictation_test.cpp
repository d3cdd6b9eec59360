// The word-order dictation: typing and checking, the moves of the spelling
// box, the completion with its prompt, the test score and the stored pass,
// the results file's star, and the held buttons.

#include <gtest/gtest.h>

#include <functional>

#include "common/fileio.h"
#include "dictation_world.h"
#include "lesson/format.h"
#include "writing/scoring.h"
#include "writing/word_dictation.h"

namespace writing_test {
namespace {

using Strings = std::vector<std::string>;
using ui::key::kF5;
using ui::key::kF8;

const std::string kTwoSentences =
    Lesson({Record({Word("I"), Word("is", "be"), Word("cat"), Word("."), Word("now")}),
            Record({Word("Go"), Word("home")}, "3", "4")});

struct Dictation : DictationWorld {};

// Keystroke scripts: what the box, the counters and the sounds show after
// each script, typed from the start of sentence 1.
TEST_F(Dictation, KeystrokeScripts) {
  struct Case {
    const char* keys;
    const char* paste;  // then put into the box in one change, as a paste does
    long at;            // the word under the box afterwards
    const char* box;    // its text
    int sel_start, sel_length;
    const char* wrong;
    const char* score;
    Strings sounds;
  };
  // "i be " types "I", then the headword "be" of "is": the box is on "cat".
  const Strings typed = {"type", "type", "WordRight", "type", "type", "type", "WordRight"};
  auto with = [&](Strings more) {
    Strings all = typed;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      // A right word waits for its separator; the rules' own edit of the
      // box runs them again on the new text (a second "type").
      {"i", "", 1, "i", 0, 0, "0", "100", {"type"}},
      {"i ", "", 2, "", 0, 0, "0", "100", {"type", "type", "WordRight"}},
      // The headword of "is" is "be": right, and never charged.
      {"i be", "", 2, "be", 0, 0, "0", "100", {"type", "type", "WordRight", "type", "type"}},
      {"i be ", "", 3, "", 0, 0, "0", "100", typed},
      // One wrong letter: selected from there, charged once.
      {"i be cax", "", 3, "cax", 2, 1, "1", "90", with({"type", "type", "type", "wrong"})},
      // Typing over the selection puts it right; the separator accepts it.
      {"i be caxt ", "", 5, "", 0, 0, "1", "90",
       with({"type", "type", "type", "wrong", "type", "type", "WordRight"})},
      // A separator before the text is as long as the word stays in the box
      // and is charged once the text is that long.
      {"i be ca ", "", 3, "ca ", 2, 1, "1", "90", with({"type", "type", "type", "wrong"})},
      // A separator pasted onto a wrong word: one charge, not three.
      {"i be ", "cbt,", 3, "cbt", 1, 2, "1", "90", with({"type", "wrong", "wrong", "wrong"})},
      // Typed as the sentence writes it: the comma finishes the word, and
      // the blank after it is no part of the next one.
      {"i, ", "", 2, "", 0, 0, "0", "100", {"type", "type", "WordRight"}},
      {"i, be. ", "", 3, "", 0, 0, "0", "100", typed},
      // A semicolon or a colon the sentence writes after a word finishes it
      // as a comma does.
      {"i; be: ", "", 3, "", 0, 0, "0", "100", typed},
      // The wrong letter is marked against the word heard ("is"), not its
      // headword ("be").
      {"i ix", "", 2, "ix", 1, 1, "1", "90", {"type", "type", "WordRight", "type", "type", "wrong"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Open(kTwoSentences);
    Type(c.keys);
    if (*c.paste) f().WriteWordText.SetText(f().WriteWordText.Text() + c.paste);
    EXPECT_EQ(st().word.DictationWordIndex, c.at);
    EXPECT_EQ(f().WriteWordText.Text(), c.box);
    if (c.sel_length) {
      EXPECT_EQ(f().WriteWordText.SelStart(), c.sel_start);
      EXPECT_EQ(f().WriteWordText.SelLength(), c.sel_length);
    }
    EXPECT_EQ(f().WrongCountLabel.Caption(), c.wrong);
    EXPECT_EQ(Score(), c.score);
    EXPECT_EQ(Sounds(), c.sounds);
    // Every word before the box is revealed, the rest still hidden.
    for (int i = 1; i <= 5; ++i)
      if (i != 4) {
        EXPECT_EQ(Hidden(i), i >= c.at) << i;
      }
  }
}

// The hints of the panel spell the word heard, "is", not its headword
// "be": the letters, one more at each F2, and the whole word of F5.
TEST_F(Dictation, TheHintsSpellTheWordHeard) {
  using ui::key::kF2;
  const struct {
    std::vector<int> keys;
    int row;
    const char* shows;
  } cases[] = {
      {{kF2}, 2, "i"},
      {{kF2, kF2}, 2, "is"},
      {{kF2, kF2, kF2}, 2, "i"},  // past the word's end, the first letter again
      {{kF5}, 5, "is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    Open(kTwoSentences);
    Type("i ");
    ASSERT_EQ(st().word.DictationWordIndex, 2);
    for (int key : c.keys) Press(key);
    EXPECT_EQ(Row(c.row).Caption(), c.shows);
  }
  // A second F5 finishes the word the row shows.
  Press(kF5);
  EXPECT_EQ(st().word.DictationWordIndex, 3);
}

TEST_F(Dictation, TheRightWordShowsTheTipAndTheRewriteMarkButDoesNotMove) {
  Open(kTwoSentences);
  Type("i");
  EXPECT_TRUE(f().Picture7[38].Visible());
  EXPECT_TRUE(f().Picture7[37].Visible());
  EXPECT_EQ(st().word.DictationWordIndex, 1);
  Type("x");  // one letter too many: charged where it starts
  EXPECT_FALSE(f().Picture7[38].Visible());
  EXPECT_EQ(f().WriteWordText.SelStart(), 1);
  EXPECT_EQ(st().word.wnt, 1);
}

TEST_F(Dictation, PracticeCompletionShowsThePromptAndStoresNothing) {
  Open(kTwoSentences);
  const std::string before = ReadLesson();
  Type("i is cat now");
  Sounds();
  Type(" ");
  EXPECT_TRUE(f().Picture7[5].Visible());
  EXPECT_FALSE(f().WriteWordText.Visible());
  EXPECT_FALSE(f().WriteCommand[5].Enabled());
  EXPECT_TRUE(f().WriteCommand[4].Visible());
  // SenDone, cut short by WordRight.
  EXPECT_EQ(Sounds(), (Strings{"type", "SenDone", "WordRight"}));
  EXPECT_EQ(f().Label1[72].Caption(), "句子拼写完成，请按空格键进入下一句，或按F12键重做");
  EXPECT_FALSE(Hidden(5));
  EXPECT_EQ(ReadLesson(), before);
}

// After a completed sentence Space opens the next one; there every way of
// filling a word fills a word of that sentence instead of skipping it.
TEST_F(Dictation, AfterACompletedSentenceTheFillStepsFillTheNextSentence) {
  const std::string three = Lesson({Record({Word("Go"), Word("home")}),
                                    Record({Word("I"), Word("see"), Word("a"), Word("cat")}, "3", "4"),
                                    Record({Word("Go"), Word("on")}, "5", "6")});
  struct Fill {
    const char* what;
    std::function<void(Dictation&)> step;
  };
  const Fill fills[] = {
      {"F8", [](Dictation& t) { t.Press(119); }},
      {"Right", [](Dictation& t) { t.Press(39); }},
      {"填写",
       [](Dictation& t) {
         // The button the learner clicks at 填写's place.
         ui::CommandButton& five = t.f().WriteCommand[5];
         ui::CommandButton& four = t.f().WriteCommand[4];
         ui::CommandButton& front = four.Visible() ? four : five;
         front.RaiseMouseDown(ui::kLeftButton, 0, 10, 10);
         front.RaiseMouseUp(ui::kLeftButton, 0, 10, 10);
         t.run->clock.Advance(500);
       }},
  };
  for (const Fill& fill : fills) {
    SCOPED_TRACE(fill.what);
    Open(three);
    Type("go home ");
    ASSERT_TRUE(f().Picture7[5].Visible());
    Press(32);
    ASSERT_EQ(st().sentence.f, 2);
    EXPECT_TRUE(f().WriteCommand[5].Enabled());
    EXPECT_FALSE(f().WriteCommand[6].Enabled());
    EXPECT_FALSE(f().WriteCommand[4].Visible());
    fill.step(*this);
    fill.step(*this);
    EXPECT_EQ(st().sentence.f, 2);
    EXPECT_EQ(st().word.DictationWordIndex, 3);
    EXPECT_TRUE(f().WriteCommand[6].Enabled());
  }
}

// The button the learner sees, and clicks, at the middle of button `i`'s
// place: the frontmost shown button of the row there.
const ui::Control* FrontAt(app::MainForm& f, int i) {
  const ui::CommandButton& at = f.WriteCommand[i];
  const double x = at.Left() + at.Width() / 2, y = at.Top() + at.Height() / 2;
  const ui::Control* front = nullptr;
  for (const ui::Control* c : f.WriteWordModePicture.Children())
    if (c->Visible() && c->TypeName() == "Command" && x >= c->Left() &&
        x < c->Left() + c->Width() && y >= c->Top() && y < c->Top() + c->Height())
      front = c;
  return front;
}

TEST_F(Dictation, ButtonsSharingAPlaceShowTheOneThatApplies) {
  Open(kTwoSentences);
  for (int i = 0; i < 4; ++i) app().dictation.WritWordNext();
  ASSERT_TRUE(f().Picture7[5].Visible());
  // A complete sentence: the 填写 that goes on, not the disabled one.
  EXPECT_EQ(FrontAt(f(), 5), &f().WriteCommand[4]);
  // The last sentence: the first-sentence button over the disabled 下一句.
  app().playback.SenNextCommand_Click();
  ASSERT_FALSE(f().SenNextCommand.Enabled());
  EXPECT_EQ(FrontAt(f(), 2), &f().WriteCommand[0]);
  // The test row: 重置 and 提示 in the places of 填写 and 删除.
  Open(kTwoSentences, 1);
  EXPECT_EQ(FrontAt(f(), 5), &f().WriteCommand[8]);
  EXPECT_EQ(FrontAt(f(), 6), &f().WriteCommand[7]);
}

TEST_F(Dictation, TestBelowThePassMarkAsksForARedo) {
  Open(kTwoSentences, 1, "90");
  Type("i be caxt nowx ");
  EXPECT_EQ(Score(), "80");
  EXPECT_EQ(f().Label1[72].Caption(),
            "您的本句得分为80分，低于设定的过关分数90分，您未能过关，请按空格键重做当前句子");
  const Strings heard = Sounds();
  EXPECT_EQ(Strings(heard.end() - 3, heard.end()), (Strings{"SenDone", "SenWrong", "WordRight"}));
  EXPECT_EQ(lesson::Field(app().lesson.Record(1), 5), "");
  // Space redoes the sentence.
  Press(32);
  EXPECT_EQ(Score(), "100");
  EXPECT_TRUE(Hidden(1));
  EXPECT_EQ(st().word.DictationWordIndex, 1);
}

TEST_F(Dictation, ACleanPassWritesFieldFiveOnlyCountsAndShowsTheBadge) {
  Open(kTwoSentences, 1, "90");
  const std::string before = ReadLesson();
  Type("i is cat now ");
  const std::string after = ReadLesson();
  const auto records = lesson::CutRecords(after);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(std::string(records[0]), lesson::ReplaceField(lesson::CutRecords(before)[0], 5, "1"));
  EXPECT_EQ(records[1], lesson::CutRecords(before)[1]);
  EXPECT_EQ(f().Label1[27].Caption(), "1 / 2");
  EXPECT_TRUE(f().Picture7[35].Visible());
  // The badge stands on the panel, right of the sentence's last word.
  const ui::PictureBox& badge = f().Picture7[35];
  ASSERT_EQ(badge.Container(), &f().WriteWordModePicture);
  const ui::Label& last = f().SenWordLabel[static_cast<int>(st().sentence.SenWordCount)];
  EXPECT_DOUBLE_EQ(badge.Left(), last.Left() + last.Width() + 30);
  EXPECT_EQ(f().Picture7[42].Container(), &f().BackModePicture);
  EXPECT_EQ(st().sentence.S4, "1");
  EXPECT_EQ(f().Label1[72].Caption(),
            "您的本句得分为100分，您已完成本句听写，请按空格键进入下一句");
}

TEST_F(Dictation, ThePassMarkIsMetExactlyAndAtOneHundredAnyChargeFails) {
  struct Case {
    const char* mark;
    const char* keys;
    bool passed;
  } cases[] = {{"90", "i be caxt now ", true},
               {"100", "i be caxt now ", false},
               {"100", "i be cat now ", true},
               // A mark that cannot be read lets nothing pass by a charge.
               {"abc", "i be caxt now ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + " " + c.keys);
    Open(kTwoSentences, 1, c.mark);
    Type(c.keys);
    EXPECT_EQ(st().sentence.S4 == "1", c.passed);
  }
}

TEST_F(Dictation, APassedSentenceCompletedAgainGoesOnAfterTheStep) {
  std::string first = lesson::ReplaceField(Record({Word("I"), Word("go")}), 5, "1");
  Open(Lesson({first, Record({Word("home")}, "3", "4")}), 1);
  Type("i go");
  EXPECT_EQ(st().sentence.f, 1);
  Type(" ");
  EXPECT_EQ(st().sentence.f, 1);  // not from inside the typing rules
  run->clock.Advance(1);
  EXPECT_EQ(st().sentence.f, 2);
}

TEST_F(Dictation, APassedSentenceWithoutWordsNeverMovesOnByItselfFromASentenceChange) {
  const std::string bare = lesson::ReplaceField(Record({"123", ","}), 5, "1");
  Open(Lesson({bare, bare}), 1);
  run->clock.Advance(100);
  EXPECT_EQ(st().sentence.f, 1);
  EXPECT_TRUE(f().Picture7[5].Visible());
}

TEST_F(Dictation, ASentenceWithoutLettersInATestScoresNothingInOtherModes) {
  const std::string bare = Record({"123", ","});
  for (int mode : {1, 7, 8, 9, 10, 11}) {
    SCOPED_TRACE(mode);
    Open(Lesson({bare}), 1);
    st().mode.ModeIndex = mode;
    app().modes.ModeSelect();
    const std::string before = ReadLesson();
    app().sentence.GoToSentence();
    EXPECT_EQ(ReadLesson(), before);
  }
}

TEST_F(Dictation, EverySentencePassedStarsOnlyTheLessonsOwnItem) {
  const fs::path results = tmp.path() / "SETTING" / "Results" / "c.dat";
  const std::string text = "^☆第一课二^☆第一课^☆第二课^";
  ASSERT_TRUE(common::SaveTextDocument(results, text));
  Open(Lesson({Record({Word("Go")})}), 1);
  Type("go ");
  std::string now;
  ASSERT_TRUE(common::LoadTextDocument(results, now));
  EXPECT_EQ(now, "^☆第一课二^★第一课^☆第二课^");
  EXPECT_EQ(f().Label1[72].Caption(), "您的本句得分为100分，恭喜您已完成本课听写");
  EXPECT_TRUE(f().ResultsPicture.Visible());
}

TEST_F(Dictation, AResultsFileWithoutTheItemOrUnreadableIsNotWritten) {
  const fs::path results = tmp.path() / "SETTING" / "Results" / "c.dat";
  {
    ASSERT_TRUE(common::SaveTextDocument(results, "^☆别的课^"));
    std::string bytes;
    common::ReadFileBytes(results, bytes);
    Open(Lesson({Record({Word("Go")})}), 1);
    Type("go ");
    std::string again;
    common::ReadFileBytes(results, again);
    EXPECT_EQ(again, bytes);
  }
  {
    // Random bytes: read as some text, holding no item of this lesson.
    const std::string noise = "\x01\xff\xfe^\x80\x9f garbage \xc3";
    common::WriteFileAtomic(results, noise);
    Open(Lesson({Record({Word("Go")})}), 1);
    Type("go ");
    std::string again;
    common::ReadFileBytes(results, again);
    EXPECT_EQ(again, noise);
  }
  {
    // A folder in the file's place cannot be read: nothing is written.
    fs::remove(results);
    fs::create_directories(results);
    Open(Lesson({Record({Word("Go")})}), 1);
    Type("go ");
    EXPECT_TRUE(fs::is_directory(results));
  }
}

TEST_F(Dictation, AFailedSaveSaysSoAndStarsNothing) {
  const fs::path results = tmp.path() / "SETTING" / "Results" / "c.dat";
  ASSERT_TRUE(common::SaveTextDocument(results, "^☆第一课^"));
  Open(Lesson({Record({Word("Go")})}), 1);
  // The course folder replaced by a file: the lesson cannot be written.
  fs::remove_all(tmp.path() / "Book" / "c");
  common::WriteFileAtomic(tmp.path() / "Book" / "c", "not a folder");
  run->dialogs.shown.clear();
  Type("go ");
  ASSERT_FALSE(run->dialogs.shown.empty());
  EXPECT_EQ(run->dialogs.shown.back().title, "提示");
  EXPECT_TRUE(st().sentence.S4.empty());
  EXPECT_EQ(lesson::Field(app().lesson.Record(1), 5), "");
  std::string now;
  common::LoadTextDocument(results, now);
  EXPECT_EQ(now, "^☆第一课^");
}

// Both scored dictations store a pass the same way, into the sentence's own
// record of the full lesson while only key sentences are shown.
TEST_F(Dictation, APassBesideTwoIdenticalUntimedKeyRecordsLandsOnItsOwn) {
  for (int mode : {4, 11}) {
    SCOPED_TRACE(mode);
    const std::string key = Record({Word("Go")}, "0", "0") + "@#";
    Open(Lesson({Record({Word("One")}), key, key}), 1, "90", mode);
    ASSERT_TRUE(app().lesson.ShowKeySen());
    st().sentence.f = 2;
    app().sentence.GoToSentence();
    if (mode == 4)
      Type("go ");
    else
      TypeFree("go ");
    EXPECT_EQ(st().sentence.S4, "1");
    EXPECT_EQ(f().WriteCountLabel.Caption(), "1");
    // The records are views into the text, which must outlive them.
    const std::string text = ReadLesson();
    const auto records = lesson::CutRecords(text);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(lesson::Field(records[0], 5), "");
    EXPECT_EQ(lesson::Field(records[1], 5), "");
    EXPECT_EQ(lesson::Field(records[2], 5), "1");
    // The held full list has the pass too: the next save keeps it.
    app().lesson.ShowAllSen();
    EXPECT_EQ(lesson::Field(app().lesson.Record(3), 5), "1");
    EXPECT_EQ(lesson::Field(app().lesson.Record(2), 5), "");
  }
}

TEST_F(Dictation, ThePassStoresTheNoteMappedAndPadsShortRecords) {
  struct Case {
    const char* record;
    const char* note;
    const char* stored;
  } cases[] = {
      {"^Go$go$$$$$^#中文#1#2#old#", "  a#b*c ", "^Go$go$$$$$^#中文#1#2#a＃b＊c#1"},
      {"^Go$go$$$$$^", "n", "^Go$go$$$$$^####n#1"},
      {"^Go$go$$$$$^#中文#1#2#x##rest#more", "", "^Go$go$$$$$^#中文#1#2##1#rest#more"},
  };
  for (const Case& c : cases) EXPECT_EQ(writing::PassedRecord(c.record, c.note), c.stored);
}

TEST_F(Dictation, PromptWordingByTheLastStep) {
  struct Case {
    int style;
    bool next;
    const char* phrase;
    const char* text;
  } cases[] = {
      {1, false, "进入下一课",
       "句子填写完成，当前句为最后一句，继续点击“填写”按钮将进入下一课，点击“重置”按钮可以重做"},
      {1, false, "返回首句",
       "句子填写完成，当前句为最后一句，继续点击“填写”按钮将返回首句，点击“重置”按钮可以重做"},
      {2, true, "", "句子拼写完成，请按空格键进入下一句，或按F12键重做"},
      {0, true, "", "句子拼写完成，请按空格键进入下一句，或按F12键重做"},
      {6, true, "", "句子提示完成，请点击页面空白处进入下一句，或点击“重置”按钮重做当前句子"},
      {9, true, "", "句子提示完成，请点击页面空白处进入下一句，或点击“重置”按钮重做当前句子"},
      {5, false, "返回首句",
       "句子提示完成，当前句为最后一句，继续按F6键将返回首句，按F12键可以重做"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(writing::CompletePrompt(c.style, c.next, c.phrase), c.text) << c.style;
}

TEST_F(Dictation, BackStepsStopAtTheFirstWordAndFillingRunsEveryFiftyMilliseconds) {
  Open(kTwoSentences);
  // Holding 填写: one word after 300 ms, then one every 50 ms to the end.
  f().WriteCommand[5].RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  run->clock.Advance(300);
  EXPECT_EQ(st().word.DictationWordIndex, 1);
  run->clock.Advance(50);
  EXPECT_EQ(st().word.DictationWordIndex, 2);
  run->clock.Advance(150);
  EXPECT_TRUE(f().Picture7[5].Visible());
  EXPECT_FALSE(f().WriteCommand[5].Enabled());
  // The prompt names the button that filled the sentence.
  EXPECT_EQ(f().Label1[72].Caption(),
            "句子填写完成，请继续点击“填写”按钮进入下一句，或点击“重置”按钮重做当前句子");
  f().WriteCommand[5].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  // Back from the complete sentence: its last word hidden again.
  app().dictation.WritWordBack();
  EXPECT_FALSE(f().Picture7[5].Visible());
  EXPECT_EQ(st().word.DictationWordIndex, 5);
  EXPECT_TRUE(Hidden(5));
  for (int i = 0; i < 6; ++i) app().dictation.WritWordBack();
  EXPECT_EQ(st().word.DictationWordIndex, 1);
  EXPECT_FALSE(f().WriteCommand[6].Enabled());
}

TEST_F(Dictation, F8AloneFillsTheSentenceAndGoesOn) {
  Open(kTwoSentences);
  for (int i = 0; i < 4 && !f().Picture7[5].Visible(); ++i) Press(kF8);
  ASSERT_TRUE(f().Picture7[5].Visible());
  EXPECT_EQ(f().Label1[72].Caption(),
            "句子填写完成，请继续按F8键进入下一句，或按F12键重做当前句子");
  Press(kF8);
  EXPECT_EQ(st().sentence.f, 2);
}

TEST_F(Dictation, AFinishedTestSentenceTakesNoHintFromF5) {
  Open(kTwoSentences, 1, "90");
  Type("i is cat now ");
  ASSERT_TRUE(f().Picture7[5].Visible());
  const std::string prompt = f().Label1[72].Caption();
  Press(kF5);
  EXPECT_EQ(f().SenFractionLabel.Caption(), "100");
  EXPECT_EQ(f().WordCueCountLabel.Caption(), "0");
  EXPECT_FALSE(f().WordCuePicture.Visible());
  EXPECT_EQ(f().Label1[72].Caption(), prompt);
  EXPECT_TRUE(f().Picture7[5].Visible());
  EXPECT_EQ(st().sentence.f, 1);
}

TEST_F(Dictation, TheFirstUseTipsRetireAfterTheRunsRightWordsAndMisspellings) {
  st().view.UseNum = 0;
  Open(kTwoSentences);
  const ui::PictureBox& right = f().Picture7[38];
  const ui::PictureBox& wrong = f().Picture7[34];
  const double on = f().Picture7[5].Top();
  ASSERT_DOUBLE_EQ(right.Top(), on);
  ASSERT_DOUBLE_EQ(wrong.Top(), on);
  // Ten misspellings of the first word: the misspelling tip goes off at the
  // next sentence change.
  for (int i = 0; i < 10; ++i) {
    Type("x");
    f().WriteWordText.SetText("");
  }
  EXPECT_DOUBLE_EQ(wrong.Top(), on);
  app().sentence.GoToSentence();
  EXPECT_DOUBLE_EQ(wrong.Top(), -880);
  EXPECT_DOUBLE_EQ(right.Top(), on);
  // Thirty words right: the right-word tip too.
  for (int i = 0; i < 30; ++i) {
    Type("i ");
    app().sentence.GoToSentence();
  }
  EXPECT_DOUBLE_EQ(right.Top(), -880);
}

TEST_F(Dictation, TheAnswerViewChargesEachOpeningAndReturnsToTheSameWord) {
  Open(kTwoSentences);
  Type("i ");
  Press(121);  // F10
  EXPECT_TRUE(f().Text1[2].Visible());
  EXPECT_EQ(f().Text1[2].Text(), "is");
  EXPECT_EQ(f().WriteWordLabel[3].ForeColor(), ui::Rgb(192, 192, 192));
  EXPECT_EQ(Score(), "30");
  Press(65);  // any other key leaves it
  EXPECT_FALSE(f().Text1[2].Visible());
  EXPECT_TRUE(f().WriteWordText.Visible());
  EXPECT_EQ(f().WriteWordLabel[3].ForeColor(), f().AllWordTextPicture.BackColor());
  EXPECT_EQ(st().word.DictationWordIndex, 2);
}

TEST_F(Dictation, ALongSentenceIsTypedThrough) {
  std::vector<std::string> words;
  std::string keys;
  for (int i = 0; i < 100; ++i) {
    words.push_back(Word("w" + std::to_string(i)));
    keys += "w" + std::to_string(i) + " ";
  }
  Open(Lesson({Record(words)}));
  Type(keys);
  EXPECT_TRUE(f().Picture7[5].Visible());
  EXPECT_EQ(Score(), "100");
}

}  // namespace
}  // namespace writing_test

namespace writing_test {
namespace {

// The panel's background takes the colour hidden words are drawn in, so no
// hidden word shows; the link "设置" stays left of the settings icon at the
// first and the default window size.
TEST_F(Dictation, HiddenWordsAndTheSettingsLinkStayClearOnThePanel) {
  Open(Lesson({Record({Word("Go"), Word("now")})}));
  const ui::Shape& ground = f().ModeShape[5];
  ASSERT_EQ(ground.Container(), &f().WriteWordModePicture);
  ASSERT_TRUE(Hidden(2));
  for (ui::Twips width : {12255.0, 17220.0}) {
    SCOPED_TRACE(width);
    f().Move(f().Left(), f().Top(), width, width * 0.7);
    app().layout.Form_Resize();
    app().layout.WinMax();  // as the grip's release lays the window out
    EXPECT_TRUE(ground.Visible());
    EXPECT_EQ(ground.FillColor(), f().WriteWordLabel[2].ForeColor());
    // It lies under every word of the sentence.
    for (int i = 1; i <= 2; ++i) {
      const ui::Label& word = f().WriteWordLabel[i];
      EXPECT_EQ(word.Container(), ground.Container());
      EXPECT_LE(ground.Left(), word.Left());
      EXPECT_LE(ground.Top(), word.Top());
      EXPECT_GE(ground.Left() + ground.Width(), word.Left() + word.Width());
      EXPECT_GE(ground.Top() + ground.Height(), word.Top() + word.Height());
    }
    const ui::Label& link = f().WriteSetLabel;
    EXPECT_LT(link.Left() + link.Width(), f().Image10[3].Left());
    EXPECT_LE(link.Top(), f().Image10[3].Top() + f().Image10[3].Height());
  }
}

}  // namespace
}  // namespace writing_test
