// The exercise keys of the fill-in (mode 9) and of free spelling (mode 11)
// pressed on the composed program: each key from a fresh sentence, with
// what it leaves on the panel, the hint rows, the score and the sounds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dictation_world.h"

namespace writing_test {
namespace {

using ui::key::kBack, ui::key::kSpace, ui::key::kPageDown, ui::key::kHome, ui::key::kLeft,
    ui::key::kRight, ui::key::kF1, ui::key::kF2, ui::key::kF3, ui::key::kF4, ui::key::kF5,
    ui::key::kF6, ui::key::kF7, ui::key::kF8, ui::key::kF10, ui::key::kF11, ui::key::kF12;

// A word item marked as a new word of the lesson.
std::string NewWord(const std::string& text) { return text + "$" + text + "$◆$$$$"; }

// Items count from 1 and the blanks count too, so the new words of sentence 1 sit at 1 ("like")
// and 3 ("apples"). That is why a step to the next word is checked as index 3, not 2.
const std::string kKeysLesson = Lesson({Record({NewWord("like"), " ", NewWord("apples"), "."}),
                                        Record({Word("Go"), " ", NewWord("home")}, "3", "4")});

// The constructor runs once per test, before the first Open. The hint boxes are unticked there
// because a hint shown from the start would satisfy the checks without its key.
struct ComposedKeys : DictationWorld {
  ComposedKeys() {
    // The fill-in's hint line starts empty: the keys fill it.
    for (const char* item : {"CurrentWordChinese", "CurrentWordFrist", "CurrentWordPron",
                             "CurrentWordEnglish", "CurrentWordRead"})
      app().form2().Item(item).SetChecked(false);
  }
  // The label order is not the key order: F1 to F5 fill labels 1, 3, 4, 2 and 0.
  std::string Hint(int i) { return f().CurrentWordTextLabel[i].Caption(); }
  ui::TextBox& Answer() { return f().CurrentWordWriteText; }
  // A cover is told by its background colour alone. The word on it can turn readable while this
  // still holds, as after the first F5.
  bool Covered(int i) { return f().BackLabel[i].BackColor() == f().Label1[220].BackColor(); }
};

// The functions take the fixture as an argument and capture nothing, so one table serves the whole
// loop. An ASSERT inside them leaves only that function; the case itself runs on.
struct Case {
  const char* what;
  std::vector<int> keys;
  // Null means the freshly opened sentence is the starting state; the loop tests for it before
  // calling.
  std::function<void(ComposedKeys&)> before;  // the state the keys start from
  std::function<void(ComposedKeys&)> check;
};

TEST_F(ComposedKeys, TheFillInKeyMap) {
  const std::vector<Case> cases = {
      {"F1 the meaning",
       {kF1},
       nullptr,
       [](ComposedKeys& t) {
         // Without this, an empty meaning would let the next comparison pass on the two blanks
         // alone.
         EXPECT_FALSE(t.f().WordChineseTextLabel.Caption().empty());
         EXPECT_EQ(t.Hint(1), t.f().WordChineseTextLabel.Caption() + "  ");
       }},
      {"F2 one letter more each time",
       {kF2, kF2},
       nullptr,
       [](ComposedKeys& t) { EXPECT_EQ(t.Hint(3), "li   "); }},
      {"F3 reads", {kF3}, nullptr, [](ComposedKeys& t) { EXPECT_EQ(t.Hint(4), "复读"); }},
      {"F4 the phonetics",
       {kF4},
       nullptr,
       [](ComposedKeys& t) { EXPECT_EQ(t.Hint(2), t.f().WordPronTextLabel.Caption() + "   "); }},
      {"F5 the word, then fills it",
       {kF5},
       nullptr,
       [](ComposedKeys& t) {
         // The first F5 only shows the word, so the box must still be empty; the next case presses
         // it twice to get the word filled in.
         EXPECT_EQ(t.Hint(0), "like  ");
         EXPECT_EQ(t.Answer().Text(), "");
       }},
      {"the second F5 fills",
       {kF5, kF5},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_EQ(t.Answer().Text(), "like");
         EXPECT_TRUE(t.f().Picture7[0].Visible());
       }},
      {"F6 the first hint still missing",
       {kF6},
       nullptr,
       [](ComposedKeys& t) {
         // On an empty hint line the meaning comes first. The word's label staying empty shows
         // that F6 did not reveal the answer as well.
         EXPECT_EQ(t.Hint(1), t.f().WordChineseTextLabel.Caption() + "  ");
         EXPECT_EQ(t.Hint(0), "");
       }},
      {"Right fills",
       {kRight},
       nullptr,
       [](ComposedKeys& t) { EXPECT_EQ(t.Answer().Text(), "like"); }},
      {"F8 fills", {kF8}, nullptr, [](ComposedKeys& t) { EXPECT_EQ(t.Answer().Text(), "like"); }},
      {"F10 fills, worded as the word row",
       {kF10},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_EQ(t.Answer().Text(), "like");
         // This 9 is a value of InputStyle, the record of the last input step, and is separate
         // from the ModeIndex 9 the case is opened in.
         EXPECT_EQ(t.st().keys.InputStyle, 9);
       }},
      {"a second Right on the filled word goes on",
       {kRight, kRight},
       nullptr,
       [](ComposedKeys& t) {
         // The first Right fills "like" at 1; the second passes the blank at 2, lands on "apples"
         // at 3 and starts with an empty box.
         EXPECT_EQ(t.st().word.CurrentWriteIndex, 3);
         EXPECT_EQ(t.Answer().Text(), "");
       }},
      {"Left empties",
       {kRight, kLeft},
       nullptr,
       [](ComposedKeys& t) {
         // Right goes first so that there is something to empty; the button checked next must then
         // be disabled.
         EXPECT_EQ(t.Answer().Text(), "");
         EXPECT_FALSE(t.f().Command7[2].Enabled());
       }},
      {"F7 empties",
       {kF8, kF7},
       nullptr,
       [](ComposedKeys& t) { EXPECT_EQ(t.Answer().Text(), ""); }},
      {"F12 empties",
       {kF8, kF12},
       nullptr,
       [](ComposedKeys& t) { EXPECT_EQ(t.Answer().Text(), ""); }},
      {"Backspace on a right word empties it",
       {kBack},
       [](ComposedKeys& t) {
         t.Answer().SetText("like");
         // Confirms the word already counts as right before Backspace is pressed. The next case
         // leaves "lik" in place, so the emptying hangs on this state.
         ASSERT_TRUE(t.f().Picture7[0].Visible());
       },
       [](ComposedKeys& t) { EXPECT_EQ(t.Answer().Text(), ""); }},
      {"Backspace before the word is right leaves the box",
       {kBack},
       [](ComposedKeys& t) { t.Answer().SetText("lik"); },
       [](ComposedKeys& t) { EXPECT_EQ(t.Answer().Text(), "lik"); }},
      {"F11 the Chinese",
       {kF11},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_TRUE(t.f().Label1[118].Visible());
         EXPECT_FALSE(t.f().Label1[119].Visible());
       }},
      {"Home back to the first new word, in the lesson even when lessons follow on",
       {kPageDown, kPageDown, kHome},
       [](ComposedKeys& t) { t.app().form2().Item("AutoNextLesson").SetChecked(true); },
       [](ComposedKeys& t) {
         // Lesson, sentence and word are checked together, because a jump to the start of another
         // lesson would also give sentence 1, word 1.
         EXPECT_EQ(t.st().lesson.LessonIndex, 1);
         EXPECT_EQ(t.st().sentence.f, 1);
         EXPECT_EQ(t.st().word.CurrentWriteIndex, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened as practice (0) rather than a test, with "90" as the pass mark, in mode 9.
    Open(kKeysLesson, 0, "90", 9);
    // These two ASSERTs stand in the test body, so a wrong starting state ends the whole test, not
    // just this case.
    ASSERT_EQ(st().mode.ModeIndex, 9);
    ASSERT_EQ(st().word.CurrentWriteIndex, 1) << "the first new word is current";
    if (c.before) c.before(*this);
    // Set after the case's own preparation, so that only the keys can clear it. With several keys
    // the check below proves that the flag ended up cleared, not which key did it.
    st().speech.NoteReadSen = true;
    for (int key : c.keys) Press(key);
    EXPECT_FALSE(st().speech.NoteReadSen);
    c.check(*this);
  }
}

// Unlike the fill-in's labels, the rows here carry the number of their key. Scores start at 100:
// F1 to F4 cost 3 a press, F5 costs 15 and F10 costs 70.
TEST_F(ComposedKeys, TheFreeSpellingKeyMap) {
  const std::vector<Case> cases = {
      {"F1 the meaning, charged",
       {kF1},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_TRUE(t.f().Picture7[24].Visible());
         EXPECT_TRUE(t.f().WordCuePicture.Visible());
         // "(F1)" is what the row holds until its hint is given, so any other caption means the
         // meaning was shown.
         EXPECT_NE(t.Row(1).Caption(), "(F1)");
         EXPECT_EQ(t.Score(), "97");
       }},
      {"F2 one letter more each time",
       {kF2, kF2},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_EQ(t.Row(2).Caption(), "li");
         // Each letter is charged: 100 - 3 - 3 = 94.
         EXPECT_EQ(t.Score(), "94");
       }},
      {"F3 reads",
       {kF3},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_EQ(t.Row(3).Caption(), "F3复读");
         EXPECT_EQ(t.Score(), "97");
       }},
      {"F4 the phonetics",
       {kF4},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_NE(t.Row(4).Caption(), "(F4)");
         EXPECT_EQ(t.Score(), "97");
       }},
      {"F5 the word on its cover",
       {kF5},
       nullptr,
       [](ComposedKeys& t) {
         // Black text on an unchanged cover: the word can be read but is not yet taken, and the
         // target stays where it was.
         EXPECT_EQ(t.f().BackLabel[1].ForeColor(), ui::kBlack);
         EXPECT_TRUE(t.Covered(1));
         EXPECT_EQ(t.Row(5).Caption(), t.f().WordEnglishTextLabel.Caption());
         EXPECT_EQ(t.Score(), "85");
       }},
      {"the second F5 takes the word",
       {kF5, kF5},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_FALSE(t.Covered(1));
         // Taking "like" moves the target from 1 over the blank to "apples" at 3. The score stays
         // at 85, since the 15 were charged by the first F5.
         EXPECT_EQ(t.st().word.BackPointIndex, 3);
         EXPECT_FALSE(t.f().Picture7[24].Visible());
         const std::vector<std::string> heard = t.Sounds();
         // Guards the back() below, which must not be called on an empty list.
         ASSERT_FALSE(heard.empty());
         EXPECT_EQ(heard.back(), "WordRight");
         EXPECT_EQ(t.Score(), "85");
       }},
      {"F6 the next hint in order",
       {kF6},
       nullptr,
       [](ComposedKeys& t) {
         // The same hint as F1 gives, but free here because the case is opened as practice.
         EXPECT_TRUE(t.f().WordCuePicture.Visible());
         EXPECT_NE(t.Row(1).Caption(), "(F1)");
         EXPECT_EQ(t.Score(), "100");  // the order's hints cost only in a test
       }},
      {"Right shows the pointer, then moves it",
       {kRight, kRight},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_TRUE(t.f().Picture7[24].Visible());
         // The first Right only brings up the pointer with the target still at 1; the second moves
         // it to 3.
         EXPECT_EQ(t.st().word.BackPointIndex, 3);
       }},
      {"F8 as Right",
       {kF8, kF8},
       nullptr,
       [](ComposedKeys& t) { EXPECT_EQ(t.st().word.BackPointIndex, 3); }},
      {"Left back to the word before",
       {kRight, kRight, kLeft},
       nullptr,
       [](ComposedKeys& t) { EXPECT_EQ(t.st().word.BackPointIndex, 1); }},
      {"F7 as Left",
       {kF8, kF8, kF7},
       nullptr,
       [](ComposedKeys& t) { EXPECT_EQ(t.st().word.BackPointIndex, 1); }},
      {"Backspace on a right word empties the box",
       {kBack},
       [](ComposedKeys& t) { t.TypeFree("like"); },
       [](ComposedKeys& t) {
         EXPECT_EQ(t.f().BackText.Text(), "");
         EXPECT_FALSE(t.f().Picture7[24].Visible());
       }},
      {"F10 every covered word readable",
       {kF10},
       nullptr,
       [](ComposedKeys& t) {
         // Words 1 and 3 are the covered ones of this sentence; one charge of 70 covers both,
         // leaving 30.
         EXPECT_EQ(t.f().BackLabel[1].ForeColor(), ui::kBlack);
         EXPECT_EQ(t.f().BackLabel[3].ForeColor(), ui::kBlack);
         EXPECT_EQ(t.Score(), "30");
       }},
      {"F11 the Chinese",
       {kF11},
       nullptr,
       [](ComposedKeys& t) {
         EXPECT_TRUE(t.f().Label1[116].Visible());
         EXPECT_FALSE(t.f().Label1[117].Visible());
       }},
      {"F12 starts over",
       {kF10, kF12},
       nullptr,
       [](ComposedKeys& t) {
         // F10 has brought the score down to 30 first, so 100 here can only come from the restart.
         EXPECT_EQ(t.Score(), "100");
         EXPECT_NE(t.f().BackLabel[1].ForeColor(), ui::kBlack);
       }},
      {"Space on the finished sentence goes on",
       {kSpace},
       [](ComposedKeys& t) { t.TypeFree("like apples "); },
       [](ComposedKeys& t) { EXPECT_EQ(t.st().sentence.f, 2); }},
      {"Space before the end does nothing",
       {kSpace},
       nullptr,
       [](ComposedKeys& t) {
         // Nothing has been typed, so Space must neither change the sentence nor uncover the first
         // word.
         EXPECT_EQ(t.st().sentence.f, 1);
         EXPECT_TRUE(t.Covered(1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(kKeysLesson, 0, "90", 11);
    ASSERT_EQ(st().mode.ModeIndex, 11);
    ASSERT_EQ(st().word.BackPointIndex, 1) << "the first covered word is the target";
    if (c.before) c.before(*this);
    // Shown by hand after the preparation, which may itself type, so that the check below sees the
    // picture hidden by the keys under test.
    f().WordPicture.SetVisible(true);
    for (int key : c.keys) Press(key);
    EXPECT_FALSE(f().WordPicture.Visible()) << "after-key rule";
    c.check(*this);
  }
}

}  // namespace
}  // namespace writing_test
