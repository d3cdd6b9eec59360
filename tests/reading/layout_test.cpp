// The full-text pass in exact twips: margins, the wrap rule at the right
// limit, numbers, Chinese lines and their wrap, the English-only gaps, the
// recall lines placed in the same pass, the word list under the text.

#include <string>

#include "reading/reading_fixture.h"

namespace reading_test {
namespace {

using Layout = ReadingView;

// Sentence 1 "Hello world" (你好), sentence 2 "Good" (好).
std::vector<std::string> TwoSentences() {
  return {Tokens({Word("Hello"), " ", Word("world")}, "你好"), Tokens({Word("Good")}, "好")};
}

TEST_F(Layout, WithChineseLinesEveryPlaceFollowsFromTheMarginAndTheLines) {
  app.state.reading.ShowSenIndex = "0";
  Open(TwoSentences());
  // The anchor's right edge is the margin 510 (570 with numbers).
  EXPECT_EQ(W(0).Left(), 510 - kChar);
  EXPECT_EQ(W(0).Top(), 140);
  EXPECT_EQ(W(1).Left(), 510);
  EXPECT_EQ(W(2).Left(), 510 + 5 * kChar);
  EXPECT_EQ(W(3).Left(), 510 + 6 * kChar);
  // The Chinese line 60 under the sentence; the next sentence 60 under it,
  // behind the moved closing label (15 in, 15 wide).
  const ui::Label& zh1 = form->AllChineseLabel[1];
  EXPECT_TRUE(zh1.Visible());
  EXPECT_EQ(zh1.Left(), 510);
  EXPECT_EQ(zh1.Top(), 140 + kLine + 60);
  EXPECT_EQ(zh1.Width(), 420);
  EXPECT_EQ(W(4).Left(), 525);
  EXPECT_EQ(W(4).Top(), Bottom(zh1) + 60);
  EXPECT_FALSE(W(4).Visible());
  EXPECT_EQ(W(5).Left(), 540);
  EXPECT_EQ(W(5).Top(), Bottom(zh1) + 60);
  // Voice icons centred on the first line and raised 15; numbers 15 above.
  EXPECT_EQ(form->AllVoiceImage[1].Top(), 140 + (kLine - form->AllVoiceImage[1].Height()) / 2 - 15);
  EXPECT_EQ(form->AllVoiceImage[2].Top(),
            W(4).Top() + (kLine - form->AllVoiceImage[2].Height()) / 2 - 15);
  EXPECT_EQ(form->SenNumLabel[2].Top(), form->AllVoiceImage[2].Top() - 15);
  EXPECT_EQ(form->SenNumLabel[1].Caption(), "01.");
  EXPECT_EQ(form->SenNumLabel[1].Left(), 270 - 75);
  // Voice icons shown while the numbers are off.
  EXPECT_TRUE(form->AllVoiceImage[1].Visible());
  EXPECT_FALSE(form->SenNumLabel[1].Visible());
  // The note icon 30 after the last token, on its line.
  EXPECT_EQ(form->NoteImage[1].Left(), Right(W(3)) + 30);
  EXPECT_EQ(form->NoteImage[1].Top(), 140);
  // Underlines along the bottom of each label.
  EXPECT_EQ(form->AllWordLine[3].X1(), W(3).Left());
  EXPECT_EQ(form->AllWordLine[3].X2(), Right(W(3)));
  EXPECT_EQ(form->AllWordLine[3].Y1(), Bottom(W(3)));

  // The recall lines of the same pass: sentence 1 60 under the template's
  // Chinese line (-135 + 210), as wide as the widest full-text line.
  EXPECT_EQ(app.layout.ChineseLineWidth, 8565 - 515 - 60);
  const ui::Label& en1 = form->EnglishTextLabel[1];
  EXPECT_EQ(en1.Top(), -135 + 210 + 60);
  EXPECT_EQ(en1.Width(), Right(W(3)) - 510);
  EXPECT_EQ(en1.Height(), W(0).Height());
  EXPECT_EQ(form->Text2[1].Top(), en1.Top());
  EXPECT_EQ(form->Text2[1].Width(), en1.Width() + 30);
  const ui::Label& c1 = form->ChineseTextLabel[1];
  EXPECT_EQ(c1.Top(), Bottom(en1) + 60);
  EXPECT_EQ(form->ChinesePointLabel[1].Top(), c1.Top() - 45);
  EXPECT_EQ(form->ChinesePointLabel[1].Height(), c1.Height() + 90);
  EXPECT_EQ(form->ChinesePointLabel[1].Width(), c1.Width());
  EXPECT_EQ(form->EnglishTextLabel[2].Top(), Bottom(c1) + 60);
  EXPECT_EQ(form->MainPicture.Height(), Bottom(form->ChineseTextLabel[2]) + 180);
  EXPECT_EQ(form->SenLine[1].Y1(), Bottom(en1));
  // The speaker icon on the English line's first line (whole twips, halved).
  EXPECT_EQ(form->HornImage[1].Top(), en1.Top() + 150 - 97);
}

TEST_F(Layout, EnglishOnlySentencesStand150ApartAtTheMargin) {
  app.state.reading.AllChineseCheck = "0";
  Open(TwoSentences());
  EXPECT_FALSE(form->AllChineseLabel[1].Visible());
  // The closing label stays after the last token; the next sentence starts
  // at the margin 150 below the line.
  EXPECT_EQ(W(4).Left(), Right(W(3)));
  EXPECT_EQ(W(4).Top(), 140);
  EXPECT_EQ(W(5).Left(), 510);
  EXPECT_EQ(W(5).Top(), 140 + kLine + 150);
  EXPECT_EQ(form->AllVoiceImage[2].Top(),
            W(5).Top() + (kLine - form->AllVoiceImage[2].Height()) / 2 - 15);
  // Note icons from the last token of each sentence, the last one too.
  EXPECT_EQ(form->NoteImage[1].Left(), Right(W(3)) + 30);
  EXPECT_EQ(form->NoteImage[1].Top(), 140);
  EXPECT_EQ(form->NoteImage[2].Left(), Right(W(5)) + 30);
  EXPECT_EQ(form->NoteImage[2].Top(), W(6).Top());
  // The recall line of sentence 2 measured from its own first token.
  EXPECT_EQ(form->EnglishTextLabel[2].Height(), W(0).Height());
}

TEST_F(Layout, ATokenWrapsPastTheLimitOnlyWhenItBeginsWithALetter) {
  // The frame 6810: the sheet 6510, the limit 6210 = 510 + 40 characters.
  const std::string a(20, 'a');
  const struct {
    const char* why;
    std::string second;
    bool wraps;
  } cases[] = {
      {"ends on the limit", std::string(20, 'b'), false},
      {"one character past", std::string(21, 'b'), true},
      {"a capital wraps like a small letter", "B" + std::string(20, 'b'), true},
      {"a year never wraps", std::string(21, '1'), false},
      {"a quotation mark never wraps", "\"" + std::string(20, 'b'), false},
      {"a letter outside a-z never wraps", "é" + std::string(20, 'b'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Open({Tokens({Word(a),
                  c.second.front() == 'b' || c.second.front() == 'B' ? Word(c.second) : c.second})},
         1, 6810);
    if (c.wraps) {
      EXPECT_EQ(W(2).Left(), 510);
      EXPECT_EQ(W(2).Top(), Bottom(W(1)));
    } else {
      EXPECT_EQ(W(2).Left(), 510 + 20 * kChar);
      EXPECT_EQ(W(2).Top(), 140);
    }
    // The closing label never wraps: the Chinese line follows the last line.
    EXPECT_EQ(W(3).Top(), W(2).Top());
  }
}

TEST_F(Layout, NumbersGetALeadingZeroBelowTenAndMoveLeftFromAHundred) {
  std::vector<std::string> records;
  for (int i = 1; i <= 100; ++i) records.push_back(Tokens({Word("Go"), "."}, "走"));
  app.state.reading.ShowSenIndex = "1";
  app.form2().Item("ShowIndex").SetCaption("隐藏句子序号");
  Open(records);
  EXPECT_EQ(form->SenNumLabel[9].Caption(), "09.");
  EXPECT_EQ(form->SenNumLabel[10].Caption(), "10.");
  EXPECT_EQ(form->SenNumLabel[99].Left(), 270 - 75);
  EXPECT_EQ(form->SenNumLabel[100].Caption(), "100.");
  EXPECT_EQ(form->SenNumLabel[100].Left(), 270 - 165);
  EXPECT_TRUE(form->SenNumLabel[100].Visible());
  EXPECT_FALSE(form->AllVoiceImage[100].Visible());
  // Numbers on: the margin 570.
  EXPECT_EQ(W(1).Left(), 570);
}

TEST_F(Layout, AChineseLineWiderThanTheWrapWidthBecomesABlockOfLines) {
  // Recall sheet 8975: the wrap width 8400 = 40 Chinese characters.
  std::string exact, long_text;
  for (int i = 0; i < 40; ++i) exact += "中";
  for (int i = 0; i < 100; ++i) long_text += "中";
  Open({Tokens({Word("One")}, exact), Tokens({Word("Two")}, long_text)}, 1, 8865, 8975);
  ASSERT_EQ(app.layout.ChineseLineWidth, 8400);
  EXPECT_EQ(form->AllChineseLabel[1].Width(), 8400);
  EXPECT_EQ(form->AllChineseLabel[1].Height(), 262.5);
  // 2.5 widths: (21000 + 45) \ 8400 + 1 = 3 lines of the template's height.
  EXPECT_EQ(form->AllChineseLabel[2].Width(), 8400);
  EXPECT_EQ(form->AllChineseLabel[2].Height(), 3 * form->AllChineseLabel[0].Height());
  EXPECT_EQ(form->ChineseTextLabel[2].Width(), 8400);
  EXPECT_EQ(form->ChineseTextLabel[2].Height(), 3 * form->ChineseTextLabel[0].Height());
  // No wrap width: the line stays one line.
  app.layout.ChineseLineWidth = 0;
  app.reading.OnlyShowEnglish();
  app.state.reading.AllChineseCheck = "1";
  form->MainPicture.SetWidth(515 + 60);
  app.reading.ShowEnglishChinese();
  EXPECT_EQ(form->AllChineseLabel[2].Width(), 100 * 210);
}

TEST_F(Layout, TwoRunsGiveTheSamePictureAndTheTitleLineIsUndone) {
  Open(TwoSentences());
  const auto first = Geometry();
  // A bold title line left by the running-text layout goes.
  W(1).SetFontBold(true);
  W(1).SetLeft(3000);
  app.reading.SetEnglishMode();
  EXPECT_FALSE(W(1).Font().bold);
  EXPECT_EQ(Geometry(), first);
}

TEST_F(Layout, TheWordListStandsUnderTheLastLineAndSizesTheSheet) {
  Open(TwoSentences());
  form->WordListPicture.SetHeight(1000);
  const struct {
    long close_word;
    const char* chinese;
  } cases[] = {{0, "1"}, {0, "0"}, {1, "1"}, {1, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("list ") + (c.close_word ? "hidden" : "shown") + ", Chinese " +
                 c.chinese);
    app.state.reading.CloseWord = c.close_word;
    app.state.reading.AllChineseCheck = c.chinese;
    app.reading.SetEnglishMode();
    const double bottom = std::string(c.chinese) == "1" ? Bottom(form->AllChineseLabel[2])
                                                        : W(6).Top() + W(1).Height();
    EXPECT_EQ(form->WordListPicture.Visible(), c.close_word == 0);
    if (c.close_word == 0) {
      EXPECT_EQ(form->WordListPicture.Top(), bottom + 135);
      EXPECT_EQ(form->AllWordMainPicture.Height(), bottom + 90 + 1000);
    } else {
      EXPECT_EQ(form->AllWordMainPicture.Height(), bottom + 90);
    }
  }
}

TEST_F(Layout, BadLessonsAndANarrowWindowLayOutWithoutFault) {
  std::string huge;
  for (int i = 0; i < 100000; ++i) huge += "中";
  const std::vector<std::vector<std::string>> lessons = {
      {},                              // no sentence
      {Tokens({",", ".", "!"}, "")},   // punctuation only
      {Tokens({Word("Long")}, huge)},  // a 100,000-character Chinese line
      {Tokens({Word("a"), " ", Word("b")}), Tokens({"?"})},
  };
  for (const auto& records : lessons) {
    for (double frame : {8865.0, 100.0}) {
      Open(records, 1, frame, frame);
      app.reading.OnlyShowEnglish();
      app.reading.ShowEnglishChinese();
      app.reading.SetKeyImage();
      app.reading.ResetCommand_Click();
    }
  }
  // In a window narrower than its margins every word begins its own line.
  Open({Tokens({Word("a"), Word("b")})}, 1, 100, 100);
  EXPECT_EQ(W(2).Left(), 510);
  EXPECT_EQ(W(2).Top(), Bottom(W(1)));
}

TEST_F(Layout, TheChineseVoiceShowsTheChineseOfItsSentence) {
  app.state.reading.AllChineseCheck = "0";
  Open(TwoSentences());
  app.state.sentence.f = 2;
  app.sentence.GoToSentence();
  app.reading.AutoShowChinese();
  ui::PictureBox& tip = form->Picture7[16];
  EXPECT_TRUE(tip.Visible());
  EXPECT_EQ(form->Label1[129].Caption(), "好");
  // Under the previous sentence's line, from the first underlined label
  // (the closing label before sentence 2).
  ASSERT_TRUE(form->AllWordLine[4].Visible());
  EXPECT_EQ(tip.Left(), W(1).Left());
  EXPECT_EQ(tip.Top(), W(3).Top() + W(4).Height() + 30);
  EXPECT_EQ(tip.Width(), form->Label1[129].Width() + 60);
  // The recall line of the sentence is uncovered.
  app.state.mode.ModeIndex = 3;
  app.reading.PointChinese();
  app.reading.AutoShowChinese();
  EXPECT_EQ(form->ChineseTextLabel[2].ForeColor(), form->ChineseTextLabel[0].ForeColor());
  EXPECT_EQ(form->ChineseTextLabel[1].ForeColor(), form->ChineseTextLabel[0].BackColor());
  // The mini bar with its Chinese hidden: the bar and its window grow to
  // show the line.
  app.state.mode.ModeIndex = 12;
  ui::Label& mini = form->MiniChineseTextLabel;
  mini.SetVisible(false);
  form->MiniModePicture.SetHeight(mini.Top() - 30);
  app.reading.AutoShowChinese();
  EXPECT_TRUE(mini.Visible());
  EXPECT_DOUBLE_EQ(form->MiniModePicture.Height(), mini.Top() + mini.Height() + 90);
  EXPECT_DOUBLE_EQ(form->Height(), form->MiniModePicture.Height());
}

// ---- Numbers and markers ----------------------------------------------------

TEST_F(Layout, TheNumberSwitchTwiceComesBackToWhereItWas) {
  app.state.reading.ShowSenIndex = "0";
  Open(TwoSentences());
  auto state = [this] {
    return std::make_tuple(app.form2().Item("ShowIndex").Caption(), app.state.reading.ShowSenIndex,
                           form->SenNumLabel[2].Visible(), form->AllVoiceImage[2].Visible(),
                           W(1).Left());
  };
  const auto before = state();
  app.reading.TheSenIndex();
  EXPECT_EQ(app.form2().Item("ShowIndex").Caption(), "隐藏句子序号");
  EXPECT_TRUE(form->SenNumLabel[2].Visible());
  EXPECT_FALSE(form->AllVoiceImage[2].Visible());
  EXPECT_EQ(W(1).Left(), 570);
  app.reading.TheSenIndex();
  EXPECT_EQ(state(), before);
}

TEST_F(Layout, KeyIconsStandAfterTheNoteIconAndFollowTheRecords) {
  // 1: key with a note; 2: key without; 3: "@" in its Chinese only; 4: plain.
  std::string noted = Tokens({Word("One")});
  noted = lesson::ReplaceField(noted, lesson::field::SentenceNote, "笔记") + "@#";
  Open({noted, Tokens({Word("Two")}) + "@#", Tokens({Word("Three")}, "有@号"),
        Tokens({Word("Four")})});
  const ui::Image& note1 = form->NoteImage[1];
  ASSERT_TRUE(note1.Visible());
  EXPECT_EQ(form->KeyImage[1].Left(), note1.Left() + 180);
  EXPECT_EQ(form->KeyImage[1].Top(),
            note1.Top() + W(1).Height() / 2 - form->KeyImage[1].Height() / 2 - 30);
  EXPECT_EQ(form->KeyImage[2].Left(), form->NoteImage[2].Left() + 60);
  const std::vector<bool> shown = {form->KeyImage[1].Visible(), form->KeyImage[2].Visible(),
                                   form->KeyImage[3].Visible(), form->KeyImage[4].Visible()};
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
  // Shown by highlight: no key icon at all.
  app.form2().Item("ShowKeySen").SetChecked(true);
  app.reading.SetKeyImage();
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(form->KeyImage[i].Visible());
}

TEST_F(Layout, TheNotesPanelStaysInsideTheWindow) {
  Open(TwoSentences());
  ui::PictureBox& panel = form->Picture7[22];
  app.state.sentence.f = 1;
  app.sentence.GoToSentence();
  app.reading.SetAnnoShow();
  EXPECT_TRUE(panel.Visible());
  // From the template label 0 for the first sentence.
  EXPECT_EQ(panel.Left(), form->AllWordModePicture.Left() + form->AllWordTextPicture.Left() +
                              form->AllWordMainPicture.Left() + W(0).Left() - 375);
  // A sentence low and far right: the panel is pulled in.
  W(4).Move(form->Width(), form->Height());
  app.state.sentence.f = 2;
  app.sentence.GoToSentence();
  app.reading.SetAnnoShow();
  EXPECT_EQ(panel.Left(), form->Width() - panel.Width() - 230);
  EXPECT_EQ(panel.Top(), form->Height() - panel.Height() - 420);
}

// ---- Recall covers ------------------------------------------------------------

TEST_F(Layout, CoverSetUpsAndTheResetFollowTheMode) {
  Open(TwoSentences(), 3);
  const ui::Color english_cover = form->Label1[220].BackColor();
  app.reading.PointEnglish();
  EXPECT_EQ(app.state.mode.ClickMode, 2);
  EXPECT_EQ(form->Label1[8].Caption(), "点击遮挡的英文可显示或隐藏，按重置恢复界面");
  EXPECT_EQ(form->Text2[1].ForeColor(), english_cover);
  EXPECT_EQ(form->Text2[1].BackColor(), english_cover);
  EXPECT_EQ(form->ChineseTextLabel[1].ForeColor(), form->ChineseTextLabel[0].ForeColor());
  // A click opens a line; the reset covers it again and scrolls to the top.
  form->Text2[1].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(form->Text2[1].ForeColor(), form->Text2[0].ForeColor());
  form->MainPicture.SetTop(-500);
  app.reading.ResetCommand_Click();
  EXPECT_EQ(form->Text2[1].ForeColor(), english_cover);
  EXPECT_EQ(form->MainPicture.Top(), 0);
  EXPECT_EQ(form->MoveImage.Top(), 255);
  // A relayout covers it again too.
  form->Text2[1].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  app.reading.SetEnglishMode();
  EXPECT_EQ(form->Text2[1].ForeColor(), english_cover);

  app.reading.PointEnglishChinese();
  EXPECT_EQ(app.state.mode.ClickMode, 3);
  EXPECT_EQ(form->ChineseTextLabel[2].ForeColor(), form->ChineseTextLabel[0].BackColor());
  EXPECT_EQ(form->ChinesePointLabel[2].BackStyle(), 1);
  app.reading.PointChinese();
  EXPECT_EQ(form->Text2[2].ForeColor(), form->Text2[0].ForeColor());
  EXPECT_EQ(form->Label1[8].Caption(), "点击遮挡的中文可显示或隐藏，按重置恢复界面");
  // A mode outside 1-3: the reset changes no line but still scrolls.
  app.state.mode.ClickMode = 7;
  form->ChineseTextLabel[1].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  form->MainPicture.SetTop(-300);
  const ui::Color before = form->ChineseTextLabel[1].ForeColor();
  app.reading.ResetCommand_Click();
  EXPECT_EQ(form->ChineseTextLabel[1].ForeColor(), before);
  EXPECT_EQ(form->MainPicture.Top(), 0);
}

}  // namespace
}  // namespace reading_test
