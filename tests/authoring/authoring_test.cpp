// Lesson authoring's pieces that need no course tree: the batch import's
// normaliser, the course-name checks, the list items, and the sentence-time
// panel on a small lesson whose file is read back byte for byte.

#include "authoring/authoring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/caret_list.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using authoring::ImportLines;
using authoring::NormaliseImportText;

TEST(ImportText, LinesComeFromLineEndsAndStarsAndBlankLinesVanish) {
  std::string many = "a";
  for (int i = 0; i < 1840; ++i) many += "\r\n";
  many += "b";
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"Hello.\r\n你好。", {"Hello.", "你好。"}},
      {"\r\n\r\nA\r\n\r\n\r\nB\r\n\r\n", {"A", "B"}},
      // Blanks at the ends of the whole text go, those at a line's end stay.
      {"  A \r\n B  ", {"A ", " B"}},
      // A "*" inside a line ends it there, however many there are.
      {"a*b\r\nc***d", {"a", "b", "c", "d"}},
      // A lone CR or LF stays inside its line; a line of blanks is a line.
      {"a\rb\nc\r\n  \r\nd", {"a\rb\nc", "  ", "d"}},
      // Control characters are dropped from each line; a line of them only
      // stays an (empty) line, so the pairs after it keep their order.
      {std::string("A\0B\x01\t.\r\n\x02\x7f\r\nC", 13), {"AB\t.", "", "C"}},
      {"\r\n\r\n\r\n", {}},
      {"", {}},
      {many, {"a", "b"}},
  };
  for (const auto& c : cases) {
    const std::string n = NormaliseImportText(c.text);
    EXPECT_EQ(n.front(), '*');
    EXPECT_EQ(n.back(), '*');
    EXPECT_EQ(n.find("**"), std::string::npos) << n;
    EXPECT_EQ(ImportLines(n), c.lines) << c.text.substr(0, 40);
    // The pasted text from each line on holds exactly the lines from there
    // (read after a line of its own, so that the blanks it starts with stay).
    for (std::size_t k = 0; k <= c.lines.size(); ++k) {
      const std::string rest = authoring::ImportTextFromLine(c.text, k);
      std::vector<std::string> expected = {"x"};
      expected.insert(expected.end(), c.lines.begin() + static_cast<long>(k), c.lines.end());
      EXPECT_EQ(ImportLines(NormaliseImportText("x\r\n" + rest)), expected)
          << c.text.substr(0, 40) << " from line " << k;
      EXPECT_EQ(rest.empty(), k == c.lines.size());
    }
  }
}

TEST(CourseNames, EachRefusalSaysWhy) {
  const std::vector<std::string> courses = {"[自建]课本2", "[自建]Reading", "Orvina英语"};
  EXPECT_EQ(authoring::CourseNameProblem("我的课本", courses), "");
  EXPECT_EQ(authoring::CourseNameProblem(std::string(40, 'x'), courses), "");
  for (const std::string& bad :
       {std::string(), std::string(41, 'x'), std::string("."), std::string(".."), std::string(" a"),
        std::string("a "), std::string("a\x01"), std::string("a\tb"), std::string("课本2"),
        std::string("READING")}) {
    EXPECT_NE(authoring::CourseNameProblem(bad, courses), "") << bad;
  }
  for (char c : std::string("\\/:*?\"<>|^$#~@")) {
    const std::string why = authoring::CourseNameProblem(std::string("a") + c + "b", courses);
    EXPECT_NE(why.find(c), std::string::npos) << c << " " << why;
  }
}

TEST(ListItems, OnlyTheItemAtItsPlaceChanges) {
  EXPECT_EQ(authoring::ReplaceListItem("^第1课^第1课复习^第1课^", 3, "新"), "^第1课^第1课复习^新^");
  EXPECT_EQ(authoring::ReplaceListItem("^a^b^", 1, ""), "^^b^");
  EXPECT_EQ(authoring::ReplaceListItem("^a^b^", 3, "x"), std::nullopt);
  EXPECT_EQ(authoring::ReplaceListItem("^a^b", 2, "x"), std::nullopt);
  EXPECT_EQ(authoring::ReplaceListItem("", 1, "x"), std::nullopt);
  EXPECT_EQ(common::CaretItemText("a^b\r\nc"), "a＾bc");
}

