// The lesson word list under the full text: the rows a build makes from the
// marked words and the dictionary, the study styles, the rows' clicks and
// hover reading, the menu and its removal of a mark, the sentence tip, and
// the menu commands of the full text and recall views.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/windowing/window_system.h"
#include "reading/reading_fixture.h"
#include "ui/fake_host.h"

namespace reading_test {
namespace {

namespace fs = std::filesystem;
using reading::WordList;

constexpr const char* kDictionary =
    "$apple[ˈæpl]n. 苹果$go[gəʊ]v. 去$empty[]adj. 空的$no bracket at all$";

class ListView : public ReadingView {
 protected:
  static constexpr const char* kCourse = "ruzi8000v";
  // Sentence 1: Apple (marked), went (marked, listed under "go"), zebra
  // (marked, not in the dictionary). Sentence 2: empty (marked, empty
  // phonetic), Apple (marked again), cat. Sentence 3: dog.
  // The menu window's commands, as the program binds them.
  ListView() { app.reading.BindMenus(app.form2()); }
  void OpenList(int mode = 1) {
    app.lookup.dictionary.SetText(kDictionary);
    one = Tokens({Word("Apple", true), " ", "went$go$◆$$$$", " ", Word("zebra", true)}, "一个苹果");
    two =
        Tokens({Word("empty", true), " ", Word("Apple", true), " ", Word("cat")}, "二", "3", "4.5");
    three = Tokens({Word("dog")}, "三", "5", "6");
    Open({one, two, three}, mode);
    original = Bytes(LessonFile(kCourse, 1));
  }
  WordList& list() { return app.reading.list; }
  std::vector<std::string> Captions(const ui::ControlArray<ui::Label>& array) {
    std::vector<std::string> out;
    for (auto& l : array)
      if (l.Index() >= 1) out.push_back(l.Caption());
    return out;
  }
  bool WordRead() const { return app.playback.Timer25_6.Enabled(); }
  void Settle() { clock.Advance(20); }  // the word sound asked for has started
  ui::Label& Area(int i, bool meaning) {
    return meaning ? form->ChineseClickLabel[i] : form->EnglishClickLabel[i];
  }
  bool Shown(const ui::Label& l) { return l.ForeColor() == ui::kBlack; }
  std::string Icon(int i) { return form->WordReadImage[i].Picture(); }

