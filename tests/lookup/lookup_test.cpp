// The look-up of a word into the pop-up: labels, the growth of the
// dictionary, the stem search, phrase rows, the word-form strip, the
// meaning's characters, placement by the pointer, the drag, the word menu
// and the online dictionaries, on the program composed on fakes.

#include "lookup/lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "lookup_world.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const char* kDictionary =
    "$apple[ap]n.苹果$bank[b1]n.银行$bank[b2]n.河岸$look[lUk]v.看$after[aft]prep.在后$"
    "well[wel]adv.好$known[n5n]adj.已知的$make[mek]v.做$study[st]v.学习$stop[st0p]v.停止$"
    "tire[ta]v.使疲劳$play[ple]v.玩$go[g5]v.去 n.围棋$city[si]n.城市$the[D5]art.这$"
    "look after[]照顾$well-known[]著名的$a b c d[]测试$tired out[]累坏了$";

struct LookupTest : lookup_test::LookupWorld {
  LookupTest() : LookupWorld(kDictionary) {}
  // The current sentence's word labels, 1 upward.
  void Sentence(const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      ui::Label& l = f().SenWordLabel.Exists(static_cast<int>(i + 1))
                         ? f().SenWordLabel[static_cast<int>(i + 1)]
                         : f().SenWordLabel.LoadOnce(static_cast<int>(i + 1));
      l.SetCaption(words[i]);
    }
  }
  void Click(long index, const std::string& headword) {
    st().word.CurrentWriteIndex = index;
    look().LookUp(headword, false);
  }
  std::string Saved() {
    look().dictionary.WaitSaved();
    std::string text;
    common::LoadTextDocument(tmp.path() / "SETTING" / "lib.dll", text);
    return text;
  }
  int VisibleChars() {
    int n = 0;
    for (int i = 1; i <= f().Label5.UBound(); ++i)
      if (f().Label5.Exists(i) && f().Label5[i].Visible()) ++n;
    return n;
  }
};

TEST_F(LookupTest, AHitShowsTheEntryAsStoredAndAMissAddsTheWordOnce) {
  st().word.CurrentWord = "APPLE";
  look().FindCurrentWord();
  EXPECT_EQ(f().WordEnglishTextLabel.Caption(), "apple");
  EXPECT_EQ(f().WordPronTextLabel.Caption(), "ap");
  EXPECT_EQ(f().WordChineseTextLabel.Caption(), "n.苹果");
  EXPECT_EQ(st().word.WordMid, "$apple[ap]n.苹果");
  EXPECT_EQ(look().MeaningCharCount, 4);

  st().word.CurrentWord = "bank";  // two entries: the earlier one
  look().FindCurrentWord();
  EXPECT_EQ(f().WordPronTextLabel.Caption(), "b1");

  st().word.CurrentWord = "Zorp";
  look().FindCurrentWord();
  EXPECT_EQ(f().WordEnglishTextLabel.Caption(), "Zorp");
  EXPECT_EQ(f().WordPronTextLabel.Caption(), "");
  EXPECT_EQ(f().WordChineseTextLabel.Caption(), "暂无解释");
  EXPECT_EQ(Saved(), std::string(kDictionary) + "Zorp[]暂无解释$");
  st().word.CurrentWord = "zorp";  // another case: looked up again, found, nothing added
  look().FindCurrentWord();
  EXPECT_EQ(f().WordEnglishTextLabel.Caption(), "Zorp");
  EXPECT_EQ(look().dictionary.EntryCount(), 21);

  // The same word again changes nothing, even when the labels were changed.
  f().WordEnglishTextLabel.SetCaption("x");
  look().FindCurrentWord();
  EXPECT_EQ(f().WordEnglishTextLabel.Caption(), "x");
}

TEST_F(LookupTest, AWordHoldingTheFormatsMarksIsShownButNotAdded) {
  for (const char* w : {"a$b", "", "[x]", "two\nlines"}) {
    st().word.CurrentWord = w;
    look().FindCurrentWord();
    EXPECT_EQ(f().WordChineseTextLabel.Caption(), "暂无解释") << w;
  }
  EXPECT_EQ(look().dictionary.Text(), kDictionary);
}

