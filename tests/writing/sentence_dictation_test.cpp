// The whole-sentence dictation on a lesson open on fakes: the letter check,
// the hint and the delete, the English line's layout, the hints and show
// switches, and the view's controls.

#include "writing/sentence_dictation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "menus/form2.h"
#include "platform/sounds/fake_interface_sounds.h"
#include "playback/playback_fixture.h"

namespace {

using lesson_test::Record;
using lesson_test::Word;
using writing::LetterScan;
using writing::ScanLetters;

// ---- The letter scan and the runs, as pure functions --------------------------

TEST(LetterScan, CaseBlanksAndPunctuationAreFreeAndTheFirstFaultIsFound) {
  const std::string pen = "I have a pen.";
  const struct {
    const char* typed;
    bool right;
    long typed_mark;   // where the box is selected
    long first_wrong;  // where the model is marked
  } cases[] = {
      {"i HAVE a pen", true, 13, 14},
      {"Ihaveapen", true, 10, 14},
      {"I have a pens", false, 13, 14},  // surplus: the "s", nothing in the model
      {"I have a pe", false, 12, 12},    // missing: caret at the end, the "n" marked
      {"", false, 1, 1},                 // empty: the first letter marked
      {"I hxve a pen", false, 4, 4},
      {"I, have 2 a pen!!", true, 18, 14},
  };
  for (const auto& c : cases) {
    const LetterScan s = ScanLetters(pen, c.typed);
    EXPECT_EQ(s.Right(), c.right) << c.typed;
    EXPECT_EQ(s.TypedMark, c.typed_mark) << c.typed;
    EXPECT_EQ(s.FirstWrongPos, c.first_wrong) << c.typed;
  }
  // A sentence without letters passes whatever is typed without letters.
  EXPECT_TRUE(ScanLetters("123.", "").Right());
  EXPECT_TRUE(ScanLetters("123.", "4 5").Right());
  EXPECT_FALSE(ScanLetters("123.", "a").Right());
  // Accented letters are no letters: they never block the check.
  EXPECT_TRUE(ScanLetters("café", "caf").Right());
}

TEST(SpellRuns, WordsAndHyphensAgainstEverythingElse) {
  using V = std::vector<std::string>;
  EXPECT_EQ(writing::SpellRuns("don't."), (V{"don", "'", "t", "."}));
  EXPECT_EQ(writing::SpellRuns("a well-known TV, 5"),
            (V{"a", " ", "well-known", " ", "TV", ", 5"}));
  EXPECT_EQ(writing::SpellRuns(""), (V{""}));
}

TEST(InstrSen, TheLetterRunAroundTheProbe) {
  const std::string text = "I have a pen.";
  // On "have": the blanks around it bound the run.
  auto r = writing::InstrSen(text, 4);
  EXPECT_EQ(r.RunStart, 2);
  EXPECT_EQ(r.RunEnd, 7);
  // On the first letter: RunStart 0.
  r = writing::InstrSen(text, 1);
  EXPECT_EQ(r.RunStart, 0);
  EXPECT_EQ(r.RunEnd, 2);
  // On a blank: no word.
  r = writing::InstrSen(text, 2);
  EXPECT_EQ(r.RunStart, r.RunEnd);
  // Letters to the end: one past the length.
  r = writing::InstrSen("pen", 2);
  EXPECT_EQ(r.RunEnd, 4);
}

// ---- The view on a lesson ----------------------------------------------------

using lesson_test::SpacedSentence;

class WholeSentence : public playback_test::Cycle {
 protected:
  WholeSentence() : sounds(clock) { app.sounds = &sounds; }