// A typed name that would stand blank as a row: blanks of every width, a
// line break that the item drops; one visible character makes a name.
TEST(ListItems, ABlankItemShowsNothing) {
  for (const char* blank : {"", " \t ", "　", "\u00A0 　", "\r\n"})
    EXPECT_TRUE(common::BlankItemText(blank)) << "\"" << blank << "\"";
  for (const char* name : {"　课", "^", " a ", "·"})
    EXPECT_FALSE(common::BlankItemText(name)) << name;
}

// ---- The sentence-time panel ----------------------------------------------------------

constexpr const char* kCourse = "课本";

std::string TimedRec(const std::string& english, const std::string& start, const std::string& end,
                     const std::string& note = "") {
  std::string r = lesson::NewRecord("^" + english + "$" + english + "$$$$$^", "中");
  r = lesson::ReplaceField(r, lesson::field::StartTime, start);
  r = lesson::ReplaceField(r, lesson::field::EndTime, end);
  return lesson::ReplaceField(r, 4, note);
}

class TimePanel : public ::testing::Test {
 protected:
  TimePanel() {
    fs::create_directories(tmp.path() / "SETTING");
    run = std::make_unique<program::Headless>(tmp.path());
  }
  app::App& app() { return run->program.app; }
  app::MainForm& form() { return run->program.form1; }
  fs::path File() const { return tmp.path() / "Book" / kCourse / "1.dat"; }
  void Open(const std::vector<std::string>& records, long sentence = 1) {
    fs::create_directories(File().parent_path());
    ASSERT_TRUE(common::SaveTextDocument(File(), lesson::JoinRecords(records)));
    auto& L = app().state.lesson;
    L.CurrentBook = kCourse;
    L.LessonIndex = 1;
    L.CurrentSenIndex = sentence;
    app().lesson.LoadData();
    ASSERT_EQ(L.AllSenCount, static_cast<long>(records.size()));
    Current(sentence);
    // Its controls take clicks only while the panel is shown.
    app().authoring.ShowTimePanel();
  }
  void Current(long n) {
    app().state.sentence.f = n;
    app().sentence.GoToSentence();
  }
  std::string Stored(long n) const {
    std::string text;
    common::LoadTextDocument(File(), text);
    return std::string(lesson::RecordAt(text, static_cast<int>(n)).value_or(""));
  }
  ui::TextBox& Box(int i) { return form().Text1[i]; }
  void Click(int i) { form().Command12[i].Click(); }
  std::string LastMessage() const {
    return run->dialogs.shown.empty() ? std::string() : run->dialogs.shown.back().text;
  }

  test_support::TempFolder tmp;
  std::unique_ptr<program::Headless> run;
};

TEST_F(TimePanel, TheMenuItemShowsItAndItsCloseButtonHidesIt) {
  Open({TimedRec("a", "1", "2")});
  ui::PictureBox& panel = form().Picture7[20];
  Click(22);
  EXPECT_FALSE(panel.Visible());
  EXPECT_EQ(Box(0).Container(), &panel);
  EXPECT_EQ(Box(7).Text(), "+0.5");
  app().form2().Item("HelpTool", 1).RaiseClick();
  EXPECT_TRUE(panel.Visible());
  Click(22);
  EXPECT_FALSE(panel.Visible());
}

TEST_F(TimePanel, StoringChangesFieldsTwoAndThreeOnly) {
  // Start and end alike, the note and the passed flag holding the same texts.
  const std::string same = lesson::ReplaceField(TimedRec("a", "3.5", "3.5", "3.5 1"), 5, "1");
  Open({same, TimedRec("b", "1", "5.2")});
  Box(0).SetText("1.2");
  Box(1).SetText("2.4");
  Click(21);  // "保存"
  EXPECT_EQ(Stored(1), lesson::ReplaceField(lesson::ReplaceField(same, 2, "1.2"), 3, "2.4"));
  EXPECT_EQ(Stored(2), TimedRec("b", "1", "5.2"));
  // Typed exactly, with the record's separators made harmless.
  Box(0).SetText("12.50");
  Box(1).SetText("7#*");
  Click(21);
  EXPECT_EQ(lesson::Field(Stored(1), 2), "12.50");
  EXPECT_EQ(lesson::Field(Stored(1), 3), "7＃＊");
  EXPECT_EQ(lesson::CutRecords(lesson::JoinRecords({Stored(1), Stored(2)})).size(), 2u);
}

