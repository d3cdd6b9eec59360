// The dictation results panel and the clears of lesson and course results.

#include "results/results.h"

#include <random>

#include "catalogue/catalogue.h"
#include "lesson/loader_fixture.h"
#include "test_support/immutable_file.h"

namespace results_test {
namespace {

using lesson_test::Record;
using lesson_test::Word;
namespace fs = std::filesystem;

// ---- The results text and records ------------------------------------------

TEST(CourseResultsText, ItemsMarksAndCounts) {
  // Items are the stretches between carets, sorted by their mark: ★ goes to `done`, ☆ to
  // `notDone`. In "^★A★B^^x^☆C^" the four stretches give "AB", nothing, nothing and "C", since an
  // empty stretch and one without a mark are dropped.
  const struct {
    const char* text;
    std::vector<std::string> done, notDone;
    // In each row the total is the two list sizes added together, so dropped stretches do not
    // count towards it.
    long total;
    const char* why;
  } cases[] = {
      {"^★第一课^☆第二课^☆第三课^", {"第一课"}, {"第二课", "第三课"}, 3, "the usual file"},
      {"^★A★B^^x^☆C^", {"AB"}, {"C"}, 2, "every mark removed; empty and unmarked items skipped"},
      {"", {}, {}, 0, "no file"},
      {"★第一课", {}, {}, 0, "no carets: the walk stops at the text's end"},
      {"^★A^☆B", {"A"}, {}, 1, "text after the last caret is no item"},
      {"★A^★B^", {"B"}, {}, 1, "the first character opens the list, whatever it is"},
      {"\r\n^★A^☆B^", {"A"}, {"B"}, 2, "a line break before the list"},
  };
  for (const auto& c : cases) {
    const results::CourseResults r = results::ReadCourseResults(c.text);
    EXPECT_EQ(r.done, c.done) << c.why;
    EXPECT_EQ(r.notDone, c.notDone) << c.why;
    EXPECT_EQ(r.total, c.total) << c.why;
  }
}

// Remark looks for an item that is exactly `from` followed by the title, and puts `to` in place of
// its mark. Comparing the whole item keeps "Lesson 1" from matching "Lesson 10".
TEST(CourseResultsText, RemarkChangesOnlyTheWholeItem) {
  const struct {
    const char* text;
    const char* title;
    // One-based position of the item tried first, which settles equal titles: with "^☆A^☆A^" and 2
    // the second item changes. If the item at that position does not match, as with ★B in
    // "^☆A^★B^☆A^", the first matching one is taken.
    long lesson;
    const char* from;
    const char* to;
    const char* want;
    const char* why;
  } cases[] = {
      {"^★第一课^☆第二课^★第三课^", "第一课", 1, "★", "☆", "^☆第一课^☆第二课^★第三课^",
       "lesson clear"},
      {"^☆Lesson 10^☆Lesson 1^", "Lesson 1", 2, "☆", "★", "^☆Lesson 10^★Lesson 1^",
       "a title that begins another"},
      {"^☆A^☆A^", "A", 2, "☆", "★", "^☆A^★A^", "the lesson's own position wins"},
      {"^☆A^★B^☆A^", "A", 2, "☆", "★", "^★A^★B^☆A^", "its position does not match: the first"},
      {"^★B^", "A", 1, "★", "☆", "^★B^", "no such item: unchanged"},
      {"", "A", 1, "☆", "★", "", "no file"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(results::Remark(c.text, c.title, c.lesson, c.from, c.to), c.want) << c.why;
}

// Fields are counted from 0 and separated by "#", so in "A#B#1.5#2.8#note#1#" the "1" is field 5.
// Clearing it keeps both separators around it, so later fields stay at their index.
TEST(ClearRecord, EmptiesFieldFiveAndKeepsEveryOtherField) {
  EXPECT_EQ(results::ClearRecord("A#B#1.5#2.8#note#1###########"), "A#B#1.5#2.8#note############");
  EXPECT_EQ(results::ClearRecord("A#B#1.5#2.8#note###########"), "A#B#1.5#2.8#note###########");
  // Without a sixth "#" there is no field 5 between separators: unchanged.
  EXPECT_EQ(results::ClearRecord("A#B#1#2#n#1"), "A#B#1#2#n#1");
  EXPECT_EQ(results::ClearRecord("plain"), "plain");

  // In a lesson text the records stand between "*" signs. Both lose their "1" here, while the "x"
  // in field 6 of the first one stays.
  std::string text = "*A#B#1#2#n#1#x#*C#D#3#4#n#1##*";
  ASSERT_TRUE(results::ClearLessonText(text));
  EXPECT_EQ(text, "*A#B#1#2#n##x#*C#D#3#4#n###*");
  // An empty text counts as a success and comes out as a single "*".
  text = "";
  ASSERT_TRUE(results::ClearLessonText(text));
  EXPECT_EQ(text, "*");
  text = "*A#B#1#2#n#1#x#";  // no final "*": left as it is
  EXPECT_FALSE(results::ClearLessonText(text));
  EXPECT_EQ(text, "*A#B#1#2#n#1#x#");
}

// ---- The panel ----------------------------------------------------------------

constexpr const char* kCourse = "课程";

// Returns the record with its dictation field set, by default to the "1" that the panel lists as
// passed. It is the same field 5 that Field5OnDisk reads back.
std::string Passed(const std::string& record, const char* value = "1") {
  return lesson::ReplaceField(record, lesson::field::DictationPassed, value);
}

// Fixture for the panel and the clears. OpenLesson writes a lesson file and loads it, WriteResults
// supplies the course's results, and Field5OnDisk and ResultsFile let a test compare what was
// saved with what the form shows.
class Panel : public lesson_test::Loader {
 protected:
  Panel() {
    app.state.mode.ModeIndex = 4;
    // The folder is made up front, so a test without a results file lacks just the file and not
    // the directory too.
    fs::create_directories(Path("SETTING/Results"));
  }
  // Three sentences "one", "two", "three"; `passed` of them marked passed.
  void OpenLesson(std::vector<int> passed, long lesson = 1) {
    std::vector<std::string> records = {Record({Word("one")}), Record({Word("two")}),
                                        Record({Word("three")})};
    // The numbers in `passed` are one-based, as in the list lines, hence the minus one. A 0 would
    // index outside the vector.
    for (int i : passed)
      records[static_cast<std::size_t>(i - 1)] = Passed(records[static_cast<std::size_t>(i - 1)]);
    // The file has to be written before Open, which loads the lesson from it.
    WriteLesson(kCourse, lesson, lesson_test::Lesson(records));
    Open(kCourse, lesson);
    // The passed counter is set by hand to agree with the records, so that a later clear has a
    // value to reset.
    form->WriteCountLabel.SetCaption(std::to_string(passed.size()));
  }
  // The course results, as the lesson load reads them.
  void WriteResults(const std::string& text) {
    // A failed ASSERT leaves just this helper, not the calling test, and the state below then
    // keeps its earlier text.
    ASSERT_TRUE(common::SaveTextDocument(ResultsFile(), text));
    // The state gets the same text as the file, so the two agree even when a test calls this after
    // OpenLesson.
    app.state.lesson.LessonResultsData = text;
  }
  fs::path ResultsFile() const { return Path(std::string("SETTING/Results/") + kCourse + ".dat"); }
  std::vector<std::string> Lines(const ui::ListBox& l) const {
    std::vector<std::string> out;
    for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
    return out;
  }
  // The title shown for the loaded lesson. Tests build results items from it because the clears
  // and the completion mark find the item by this title.
  std::string Title() const { return form->Label1[7].Caption(); }
  // Reads the lesson file afresh, so it shows what was saved and not what the form holds. It gives
  // one string per record, "" where the field is empty.
  std::vector<std::string> Field5OnDisk(long lesson = 1) const {
    std::vector<std::string> out;
    const std::string text = ReadDocument(LessonFile(kCourse, lesson));
    for (auto r : lesson::CutRecords(text)) out.emplace_back(lesson::Field(r, 5));
    return out;
  }
  results::Results& results = app.results;
};

using testing::ElementsAre;

TEST_F(Panel, ListsTheSentencesByTheirDictationField) {
  WriteResults("^★第一课^☆第二课^☆第三课^");
  OpenLesson({2});
  results.ShowResults();
  EXPECT_TRUE(form->ResultsPicture.Visible());
  // Each line keeps the sentence's number in the lesson, not its place in the list: with sentence
  // 2 passed, the second line here is "3.three".
  EXPECT_THAT(Lines(form->List1), ElementsAre("1.one", "3.three"));
  EXPECT_THAT(Lines(form->List2), ElementsAre("2.two"));
  EXPECT_THAT(Lines(form->List3), ElementsAre("第一课"));
  EXPECT_THAT(Lines(form->List4), ElementsAre("第二课", "第三课"));
  EXPECT_EQ(form->Label1[34].Caption(), "本册共有3课，已听写完成1课");
  EXPECT_EQ(form->BookLessonCountLabel.Caption(), "3");
  EXPECT_EQ(form->WriteLessonCountLabel.Caption(), "1");
  // One lesson of three: the bar's right edge a third into the track.
  EXPECT_NEAR(form->BookWidthPicture.Left() + form->BookWidthPicture.Width(),
              form->BookProgressPicture.Width() / 3, 1);
  // A sentence not yet passed: the lesson page.
  EXPECT_TRUE(form->Option2.Value());
  EXPECT_FALSE(form->Picture7[9].Visible());
}

TEST_F(Panel, BothDictationMenusOpenThePanel) {
  WriteResults("^☆第一课^");
  OpenLesson({});
  results.BindMenus(app.form2());
  for (const char* item : {"LookResults", "LookBackResults"}) {
    SCOPED_TRACE(item);
    // The panel is hidden before each click, so finding it visible proves that this very menu item
    // opened it.
    form->ResultsPicture.SetVisible(false);
    Item(item).RaiseClick();
    EXPECT_TRUE(form->ResultsPicture.Visible());
    EXPECT_THAT(Lines(form->List1), ElementsAre("1.one", "2.two", "3.three"));
  }
}

TEST_F(Panel, PlaceholdersAndThePageChoice) {
  const struct {
    std::vector<int> passed;
    // A null pointer means that no results file exists for the row.
    const char* results;
    std::vector<std::string> list1, list2, list3, list4;
    // The panel opens on the course page when the lesson has no sentence left to pass. In the last
    // row the list of unfinished lessons is empty too, yet the lesson page is shown because
    // sentences 2 and 3 are still open.
    bool coursePage;
  } cases[] = {
      {{1, 2, 3},
       "^★A^★B^",
       {"本课已听写完成"},
       {"1.one", "2.two", "3.three"},
       {"A", "B"},
       {"本册已听写完成"},
       true},
      {{},
       "^☆A^",
       {"1.one", "2.two", "3.three"},
       {"没有听写完成的句子"},
       {"没有听写完成的课程"},
       {"A"},
       false},
      // No results file: both course lists show their placeholders, the
      // bar stays empty (no total to divide by).
      {{1},
       nullptr,
       {"2.two", "3.three"},
       {"1.one"},
       {"没有听写完成的课程"},
       {"本册已听写完成"},
       false},
  };
  for (const auto& c : cases) {
    // The file of the row before must go first, or the last row would still find "^☆A^". Removing
    // a file that does not exist is no error.
    fs::remove(ResultsFile());
    if (c.results) WriteResults(c.results);
    OpenLesson(c.passed);
    results.ShowResults();
    EXPECT_EQ(Lines(form->List1), c.list1);
    EXPECT_EQ(Lines(form->List2), c.list2);
    EXPECT_EQ(Lines(form->List3), c.list3);
    EXPECT_EQ(Lines(form->List4), c.list4);
    EXPECT_EQ(form->Option1.Value(), c.coursePage);
    EXPECT_EQ(form->Picture7[9].Visible(), c.coursePage);
  }
  // This checks the last row, the one without results: left plus width is 0, so the bar's right
  // edge stands at the very start of the track.
  EXPECT_EQ(form->BookWidthPicture.Left(), -form->BookWidthPicture.Width());
}

TEST_F(Panel, ReadsOnlyTheSentencesHeld) {
  OpenLesson({});
  // A counter beyond the lesson (the key view counts the whole lesson).
  form->SenCountLabel.SetCaption("50");
  results.ShowResults();
  EXPECT_THAT(Lines(form->List1), ElementsAre("1.one", "2.two", "3.three"));
}

TEST_F(Panel, ALineOpensItsSentenceAndClosesThePanel) {
  OpenLesson({});
  results.ShowResults();
  // The list index counts from 0 and the sentence number from 1, so index 1 leads to sentence 2.
  // The line is selected first because the mouse release acts on the selection.
  form->List1.SetListIndex(1);  // "2.two"
  form->List1.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_FALSE(form->ResultsPicture.Visible());
  EXPECT_EQ(form->Label1[27].Caption(), "0 / 3");

  // The placeholder, no line, and a line of a lesson no longer open do
  // nothing.
  results.ShowResults();
  form->List2.SetListIndex(0);  // "没有听写完成的句子"
  form->List2.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_TRUE(form->ResultsPicture.Visible());
  form->List1.SetListIndex(-1);
  form->List1.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_TRUE(form->ResultsPicture.Visible());
  form->List1.SetListIndex(2);  // "3.three", filled for lesson 1
  // Opening lesson 2 leaves the panel's old lines and selection in place. A handler that went by
  // the line alone would jump to sentence 3 of the wrong lesson.
  OpenLesson({}, 2);
  app.state.sentence.f = 1;
  form->List1.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.sentence.f, 1);
}

TEST_F(Panel, DragsAndComesBackToItsPlace) {
  OpenLesson({});
  results.ShowResults();
  ui::PictureBox& p = form->ResultsPicture;
  const double left = p.Left(), top = p.Top();
  p.RaiseMouseDown(ui::kLeftButton, 0, 100, 100);
  p.RaiseMouseMove(ui::kLeftButton, 0, 400, 250);
  // The panel moves by the pointer's travel since the press: 400 - 100 = 300 across and 250 - 100
  // = 150 down.
  EXPECT_EQ(p.Left(), left + 300);
  EXPECT_EQ(p.Top(), top + 150);
  p.RaiseMouseMove(ui::kLeftButton | ui::kRightButton, 0, 900, 900);  // not the left button alone
  EXPECT_EQ(p.Left(), left + 300);
  // No release was raised after the drag, and showing the panel again still puts it back where it
  // first stood.
  results.ShowResults();
  EXPECT_EQ(p.Left(), left);
  EXPECT_EQ(p.Top(), top);
  // Never under the course tree.
  EXPECT_GE(p.Left(), form->TreeView1.Left() + form->TreeView1.Width());
  form->ResultsSetCommand[2].RaiseClick();
  EXPECT_FALSE(p.Visible());
}

// The results panel, the look-up pop-up and the window itself are dragged
// from the one press point of the window: each drag moves by the pointer's
// travel since its own press, whatever was pressed before it.
TEST_F(Panel, EachDragMovesByThePointersTravelSinceItsOwnPress) {
  OpenLesson({});
  results.ShowResults();
  ui::PictureBox& r = form->ResultsPicture;
  ui::PictureBox& word = form->WordPicture;
  word.SetVisible(true);
  word.Move(1000, 1000);
  const double left = r.Left(), top = r.Top();
  const double window_left = form->Left(), window_top = form->Top();
  const int kLeft = ui::kLeftButton;
  // A press and a move, and the release there when `release`.
  const auto drag = [&](auto& target, double x0, double y0, double x1, double y1, bool release) {
    target.RaiseMouseDown(kLeft, 0, x0, y0);
    target.RaiseMouseMove(kLeft, 0, x1, y1);
    if (release) target.RaiseMouseUp(kLeft, 0, x1, y1);
  };

  // Travel of 300 and 200 from a start at 1000, 1000 gives 1300 and 1200.
  drag(word, 100, 100, 400, 300, true);
  EXPECT_EQ(word.Left(), 1300);
  EXPECT_EQ(word.Top(), 1200);

  // Travel is 100 and 200 from this press. Measured from the pop-up's earlier press at 100, 100 it
  // would come out as 900 and 150.
  drag(r, 900, 50, 1000, 250, true);
  EXPECT_EQ(r.Left(), left + 100);
  EXPECT_EQ(r.Top(), top + 200);

  // A press on the window's background, released where it was pressed.
  drag(*form, 3000, 3000, 3000, 3000, true);
  EXPECT_EQ(form->Left(), window_left);
  EXPECT_EQ(form->Top(), window_top);

  // The window's press at 3000, 3000 came last, so this press has to replace it: the travel is 10
  // and 20. The drag is left without a release for the next one to cope with.
  drag(word, 50, 50, 60, 70, false);
  EXPECT_EQ(word.Left(), 1310);
  EXPECT_EQ(word.Top(), 1220);
  // Starts while the pop-up's drag has had no release. Travel is 0 and 30, added to the 100 and
  // 200 the panel has already moved.
  drag(r, 10, 10, 10, 40, false);
  EXPECT_EQ(r.Left(), left + 100);
  EXPECT_EQ(r.Top(), top + 230);
}

TEST_F(Panel, LessonCompleteMarksItsItem) {
  OpenLesson({1, 2, 3});
  // The item must carry the loaded lesson's own title to be found. The second item is there to
  // show that its neighbours keep their mark.
  WriteResults("^☆" + Title() + "^☆其他^");
  results.MarkLessonComplete();
  EXPECT_EQ(ReadDocument(ResultsFile()), "^★" + Title() + "^☆其他^");
}

// ---- Clears ---------------------------------------------------------------------

TEST_F(Panel, LessonClearEmptiesFieldFiveOnDiskAndTheItem) {
  OpenLesson({1, 3});
  // Two items are marked as done, so the test can tell a clear of this lesson from a clear of the
  // whole course: the third lesson must keep its ★.
  WriteResults("^★" + Title() + "^☆其他^★第三课^");
  results.ShowResults();
  app.state.sentence.S4 = "1";
  form->ResultsSetCommand[4].RaiseClick();
  EXPECT_THAT(Field5OnDisk(), ElementsAre("", "", ""));
  EXPECT_EQ(ReadDocument(ResultsFile()), "^☆" + Title() + "^☆其他^★第三课^");
  EXPECT_EQ(app.state.sentence.S4, "");
  EXPECT_EQ(form->WriteCountLabel.Caption(), "0");
  EXPECT_EQ(form->Label1[27].Caption(), "0 / 3");
  EXPECT_FALSE(form->ResultsPicture.Visible());
  EXPECT_TRUE(app.layout.SetFocusTimer.Enabled());
}

TEST_F(Panel, ClearsTakeCourseAndLessonFromTheTreeButWriteTheLoadedLesson) {
  catalogue::Controls tree;
  tree.Form1 = form.get();
  tree.TreeView1 = &form->TreeView1;
  app.catalogue.Bind(tree);
  form->TreeView1.Add(nullptr, ui::TreeRelation::kLast, kCourse, kCourse);
  form->TreeView1.Add(kCourse, ui::TreeRelation::kChild, "l1", "第一课");
  OpenLesson({1, 2});
  // Something moved the course and lesson away from the tree's lesson.
  app.state.lesson.CurrentBook = "别的课程";
  app.state.lesson.LessonIndex = 7;
  // Both clears must first put the course and lesson back to those of the tree, then write the
  // loaded lesson's file under that course.
  for (bool course : {false, true}) {
    SCOPED_TRACE(course ? "course clear" : "lesson clear");
    if (course)
      results.CourseClear();
    else
      results.LessonClear();
    EXPECT_EQ(app.state.lesson.CurrentBook, kCourse);
    EXPECT_EQ(app.state.lesson.LessonIndex, 1);
    EXPECT_THAT(Field5OnDisk(), ElementsAre("", "", ""));
    EXPECT_FALSE(fs::exists(Path("Book/别的课程")));
    // Moves the course away again, so that the course clear has to restore it for itself too.
    app.state.lesson.CurrentBook = "别的课程";
  }
}

TEST_F(Panel, ClearsRefuseWhileKeySentencesAreShown) {
  OpenLesson({1});
  WriteResults("^★" + Title() + "^");
  // Raw bytes are compared, so even a rewrite with the same fields but a different encoding would
  // show.
  const std::string lessonBytes = Bytes(LessonFile(kCourse, 1));
  app.state.mode.ShowLessonMode = 1;
  app.state.sentence.S4 = "1";
  dialogs.shown.clear();
  results.LessonClear();
  results.CourseClear();
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), lessonBytes);
  EXPECT_EQ(ReadDocument(ResultsFile()), "^★" + Title() + "^");
  EXPECT_EQ(app.state.sentence.S4, "1");
  // The first notice comes from the lesson clear. The course clear gives two: its warning about
  // the time it may take, then the same refusal.
  EXPECT_THAT(Notices(), ElementsAre("请关闭本窗口并切换回“显示全文”模式后再进行清除。",
                                     "如果当前教材内的课程过多，清除成绩可能需要较长时间",
                                     "请关闭本窗口并切换回“显示全文”模式后再进行清除。"));
}

TEST_F(Panel, CourseClearWalksTheLessonFilesUpToTheFirstGap) {
  const std::string passed = lesson_test::Lesson({Passed(Record({Word("x")}))});
  // Lessons 1, 2 and 3 form an unbroken run once OpenLesson has written lesson 1. The walk ends at
  // the missing 4, so 5 keeps its "1" although its file is there.
  for (long n : {2, 3, 5}) WriteLesson(kCourse, n, passed);
  WriteLesson(kCourse, 4, "");
  fs::remove(LessonFile(kCourse, 4));          // the gap
  WriteLesson(kCourse, 6, "*A#B#1#2#n#1#x#");  // behind the gap anyway
  OpenLesson({1, 2});
  WriteResults("^★第一课^☆第二课^★第三课^");
  results.CourseClear();
  EXPECT_THAT(Field5OnDisk(1), ElementsAre("", "", ""));
  for (long n : {2, 3}) EXPECT_THAT(Field5OnDisk(n), ElementsAre("")) << n;
  EXPECT_THAT(Field5OnDisk(5), ElementsAre("1"));
  // The marks in the results file are all turned to ☆ in one go, including that of the third
  // lesson.
  EXPECT_EQ(ReadDocument(ResultsFile()), "^☆第一课^☆第二课^☆第三课^");
  EXPECT_EQ(Notices().back(), "本册成绩清除完毕");
}

TEST_F(Panel, CourseClearLeavesTextsItCannotRebuildAndMakesNoFile) {
  OpenLesson({1});
  // A lesson text without its final "*" stays as it is.
  const std::string open = "*A#B#1#2#n#1#x#";
  WriteLesson(kCourse, 2, open);
  results.CourseClear();
  // ClearLessonText refuses such a text, and the course clear then leaves the file as it was
  // instead of writing a partial one.
  EXPECT_EQ(ReadDocument(LessonFile(kCourse, 2)), open);
  // No results file: none is made.
  EXPECT_FALSE(fs::exists(ResultsFile()));

  // The open lesson's file gone: neither it nor any other is written.
  fs::remove_all(Path(std::string("Book/") + kCourse));
  // The lesson is still loaded in the form, but a clear must not bring its deleted file back from
  // there.
  results.CourseClear();
  EXPECT_FALSE(fs::exists(LessonFile(kCourse, 1)));
  EXPECT_FALSE(fs::exists(LessonFile(kCourse, 2)));
}

// A lesson file that cannot be written is told, and neither clear changes
// a file, a record, the results or the counters.
TEST_F(Panel, AClearWhoseLessonFileCannotBeWrittenClearsNothing) {
  const std::string passed = lesson_test::Lesson({Passed(Record({Word("x")}))});
  for (long n : {2, 3}) WriteLesson(kCourse, n, passed);
  OpenLesson({1, 3});
  WriteResults("^★" + Title() + "^★第二课^★第三课^");
  // The third row is the telling one: lesson 1 could be written and lesson 2 could not, and still
  // lesson 1 must keep its results. A course clear is all or nothing.
  const struct {
    long blocked;
    bool course;
  } cases[] = {{1, false}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "file " << c.blocked << (c.course ? " course" : " lesson"));
    std::vector<std::string> bytes;
    // Taken anew for each row, before the file is blocked. Lesson n is kept at index n - 1.
    for (long n : {1, 2, 3}) bytes.push_back(Bytes(LessonFile(kCourse, n)));
    const std::string results_before = ReadDocument(ResultsFile());
    // Declared inside the loop, the guard lasts until the end of its row, so the checks below run
    // while the file is still blocked.
    test_support::ImmutableFile guard(LessonFile(kCourse, c.blocked));
    if (!guard.ok()) GTEST_SKIP() << "the immutable attribute cannot be set here";
    // Without this, a notice left from an earlier row could satisfy the check below.
    dialogs.shown.clear();
    app.state.sentence.S4 = "1";
    if (c.course)
      results.CourseClear();
    else
      results.LessonClear();
    // Contains is used because a course clear also shows its warning about the time needed.
    EXPECT_THAT(Notices(), testing::Contains("课文文件没有保存成功，成绩没有清除。\nBook\\" +
                                             std::string(kCourse) + "\\" +
                                             std::to_string(c.blocked) + ".dat（没有权限）"));
    for (long n : {1, 2, 3}) EXPECT_EQ(Bytes(LessonFile(kCourse, n)), bytes[n - 1]) << n;
    EXPECT_EQ(ReadDocument(ResultsFile()), results_before);
    // The loaded record of sentence 1 must keep its mark as well, or the form would disagree with
    // the unchanged file.
    EXPECT_EQ(lesson::Field(form->BasicLabel[1].Caption(), 5), "1");
    EXPECT_EQ(form->WriteCountLabel.Caption(), "2");
    EXPECT_EQ(app.state.sentence.S4, "1");
  }
}

TEST_F(Panel, DamagedResultsFilesNeverHang) {
  OpenLesson({});
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(29);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  std::string big = "^";
  // Odd numbers get ★ and even ones ☆, which makes 100000 items, half of them done.
  for (int i = 0; i < 100000; ++i) big += (i % 2 ? "★" : "☆") + std::to_string(i) + "^";
  for (const std::string& bytes : {noise, std::string("★☆★☆"), std::string("^^^^"), big}) {
    // The bytes are written raw, without the text saving that WriteResults goes through, so the
    // panel has to cope with content that is not valid text.
    ASSERT_TRUE(common::WriteFileAtomic(ResultsFile(), bytes));
    results.ShowResults();
    EXPECT_TRUE(form->ResultsPicture.Visible());
    // A list without items shows its placeholder line, so even "^^^^" leaves one line here.
    EXPECT_GE(form->List3.ListCount(), 1);
  }
  // The label holds the count of the last input, so `big` has to stay at the end of the list.
  EXPECT_EQ(form->BookLessonCountLabel.Caption(), "100000");
}

}  // namespace
}  // namespace results_test
