// Damaged and oversized lessons: each loads or is refused with a message,
// nothing hangs or crashes, and the loader writes no lesson file.

#include <random>

#include "lesson/store.h"
#include "loader_fixture.h"

namespace lesson_test {
namespace {

class BadInput : public Loader {
 protected:
  // Loads the file holding `bytes` as lesson 1 and checks that the file is
  // left as it was.
  void LoadBytes(const std::string& bytes) {
    fs::create_directories(Path("Book/ruzi8000v"));
    ASSERT_TRUE(common::WriteFileAtomic(LessonFile("ruzi8000v", 1), bytes));
    Open("ruzi8000v", 1);
    EXPECT_EQ(Bytes(LessonFile("ruzi8000v", 1)), bytes);
  }
};

TEST_F(BadInput, MalformedTextsLoadWhatTheyCan) {
  struct Case {
    const char* text;
    long sentences;
  } cases[] = {
      {"**", 1},
      {"*Hello#你好#1#2#*", 1},           // no "^" around the tokens
      {"*^Hi$hi$$$$$^#嗨#1#2#", 1},        // no final "*"
      {"^Hi^#x*", 1},                      // no leading "*"
      {"", 0},
      {"*^^^^#*^#*", 2},
  };
  for (const auto& c : cases) {
    LoadBytes(c.text);
    EXPECT_EQ(app.state.lesson.AllSenCount, c.sentences) << c.text;
  }
}

TEST_F(BadInput, RandomBytes) {
  std::mt19937 random(8);
  std::string bytes(64 * 1024, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  LoadBytes(bytes);
  EXPECT_GE(app.state.lesson.AllSenCount, 0);
}

TEST_F(BadInput, BrokenRtfGroup) {
  LoadBytes("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0 x;}}\\f0 *^Hi$hi$$$$$^#\\'c4\\'e3#1#2#*{\\b *");
  // The unclosed group's "*" closes one more, empty, record.
  EXPECT_EQ(app.state.lesson.AllSenCount, 2);
  EXPECT_EQ(form->ChineseTextLabel[1].Caption(), "你");
}

TEST_F(BadInput, TenThousandSentences) {
  std::string text = "*";
  for (int i = 0; i < 10000; ++i) text += "^Hi$hi$$$$$^!^#嗨#1#2#############*";
  WriteLesson("ruzi8000v", 1, text);
  Open("ruzi8000v", 1);
  EXPECT_EQ(app.state.lesson.AllSenCount, 10000);
  EXPECT_EQ(app.state.lesson.AllWordCount, 30000);
}

TEST_F(BadInput, RecordOfAHundredThousandCharacters) {
  std::string tokens = "^";
  while (tokens.size() < 100000) tokens += "word$word$$$$$^ ^";
  WriteLesson("ruzi8000v", 1, "*" + tokens + "#中文#1#2#*");
  Open("ruzi8000v", 1);
  EXPECT_EQ(app.state.lesson.AllSenCount, 1);
  EXPECT_GT(app.state.lesson.AllWordCount, 10000);
  EXPECT_EQ(form->SenWordLabel.UBound(), static_cast<int>(std::count(tokens.begin(), tokens.end(), '^')));
}

}  // namespace
}  // namespace lesson_test