TEST_F(LookupTest, TheStemSearchTriesItsCandidatesInOrder) {
  const struct {
    const char* word;
    const char* headword;  // StemHeadword afterwards
    bool hit;
  } cases[] = {
      {"making", "make", true},      {"studies", "study", true},  {"stopped", "stop", true},
      {"biggest", "biggest", false}, {"PLAYED", "PLAYED", false},  // endings compare exactly
      {"ed", "ed", false},           {"s", "s", false},           {"apple", "apple", false},
  };
  for (const auto& c : cases) {
    look().StemWord = c.word;
    look().FindWinWord();
    EXPECT_EQ(look().StemHeadword, c.headword) << c.word;
    EXPECT_EQ(look().EntryStart != 0, c.hit) << c.word;
  }
  look().StemWord = "tired";
  look().FindWinWord();
  EXPECT_EQ(look().StemMeaning, "v.使疲劳");
  // Stem candidates are never added.
  EXPECT_EQ(look().dictionary.Text(), kDictionary);
}

TEST_F(LookupTest, APhraseGetsOneRowPerPart) {
  Sentence({"look", "after"});
  Click(1, "look after");
  ui::ControlArray<ui::Label>& l = f().Label1;
  EXPECT_EQ(l[153].Caption(), "look");
  EXPECT_EQ(l[156].Caption(), "[lUk]");
  EXPECT_EQ(l[157].Caption(), "v.看");
  EXPECT_EQ(l[158].Caption(), "after");
  EXPECT_EQ(l[160].Caption(), "prep.在后");
  EXPECT_TRUE(l[239].Visible());
  EXPECT_TRUE(l[262].Visible());
  EXPECT_FALSE(l[263].Visible());
  EXPECT_FALSE(f().Picture7[47].Visible());  // no strip for a phrase
  EXPECT_DOUBLE_EQ(f().WordPicture.Height(), l[160].Top() + l[160].Height() + 127);
  EXPECT_TRUE(f().WordPicture.Visible());

  const struct {
    const char* headword;
    std::vector<std::string> parts;
  } cases[] = {
      {"well-known", {"well", "known", ""}},
      {"a b c d", {"a", "b", "c d"}},
      {"tired out", {"tire", "out", ""}},  // the stem's entry stands for the part
  };
  for (const auto& c : cases) {
    Click(1, c.headword);
    EXPECT_EQ(l[153].Caption(), c.parts[0]) << c.headword;
    EXPECT_EQ(l[158].Caption(), c.parts[1]) << c.headword;
    EXPECT_EQ(l[161].Caption(), c.parts[2]) << c.headword;
    EXPECT_EQ(l[263].Visible(), !c.parts[2].empty()) << c.headword;
  }
  EXPECT_EQ(l[159].Caption(), "[]");  // "out" has no entry and no stem
  EXPECT_EQ(l[160].Caption(), "暂无解释");
  EXPECT_EQ(look().dictionary.Text(), kDictionary);
}

TEST_F(LookupTest, TheFormStripNamesTheFormTheWordStandsIn) {
  const struct {
    const char* senWord;
    const char* headword;
    const char* form;  // nullptr: no strip
  } cases[] = {
      {"Played", "play", "（过去式/过去分词："},
      {"goes", "go", "（第三人称单数/复数："},
      {"cities", "city", "（复数："},
      {"went", "go", "（"},
      {"The", "the", nullptr},
  };
  for (const auto& c : cases) {
    Sentence({c.senWord});
    Click(1, c.headword);
    const ui::PictureBox& strip = f().Picture7[47];
    if (!c.form) {
      EXPECT_FALSE(strip.Visible()) << c.senWord;
      continue;
    }
    EXPECT_TRUE(strip.Visible()) << c.senWord;
    EXPECT_EQ(f().Label1[168].Caption(), c.form) << c.senWord;
    EXPECT_EQ(f().Label1[169].Caption(), common::LCase(c.senWord));
    EXPECT_DOUBLE_EQ(f().Label1[170].Left(), f().Label1[169].Left() + f().Label1[169].Width());
    EXPECT_DOUBLE_EQ(f().WordPicture.Height(), strip.Top() + strip.Height() + 60);
  }
  st().word.CurrentWriteIndex = 0;  // no word label: no strip
  look().LookUp("play", false);
  EXPECT_FALSE(f().Picture7[47].Visible());
}

