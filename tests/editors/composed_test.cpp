// The editors on the program as its composition builds it, over a copy of
// the bundled program folder: the hidden menu items' handlers raised as the
// menu window would, the learner's own courses from the course tree, and a
// restart that finds every change in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/number.h"
#include "common/textdoc.h"
#include "editors/editors.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "platform/speech/fake_speech_voice.h"
#include "program/headless.h"
#include "test_support/pointer.h"
#include "test_support/program_copy.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Composed = program::Headless;
// Opens lessons in a complete headless program, changes them through the editor windows, and
// compares the loaded records, the labels on screen and the saved file. The program works on a
// temporary copy of the bundled folder, so a second program object over the same copy acts as a
// restart. The usual order is to register the media, start, let the clock run, click the lesson's
// tree node, let the clock run again, and make a sentence current before opening an editor on it.
constexpr const char* kTextbook = "Orvina小学英语四年级下册";

// The test framework builds a new fixture for each test, so every test gets a fresh copy and its
// edits reach neither another test nor the bundled folder.
class ComposedEditors : public ::testing::Test {
 protected:
  ComposedEditors() { test_support::CopyBundledProgram(ES_PROGRAM_DIR, tmp.path()); }
  // Looks for one textbook lesson and one list of the learner's own courses; if either is absent
  // the tests skip instead of failing.
  bool Bundled() const {
    return fs::exists(tmp.path() / "Book" / kTextbook / "1.dat") &&
           fs::exists(tmp.path() / "SETTING" / "BookList" / "[自建]课本1.dat");
  }
  // Player and device are separate fakes and must both know the same files. Only lessons 1 to 6 of
  // the textbook are registered, so a test that plays a later one has to extend the loop.
  static void Media(Composed& c) {
    for (long n = 1; n <= 6; ++n) {
      const std::string media = c.program.app.lesson.MediaPathFor(kTextbook, n);
      c.lessonPlayer.AddMedia(media, 60);
      c.lessonDevice.Media().AddMedia(media, 60);
    }
  }
  static void StartAndOpen(Composed& c, const std::string& course, long lesson) {
    Media(c);
    c.program.Start();
    c.clock.Advance(2000);
    OpenFromTree(c, course, lesson);
  }
  // A fatal failure here returns from this helper only; the calling test goes on with no lesson
  // opened. Node numbers begin at 1, so anything lower means the lesson was not found.
  static void OpenFromTree(Composed& c, const std::string& course, long lesson) {
    const long node = c.program.app.catalogue.FindLessonNode(course, lesson);
    ASSERT_GT(node, 0) << course << lesson;
    c.program.form1.TreeView1.RaiseNodeClick(
        *c.program.form1.TreeView1.Node(static_cast<int>(node)));
    c.clock.Advance(1000);
  }
  // Setting the number alone changes nothing else: GoToSentence brings the play range and the
  // labels into line with it.
  static void Current(Composed& c, long n) {
    c.program.app.state.sentence.f = n;
    c.program.app.sentence.GoToSentence();
  }
  // Reads the file and not the loaded records, so a check on it shows that an edit was really
  // saved.
  std::string Lesson(const std::string& course, long n) const {
    std::string text;
    common::LoadTextDocument(tmp.path() / "Book" / course / (std::to_string(n) + ".dat"), text);
    return text;
  }
  // The page regions of sentence n's words (left, top of each).
  static std::vector<double> Regions(Composed& c, long n) {
    std::vector<double> out;
    // The words of all sentences share one label array, and a caption beginning with # closes a
    // sentence. With captions "Yes", "#", "It", the word "It" belongs to sentence 2. A word
    // without a picture label under the same index adds nothing, so an empty result means the
    // sentence has no regions.
    long sentence = 1;
    app::MainForm& f = c.program.form1;
    for (auto& label : f.AllWordTextLabel) {
      if (label.Index() < 1) continue;
      if (label.Caption().rfind('#', 0) == 0) {
        ++sentence;
        continue;
      }
      const ui::Label* region = f.PictureClickLabel.Get(label.Index());
      if (sentence == n && region) out.insert(out.end(), {region->Left(), region->Top()});
    }
    return out;
  }

