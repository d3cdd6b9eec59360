/*
 * Drives IntoNextLesson and IntoBackLesson on a real tree built from two small book lists and
 * checks where each move lands. A test opens a node, makes one move, then compares the node, the
 * selection and the exact order of the recorded calls. The focus timer is checked after each
 * successful move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/fixture.h"

namespace catalogue::testing {
namespace {

using Log = std::vector<std::string>;

class NavigationTest : public CatalogueTest {
 protected:
  // Textbook: node 1, lessons 1-3 at nodes 2-4; notebook: node 5, 6-7.
  void SetUp() override {
    WriteList(kTextbook, "^Unit 1^Unit 2^Unit 3^");
    WriteList(kNotebook, "^笔记本1^笔记本2^");
    Start();
  }
  // Maps the node to its course and lesson but does not select it in the tree. Sentence 6 makes a
  // later "@1" in the log prove a reset, and clearing the log last leaves just the move's own
  // calls.
  void Open(long node) {
    Lesson().NodeIndex = node;
    Cat().GetNodeLesson();
    Lesson().CurrentSenIndex = 6;
    log.clear();
  }
  static std::string Load(const std::string& course, long lesson) {
    return "LoadData " + course + " " + std::to_string(lesson) + " @1";
  }
};

TEST_F(NavigationTest, NextOpensTheFollowingLessonAtItsFirstSentence) {
  Open(3);
  Cat().IntoNextLesson();
  EXPECT_EQ(Lesson().NodeIndex, 4);
  EXPECT_EQ(Selected(), 4);
  EXPECT_EQ(log, (Log{Load(kTextbook, 3)}));
  EXPECT_TRUE(FocusTimerOn());
}

TEST_F(NavigationTest, NextAfterTheLastLessonWrapsToLessonOneOfTheSameCourse) {
  // Node 4 is lesson 3 of 3, so the move returns to node 2 rather than running on into the
  // notebook's node 5.
  Open(4);
  Cat().IntoNextLesson();
  EXPECT_EQ(Lesson().NodeIndex, 2);
  EXPECT_EQ(log, (Log{Load(kTextbook, 1)}));
  EXPECT_TRUE(FocusTimerOn());
  // The notebook wraps inside itself too.
  Open(7);
  Cat().IntoNextLesson();
  EXPECT_EQ(Lesson().NodeIndex, 6);
  EXPECT_EQ(log, (Log{Load(kNotebook, 1)}));
  EXPECT_TRUE(FocusTimerOn());
}

TEST_F(NavigationTest, BackRefusesBeforeTheFirstLesson) {
  Open(2);
  // Open leaves the selection alone, so it is set here to show that a refused move keeps it.
  Tree().SetSelectedItem(Tree().Node(2));
  Cat().IntoBackLesson();
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "当前已经是第1课");
  EXPECT_EQ(dialogs.shown[0].title, "提示");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::kInformation);
  EXPECT_EQ(Lesson().LessonIndex, 1);
  EXPECT_EQ(Lesson().NodeIndex, 2);
  EXPECT_EQ(Lesson().CurrentSenIndex, 6);
  EXPECT_EQ(Selected(), 2);
}

TEST_F(NavigationTest, BackOpensThePreviousLesson) {
  Open(3);
  Cat().IntoBackLesson();
  EXPECT_EQ(Lesson().NodeIndex, 2);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(log, (Log{Load(kTextbook, 1)}));
  EXPECT_TRUE(FocusTimerOn());
}

TEST_F(NavigationTest, FillInModeOpensTheFirstNewWordUnderTheCover) {
  App().state.mode.ModeIndex = 9;
  App().state.word.LessonNewWords = 4;
  Open(2);
  Cat().IntoNextLesson();
  // The cover goes on before the load and off last. The middle "cover on" comes with 4 new words
  // and is absent with 0.
  EXPECT_EQ(log, (Log{"cover on", Load(kTextbook, 2), "cover on", "cover off"}));
  EXPECT_TRUE(FocusTimerOn());
  // A lesson without new words keeps the word the load chose.
  App().state.word.LessonNewWords = 0;
  Open(2);
  Cat().IntoNextLesson();
  EXPECT_EQ(log, (Log{"cover on", Load(kTextbook, 2), "cover off"}));
  EXPECT_TRUE(FocusTimerOn());
}

TEST_F(NavigationTest, ListeningDictationGetsTheTypingFocus) {
  App().state.mode.ModeIndex = 7;
  Open(2);
  Cat().IntoNextLesson();
  EXPECT_EQ(log, (Log{Load(kTextbook, 2), "FocusWriteText"}));
  EXPECT_TRUE(FocusTimerOn());
}

}  // namespace
}  // namespace catalogue::testing