  ui::FakeHost host{desktop};
  std::string one, two, three, original;
};

TEST_F(ListView, EveryMarkedWordIsARowWithItsLookUpWordPhoneticAndMeaning) {
  OpenList();
  EXPECT_EQ(list().ListWordCount, 5);
  // A word marked twice gives two rows; an inflected form is listed under
  // its look-up word; the dictionary match ignores case.
  EXPECT_THAT(Captions(form->WordEnglishLabel),
              ::testing::ElementsAre("apple", "go", "zebra", "empty", "apple"));
  EXPECT_THAT(Captions(form->WordPronLabel),
              ::testing::ElementsAre("[ˈæpl]", "[gəʊ]", "[]       ", "[]   ", "[ˈæpl]"));
  EXPECT_THAT(Captions(form->WordChineseLabel),
              ::testing::ElementsAre("n. 苹果", "v. 去", "暂无解释", "adj. 空的", "n. 苹果"));
  // Rows one word-label height + 130 apart, the first at Label1(152)'s height + 130.
  const double first = form->Label1[152].Height() + 130;
  for (int k = 1; k <= 5; ++k) {
    EXPECT_DOUBLE_EQ(form->WordEnglishLabel[k].Top(), first + (k - 1) * (kLine + 130)) << k;
    EXPECT_DOUBLE_EQ(form->EnglishClickLabel[k].Top(), form->WordEnglishLabel[k].Top() - 60);
    EXPECT_TRUE(form->WordReadImage[k].Visible());
  }
  // Columns: 250 right of the widest label of the column before.
  const double widest_word = 540 + 5 * kChar;  // "apple", "zebra", "empty"
  EXPECT_DOUBLE_EQ(form->WordPronLabel[1].Left(), widest_word + 250);
  double widest_pron = 0;
  for (int k = 1; k <= 5; ++k) {
    EXPECT_DOUBLE_EQ(form->WordPronLabel[k].Left(), widest_word + 250);
    widest_pron = std::max(widest_pron, form->WordPronLabel[k].Width());
  }
  EXPECT_DOUBLE_EQ(form->WordChineseLabel[3].Left(), widest_word + 250 + widest_pron + 250);
  EXPECT_DOUBLE_EQ(form->ChineseClickLabel[3].Left(), form->WordChineseLabel[3].Left());
  EXPECT_DOUBLE_EQ(form->Label1[132].Left(), form->WordPronLabel[1].Left());
  EXPECT_DOUBLE_EQ(form->Label1[133].Left(), form->WordChineseLabel[1].Left());
  EXPECT_DOUBLE_EQ(form->Picture7[45].Left(), form->WordAddImage[1].Left() - 75);
  EXPECT_DOUBLE_EQ(form->EnglishClickLabel[2].Width(), form->Label1[133].Left() - 545);
  EXPECT_DOUBLE_EQ(form->WordListPicture.Height(), Bottom(form->WordEnglishLabel[5]) + 135);

  // A rebuild replaces the rows; neither the lesson nor the dictionary is written.
  list().LoadWordList();
  EXPECT_EQ(form->WordEnglishLabel.UBound(), 5);
  EXPECT_EQ(form->WordAddImage.UBound(), 5);
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
  EXPECT_EQ(app.lookup.dictionary.Text(), kDictionary);
}

TEST_F(ListView, ALessonWithoutMarkedWordsLeavesTheHeaderAlone) {
  app.lookup.dictionary.SetText(kDictionary);
  Open({Tokens({Word("dog")}), Tokens({",", " "}, "", "3", "4")});
  EXPECT_EQ(list().ListWordCount, 0);
  EXPECT_EQ(form->WordEnglishLabel.UBound(), 0);
  EXPECT_DOUBLE_EQ(form->Label1[132].Left(), form->Label1[130].Left() + 1500);
  EXPECT_DOUBLE_EQ(form->Label1[133].Left(), form->Label1[130].Left() + 3000);
  EXPECT_DOUBLE_EQ(form->Picture7[45].Left(), -5888);
  EXPECT_DOUBLE_EQ(form->WordListPicture.Height(), Bottom(form->WordEnglishLabel[0]) + 135);
}

TEST_F(ListView, EachStudyStyleHidesItsColumnsAndShowsTheResetBox) {
  OpenList();
  struct Case {
    int style;
    bool words, meanings, reset;
  } cases[] = {{1, true, false, true},
               {2, false, true, true},
               {3, false, false, true},
               {0, true, true, false}};
  for (const Case& c : cases) {
    // Chosen from the word-list menu's style items.
    Item("ClickListWord", c.style).RaiseClick();
    EXPECT_TRUE(Item("WordPoint", c.style).Checked());
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(Shown(form->WordEnglishLabel[k]), c.words) << c.style;
      EXPECT_EQ(Shown(form->WordPronLabel[k]), c.words) << c.style;
      EXPECT_EQ(Shown(form->WordChineseLabel[k]), c.meanings) << c.style;
    }
    EXPECT_EQ(form->Picture7[45].Visible(), c.reset) << c.style;
  }
}

TEST_F(ListView, AClickReadsOrRevealsByAreaAndStyle) {
  OpenList();
  struct Case {
    int style;
    bool meaning;
    bool reads;
  } cases[] = {{0, false, true},  {0, true, true}, {1, false, true},  {1, true, false},
               {2, false, false}, {2, true, true}, {3, false, false}, {3, true, false}};
  for (const Case& c : cases) {
    list().StudyStyle_Click(c.style);
    Settle();
    ui::Label& area = Area(2, c.meaning);
    ui::Label& column = c.meaning ? form->WordChineseLabel[2] : form->WordEnglishLabel[2];
    const bool before = Shown(column);
    area.RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
    // The press makes the word's sentence and the word current; the icon
    // lights only where the click reads.
    EXPECT_EQ(app.state.sentence.f, 1);
    EXPECT_EQ(Icon(2).find("Read_1") != std::string::npos, c.reads) << c.style << c.meaning;
    area.RaiseClick();
    EXPECT_EQ(WordRead(), c.reads) << c.style << c.meaning;
    EXPECT_EQ(Icon(2).find("Read_1"), std::string::npos);
    EXPECT_EQ(Shown(column), c.reads ? before : !before) << c.style << c.meaning;
    if (!c.reads) {
      area.RaiseClick();
      EXPECT_EQ(Shown(column), before) << "a second click hides it again";
    }
  }
}

TEST_F(ListView, ThePressGoesToTheFirstSentenceWithTheMarkedWord) {
  OpenList();
  // "empty" is marked in sentence 2 only; row 4.
  Area(4, false).RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(app.state.word.CurrentWriteIndex, 1);
  // Row 5's "apple" leads to sentence 1, the first with it marked.
  Area(5, true).RaiseMouseDown(ui::kMiddleButton, 0, 0, 0);
  EXPECT_EQ(app.state.sentence.f, 1);
  EXPECT_EQ(list().ListWordIndex, 5);
}

TEST_F(ListView, HoverReadsAHiddenWordOnceAfterItsRest) {
  OpenList();
  list().StudyStyle_Click(3);
  Settle();
  Area(1, false).RaiseMouseMove(0, 0, 0, 0);
  EXPECT_TRUE(form->ModeShape[29].Visible());
  clock.Advance(200);
  Area(2, true).RaiseMouseMove(0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(form->ModeShape[29].Left(), form->ChineseClickLabel[2].Left() - 30);
  clock.Advance(249);
  EXPECT_FALSE(WordRead());
  clock.Advance(1);
  EXPECT_TRUE(WordRead());
  EXPECT_EQ(list().ListWordIndex, 2);
  EXPECT_NE(Icon(2).find("Read_1"), std::string::npos);
  clock.Advance(150);
  EXPECT_EQ(Icon(2).find("Read_1"), std::string::npos);
  // Resting longer, or going over the background and back, reads nothing more.
  Area(2, false).RaiseMouseMove(0, 0, 0, 0);
  form->WordListPicture.RaiseMouseMove(0, 0, 0, 0);
  Area(2, false).RaiseMouseMove(0, 0, 0, 0);
  clock.Advance(1000);
  EXPECT_FALSE(WordRead());
  // A row left for the background before its rest ends is not read.
  Area(3, false).RaiseMouseMove(0, 0, 0, 0);
  clock.Advance(100);
  form->WordListPicture.RaiseMouseMove(0, 0, 0, 0);
  clock.Advance(1000);
  EXPECT_FALSE(WordRead());
  EXPECT_EQ(list().ListWordIndex, 3);
  // So is one left for the text above the list, or the view's panel.
  int row = 0;
  for (ui::PictureBox* away : {&form->AllWordMainPicture, &form->AllWordModePicture}) {
    Area(++row, false).RaiseMouseMove(0, 0, 0, 0);
    ASSERT_TRUE(list().HoverTimer.Enabled());
    clock.Advance(100);
    away->RaiseMouseMove(0, 0, 0, 0);
    EXPECT_FALSE(list().HoverTimer.Enabled()) << away->Name();
  }
}

TEST_F(ListView, ADoubleClickTogglesOnceOpensTheTipAndPlaysTheSentence) {
  OpenList();
  list().StudyStyle_Click(2);
  Settle();
  ui::Label& area = Area(1, false);
  area.RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  area.RaiseClick();
  ClearCalls();
  area.RaiseDblClick();
  EXPECT_TRUE(Shown(form->WordEnglishLabel[1]));
  ui::PictureBox& tip = form->Picture7[49];
  EXPECT_TRUE(tip.Visible());
  // The sentence's five word labels, and its Chinese under them.
  EXPECT_EQ(form->SenTipLabel.UBound(), app.state.sentence.SenWordCount);
  EXPECT_EQ(form->SenTipLabel[1].Caption(), "Apple");
  EXPECT_EQ(form->Label1[227].Caption(), "一个苹果");
  // One row: as wide as its last word + 180, or its Chinese line.
  const ui::Label& last = form->SenTipLabel[form->SenTipLabel.UBound()];
  EXPECT_DOUBLE_EQ(tip.Width(), std::max(Right(last) + 180, Right(form->Label1[227])));
  EXPECT_DOUBLE_EQ(tip.Height(), Bottom(form->Label1[227]) + 90);
  EXPECT_GE(Plays(), 1);
}

// A double click on a row's read icon does what one on the row's word does:
// its first half reads the word, then the tip opens, cuts the word off and
// plays the sentence, and the release that ends the double click leaves it
// playing.
TEST_F(ListView, ADoubleClickOnTheReadIconPlaysTheSentenceAsOnTheWord) {
  OpenList();
  list().StudyStyle_Click(0);
  Settle();
  ui::Control* targets[] = {&Area(1, false), &form->WordReadImage[1]};
  for (ui::Control* target : targets) {
    SCOPED_TRACE(target->Name());
    app.playback.VoicePause();
    form->Picture7[49].SetVisible(false);
    // The learner's double click: the second press comes 150 ms after the
    // first click, when the word it asked for is heard.
    target->Click();
    clock.Advance(150);
    target->RaiseDblClick();
    target->RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
    EXPECT_TRUE(form->Picture7[49].Visible());
    EXPECT_EQ(app.state.sentence.f, 1);
    EXPECT_FALSE(WordRead()) << "the release reads the word again";
    clock.Advance(500);
    EXPECT_EQ(LessonMedia().State(), platform::PlayState::Playing) << "the sentence plays";
    EXPECT_NEAR(LessonMedia().Position(), 1.5, 0.02);
  }
}

// The row menu's "查看并朗读单词所在句" opens the same tip and plays the
// sentence; the double-click hint comes with its first use of the run only.
TEST_F(ListView, TheMenusSentenceItemOpensTheTipAndHintsOnce) {
  OpenList();
  app.lookup.BindMenus(app.form2());
  Area(1, false).RaiseMouseDown(ui::kRightButton, 0, 0, 0);
  for (int use = 1; use <= 2; ++use) {
    SCOPED_TRACE(use);
    dialogs.shown.clear();
    form->Picture7[49].SetVisible(false);
    ClearCalls();
    Item("WebListWord", 2).RaiseClick();
    EXPECT_TRUE(form->Picture7[49].Visible());
    EXPECT_EQ(form->SenTipLabel[1].Caption(), "Apple");
    EXPECT_GE(Plays(), 1);
    EXPECT_EQ(Notices(), use == 1 ? std::vector<std::string>{"双击单词可以查看并朗读句子"}
                                  : std::vector<std::string>{});
  }
}

TEST_F(ListView, TheTipWrapsAtItsLimitAndOpensAboveTheRowNearTheBottom) {
  app.lookup.dictionary.SetText(kDictionary);
  std::vector<std::string> items;
  for (int i = 0; i < 30; ++i) {
    items.push_back(Word("word", i == 0));
    items.push_back(i == 29 ? "." : " ");
  }
  Open({Tokens(items, std::string(200, 'x'))});
  list().ListWordIndex = 1;
  list().WordInLesson();
  list().WordSenTip();
  ui::PictureBox& tip = form->Picture7[49];
  const double limit = form->AllWordMainPicture.Width() - form->WordEnglishLabel[1].Width() - 330;
  EXPECT_DOUBLE_EQ(tip.Width(), limit);
  for (auto& w : form->SenTipLabel)
    if (w.Index() >= 1 && w.Caption() == "word") {
      EXPECT_LE(Right(w), limit - 60 + 4 * kChar);
    }
  // The full stop stays behind the last word, on its row.
  const int n = form->SenTipLabel.UBound();
  EXPECT_DOUBLE_EQ(form->SenTipLabel[n].Top(), form->SenTipLabel[n - 1].Top());
  // The long Chinese line wrapped to the width there is.
  ui::Label& zh = form->Label1[227];
  EXPECT_DOUBLE_EQ(zh.Width(), limit - zh.Left() - 90);
  EXPECT_GT(zh.Height(), 262.5);
  // Near the window's bottom the tip stands above the row.
  form->SetHeight(tip.Top() + tip.Height() / 2);
  list().WordSenTip();
  EXPECT_LT(tip.Top() + tip.Height(), form->Height());
}

TEST_F(ListView, TheRowMenuIsFittedToTheModeAndOffersPhrasesOnly) {
  OpenList();
  struct Case {
    int mode;
    std::string browsed;
    bool styles, phrase;
  } cases[] = {
      {1, "apple", true, false}, {1, "get up", true, true}, {2, "well-known", false, true}};
  for (const Case& c : cases) {
    app.state.mode.ModeIndex = c.mode;
    host.ChooseNext("");
    host.popups.clear();
    // The row press makes the word current; the browse label is set after
    // it as the word-browse view would show a phrase.
    Area(1, false).RaiseMouseDown(ui::kRightButton, 0, 0, 0);
    ASSERT_EQ(host.popups.size(), 1u);
    form->Label1[142].SetCaption(c.browsed);
    list().PopupFromRow();
    EXPECT_EQ(Item("ListDelWord").Caption(), "删除当前单词");
    EXPECT_TRUE(Item("ListAddWord").Visible());
    EXPECT_TRUE(Item("ToRecordMode").Visible());
    EXPECT_FALSE(Item("CutListWord").Visible());
    EXPECT_EQ(Item("LookWordFind").Visible(), c.phrase) << c.browsed;
    EXPECT_EQ(Item("ClickListWord", 0).Visible(), c.styles);
    EXPECT_EQ(Item("WebListWord", 5).Visible(), c.styles);
    EXPECT_EQ(Item("WebListWord", 3).Caption(), "将单词所在句设为重点句");
  }
}

TEST_F(ListView, DeletingAWordTakesOffItsFirstMarkOnly) {
  OpenList();
  // Row 5 is the second "apple"; the first marked place is sentence 1.
  app.state.mode.ModeIndex = 1;
  list().ListWordIndex = 5;
  list().WordInLesson();
  Item("ListDelWord").RaiseClick();
  std::string unmarked = one;
  unmarked.replace(unmarked.find("$apple$◆"), std::string("$apple$◆").size(), "$apple$");
  EXPECT_EQ(ReadDocument(LessonFile(kCourse, 1)), Lesson({unmarked, two, three}));
  EXPECT_EQ(list().ListWordCount, 4);
  EXPECT_EQ(W(1).ForeColor(), W(0).ForeColor());
  // A row whose word is marked nowhere: nothing changes, nothing is saved.
  const std::string after = Bytes(LessonFile(kCourse, 1));
  form->WordEnglishLabel[1].SetCaption("nothing");
  list().ListWordIndex = 1;
  Item("ListDelWord").RaiseClick();
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), after);
  // "添加单词至列表" only explains.
  dialogs.shown.clear();
  Item("ListAddWord").RaiseClick();
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), after);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(ListView, WordBrowseUnmarksItsCurrentWordAndStaysOnItsSentence) {
  OpenList(6);
  app.reading.calls.SetSenKeyWord = [this] { app.editors.SetSenKeyWord(); };
  // The current word is sentence 2's "Apple" (label 9); sentence 1's
  // "Apple" (label 1) holds the mark as well.
  app.state.sentence.f = 2;
  app.sentence.GoToSentence();
  app.state.word.PickedWordIndex = 3;
  app.words.GetWord();
  form->Label1[142].SetCaption("apple");
  Item("ListDelWord").SetCaption("取消该单词为生词");
  Item("ListDelWord").RaiseClick();
  std::string unmarked = two;
  unmarked.replace(unmarked.find("$apple$◆"), std::string("$apple$◆").size(), "$apple$");
  EXPECT_EQ(ReadDocument(LessonFile(kCourse, 1)), Lesson({one, unmarked, three}));
  EXPECT_EQ(app.state.sentence.f, 2);
  const auto word = static_cast<ui::Color>(app.state.view.WordColor);
  EXPECT_EQ(W(1).ForeColor(), word);
  EXPECT_EQ(W(9).ForeColor(), W(0).ForeColor());
  EXPECT_EQ(form->SenWordLabel[3].ForeColor(), form->SenWordLabel[0].ForeColor());
  // A current word without the mark: nothing is written.
  const std::string after = Bytes(LessonFile(kCourse, 1));
  Item("ListDelWord").RaiseClick();
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), after);
}