  test_support::TempFolder tmp;
};

TEST_F(ComposedEditors, AChineseEditKeepsThePageRegionsAcrossARestart) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  std::string tokens;
  std::vector<double> regions;
  {
    Composed c(tmp.path());
    StartAndOpen(c, kTextbook, 1);
    app::App& app = c.program.app;
    Current(c, 2);
    // Copied into a string of its own, because the edit replaces the record it is read from.
    tokens = std::string(lesson::Field(app.lesson.Record(2), 0));
    regions = Regions(c, 2);
    // Sentence 2 must have regions to begin with, or the later comparisons would hold for two
    // empty lists. Subfield 3 of a word item is its region.
    ASSERT_FALSE(regions.empty());
    ASSERT_NE(lesson::Subfield(lesson::TokenItems(tokens)[0], 3), "");
    app.form2().Item("SenEdit", 0).RaiseClick();
    editors::Form6& w = app.editors.form6();
    ASSERT_TRUE(w.Visible());
    // Only the Chinese box is changed. The English stays as loaded, which is what lets the word
    // items keep their regions.
    w.Text3.SetText("这是我们的图书馆吗？");
    w.Command1.Click();
    EXPECT_EQ(c.dialogs.shown.back().text, "句子修改完毕");
    EXPECT_EQ(lesson::Field(app.lesson.Record(2), 0), tokens);
    EXPECT_EQ(Regions(c, 2), regions);
    c.program.start.ExitCommand_Click();
  }
  Composed c(tmp.path());
  StartAndOpen(c, kTextbook, 1);
  EXPECT_EQ(lesson::Field(c.program.app.lesson.Record(2), 1), "这是我们的图书馆吗？");
  EXPECT_EQ(lesson::Field(c.program.app.lesson.Record(2), 0), tokens);
  EXPECT_EQ(Regions(c, 2), regions);
}