  void OpenMode7(std::vector<std::string> records = {}) {
    if (records.empty())
      records = {Record(SpacedSentence({"I", "have", "a", "pen"}), "我有一支笔", "1", "2"),
                 Record(SpacedSentence({"Tom", "is", "here"}), "汤姆在这里", "3", "4")};
    for (const char* wav : {"type.wav", "wrong.wav", "SenDone.wav"})
      Touch(std::string("SETTING/Sound/") + wav);
    app.state.mode.WriteMode = 1;  // the dictation tab's variant 听出哪词写哪词
    OpenLesson(7, records);
    // The lesson's end goes back to the first sentence.
    app.form2().Item("AutoNextLesson").SetChecked(false);
    app.state.sentence.f = 1;
    app.sentence.GoToSentence();
    sounds_seen = sounds.Log().size();
  }
  // The sounds since the last call, by file name.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (std::size_t i = sounds_seen; i < sounds.Log().size(); ++i) {
      const std::string& p = sounds.Log()[i];
      out.push_back(p.substr(p.find_last_of("/\\") + 1));
    }
    sounds_seen = sounds.Log().size();
    return out;
  }
  // Types `text` key by key as the learner does.
  void Type(const std::string& text) {
    for (char c : text) {
      int key = static_cast<unsigned char>(c);
      key = dictation().WriteText_KeyPress(key);
      if (key != 0) {
        ui::TextBox& box = form->WriteText;
        box.HostTextEdited(box.Text() + static_cast<char>(key),
                           static_cast<int>(common::Len(box.Text())) + 1, 0);
      }
    }
  }
  void Enter() { dictation().WriteText_KeyPress(13); }
  writing::SentenceDictation& dictation() { return app.sentenceDictation; }
  ui::RichTextBox& Model() { return form->RichTextBox2; }
  // The model's characters that are red and underlined.
  std::vector<int> Marked() {
    std::vector<int> out;
    const auto& f = Model().Formats();
    for (std::size_t i = 0; i < f.size(); ++i)
      if (f[i].underline && f[i].color == ui::Rgb(255, 0, 0)) out.push_back(static_cast<int>(i));
    return out;
  }

  platform::FakeInterfaceSounds sounds;
  std::size_t sounds_seen = 0;
};

TEST_F(WholeSentence, TheSentenceChangeShowsTheMaskedModelInTimesNewRoman) {
  OpenMode7();
  EXPECT_EQ(form->SenEnglishTextLabel.Caption(), "I have a pen.");
  EXPECT_EQ(Model().Text(), "_ ____ _ ___.");
  EXPECT_EQ(Model().Font().name, "Times New Roman");
  EXPECT_FALSE(form->Picture7[31].Visible());
  EXPECT_EQ(sentence::MaskedModel("It's 5 o'clock."), "__'_ 5 _'_____.");
}

TEST_F(WholeSentence, EnterChecksSelectsTheFirstWrongLetterAndAPassShowsThePrompt) {
  OpenMode7();
  Type("I hxve");
  EXPECT_EQ(Heard(), std::vector<std::string>(6, "type.wav"));
  Enter();
  EXPECT_EQ(Heard(), std::vector<std::string>{"wrong.wav"});
  EXPECT_EQ(form->WriteText.SelStart(), 3);
  EXPECT_EQ(form->WriteText.SelLength(), 1);
  EXPECT_TRUE(Marked().empty());  // the model is masked: nothing marked
  EXPECT_FALSE(form->Picture7[31].Visible());
  // Typing and checking change no counter.
  EXPECT_EQ(form->SenFractionLabel.Caption(), "100");
  EXPECT_EQ(form->WordCueCountLabel.Caption(), "0");

  form->WriteText.SetText("i have a PEN");
  Enter();
  EXPECT_EQ(Heard(), std::vector<std::string>{"SenDone.wav"});
  ASSERT_TRUE(form->Picture7[31].Visible());
  EXPECT_EQ(form->Label1[92].Caption(),
            "句子拼写正确，请继续按回车键进入下一句，或按F12键重做当前句子");
  // The second Enter goes on, with an empty box.
  Enter();
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_TRUE(form->WriteText.Text().empty());
  EXPECT_FALSE(form->Picture7[31].Visible());
}

TEST_F(WholeSentence, AtTheLastSentenceThePromptNamesTheEndOfLessonAction) {
  OpenMode7();
  app.state.sentence.f = 2;
  app.sentence.GoToSentence();
  form->WriteText.SetText("tom is here");
  Enter();
  EXPECT_EQ(form->Label1[92].Caption(),
            "句子拼写正确，当前句为最后一句，请继续按回车键返回首句，或按F12键重做当前句子");
  Enter();
  EXPECT_EQ(app.state.sentence.f, 1);
}