TEST_F(ListView, AWordWithoutAMarkedRecordLandsOnTheLastSentence) {
  OpenList();
  form->WordEnglishLabel[1].SetCaption("nowhere");
  list().ListWordIndex = 1;
  list().WordInLesson();
  EXPECT_EQ(app.state.sentence.f, 3);
  EXPECT_LE(app.state.word.CurrentWriteIndex, app.state.sentence.SenWordCount);
}

TEST_F(ListView, TheFullTextMenuHidesTheListAndSwitchesTheRecallKind) {
  OpenList();
  ASSERT_TRUE(form->WordListPicture.Visible());
  const double with_list = form->AllWordMainPicture.Height();
  Item("CloseWordList").RaiseClick();
  EXPECT_FALSE(form->WordListPicture.Visible());
  EXPECT_EQ(Item("CloseWordList").Caption(), "显示单词列表");
  EXPECT_FALSE(Item("WordStudyMode").Enabled());
  EXPECT_EQ(app.state.reading.CloseWord, 1);
  EXPECT_LT(form->AllWordMainPicture.Height(), with_list);
  Item("CloseWordList").RaiseClick();
  EXPECT_TRUE(form->WordListPicture.Visible());
  EXPECT_EQ(Item("CloseWordList").Caption(), "隐藏单词列表");
  EXPECT_TRUE(Item("WordStudyMode").Enabled());
  EXPECT_DOUBLE_EQ(form->AllWordMainPicture.Height(), with_list);

  // Sentence numbers on and off from the menu.
  Item("ShowIndex").RaiseClick();
  EXPECT_EQ(Item("ShowIndex").Caption(), "隐藏句子序号");
  EXPECT_TRUE(form->SenNumLabel[1].Visible());
  EXPECT_FALSE(form->AllVoiceImage[1].Visible());
  Item("ShowIndex").RaiseClick();
  EXPECT_FALSE(form->SenNumLabel[1].Visible());

  // The recall kinds: item 0 covers the English, 1 the Chinese, 2 both.
  const std::pair<int, int> kinds[] = {{0, 2}, {1, 1}, {2, 3}};
  for (auto [item, mode] : kinds) {
    Item("RSW", item).RaiseClick();
    EXPECT_EQ(app.state.mode.ClickMode, mode);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(Item("RSW", i).Checked(), i == item);
  }
  // The menu popped up by a right press on the recall text and closed
  // without a choice ticks the kind in force.
  app.state.mode.ClickMode = 1;
  app.reading.RecallPicture_MouseDown(ui::kRightButton);
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(Item("RSW", i).Checked(), i == 1);
}