TEST_F(ComposedEditors, EditSplitPhraseAndGapToolOnABundledLesson) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  StartAndOpen(c, kTextbook, 1);
  app::App& app = c.program.app;
  app::MainForm& f = c.program.form1;
  auto& st = app.state;
  const long count = st.lesson.AllSenCount;

  // A changed English gives new words in sentence study.
  Current(c, 7);
  app.form2().Item("SenEdit", 0).RaiseClick();
  app.editors.form6().Text2.SetText("Let's look at the garden.");
  app.editors.form6().Command1.Click();
  st.mode.ModeIndex = 2;
  app.modes.ModeSelect();
  // Reads the labels anew at each call. Spaces and punctuation have labels of their own, so the
  // five words of the sentence give ten entries, and eight once "look at" is one item.
  auto words = [&] {
    std::vector<std::string> out;
    for (long i = 1; i <= st.sentence.SenWordCount; ++i)
      out.push_back(f.SenWordLabel[static_cast<int>(i)].Caption());
    return out;
  };
  EXPECT_EQ(words(), (std::vector<std::string>{"Let's", " ", "look", " ", "at", " ", "the", " ",
                                               "garden", "."}));

  // "添加词组" from the word menu makes "look at" one word.
  app.form2().Item("EditSet", 5).RaiseClick();
  ASSERT_NE(app.editors.form13(), nullptr);
  EXPECT_EQ(app.editors.form13()->Text4.Text(), "Let's look at the garden.");
  app.editors.form13()->Text4.SetText("Let's [look at] the garden.");
  app.editors.form13()->Command3.Click();
  // The carets on both sides make this match a whole item: the phrase, its headword and five empty
  // subfields.
  EXPECT_NE(std::string(lesson::Field(app.lesson.Record(7), 0)).find("^look at$look at$$$$$^"),
            std::string::npos);
  EXPECT_EQ(words(),
            (std::vector<std::string>{"Let's", " ", "look at", " ", "the", " ", "garden", "."}));

  // The main window's hidden box marks its selected word as a new word, in
  // the first sentence that has it.
  EXPECT_FALSE(f.Text4.Visible());
  EXPECT_EQ(f.Text4.Text(), "Text4");
  long first = 0;
  // Stops at the first sentence with the headword garden. The edit above put it into sentence 7,
  // so the result is 7 at the latest.
  for (long i = 1; i <= st.lesson.AllSenCount && !first; ++i)
    if (app.lesson.Record(i).find("$garden$") != std::string::npos) first = i;
  ASSERT_GT(first, 0);
  f.Text4.SetText("the garden.");
  // Characters 3 to 9 of "the garden." are " garden": the leading space is selected too, and the
  // word must still be found.
  f.Text4.SetSelStart(3);
  f.Text4.SetSelLength(7);
  f.Text4.RaiseDblClick();
  EXPECT_NE(app.lesson.Record(first).find("$garden$◆$"), std::string::npos);
  EXPECT_NE(Lesson(kTextbook, 1).find("$garden$◆$"), std::string::npos);

  // "拆分句子" with the cut taken from "语音截取" while the sentence plays.
  Current(c, 4);
  const double s1 = st.sentence.S1, s2 = st.sentence.S2;
  ASSERT_GT(s2, s1);
  app.form2().Item("SenEdit", 1).RaiseClick();
  editors::Form12& split = *app.editors.form12();
  EXPECT_EQ(split.Text7.Text(), "Yes, it is. It's on the first floor.");
  // One star in each language marks where the halves part.
  split.Text7.SetText("Yes, it is. *It's on the first floor.");
  split.Text9.SetText("是的，*它在一楼。");
  split.Command4.Click();
  // The times are in seconds and the clock in milliseconds, so a factor of 500 stops halfway: a
  // sentence of 4 seconds gives 2000 ms. Command4 starts the sound before this and Command5 takes
  // the position after it, so the cut lies inside the sentence.
  c.clock.Advance(static_cast<ui::Millis>((s2 - s1) * 500));
  split.Command5.Click();
  // Text that is no number becomes 0 and fails the comparison with the start time.
  const double cut = common::ParseNumber(split.Text10.Text()).value_or(0);
  EXPECT_GT(cut, s1);
  EXPECT_LT(cut, s2);
  split.Command3.Click();
  EXPECT_EQ(st.lesson.AllSenCount, count + 1);
  Current(c, 4);
  EXPECT_DOUBLE_EQ(st.sentence.S1, s1);
  EXPECT_DOUBLE_EQ(st.sentence.S2, cut);
  c.lessonPlayer.ClearCalls();
  app.playback.SenPlayCommand_Click();
  ASSERT_FALSE(c.lessonPlayer.Calls().empty());
  Current(c, 5);
  EXPECT_DOUBLE_EQ(st.sentence.S1, cut);
  EXPECT_DOUBLE_EQ(st.sentence.S2, s2);
  EXPECT_EQ(lesson::Field(app.lesson.Record(5), 1), "它在一楼。");

  // csd: every sentence ends where the next begins.
  app.editors.csd();
  const std::string text = Lesson(kTextbook, 1);
  const auto records = lesson::CutRecords(text);
  ASSERT_EQ(static_cast<long>(records.size()), count + 1);
  // The last sentence has no successor and is left out. Field 3 is the end time and field 2 the
  // start time.
  for (std::size_t i = 0; i + 1 < records.size(); ++i)
    EXPECT_EQ(lesson::Field(records[i], 3), lesson::Field(records[i + 1], 2)) << i;
}