TEST_F(WholeSentence, WithTheEnglishShownTheCheckMarksTheFirstWrongLetterRedAndUnderlined) {
  OpenMode7();
  dictation().EnglishCheckImage_Click();  // on: the sentence, one hint, 10 points
  EXPECT_EQ(Model().Text(), "I have a pen.");
  EXPECT_EQ(Model().Font().name, "Arial");
  EXPECT_EQ(form->WordCueCountLabel.Caption(), "1");
  EXPECT_EQ(form->SenFractionLabel.Caption(), "90");
  EXPECT_EQ(app.form2().Item("SetEnglishText").Caption(), "隐藏英文");
  form->WriteText.SetText("I have a pe");
  Enter();
  EXPECT_EQ(Marked(), std::vector<int>{11});  // the final "n"
  // A later check clears the earlier mark.
  form->WriteText.SetText("I hxve a pen");
  Enter();
  EXPECT_EQ(Marked(), std::vector<int>{3});
  // Off: the masked model, at no cost, and no mark left on it.
  dictation().EnglishCheckImage_Click();
  EXPECT_EQ(Model().Text(), "_ ____ _ ___.");
  EXPECT_TRUE(Marked().empty());
  Model().SetSelStart(2);
  Model().SetSelLength(1);
  Model().SetSelUnderline(true);
  app.sentence.SetWriteSenEnglishLabel();  // the same text again
  EXPECT_TRUE(Marked().empty());
  for (const auto& f : Model().Formats()) EXPECT_FALSE(f.underline);
  EXPECT_EQ(form->SenFractionLabel.Caption(), "90");
  EXPECT_EQ(app.form2().Item("SetEnglishText").Caption(), "显示英文");
}

TEST_F(WholeSentence, TheEnglishHintChargesEveryTimeAndMarksOnlyAfterACheck) {
  OpenMode7();
  dictation().CueEnglishCommand_Click();
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(Model().Text(), "I have a pen.");
  dictation().CueEnglishCommand_Click();
  EXPECT_EQ(form->WordCueCountLabel.Caption(), "2");
  EXPECT_EQ(form->SenFractionLabel.Caption(), "80");
  // The next key masks the sentence again (the switch is off).
  Type("I");
  EXPECT_EQ(Model().Text(), "_ ____ _ ___.");
  Enter();
  dictation().CueEnglishCommand_Click();
  EXPECT_EQ(Marked(), std::vector<int>{2});
  // No floor: the score goes below 0.
  for (int i = 0; i < 10; ++i) dictation().CueEnglishCommand_Click();
  EXPECT_EQ(form->SenFractionLabel.Caption(), "-30");
}

TEST_F(WholeSentence, TheNextCharacterHintAndTheDelete) {
  OpenMode7();
  const struct {
    const char* typed;
    const char* after;
  } hints[] = {{"", "I"},
               {"I", "I "},
               {"ihae", "I ha"},
               {"I have a pen.", "I have a pen."},
               {"I hxve", "I ha"}};
  for (const auto& h : hints) {
    form->WriteText.SetText(h.typed);
    dictation().WriteNextText();
    EXPECT_EQ(form->WriteText.Text(), h.after) << h.typed;
    EXPECT_EQ(form->WriteText.SelStart(), static_cast<int>(common::Len(h.after)));
  }
  EXPECT_EQ(form->SenFractionLabel.Caption(), "100");
  // Delete: the character before the caret and all after it.
  form->WriteText.SetText("I have");
  form->WriteText.SetSelStart(6);
  dictation().WriteBackText();
  EXPECT_EQ(form->WriteText.Text(), "I hav");
  form->WriteText.SetSelStart(3);
  dictation().WriteBackText();
  EXPECT_EQ(form->WriteText.Text(), "I ");
  form->WriteText.SetSelStart(0);
  dictation().WriteBackText();
  EXPECT_EQ(form->WriteText.Text(), "");
}

TEST_F(WholeSentence, HeldButtonsRepeatTheHintEvery30MsAfter300) {
  OpenMode7();
  ui::CommandButton& fill = form->WriteModeCommand[5];
  fill.RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  clock.Advance(299);
  EXPECT_EQ(form->WriteText.Text(), "");
  clock.Advance(1 + 30 * 3);
  EXPECT_EQ(form->WriteText.Text(), "I h");
  fill.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(form->WriteText.Text(), "I ha");
  clock.Advance(300);
  EXPECT_EQ(form->WriteText.Text(), "I ha");
  // A short click on "删除": one deletion, on release.
  form->WriteText.SetSelStart(4);
  form->WriteModeCommand[4].Click();
  EXPECT_EQ(form->WriteText.Text(), "I h");
}