TEST_F(ListView, TheClipboardCopiesTheTextAsShown) {
  OpenList();
  platform::FakeWindowSystem screen;
  app.windows = &screen;
  const std::string en1 = form->EnglishTextLabel[1].Caption();
  const std::string en2 = form->EnglishTextLabel[2].Caption();
  ASSERT_EQ(en1, "Apple went zebra");
  // Numbers shown, Chinese lines on.
  Item("ShowIndex").RaiseClick();
  app.state.reading.AllChineseCheck = "1";
  app.reading.CopyTo();
  EXPECT_EQ(screen.clipboard,
            "01." + en1 + "\r\n一个苹果\r\n\r\n02." + en2 + "\r\n二\r\n\r\n03.dog\r\n三\r\n\r\n");
  // Numbers hidden, Chinese lines off; the Chinese copy still has them.
  Item("ShowIndex").RaiseClick();
  app.state.reading.AllChineseCheck = "0";
  app.reading.CopyTo();
  EXPECT_EQ(screen.clipboard, en1 + "\r\n\r\n" + en2 + "\r\n\r\ndog\r\n\r\n");
  app.reading.CopyChinese();
  EXPECT_EQ(screen.clipboard, "一个苹果\r\n\r\n二\r\n\r\n三\r\n\r\n");
  // The current sentence, with its Chinese and note while they are shown.
  app.state.sentence.f = 2;
  form->SenNoteText.SetText("");
  app.state.reading.SenChineseCheck = 1;
  Item("CopySen").RaiseClick();
  EXPECT_EQ(screen.clipboard, en2 + "\r\n二\r\n");
  app.state.reading.SenChineseCheck = 0;
  app.reading.SenCopyTo();
  EXPECT_EQ(screen.clipboard, en2);
}