TEST_F(LookupTest, TheMeaningIsDrawnOneCharacterPerLabelAndWraps) {
  f().WordChineseTextLabel.SetCaption("一二三四五六七八九十");
  look().MeaningWrapRight = f().Width();
  look().bmr();
  EXPECT_EQ(VisibleChars(), 10);
  const double top = f().Label5[1].Top();
  EXPECT_DOUBLE_EQ(f().Label5[10].Top(), top);  // one row
  EXPECT_DOUBLE_EQ(f().Label5[1].Left(), f().WordEnglishTextLabel.Left() + 30);

  f().WordChineseTextLabel.SetCaption("一二三");
  look().bmr();
  EXPECT_EQ(look().MeaningCharCount, 3);
  EXPECT_EQ(VisibleChars(), 3);

  f().WordChineseTextLabel.SetCaption("一二三四五六");
  look().MeaningWrapRight = f().Label5[3].Left() + f().Label5[3].Width();
  look().bmr();
  EXPECT_DOUBLE_EQ(f().Label5[3].Top(), f().Label5[1].Top());
  EXPECT_DOUBLE_EQ(f().Label5[4].Left(), f().Label5[1].Left());  // row 2, flush left
  EXPECT_DOUBLE_EQ(f().Label5[4].Top(), f().Label5[1].Top() + f().Label5[1].Height());
  EXPECT_DOUBLE_EQ(f().Label5[5].Top(), f().Label5[4].Top());

  // After an empty meaning the first phrase row sits 60 below Label5(0).
  f().WordChineseTextLabel.SetCaption("");
  look().bmr();
  look().stb();
  EXPECT_EQ(VisibleChars(), 0);
  EXPECT_DOUBLE_EQ(f().Label1[153].Top(), f().Label5[0].Top() + f().Label5[0].Height() + 60);
}

// The meaning's line is 24 widths of the template character: a short meaning
// looked up stands on one row, each character sized to itself.
TEST_F(LookupTest, AShortMeaningLookedUpStandsOnOneRow) {
  look().LookUp("apple", false);
  ASSERT_GT(f().Label5[0].Width(), 0);
  EXPECT_DOUBLE_EQ(look().MeaningWrapRight, f().Label5[0].Width() * 24);
  const int n = static_cast<int>(look().MeaningCharCount);
  ASSERT_EQ(n, 4);  // "n.苹果"
  for (int i = 2; i <= n; ++i) {
    EXPECT_DOUBLE_EQ(f().Label5[i].Top(), f().Label5[1].Top()) << i;
    EXPECT_GT(f().Label5[i].Width(), 0) << i;
  }
}

TEST_F(LookupTest, ThePopUpStandsBesideThePointerInsideTheWindow) {
  f().Move(1500, 1500, 12255, 9115);
  Sentence({"apple"});
  const ui::PictureBox& p = f().WordPicture;
  const int mode = st().mode.ModeIndex;
  // The gaps to the pointer grow with the screen's scale.
  for (double d : {1.0, 1.25}) {
    SCOPED_TRACE(d);
    st().display.DpiRatio = d;
    st().mode.ModeIndex = mode;
    run->windows.cursor = {1500 + 3000, 1500 + 2000};
    Click(1, "apple");
    EXPECT_DOUBLE_EQ(p.Left(), 3000 + 150 * d);
    EXPECT_DOUBLE_EQ(p.Top(), 2000 + 150 * d);
    run->windows.cursor = {1500 + 12000, 1500 + 9000};  // near the right and lower edges
    Click(1, "bank");
    EXPECT_DOUBLE_EQ(p.Left() + p.Width(), 12000);
    EXPECT_DOUBLE_EQ(p.Top() + p.Height(), 9000 - 210 * d);
    st().mode.ModeIndex = 5;  // the video mode keeps it below the pointer
    Click(1, "look");
    EXPECT_DOUBLE_EQ(p.Top(), 9000 + 150 * d);
  }
}

// The frame is a copy of the borderless, white-filled element 0: it must
// draw its border, over no fill, around the whole panel.
TEST_F(LookupTest, ThePopUpsFrameDrawsABorderRoundThePanel) {
  Sentence({"look", "after"});
  for (const char* word : {"apple", "look after"}) {
    Click(1, word);
    const ui::Shape& frame = f().ModeShape[2];
    const ui::PictureBox& p = f().WordPicture;
    EXPECT_EQ(frame.Container(), &p);
    EXPECT_TRUE(frame.Visible());
    EXPECT_EQ(frame.BorderStyle(), 1);
    EXPECT_EQ(frame.FillStyle(), 1) << "a filled frame would hide the entry under it";
    EXPECT_EQ(frame.BorderColor(), ui::Rgb(0x00, 0x87, 0x87));
    EXPECT_DOUBLE_EQ(frame.Width(), p.Width()) << word;
    EXPECT_DOUBLE_EQ(frame.Height(), p.Height()) << word;
  }
}