TEST_F(WholeSentence, TheEnglishLineWrapsWordsThatEndInALetterAndStacksTheLinesUnderIt) {
  // The fake metrics: at Arial 15 a character is 150 wide, a line 375 high.
  OpenMode7({Record(SpacedSentence({"Tom", "saw", "a", "well-known", "TV"}, ","), "中", "1", "2")});
  auto& l4 = form->Label4;
  const double base = l4[0].Left() + l4[0].Width();
  app.layout.WriteWrapWidth = base + 150 * 15;  // fifteen characters
  dictation().LayoutSpellSentence();
  // Runs: Tom, " ", saw, " ", a, " ", well-known, " ", TV, ","
  ASSERT_TRUE(l4.Exists(10));
  EXPECT_FALSE(l4.Exists(11));
  EXPECT_EQ(l4[1].Left(), base);
  // "well-known" (7th run) crosses the limit and starts the second line.
  EXPECT_EQ(l4[7].Left(), base);
  EXPECT_EQ(l4[7].Top(), l4[1].Top() + l4[1].Height());
  // The comma after the last word stays on its line.
  EXPECT_EQ(l4[10].Top(), l4[7].Top());
  ui::Label& en = form->WriteSenEnglishLabel;
  EXPECT_EQ(en.Caption(), "Tom saw a well-known TV,");
  EXPECT_EQ(en.Width(), 150 * 14);  // "well-known TV," is the widest line
  EXPECT_EQ(en.Height(), 2 * 375);
  EXPECT_EQ(Model().Width(), en.Width() + 60);
  EXPECT_EQ(Model().Height(), en.Height());
  // The lines under it.
  EXPECT_EQ(form->WriteSenChineseLabel.Top(), en.Top() + en.Height() + 125);
  EXPECT_EQ(form->WriteText.Top(),
            form->WriteSenChineseLabel.Top() + form->WriteSenChineseLabel.Height() + 110);
  // Outside mode 7 nothing is measured, the stacking still runs.
  app.state.mode.ModeIndex = 4;
  const double width = en.Width();
  en.SetHeight(375);
  app.layout.WriteWrapWidth = base + 150 * 100;
  dictation().LayoutSpellSentence();
  EXPECT_EQ(en.Width(), width);
  EXPECT_EQ(form->WriteSenChineseLabel.Top(), en.Top() + 375 + 125);
}

TEST_F(WholeSentence, AnEmptySentenceIsOneEmptyRunAndALongOneWrapsWithoutHanging) {
  OpenMode7({Record({"."}, "中", "1", "2")});
  form->SenEnglishTextLabel.SetCaption("");
  dictation().LayoutSpellSentence();
  EXPECT_TRUE(form->Label4.Exists(1));
  EXPECT_FALSE(form->Label4.Exists(2));
  EXPECT_EQ(form->WriteSenEnglishLabel.Height(), form->Label4[1].Height());
  std::string longest;
  for (int i = 0; i < 100; ++i) longest += (i ? " word" : "Word");
  form->SenEnglishTextLabel.SetCaption(longest);
  app.layout.WriteWrapWidth = 3000;
  dictation().LayoutSpellSentence();
  EXPECT_TRUE(form->Label4.Exists(199));
  EXPECT_GT(form->WriteSenEnglishLabel.Height(), 375 * 10);
  EXPECT_LE(form->WriteSenEnglishLabel.Width(), 3000);
}

TEST_F(WholeSentence, TheChineseHintAndSwitchAndTheLineClick) {
  OpenMode7();
  ui::Label& zh = form->WriteSenChineseLabel;
  const std::string cover = form->Label1[114].Caption();
  app.state.reading.WriteChineseCheck = 0;
  app.sentence.GoToSentence();
  EXPECT_EQ(zh.Caption(), cover);
  dictation().CueChineseCommand_Click();
  EXPECT_EQ(zh.Caption(), "我有一支笔");
  EXPECT_EQ(app.state.reading.WriteChineseCheck, 0);
  // The line's click covers it again, and shows it once more.
  zh.RaiseClick();
  EXPECT_EQ(zh.Caption(), cover);
  zh.RaiseClick();
  EXPECT_EQ(zh.Caption(), "我有一支笔");
  // The switch: a value other than 1 counts as hidden.
  app.state.reading.WriteChineseCheck = 7;
  dictation().ChineseCheckImage_Click();
  EXPECT_EQ(app.state.reading.WriteChineseCheck, 1);
  EXPECT_EQ(app.form2().Item("SetChineseText").Caption(), "隐藏中文");
  dictation().ChineseCheckImage_Click();
  EXPECT_EQ(zh.Caption(), cover);
  EXPECT_EQ(app.form2().Item("SetChineseText").Caption(), "显示中文");
}