TEST_F(ListView, SentenceStudysChineseSwitchAndTheClickOnItsLine) {
  OpenList(2);
  app.state.reading.SenChineseCheck = 1;
  form->SenNoteText.SetText("");
  form->SenShowChineseLabel.RaiseClick();
  EXPECT_EQ(app.state.reading.SenChineseCheck, 0);
  EXPECT_FALSE(form->SenChineseLabel.Visible());
  EXPECT_FALSE(form->NoneNotePicture.Visible());
  EXPECT_FALSE(form->Label1[114].Visible()) << "switching off puts no cover up";
  EXPECT_NE(form->SenChineseCheckImage.Picture().find("check_0"), std::string::npos);
  form->SenChineseCheckImage.RaiseClick();
  EXPECT_EQ(app.state.reading.SenChineseCheck, 1);
  EXPECT_TRUE(form->SenChineseLabel.Visible());
  EXPECT_TRUE(form->NoneNotePicture.Visible()) << "an empty note shows its placeholder";
  // A click on the line hides it behind its cover; the switch stays on.
  form->SenChineseLabel.RaiseClick();
  EXPECT_FALSE(form->SenChineseLabel.Visible());
  EXPECT_TRUE(form->Label1[114].Visible());
  EXPECT_EQ(app.state.reading.SenChineseCheck, 1);
  form->SenChineseCheckImage.RaiseClick();
  form->SenChineseCheckImage.RaiseClick();
  EXPECT_FALSE(form->Label1[114].Visible());
  EXPECT_TRUE(form->SenChineseLabel.Visible());
  // The note's check picture beside it is no switch.
  form->SenNoteCheckImage.RaiseClick();
  EXPECT_EQ(app.state.reading.SenChineseCheck, 1);
  EXPECT_TRUE(form->SenChineseLabel.Visible());
}