TEST_F(TimePanel, StepsChangeOnlyTheBoxInTheNumberForm) {
  Open({TimedRec("a", "1", "2")});
  const struct {
    const char* before;
    int button;
    const char* after;
  } cases[] = {{"3.3", 17, "3.4"},  {"0", 16, "-0.1"},   {"", 17, "0.1"},
               {"+0.5", 17, "0.6"}, {"abc", 16, "-0.1"}, {" 2.25x", 19, "2.35"}};
  for (const auto& c : cases) {
    const int box = c.button >= 18 ? 1 : 0;
    Box(box).SetText(c.before);
    Click(c.button);
    EXPECT_EQ(Box(box).Text(), c.after) << c.before;
  }
  EXPECT_EQ(Stored(1), TimedRec("a", "1", "2"));
}

TEST_F(TimePanel, TheBoxesShowTheStoredTextsOrTheBackupEnginesNumbers) {
  Open({TimedRec("a", "12.50", "13.000"), TimedRec("b", "1", "2")});
  EXPECT_EQ(Box(0).Text(), "12.50");
  EXPECT_EQ(Box(1).Text(), "13.000");
  app().state.view.SoundEngineIndex = "1";
  Current(2);
  Current(1);
  EXPECT_EQ(Box(0).Text(), "12.5");
  EXPECT_EQ(Box(1).Text(), "13");
}

TEST_F(TimePanel, APressOnAStartOrEndLabelTakesThePlayersPosition) {
  Open({TimedRec("a", "1", "2")});
  run->lessonPlayer.AddMedia(app().lesson.MediaPathFor(kCourse, 1), 60);
  app().playback.VoiceOpen();
  run->lessonPlayer.SetPosition(12.3456789);
  form().Label1[123].RaiseMouseDown(ui::kRightButton, 0, 0, 0);
  EXPECT_EQ(lesson::Field(Stored(1), 3), "12.3456789");
  EXPECT_EQ(lesson::Field(Stored(1), 2), "1");
  // Nothing stored without a sentence.
  app().state.sentence.f = 0;
  form().Label1[124].RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(lesson::Field(Stored(1), 2), "1");
}

TEST_F(TimePanel, ReadAppliesTheBoxesPlaysAndStores) {
  Open({TimedRec("a", "1", "2"), TimedRec("b", "3", "4")});
  Box(0).SetText("1.5");
  Box(1).SetText("1.8");
  Click(20);  // "朗读"
  EXPECT_DOUBLE_EQ(app().state.sentence.S1, 1.5);
  EXPECT_DOUBLE_EQ(app().state.sentence.S2, 1.8);
  EXPECT_TRUE(app().playback.ReadTimer.Enabled());
  EXPECT_EQ(Stored(1), TimedRec("a", "1.5", "1.8"));
}

TEST_F(TimePanel, TheBatchShiftMovesTheCurrentSentenceAndTheRest) {
  std::vector<std::string> records;
  for (int i = 1; i <= 10; ++i) records.push_back(TimedRec("w", std::to_string(i) + ".50", "0"));
  records[9] = TimedRec("w", "0.6", "0");
  Open(records, 3);
  Click(15);  // "修改" with "+0.5"
  EXPECT_EQ(LastMessage(), "修改完成");
  EXPECT_EQ(Stored(1), records[0]);
  EXPECT_EQ(Stored(2), records[1]);
  EXPECT_EQ(Stored(3), TimedRec("w", "4", "0.5"));
  EXPECT_EQ(Stored(9), TimedRec("w", "10", "0.5"));
  EXPECT_EQ(app().state.sentence.f, 10);
  EXPECT_EQ(Box(0).Text(), "1.1");
  // A shift of letters rewrites in the number form; -1 can go below 0.
  Current(9);
  Box(7).SetText("abc");
  Click(15);
  EXPECT_EQ(Stored(9), TimedRec("w", "10", "0.5"));
  Box(7).SetText("-1");
  Click(15);
  EXPECT_EQ(Stored(10), TimedRec("w", "0.1", "-0.5"));
}

}  // namespace