TEST_F(ComposedEditors, TheLearnersOwnCourseTakesSentencesThatStayAfterARestart) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  const std::string course = "[自建]课本1";
  {
    Composed c(tmp.path());
    app::App& app = c.program.app;
    // The tree holds the category and the three courses of 100 lessons.
    Media(c);
    c.program.Start();
    c.clock.Advance(2000);
    app.catalogue.LoadPickNode();
    // A course node is followed by its 100 lesson nodes, so lesson n is at PickNode1 + n and the
    // next course at PickNode1 + 101.
    EXPECT_EQ(app.state.user.PickNode2, app.state.user.PickNode1 + 101);
    EXPECT_EQ(app.catalogue.FindLessonNode(course, 100), app.state.user.PickNode1 + 100);
    EXPECT_EQ(
        c.program.form1.TreeView1.Node(static_cast<int>(app.state.user.PickNode1 + 1))->Text(),
        "第1课");
    OpenFromTree(c, course, 1);
    // No lesson yet: the notice and the add-sentence window.
    editors::Form8* w = app.editors.form8();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->Combo2.Text(), course);
    EXPECT_EQ(w->Combo1.ListIndex(), 0);
    w->Text2.SetText("Good morning.");
    w->Text3.SetText("早上好。");
    w->Command1.Click();
    w->Text2.SetText("How are you?");
    w->Text3.SetText("你好吗？");
    w->Command1.Click();
    EXPECT_EQ(app.state.lesson.CurrentBook, course);
    EXPECT_EQ(app.state.lesson.AllSenCount, 2);
    EXPECT_EQ(app.state.sentence.f, 2);
    // The cast gives null when the program speaks through some other voice, so the log is read
    // only after the check.
    auto* voice = dynamic_cast<platform::FakeSpeechVoice*>(app.english.Voice());
    ASSERT_NE(voice, nullptr);
    c.clock.Advance(5000);
    const auto& said = voice->Log();
    // Searches the whole log, since other lines may be spoken around this one. The message tests
    // for an empty log first, because back() needs an element.
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const std::string& s) {
      return s.find("How are you?") != std::string::npos;
    })) << (said.empty() ? std::string("nothing said") : said.back());
    c.program.start.ExitCommand_Click();
  }
  Composed c(tmp.path());
  StartAndOpen(c, course, 1);
  app::App& app = c.program.app;
  ASSERT_EQ(app.state.lesson.AllSenCount, 2);
  EXPECT_EQ(lesson::Field(app.lesson.Record(1), 1), "早上好。");
  EXPECT_EQ(lesson::Field(app.lesson.Record(2), 1), "你好吗？");

  // Ctrl + right click on a word in sentence study toggles its mark.
  app.state.mode.ModeIndex = 2;
  app.modes.ModeSelect();
  Current(c, 1);
  ui::Label& good = c.program.form1.SenWordLabel[1];
  ASSERT_EQ(good.Caption(), "Good");
  test_support::PointAt(c.windows, good);
  good.RaiseMouseDown(ui::kRightButton, ui::kCtrlMask, 10, 10);
  good.RaiseMouseUp(ui::kRightButton, ui::kCtrlMask, 10, 10);
  // substr(1) drops the star that opens the file, so field 0 is the first record's word items. The
  // temporary strings live until the end of the full expression, long enough for the nested calls.
  EXPECT_TRUE(
      lesson::IsNewWord(lesson::TokenItems(lesson::Field(Lesson(course, 1).substr(1), 0))[0]));
  const std::string once = Lesson(course, 1);
  good.RaiseMouseDown(ui::kRightButton, ui::kCtrlMask, 10, 10);
  good.RaiseMouseUp(ui::kRightButton, ui::kCtrlMask, 10, 10);
  EXPECT_NE(Lesson(course, 1), once) << once;
  EXPECT_FALSE(
      lesson::IsNewWord(lesson::TokenItems(lesson::Field(Lesson(course, 1).substr(1), 0))[0]));
}

}  // namespace