TEST_F(ListView, KeySentencesAloneAndTheWholeTextAgainWriteNothing) {
  app.lookup.dictionary.SetText(kDictionary);
  const std::string plain = Tokens({Word("dog")}, "狗");
  const std::string key = Tokens({Word("cat")}, "猫", "3", "4") + "@#";
  Open({plain, key, plain});
  original = Bytes(LessonFile(kCourse, 1));
  auto menu_state = [this] {
    return std::vector<bool>{Item("ShowTextMode", 0).Checked(), Item("ShowTextMode", 1).Checked(),
                             Item("ShowKeySen").Enabled(),      Item("SetKeySen").Enabled(),
                             Item("WordSetSen").Enabled(),      Item("WebListWord", 3).Enabled()};
  };
  Item("ShowTextMode", 1).RaiseClick();
  EXPECT_EQ(app.state.mode.ShowLessonMode, 1);
  EXPECT_EQ(app.state.lesson.AllSenCount, 1);
  EXPECT_EQ(form->SenNumLabel[1].Caption(), "01.");
  EXPECT_THAT(menu_state(), ::testing::ElementsAre(false, true, false, false, false, false));
  // Twice: the full list stays whole.
  Item("ShowTextMode", 1).RaiseClick();
  EXPECT_EQ(app.lesson.FullRecordCount(), 3);
  Item("ShowTextMode", 0).RaiseClick();
  EXPECT_EQ(app.state.lesson.AllSenCount, 3);
  EXPECT_THAT(menu_state(), ::testing::ElementsAre(true, false, true, true, true, true));
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);

  // The highlight tick: off paints the key sentence on the text area's colour.
  const bool was_on = Item("ShowKeySen").Checked();
  Item("ShowKeySen").RaiseClick();
  EXPECT_EQ(app.state.slots.TM[25], was_on ? "0" : "1");
  const ui::Color expected = was_on ? form->AllWordTextPicture.BackColor()
                                    : static_cast<ui::Color>(app.state.view.SenColor);
  EXPECT_EQ(W(3).BackStyle(), 1);
  EXPECT_EQ(W(3).BackColor(), expected);
  EXPECT_EQ(Item("SetSenColor").Enabled(), !was_on);
}