TEST_F(WholeSentence, TheModelsClicksRevealAndLookUpWithoutHanging) {
  OpenMode7();
  // Left: the whole sentence (one hint), left again: the mask.
  Model().Click(ui::kLeftButton);
  EXPECT_EQ(Model().Text(), "I have a pen.");
  EXPECT_EQ(form->WordCueCountLabel.Caption(), "1");
  // A left release on the empty view while the reveal is on moves on.
  form->WriteModePicture.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.sentence.f, 2);
  app.state.sentence.f = 1;
  app.sentence.GoToSentence();
  // A right click on the masked model finds no letter: only the word.
  dictation().RichCharOffset = 3;
  Model().RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_FALSE(form->WordPicture.Visible());
  // On the shown sentence it looks "have" up.
  Model().Click(ui::kLeftButton);
  dictation().RichCharOffset = 3;
  Model().RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_EQ(dictation().LastRun.RunStart, 2);
  EXPECT_EQ(dictation().LastRun.RunEnd, 7);
  EXPECT_EQ(app.state.word.SenCurrentWord, 3);
  EXPECT_EQ(app.state.word.CurrentWord, "have");
}

TEST_F(WholeSentence, TheRichTextCharacterUnderThePointerComesInWholePixels) {
  OpenMode7();
  Model().SetText("I have a pen.");
  Model().SetFontName("Arial");
  Model().SetWidth(10000);
  // 15 twips a pixel at 96 dpi: 150 twips a character at Arial 15.
  EXPECT_EQ(dictation().Return_Offset(Model(), 0, 0), 0);
  EXPECT_EQ(dictation().Return_Offset(Model(), 460, 10), 3);
  // 149 twips is pixel 9, 135 twips: still the first character.
  EXPECT_EQ(dictation().Return_Offset(Model(), 149, 0), 0);
  EXPECT_EQ(dictation().Return_Offset(Model(), 152, 0), 1);
}

TEST_F(WholeSentence, TheFirstUseTipsStayOnThePanelOnlyWhileTheirCountsAreLow) {
  OpenMode7();
  for (int i : {5, 33, 34, 38})
    if (!form->Picture7.Exists(i)) form->Picture7.LoadOnce(i);
  form->Picture7[5].SetTop(1200);
  const struct {
    long uses, right, wrong;
    double tip38, tip34;
  } cases[] = {{4, 0, 0, 1200, 1200},
               {4, 30, 0, -880, 1200},
               {4, 29, 10, 1200, -880},
               {5, 0, 0, -880, -880},
               {0, 0, 9, 1200, 1200}};
  for (const auto& c : cases) {
    app.state.view.UseNum = c.uses;
    app.dictation.RightTipCount = c.right;
    app.dictation.WrongTipCount = c.wrong;
    dictation().SetUseNum();
    EXPECT_EQ(form->Picture7[38].Top(), c.tip38) << c.uses << " " << c.right;
    EXPECT_EQ(form->Picture7[34].Top(), c.tip34) << c.uses << " " << c.wrong;
    EXPECT_EQ(form->Picture7[33].Top(), -880);
  }
}

TEST_F(WholeSentence, TheResetAndTheNavigationEmptyTheBox) {
  OpenMode7();
  form->WriteText.SetText("tom");
  form->Picture7[31].SetVisible(true);
  form->WriteModeCommand[1].Click();
  EXPECT_EQ(form->WriteText.Text(), "");
  EXPECT_FALSE(form->Picture7[31].Visible());
  form->WriteText.SetText("x");
  form->WriteSenNextCommand.Click();
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(form->WriteText.Text(), "");
  // At the last sentence button 3 returns to the first.
  EXPECT_TRUE(form->WriteModeCommand[3].Visible());
  form->WriteModeCommand[3].Click();
  EXPECT_EQ(app.state.sentence.f, 1);
}

}  // namespace