TEST_F(LookupTest, OnlyTheLeftButtonAloneDragsThePopUp) {
  ui::PictureBox& p = f().WordPicture;
  p.SetVisible(true);
  p.Move(1000, 1000);
  p.RaiseMouseDown(ui::kLeftButton, 0, 100, 100);
  for (int buttons : {2, 4, 3}) {  // right, middle, left with right
    p.RaiseMouseMove(buttons, 0, 400, 400);
    EXPECT_DOUBLE_EQ(p.Left(), 1000) << buttons;
  }
  p.RaiseMouseMove(ui::kLeftButton, 0, 400, 300);
  EXPECT_DOUBLE_EQ(p.Left(), 1300);
  EXPECT_DOUBLE_EQ(p.Top(), 1200);
}

TEST_F(LookupTest, TheWordMenuOffersTheWordsThatApply) {
  menus::Form2& m = run->program.app.form2();
  auto shown = [&] {
    std::vector<int> v;
    for (int i = 0; i <= 4; ++i)
      if (m.Item("WebFindWord", i).Visible()) v.push_back(i);
    return v;
  };
  st().mode.ModeIndex = 2;
  Sentence({"apple", "look-after", "Played"});
  Click(1, "apple");
  look().WordMoreSet();
  EXPECT_EQ(shown(), std::vector<int>({0}));
  EXPECT_EQ(m.Item("WebFindWord", 0).Caption(), "查询“apple”");
  EXPECT_EQ(run->host.popups.back().menu, &m.Item("WordMenu"));
  Click(3, "play");
  look().WordMoreSet();
  EXPECT_EQ(shown(), std::vector<int>({0, 1}));
  Click(2, "a b c d");
  look().WordMoreSet();
  EXPECT_EQ(shown(), std::vector<int>({0, 2, 3, 4}));
  EXPECT_EQ(m.Item("WebFindWord", 4).Caption(), "查询“c d”");
  // Word browse opens the word-list menu, without the full text's study
  // styles that a row opener in the full text left shown.
  st().mode.ModeIndex = 6;
  m.Item("ClickListWord", 0).SetVisible(true);
  m.Item("WebListWord", 5).SetVisible(true);
  ui::Label& current = f().Label1.Exists(142) ? f().Label1[142] : f().Label1.LoadOnce(142);
  current.SetCaption("look after");
  look().WordMoreSet();
  EXPECT_EQ(run->host.popups.back().menu, &m.Item("WordListSet"));
  EXPECT_TRUE(m.Item("LookWordFind").Visible());
  EXPECT_FALSE(m.Item("ClickListWord", 0).Visible());
  EXPECT_FALSE(m.Item("WebListWord", 5).Visible());
}

TEST(OnlineDictionaries, AddressesEncodeTheWord) {
  const struct {
    int index;
    const char* word;
    const char* address;
  } cases[] = {
      {0, "apple", "https://www.iciba.com/apple"},
      {1, "look after", "https://dict.youdao.com/search?q=look%20after&keyfrom=dict.index"},
      {2, "a&b=c#d", "https://dict.cn/a%26b%3Dc%23d"},
      {3, "café", "https://cn.bing.com/dict/search?q=caf%C3%A9&go=&qs=bs&form=CM"},
      {4, "apple", ""},
      {-1, "apple", ""},
      {0, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(lookup::PageAddress(c.index, c.word), c.address) << c.word;
}

TEST_F(LookupTest, AnOnlineLookUpOpensTheChosenServiceAndAChoiceChecksOneItem) {
  menus::Form2& m = run->program.app.form2();
  Sentence({"apple"});
  Click(1, "look after");
  st().view.DicIndex = "";  // no item 109: the first service
  m.Item("WebFindWord", 0).RaiseClick();
  ASSERT_FALSE(run->desktopServices.Log().empty());
  EXPECT_EQ(run->desktopServices.Log().back(), "OpenUrl https://www.iciba.com/look%20after");
  st().view.DicIndex = "7";  // none of the four: nothing opens
  m.Item("WebFindWord", 0).RaiseClick();
  EXPECT_EQ(run->desktopServices.Log().size(), 1u);
  m.Item("WordDic", 3).RaiseClick();
  EXPECT_EQ(st().view.DicIndex, "3");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Item("WordDic", i).Checked(), i == 3);
  const std::size_t opened = run->desktopServices.Log().size();
  EXPECT_EQ(run->desktopServices.Log().size(), opened);  // choosing opens nothing
  m.Item("WebFindWord", 2).RaiseClick();
  EXPECT_EQ(run->desktopServices.Log().back(),
            "OpenUrl https://cn.bing.com/dict/search?q=look&go=&qs=bs&form=CM");
}

}  // namespace