TEST_F(ListView, ALessonWithAnAtSignOnlyInANoteKeepsItsWholeText) {
  app.lookup.dictionary.SetText(kDictionary);
  Open({lesson::ReplaceField(Tokens({Word("dog")}), lesson::field::SentenceNote, "记@"),
        Tokens({Word("cat")}, "有@号", "3", "4")});
  original = Bytes(LessonFile(kCourse, 1));
  dialogs.shown.clear();
  Item("ShowTextMode", 1).RaiseClick();
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].rfind("当前课文中没有重点句", 0), 0u);
  EXPECT_EQ(app.state.lesson.AllSenCount, 2);
  EXPECT_EQ(app.state.mode.ShowLessonMode, 0);
  EXPECT_TRUE(Item("ShowTextMode", 1).Checked());
  clock.Advance(300);
  EXPECT_TRUE(Item("ShowTextMode", 0).Checked());
  EXPECT_FALSE(Item("ShowTextMode", 1).Checked());
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
}

TEST_F(ListView, SetKeySenConfirmsOnlyASavedToggle) {
  OpenList();
  dialogs.shown.clear();
  Item("SetKeySen").SetCaption("设当前句为重点句");
  Item("SetKeySen").RaiseClick();
  EXPECT_THAT(Notices(),
              ::testing::ElementsAre("已将当前句子设为重点句（快捷键：Ctrl+鼠标点击句子）"));
  EXPECT_EQ(ReadDocument(LessonFile(kCourse, 1)), Lesson({one + "@#", two, three}));
  // A lesson file that cannot be written: told once, no confirmation.
  dialogs.shown.clear();
  fs::remove_all(Path("Book/ruzi8000v"));
  common::WriteFileAtomic(Path("Book/ruzi8000v"), "not a folder");
  Item("SetKeySen").SetCaption("取消当前句为重点句");
  Item("SetKeySen").RaiseClick();
  EXPECT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].find("已取消"), std::string::npos);
}

}  // namespace
}  // namespace reading_test