namespace {

// The word tip stands in for the mini bar's and the subtitles' word clicks.
TEST_F(LookupTest, TheWordTipStaysOnTopInsideTheScreenAndOpensTheWordMenu) {
  run->windows.cursor = {3000, 4000};
  look().LookUpTip("apple");
  lookup::Form3& tip = look().form3();
  EXPECT_TRUE(tip.Visible());
  EXPECT_TRUE(tip.AlwaysOnTop());
  // Owned by the main window, which keeps it above the mini bar.
  EXPECT_EQ(tip.Owner(), &run->program.form1);
  EXPECT_EQ(tip.Label1.Caption(), "apple");
  EXPECT_EQ(tip.Label2.Caption(), "[ap]");
  EXPECT_EQ(tip.Label3.Caption(), "n.苹果");
  EXPECT_DOUBLE_EQ(tip.Left(), 3150);
  EXPECT_DOUBLE_EQ(tip.Top(), 4150);
  EXPECT_DOUBLE_EQ(tip.Width(), tip.Label3.Left() + tip.Label3.Width() + 60);
  EXPECT_DOUBLE_EQ(tip.Image1.Width(), tip.Width());

  // Near the screen's right edge the tip ends at it; near the bottom it
  // stays below the pointer.
  const ui::Size screen = run->windows.screen;
  run->windows.cursor = {screen.width - 100, screen.height - 100};
  look().LookUpTip("look after");
  EXPECT_DOUBLE_EQ(tip.Left() + tip.Width(), screen.width);
  EXPECT_DOUBLE_EQ(tip.Top(), screen.height + 50);

  st().mode.ModeIndex = 12;
  tip.Image1.Click();
  ASSERT_FALSE(run->host.popups.empty());
  EXPECT_EQ(run->host.popups.back().menu, &run->program.app.form2().Item("WordMenu"));
  EXPECT_EQ(run->program.app.form2().Item("WebFindWord", 0).Caption(), "查询“look after”");

  run->program.app.modes.calls.HideWordTip();
  EXPECT_FALSE(tip.Visible());
}

// The composed program reads its dictionary while the main window is made:
// the read is under way before the load, and the load keeps it rather than
// reading the file a second time. A folder without a dictionary file is
// left to the load, which gives the empty dictionary that look-ups add to.
TEST(ComposedDictionary, IsReadFromTheCompositionAndTheLoadKeepsThatRead) {
  test_support::TempFolder tmp;
  const fs::path file = tmp.path() / "SETTING" / "lib.dll";
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(common::SaveTextDocument(file, "$apple[ap]n.苹果$"));
  {
    program::Headless run(tmp.path());
    lookup::Dictionary& d = run.program.app.lookup.dictionary;
    EXPECT_EQ(d.Source(), file);
    EXPECT_EQ(d.Find("apple"), 1);
    // A read of the file now would find the new text.
    ASSERT_TRUE(common::SaveTextDocument(file, "$pear[pe]n.梨$"));
    run.program.Start();
    EXPECT_EQ(d.Find("apple"), 1);
    EXPECT_EQ(d.Find("pear"), 0);
  }
  // Composed and never started: its destruction ends the read it began.
  { program::Headless unstarted(tmp.path()); }

  fs::remove(file);
  program::Headless run(tmp.path());
  lookup::Dictionary& d = run.program.app.lookup.dictionary;
  EXPECT_TRUE(d.Source().empty());
  EXPECT_FALSE(d.Read());
  run.program.Start();
  EXPECT_TRUE(d.Read());
  EXPECT_EQ(d.EntryCount(), 0);
}

}  // namespace
