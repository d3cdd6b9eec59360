// The sentence editors on the program composed on fakes: the edit, split,
// add-phrase and add-sentence windows, the merges, deletes, phrase splits
// and new-word toggles, and the preparation tools, each on a small lesson
// whose file is read back byte for byte.

#include "editors/editors.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Puts small lessons written by hand through the editor windows and tools and compares the saved
// file with the exact text expected. Open writes the records, sets course, lesson and sentence in
// the shared state and loads the file; a test then fills a window or calls a tool and reads the
// result back with Text. A lesson file holds records between stars, a record holds fields between
// # signs, and the first field holds word items between carets with $ between their parts. Many
// checks therefore turn on separators typed by the learner, identical records, and which sentence
// is current afterwards.
constexpr const char* kCourse = "课本";
// An entry is $, the word, [] and the meaning, ended by the next $. "look at" has an entry besides
// its two words. "stars" appears only as star, and "zork" is absent, which the missing-meanings
// test depends on.
constexpr const char* kDictionary =
    "$I[]我$like[]喜欢$to[]到$look[]看$at[]在$look at[]看$the[]这$star[]星$good[]好$morning[]"
    "早上$hello[]你好$world[]世界$well[]好$known[]知道的$a[]一$lot[]很多$of[]的$";

// A record of `tokens` with its Chinese and times, as the tools write them.
std::string Rec(const std::string& tokens, const std::string& chinese, const std::string& start,
                const std::string& end) {
  // Times are passed as text and stored as given, so "4.0" stays "4.0" and byte-for-byte
  // comparisons hold. Field 0 is the word items, 1 the Chinese, 2 the start and 3 the end.
  std::string r = lesson::NewRecord(tokens, chinese);
  r = lesson::ReplaceField(r, lesson::field::StartTime, start);
  return lesson::ReplaceField(r, lesson::field::EndTime, end);
}

// The folder is declared before the program, so the program is destroyed first, while its files
// still exist.
class Editors : public ::testing::Test {
 protected:
  Editors() {
    fs::create_directories(tmp.path() / "SETTING");
    // The dictionary is plain text despite its name, and has to be on disk before LoadDictionary
    // reads it.
    common::SaveTextDocument(tmp.path() / "SETTING" / "lib.dll", kDictionary);
    run = std::make_unique<program::Headless>(tmp.path());
    app().lookup.LoadDictionary();
    app().lookup.dictionary.saveInline = true;
  }
  app::App& app() { return run->program.app; }
  app::MainForm& form() { return run->program.form1; }
  app::State& st() { return app().state; }
  editors::Editors& ed() { return app().editors; }

  fs::path File(const std::string& course = kCourse, long lesson = 1) const {
    return tmp.path() / "Book" / course / (std::to_string(lesson) + ".dat");
  }
  void Write(const std::vector<std::string>& records, const std::string& course = kCourse,
             long lesson = 1) {
    fs::create_directories(File(course, lesson).parent_path());
    ASSERT_TRUE(common::SaveTextDocument(File(course, lesson), lesson::JoinRecords(records)));
  }
  std::string Text(const std::string& course = kCourse, long lesson = 1) const {
    std::string text;
    common::LoadTextDocument(File(course, lesson), text);
    return text;
  }
  // Goes round the course tree by setting the state directly. It replaces any earlier file of the
  // same lesson, so a test can call it repeatedly. The count check catches a record whose text was
  // cut differently from what the test meant.
  void Open(const std::vector<std::string>& records, long sentence = 1,
            const std::string& course = kCourse, long lesson = 1) {
    Write(records, course, lesson);
    auto& L = st().lesson;
    L.CurrentBook = course;
    L.LessonIndex = lesson;
    L.CurrentSenIndex = sentence;
    app().lesson.LoadData();
    ASSERT_EQ(L.AllSenCount, static_cast<long>(records.size()));
    Current(sentence);
  }
  // Both steps are needed: f only holds the number, and GoToSentence makes the rest of the program
  // follow it.
  void Current(long n) {
    st().sentence.f = n;
    app().sentence.GoToSentence();
  }
  // Gives an empty string when no dialog has been shown, since back() needs an element.
  std::string LastMessage() const {
    return run->dialogs.shown.empty() ? std::string() : run->dialogs.shown.back().text;
  }
  // The lesson file made unwritable: a folder in its place.
  void BlockTheFile() {
    // A folder with something in it can be neither opened for writing nor replaced by renaming a
    // file over it. Unlike removed permissions, this also holds for a privileged user.
    fs::remove(File());
    fs::create_directories(File() / "x");
  }

  test_support::TempFolder tmp;
  std::unique_ptr<program::Headless> run;
};

// ---- The sentence-edit window ------------------------------------------------------

const std::string kRegionItem = "look$look$◆$10/20/30/40$1/2/3/4/$$";

TEST_F(Editors, AnEditOfTheChineseAloneKeepsTheWordsAndTheirRegions) {
  // The added "@#" is the key-sentence mark at the end of the record. The edit must carry it along
  // with the regions.
  const std::string r1 = Rec("^" + kRegionItem + "^ ^at$at$$$$$^", "看", "1.5", "2.5") + "@#";
  Open({r1, Rec("^good$good$$$$$^", "好", "3", "4")});
  ed().ShowForm6();
  editors::Form6& w = ed().form6();
  ASSERT_TRUE(w.Visible());
  // # and * separate fields and records in the file, so typed ones have to be stored as the
  // full-width ＃ and ＊.
  w.Text3.SetText("看着#*");
  w.Command1.Click();
  EXPECT_EQ(lesson::RecordAt(Text(), 1),
            "^" + kRegionItem + "^ ^at$at$$$$$^#看着＃＊#1.5#2.5#############@#");
  EXPECT_EQ(LastMessage(), "句子修改完毕");
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(st().sentence.f, 1);
}

TEST_F(Editors, AnEditOfTheEnglishTokenizesItAgain) {
  Open({Rec("^" + kRegionItem + "^", "看", "1.5", "2.5"), Rec("^good$good$$$$$^", "好", "3", "4")},
       2);
  ed().ShowForm6();
  editors::Form6& w = ed().form6();
  EXPECT_EQ(w.Text2.Text(), "good");
  // Carets and dollars delimit word items and are stored full-width as well. The expected record
  // keeps the capital in the word and uses the lower-case "good" as its headword.
  w.Text2.SetText("Good morning^$");
  w.Command1.Click();
  EXPECT_EQ(lesson::RecordAt(Text(), 2),
            "^Good$good$$$$$^ ^morning$morning$$$$$^＾＄^#好#3#4#############");
  EXPECT_EQ(st().lesson.AllSenCount, 2);
}

TEST_F(Editors, TheEditWindowKeepsWhatWasTypedForItsOwnSentence) {
  Open({Rec("^good$good$$$$$^", "好", "1", "2"), Rec("^hello$hello$$$$$^", "你好", "3", "4")});
  // Gets the window without showing it; it exists from here on and takes part in the sentence
  // changes below.
  editors::Form6& w = ed().form6();
  // Untouched, it follows the current sentence.
  Current(2);
  EXPECT_EQ(w.Text2.Text(), "hello");
  w.Text3.SetText("嗨");
  // Typed into, it keeps the text and the sentence it was typed for.
  Current(1);
  EXPECT_EQ(w.Text3.Text(), "嗨");
  // Sentence 1 is current, but the text was typed while sentence 2 was, so the save must go to
  // sentence 2.
  w.Command1.Click();
  EXPECT_EQ(lesson::Field(*lesson::RecordAt(Text(), 2), 1), "嗨");
  EXPECT_EQ(lesson::Field(*lesson::RecordAt(Text(), 1), 1), "好");
  // The close button parks it and keeps the text; cancel discards it.
  w.Text3.SetText("早");
  w.ExitCommand.Click();
  EXPECT_EQ(ed().form6().Text3.Text(), "早");
  // Cancelling destroys the window, so w must not be used from here on. The next form6() builds a
  // new one, which shows the saved 嗨 and not the discarded 早.
  ed().form6().Command2.Click();
  EXPECT_FALSE(ed().HasForm6());
  EXPECT_EQ(ed().form6().Text3.Text(), "嗨");
}

TEST_F(Editors, TheEditIsRefusedOnceAnotherLessonIsOpen) {
  Open({Rec("^good$good$$$$$^", "好", "1", "2")});
  editors::Form6& w = ed().form6();
  w.Text3.SetText("很好");
  const std::string first = Text();
  // The other lesson has a sentence 1 too, so the sentence number still fits. Only a check of the
  // lesson itself keeps the old text out of the new file.
  Open({Rec("^hello$hello$$$$$^", "你好", "3", "4")}, 1, kCourse, 2);
  w.Command1.Click();
  EXPECT_EQ(Text(), first);
  EXPECT_EQ(Text(kCourse, 2), lesson::JoinRecords({Rec("^hello$hello$$$$$^", "你好", "3", "4")}));
  EXPECT_NE(LastMessage(), "句子修改完毕");
}

TEST_F(Editors, AFailedSaveKeepsTheWindowAndTheText) {
  Open({Rec("^good$good$$$$$^", "好", "1", "2")});
  ed().ShowForm6();
  editors::Form6& w = ed().form6();
  w.Text3.SetText("很好");
  // Blocked after the window has opened, so that loading works and just the save fails.
  BlockTheFile();
  w.Command1.Click();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Text3.Text(), "很好");
  EXPECT_NE(LastMessage(), "句子修改完毕");
  EXPECT_FALSE(w.Label4.Visible());
  // The loaded record must stay as it was too; otherwise the screen would show an edit that the
  // file does not have.
  EXPECT_EQ(lesson::Field(app().lesson.Record(1), 1), "好");
}

// ---- The split window ---------------------------------------------------------------

TEST_F(Editors, ASplitCutsTheRecordAtTheMarkAndTheTime) {
  // Field 4 and the key mark are filled in so that the test can see both halves inherit them.
  const std::string old = lesson::ReplaceField(
      Rec("^Hello$hello$$$$$^, ^world$world$$$$$^", "你好世界", "1.2", "4.0"), 4, "note");
  Open({Rec("^good$good$$$$$^", "好", "0.5", "1.2"), old + "@#"}, 2);
  ed().ShowForm12();
  editors::Form12* w = ed().form12();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Text7.Text(), "Hello, world");
  // The star stands after the comma and the space, so ", " stays with the first half as loose text
  // behind its last item.
  w->Text7.SetText("Hello, *world");
  w->Text9.SetText("你好*世界");
  w->Text10.SetText("2.5");
  // A successful split closes and destroys the window, so w is not touched afterwards. The cut 2.5
  // becomes the end of the first half and the start of the second, giving 1.2 to 2.5 and 2.5 to
  // 4.0.
  w->Command3.Click();
  EXPECT_EQ(lesson::RecordAt(Text(), 2), "^Hello$hello$$$$$^, ^#你好#1.2#2.5#note############@#");
  EXPECT_EQ(lesson::RecordAt(Text(), 3), "^world$world$$$$$^#世界#2.5#4.0#note############@#");
  EXPECT_EQ(st().lesson.AllSenCount, 3);
  EXPECT_EQ(st().sentence.f, 2);
  EXPECT_EQ(ed().form12(), nullptr);
  EXPECT_EQ(LastMessage(), "句子修改完毕");
}

// A sentence without times is spoken by the English voice: its halves stay
// without times, whatever cut time was typed or taken, so both are spoken.
TEST_F(Editors, AnUntimedSentenceSplitsIntoUntimedHalves) {
  for (const char* cut : {"2.5", "0", ""}) {
    SCOPED_TRACE(cut);
    Open({Rec("^Hello$hello$$$$$^ ^world$world$$$$$^", "你好世界", "0", "0")});
    ed().ShowForm12();
    editors::Form12& w = *ed().form12();
    w.Text7.SetText("Hello *world");
    w.Text9.SetText("你好*世界");
    w.Text10.SetText(cut);
    w.Command3.Click();
    EXPECT_EQ(LastMessage(), "句子修改完毕");
    ASSERT_EQ(lesson::SentenceCount(Text()), 2);
    for (int i : {1, 2}) {
      // A missing record becomes an empty string here, which then fails the comparisons without
      // reading an empty optional.
      const std::string r(lesson::RecordAt(Text(), i).value_or(""));
      EXPECT_EQ(lesson::Field(r, lesson::field::StartTime), "0") << r;
      EXPECT_EQ(lesson::Field(r, lesson::field::EndTime), "0") << r;
    }
  }
}

TEST_F(Editors, ASplitRefusesMissingMarksAndCutTimesOutsideTheSentence) {
  const std::vector<std::string> records = {
      Rec("^Hello$hello$$$$$^ ^world$world$$$$$^", "你好世界", "1.2", "4")};
  Open(records);
  const std::string before = Text();
  ed().ShowForm12();
  editors::Form12& w = *ed().form12();
  // Each row breaks one rule: a star missing in the English, a full-width star in the Chinese, or
  // a cut that is zero, empty, no number, beyond the range of a double (1e400), negative or
  // written with a comma. The cuts 1.2 and 4 are the sentence's own ends: the cut has to lie
  // strictly between them, or one half would have no length.
  const struct {
    const char* english;
    const char* chinese;
    const char* cut;
  } cases[] = {
      {"Hello world", "你好*世界", "2"},    {"Hello *world", "你好＊世界", "2"},
      {"Hello *world", "你好*世界", "0"},   {"Hello *world", "你好*世界", ""},
      {"Hello *world", "你好*世界", "abc"}, {"Hello *world", "你好*世界", "1e400"},
      {"Hello *world", "你好*世界", "-1"},  {"Hello *world", "你好*世界", "1.2"},
      {"Hello *world", "你好*世界", "4"},   {"Hello *world", "你好*世界", "2,5"},
  };
  for (const auto& c : cases) {
    w.Text7.SetText(c.english);
    w.Text9.SetText(c.chinese);
    w.Text10.SetText(c.cut);
    const std::size_t shown = run->dialogs.shown.size();
    w.Command3.Click();
    EXPECT_EQ(Text(), before) << c.english << " " << c.cut;
    // Exactly one message for each refusal, and the window stays open, so the same reference
    // serves the next row.
    EXPECT_EQ(run->dialogs.shown.size(), shown + 1) << c.cut;
    ASSERT_NE(ed().form12(), nullptr);
  }
}

TEST_F(Editors, ASplitIsRefusedWhenTheSentenceChangedSinceItOpened) {
  Open({Rec("^good$good$$$$$^", "好", "1", "2"), Rec("^hello$hello$$$$$^", "你好", "3", "4")});
  ed().ShowForm12();
  editors::Form12& w = *ed().form12();
  w.Text7.SetText("go*od");
  w.Text9.SetText("好*");
  w.Text10.SetText("1.5");
  // The window was filled from sentence 1. Once sentence 2 is current, a split would cut a record
  // the typed text does not belong to, so the file has to stay unchanged.
  Current(2);
  const std::string before = Text();
  w.Command3.Click();
  EXPECT_EQ(Text(), before);
}

// In the key-only view, with the same key sentence twice, only the one
// shown is split, at its own place in the lesson.
TEST_F(Editors, AKeyViewSplitReachesOnlyItsOwnRecord) {
  const std::string key =
      Rec("^good$good$$$$$^ ^morning$morning$$$$$^", "好 早上", "0", "0") + "@#";
  const std::string plain = Rec("^hello$hello$$$$$^", "你好", "0", "0");
  Open({key, plain, key});
  ASSERT_TRUE(app().lesson.ShowKeySen());
  // The count now covers the view and not the lesson: two key sentences out of three records.
  ASSERT_EQ(st().lesson.AllSenCount, 2);
  // Sentence 2 of the view is record 3 of the lesson. Record 1 has the same text, so a search by
  // content would reach the wrong one.
  Current(2);
  ed().ShowForm12();
  editors::Form12& w = *ed().form12();
  w.Text7.SetText("good *morning");
  w.Text9.SetText("好 *早上");
  w.Text10.SetText("1");
  w.Command3.Click();
  // Without times, the halves stay without times.
  const std::string a = "^good$good$$$$$^ ^#好 #0#0#############@#";
  const std::string b = "^morning$morning$$$$$^#早上#0#0#############@#";
  // The file has four records now. Both halves keep the key mark, so the view, which stays on,
  // shows three. The Chinese keeps the space typed before the star.
  EXPECT_EQ(Text(), lesson::JoinRecords({key, plain, a, b}));
  EXPECT_EQ(st().mode.ShowLessonMode, 1);
  EXPECT_EQ(st().lesson.AllSenCount, 3);
}

TEST_F(Editors, AKeyViewEditReachesOnlyItsOwnRecord) {
  const std::string key = Rec("^good$good$$$$$^", "好", "0", "0") + "@#";
  Open({key, Rec("^hello$hello$$$$$^", "你好", "0", "0"), key});
  ASSERT_TRUE(app().lesson.ShowKeySen());
  Current(2);
  ed().ShowForm6();
  ed().form6().Text3.SetText("很好");
  ed().form6().Command1.Click();
  const std::string text = Text();
  const auto records = lesson::CutRecords(text);
  ASSERT_EQ(records.size(), 3u);
  // The first record equals the edited one as it was before, so it shows whether the edit went by
  // place or by text.
  EXPECT_EQ(records[0], key);
  EXPECT_EQ(records[2], "^good$good$$$$$^#很好#0#0#############@#");
}

// ---- The add-phrase window ----------------------------------------------------------

TEST_F(Editors, APhraseBecomesOneItem) {
  // "look" carries the new-word mark and field 11 a name, to show what is lost and what is kept
  // when words are joined.
  Open({lesson::ReplaceField(Rec("^I$I$$$$$^ ^like$like$$$$$^ ^to$to$$$$$^ ^look$look$◆$$$$^ "
                                 "^at$at$$$$$^ ^the$the$$$$$^ ^stars$star$$$$$^.^",
                                 "我喜欢看星星", "1", "2"),
                             11, "Tom")});
  ed().ShowForm13();
  editors::Form13& w = *ed().form13();
  EXPECT_EQ(w.Text4.Text(), "I like to look at the stars.");
  // The brackets enclose the words to join and are not stored themselves.
  w.Text4.SetText("I like to [look at] the stars.");
  w.Command3.Click();
  // The joined item gets "look at" as its headword and no new-word mark. The other items keep
  // their headwords, such as star for stars, and so do the times and the name in field 11.
  EXPECT_EQ(
      lesson::RecordAt(Text(), 1),
      lesson::ReplaceField(Rec("^I$I$$$$$^ ^like$like$$$$$^ ^to$to$$$$$^ ^look at$look at$$$$$^ "
                               "^the$the$$$$$^ ^stars$star$$$$$^.^",
                               "我喜欢看星星", "1", "2"),
                           11, "Tom"));
  EXPECT_EQ(ed().form13(), nullptr);
}

TEST_F(Editors, ThePhraseMarksAreChecked) {
  // The accepted rows expect no problem text. Up to three words are allowed: "look forward to"
  // passes and "look forward to it" does not. A hyphen does not divide a word for this count, and
  // brackets with nothing between them pass this check.
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"look at", "请在需要添加的词组前面输入“[”"},
      {"[ look at", "请在需要添加的词组后面输入“]”"},
      {"a]b[c", "请先输入“[”，再在词组后面输入“]”"},
      {"[ look] at", "“[”之后不能有空格"},
      {"[look ]at", "“]”之前不能有空格"},
      {"[look forward to it]", "添加词组中的单词不能大于3个"},
      {"[look forward to]", ""},
      {"[ice-cream cone]", ""},
      {"[]", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(editors::PhraseMarksProblem(c.text), c.problem) << c.text;
}

// ---- Merges, deletes, phrase splits, the new-word toggle -----------------------------

TEST_F(Editors, MergesJoinNeighboursAtTheirPlaces) {
  // The same record is placed first and last, so that a merge working by text instead of by place
  // would show.
  const std::string good = Rec("^Good$good$$$$$^", "好", "1.0", "2.0");
  const std::string morning = Rec("^morning$morning$$$$$^.^", "早上", "2.0", "3.5");
  const std::string hello = Rec("^hello$hello$$$$$^", "你好", "4", "5");
  Open({good, morning, hello, good});
  ed().NextSaveAdd();
  // The items and the Chinese are joined with a space. The start comes from the first record and
  // the end from the second: 1.0 to 2.0 and 2.0 to 3.5 give 1.0 to 3.5.
  const std::string merged =
      "^Good$good$$$$$^ ^morning$morning$$$$$^.^#好 早上#1.0#3.5#" + std::string(13, '#');
  EXPECT_EQ(Text(), lesson::JoinRecords({merged, hello, good}));
  EXPECT_EQ(LastMessage(), "句子合并完成！");
  EXPECT_EQ(st().sentence.f, 1);
  // The last with the one before; the identical first record stays.
  Current(3);
  // Three records are left and the third is current, so this joins records 2 and 3. The result
  // takes place 2 and becomes current.
  ed().LastSaveAdd();
  EXPECT_EQ(lesson::CutRecords(Text()).size(), 2u);
  EXPECT_EQ(lesson::RecordAt(Text(), 1), merged);
  EXPECT_EQ(st().sentence.f, 2);
}

TEST_F(Editors, DeletesAndMergesAreRefusedInTheKeyView) {
  const std::string key = Rec("^good$good$$$$$^", "好", "0", "0") + "@#";
  Open({key, Rec("^hello$hello$$$$$^", "你好", "0", "0"), key});
  // Sentences next to each other in the key view need not be so in the lesson: here they are
  // records 1 and 3. That is why joining and deleting need the full text.
  ASSERT_TRUE(app().lesson.ShowKeySen());
  const std::string before = Text();
  ed().SenDel();
  EXPECT_EQ(LastMessage(), "请切换回“显示全文”模式再删除");
  ed().NextSaveAdd();
  EXPECT_EQ(LastMessage(), "请切换回“显示全文”模式再合并");
  EXPECT_EQ(Text(), before);
}

TEST_F(Editors, DeletingTheLastSentenceMakesTheNewLastCurrent) {
  std::vector<std::string> records;
  // The Chinese holds the record's original number, so a later check can tell which one is left at
  // a place.
  for (int i = 1; i <= 5; ++i)
    records.push_back(Rec("^good$good$$$$$^", std::to_string(i), "0", "0"));
  Open(records, 5);
  ed().SenDel();
  EXPECT_EQ(lesson::CutRecords(Text()).size(), 4u);
  // Place 5 no longer exists, so the current number falls back to 4. Deleting from the middle
  // keeps the number instead, and the following sentence moves up into it.
  EXPECT_EQ(st().sentence.f, 4);
  Current(2);
  ed().SenDel();
  EXPECT_EQ(lesson::Field(*lesson::RecordAt(Text(), 2), 1), "3");
  EXPECT_EQ(st().sentence.f, 2);
  EXPECT_EQ(LastMessage(), "已将当前句从本课删除");
}

TEST_F(Editors, DeletingTheOnlySentenceDeletesTheLoadedLessonsFile) {
  // A second lesson in the same course shows that only one file goes.
  Write({Rec("^hello$hello$$$$$^", "你好", "0", "0")}, kCourse, 2);
  Open({Rec("^good$good$$$$$^", "好", "0", "0")});
  // The tree points elsewhere; the loaded lesson's file goes.
  st().lesson.NodeIndex = 3;
  ed().SenDel();
  // The file is removed, not left behind without records.
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(fs::exists(File(kCourse, 2)));
}

TEST_F(Editors, APhraseItemSplitsIntoItsWordsWithTheirOwnHeadwords) {
  // The parts are new items, without the old mark and region. A hyphen stays between its halves as
  // loose text. At most three parts come out, so in "look at the stars" the third takes the rest,
  // "the stars".
  const struct {
    const char* item;
    const char* items;
  } cases[] = {
      {"^look at$look at$◆$1/2/3/4$$$^", "^look$look$$$$$^ ^at$at$$$$$^"},
      {"^well-known$well-known$$$$$^", "^well$well$$$$$^-^known$known$$$$$^"},
      {"^a lot of$a lot of$$$$$^", "^a$a$$$$$^ ^lot$lot$$$$$^ ^of$of$$$$$^"},
      {"^look at the stars$x$$$$$^", "^look$look$$$$$^ ^at$at$$$$$^ ^the stars$the stars$$$$$^"},
  };
  for (const auto& c : cases) {
    Open({Rec(std::string("^I$I$$$$$^ ") + c.item, "中", "1", "2")});
    st().word.CurrentWriteIndex = 3;
    st().word.SenWordPos = 3;
    ed().CutWord();
    EXPECT_EQ(lesson::Field(*lesson::RecordAt(Text(), 1), 0), std::string("^I$I$$$$$^ ") + c.items)
        << c.item;
    EXPECT_EQ(LastMessage(), "词组拆分完毕");
  }
  // A word that is no phrase is left and said so.
  Open({Rec("^I$I$$$$$^ ^good$good$$$$$^", "中", "1", "2")});
  const std::string before = Text();
  st().word.CurrentWriteIndex = 3;
  ed().CutWord();
  EXPECT_EQ(Text(), before);
  EXPECT_NE(LastMessage(), "词组拆分完毕");
}

TEST_F(Editors, TheNewWordToggleReadsTheRecordsMark) {
  const std::string r = Rec("^I$I$$$$$^ ^good$good$$$$$^", "中", "1", "2");
  Open({r});
  // SenSetWord stands for the held Ctrl key: it is set just around the call and cleared after it,
  // so that the last check can show the call without it. The position is set again each time and
  // does not depend on what an earlier call left.
  auto toggle = [&] {
    st().word.SenWordPos = 3;
    st().word.CurrentWriteIndex = 3;
    st().keys.SenSetWord = true;
    app().reading.calls.SetSenKeyWord();
    st().keys.SenSetWord = false;
  };
  toggle();
  EXPECT_EQ(lesson::RecordAt(Text(), 1), "^I$I$$$$$^ ^good$good$◆$$$$^#中#1#2#############");
  // The colour does not decide: the label put back to plain, the record's
  // mark still comes off.
  form().SenWordLabel[3].SetForeColor(form().SenWordLabel[0].ForeColor());
  toggle();
  EXPECT_EQ(lesson::RecordAt(Text(), 1), r);
  // Without Ctrl nothing happens.
  st().word.SenWordPos = 3;
  app().reading.calls.SetSenKeyWord();
  EXPECT_EQ(lesson::RecordAt(Text(), 1), r);
}

TEST_F(Editors, TheNewWordToggleColoursTheCurrentSentencesWordInTheFullText) {
  Open({Rec("^Unit$unit$$$$$^ ^one$one$$$$$^", "一", "1", "2"),
        Rec("^Yes$yes$$$$$^ ^I$I$$$$$^", "是", "3", "4")});
  // The full text's own walk last stood in sentence 1.
  app().reading.SenStartMark = 0;
  Current(2);
  // The full text numbers its labels through all sentences, and the base is the offset of the
  // current one. Word 1 of sentence 2 is therefore label base + 1, not label 1.
  const long base = app().sentence.SentenceLabelBase;
  ASSERT_GT(base, 0);
  ASSERT_EQ(form().AllWordTextLabel[static_cast<int>(base + 1)].Caption(), "Yes");
  const ui::Color plain = form().AllWordTextLabel[0].ForeColor();
  const ui::Color colour = static_cast<ui::Color>(st().view.WordColor);
  // If the two colours were equal, the checks below could not tell a marked word from a plain one.
  ASSERT_NE(plain, colour);
  st().word.SenWordPos = 1;
  st().word.CurrentWriteIndex = 1;
  st().keys.SenSetWord = true;
  app().reading.calls.SetSenKeyWord();
  EXPECT_EQ(form().AllWordTextLabel[static_cast<int>(base + 1)].ForeColor(), colour);
  // Label 1 is "Unit" in sentence 1; it would be coloured if the word's position were used without
  // the base.
  EXPECT_EQ(form().AllWordTextLabel[1].ForeColor(), plain);
  // SenSetWord is still set from above, so this second call takes the mark and the colour off
  // again.
  app().reading.calls.SetSenKeyWord();
  EXPECT_EQ(form().AllWordTextLabel[static_cast<int>(base + 1)].ForeColor(), plain);
  EXPECT_EQ(lesson::RecordAt(Text(), 1), Rec("^Unit$unit$$$$$^ ^one$one$$$$$^", "一", "1", "2"));
}

// ---- The add-sentence window -------------------------------------------------------

TEST_F(Editors, PairsAreAppendedToTheLearnersLesson) {
  auto& u = st().user;
  // New pairs go to the picked course and lesson, which need not be the loaded one.
  u.PickBook = u.NewBook1;
  u.PickIndex = 3;
  editors::Form8& w = ed().ShowForm8();
  // The line break must vanish and leave one space between the words. The Chinese below is nothing
  // but a line break and counts as empty, so 暂无中文 is stored in its place.
  w.Text2.SetText("Good \r\nmorning");
  w.Text3.SetText("\r\n");
  ed().Command1_Click();
  const std::string first = "^Good$good$$$$$^ ^morning$morning$$$$$^#暂无中文#0#0#############";
  EXPECT_EQ(Text(u.NewBook1, 3), "*" + first + "*");
  // Sixteen # signs make seventeen fields, the shape of a new record.
  EXPECT_EQ(std::count(first.begin(), first.end(), '#'), 16);
  EXPECT_EQ(w.Text2.Text(), "");
  w.Text2.SetText("hello*#");
  w.Text3.SetText("你好");
  // The second pair goes behind the closing star of the first, so neighbouring records share one
  // star. The typed * and # end up full-width, outside the word item.
  ed().Command1_Click();
  EXPECT_EQ(Text(u.NewBook1, 3), "*" + first + "*^hello$hello$$$$$^＊＃^#你好#0#0#############*");
  // Without a course tree the lesson has no node to open on: the pairs
  // are stored all the same, and the learner is told (the composed
  // program's tests open it).
  EXPECT_NE(LastMessage().find("找不到"), std::string::npos) << LastMessage();
  // No English: nothing added.
  ed().Command1_Click();
  EXPECT_EQ(LastMessage(), "请输入英文！");
}

TEST_F(Editors, AddingGoesOnlyToTheLearnersLessonsItCanRead) {
  auto& u = st().user;
  editors::Form8& w = ed().ShowForm8();
  // A course that is not the learner's own, a path leading out of the book folder, a name of
  // broken bytes and path separators, and the numbers on both sides of the valid range 1 to 100.
  // The explicit length 5 fixes how many bytes the name takes.
  for (const auto& [book, lesson] :
       std::vector<std::pair<std::string, long>>{{"课本", 1},
                                                 {"../x", 1},
                                                 {std::string("\xff\xfe/\\\x01", 5), 1},
                                                 {u.NewBook2, 0},
                                                 {u.NewBook2, 101}}) {
    u.PickBook = book;
    u.PickIndex = lesson;
    w.Text2.SetText("good");
    ed().Command1_Click();
    // The box is emptied only after a pair is stored, so text still in it shows the refusal and
    // lets the learner try again.
    EXPECT_EQ(w.Text2.Text(), "good") << book << lesson;
  }
  EXPECT_FALSE(fs::exists(tmp.path() / "Book" / "课本"));
  EXPECT_FALSE(fs::exists(tmp.path() / "x"));
  // A lesson file that cannot be read is not written over.
  u.PickBook = u.NewBook2;
  u.PickIndex = 1;
  fs::create_directories(File(u.NewBook2, 1).parent_path());
  // A folder in the file's place exists but cannot be read as a lesson. Treating that like a
  // lesson not yet begun would lead to writing over it.
  fs::create_directories(File(u.NewBook2, 1));
  ed().Command1_Click();
  EXPECT_TRUE(fs::is_directory(File(u.NewBook2, 1)));
  EXPECT_EQ(w.Text2.Text(), "good");
}

TEST_F(Editors, RandomBytesInEveryBoxStillGiveLessonsThatReload) {
  // The seed is fixed, so each run gives the same bytes and a failure can be repeated.
  std::mt19937 rng(7);
  auto bytes = [&](std::size_t n) {
    std::string s;
    // Covers all 256 values: separators, zero bytes and sequences that are no valid text in any
    // encoding the program expects.
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(rng() % 256);
    return s;
  };
  auto& u = st().user;
  u.PickBook = u.NewBook3;
  u.PickIndex = 1;
  editors::Form8& w = ed().ShowForm8();
  for (int i = 1; i <= 6; ++i) {
    // Rounds 1 to 5 start with the separator characters, and round 6 is one word of 100000
    // letters. One sentence more after each round shows that no typed star has cut a record in
    // two.
    w.Text2.SetText(i == 6 ? std::string(100000, 'a') : "#*^$~@" + bytes(200));
    w.Text3.SetText(bytes(200));
    ed().Command1_Click();
    ASSERT_EQ(lesson::SentenceCount(Text(u.NewBook3, 1)), i);
  }
  const std::string added = Text(u.NewBook3, 1);
  const auto cut = lesson::CutRecords(added);
  Open(std::vector<std::string>(cut.begin(), cut.end()), 1, u.NewBook3, 1);
  // The edit and the phrase windows on such text.
  ed().ShowForm6();
  ed().form6().Text2.SetText("#*^$~@" + bytes(300));
  ed().form6().Text3.SetText(bytes(300));
  ed().form6().Command1.Click();
  ed().ShowForm13();
  ed().form13()->Text4.SetText("[" + bytes(20) + "]" + bytes(100));
  ed().form13()->Command3.Click();
  // Loads the lesson from the file again, so the count below comes from what the two windows
  // saved.
  st().lesson.CurrentSenIndex = 1;
  app().lesson.LoadData();
  EXPECT_EQ(st().lesson.AllSenCount, 6);
  // The split window on such text and cut times: refused, or two
  // sentences in the place of one; the lesson file always whole.
  for (int round = 0; round < 12; ++round) {
    const long before = st().lesson.AllSenCount;
    // Goes through sentences 1, 2, 3 and round again over the twelve rounds.
    st().sentence.f = 1 + round % 3;
    app().sentence.GoToSentence();
    ed().ShowForm12();
    editors::Form12& split = *ed().form12();
    // Odd rounds put a star in on purpose. In even rounds the random bytes may still hold one, so
    // the test accepts either a refusal or one sentence more.
    split.Text7.SetText(bytes(80) + (round % 2 ? "*" : "") + bytes(80));
    split.Text9.SetText(bytes(60) + "*" + bytes(60));
    split.Text10.SetText(round % 3 ? bytes(8) : "0.5");
    split.Command3.Click();
    // A refused split leaves the window open with its text. Closing it makes the next round start
    // from its own sentence.
    ed().CloseForm12();
    st().lesson.CurrentSenIndex = 1;
    app().lesson.LoadData();
    const long after = st().lesson.AllSenCount;
    EXPECT_TRUE(after == before || after == before + 1) << round;
    EXPECT_EQ(lesson::SentenceCount(Text(u.NewBook3, 1)), after) << round;
  }
}

// ---- Lesson preparation tools ------------------------------------------------------

TEST_F(Editors, TheToolsMarkAndRetimeRecordsByTheirPlace) {
  // The three differ in the number of # signs after the end time: 17, 16 and 13, where 13 is what
  // a new record has.
  const std::string a = "A#a#1#2" + std::string(17, '#');
  const std::string b = "B#b#3#4" + std::string(16, '#');
  const std::string c = "C#c#5#6" + std::string(13, '#');
  Open({a, b, c, a});
  ed().dsr();
  // The bar goes in with 14 # signs after it, so 17 become 3 and 14, and 16 become 2 and 14. The
  // record with 13 takes no bar. The last one stays as it is although its text equals the first.
  EXPECT_EQ(Text(), lesson::JoinRecords({"A#a#1#2###|##############", "B#b#3#4##|##############",
                                         "C#c#5#6#############", a}));
  // The gaps closed; the last keeps its end.
  Open({a, b, c});
  // Each end takes the next start: 2 becomes 3 and 4 becomes 5, while the last end, 6, has nothing
  // after it to follow.
  ed().csd();
  EXPECT_EQ(lesson::Field(*lesson::RecordAt(Text(), 1), 3), "3");
  EXPECT_EQ(lesson::Field(*lesson::RecordAt(Text(), 2), 3), "5");
  EXPECT_EQ(lesson::Field(*lesson::RecordAt(Text(), 3), 3), "6");
  // mck, mbk, dwi on the current one only.
  Open({c, c}, 2);
  ed().mck();
  ed().mbk();
  ed().dwi();
  // Together the three calls exchange the times 5 and 6 and put two closing braces into field 9.
  // The identical first record shows that only the current one changes.
  EXPECT_EQ(Text(), lesson::JoinRecords({c, "C#c#6#5######}}#######"}));
  // sdw on the last sentence does nothing; EnterLine marks the one before.
  Open({a + "#", b}, 2);
  ed().sdw();
  EXPECT_EQ(Text(), lesson::JoinRecords({a + "#", b}));
  ed().EnterLine();
  // The 18 # signs become 4 and 14 around the bar, by the same count as above.
  EXPECT_EQ(lesson::RecordAt(Text(), 1), "A#a#1#2####|##############");
  // Speakers from sentence 3 on, until the names run out.
  Open({c, c, c, c, c});
  // Names stand between stars. Sentence 3 takes the first and sentence 4 the second; sentence 5
  // finds none left and keeps its record unchanged.
  common::SaveTextDocument(tmp.path() / "SETTING" / "SpeakerList.txt", "*Ann*Bob*");
  ed().dwo();
  const std::string written = Text();
  const auto recs = lesson::CutRecords(written);
  EXPECT_EQ(lesson::Field(recs[2], 11), "Ann");
  EXPECT_EQ(lesson::Field(recs[3], 11), "Bob");
  EXPECT_EQ(recs[4], c);
  EXPECT_EQ(recs[1], c);
  // vct: a blank item that opens a record.
  Open({"^ ^good$good$$$$$^#g#0#0" + std::string(13, '#')});
  ed().vct();
  EXPECT_EQ(lesson::RecordAt(Text(), 1), "^good$good$$$$$^#g#0#0" + std::string(13, '#'));
  // The blanks around and inside the argument are dropped, so " go od " marks the item good.
  ed().MarkNewWord(" go od ");
  EXPECT_EQ(lesson::RecordAt(Text(), 1), "^good$good$◆$$$$^#g#0#0" + std::string(13, '#'));
}

// The tools that walk the lesson leave its last sentence current: the
// views, the play range and every edit that follows take that sentence.
TEST_F(Editors, TheToolsThatWalkTheLessonLeaveTheirLastSentenceCurrent) {
  const std::string tail(16, '#');
  const std::vector<std::string> lesson{"A#a#1#2" + tail, "B#b#3#4" + tail, "C#c#5#6" + tail};
  common::SaveTextDocument(tmp.path() / "SETTING" / "SpeakerList.txt", "*Ann*");
  // Pointers to member functions let one loop run both tools on the same freshly opened lesson.
  const struct {
    const char* name;
    void (editors::Editors::*tool)();
  } tools[] = {{"dsr", &editors::Editors::dsr}, {"dwo", &editors::Editors::dwo}};
  for (const auto& t : tools) {
    SCOPED_TRACE(t.name);
    Open(lesson);
    (ed().*t.tool)();
    EXPECT_EQ(st().sentence.f, 3);
    // The number, the play range and the Chinese label are checked separately, because the number
    // can move on without the other two following.
    EXPECT_EQ(st().sentence.S1, 5) << "the play range is still another sentence's";
    EXPECT_EQ(form().SenChineseLabel.Caption(), "c");
  }
}

TEST_F(Editors, TheWordSoundToolsCopyOnlyIntoFoldersThatExistAndListMissingMeaningsOnce) {
  // The contents do not matter to these checks, which only ask whether a file of that name exists.
  auto touch = [&](const fs::path& p) {
    fs::create_directories(p.parent_path());
    common::SaveTextDocument(p, "RIFF");
  };
  const fs::path root = tmp.path();
  touch(root / "WordSource" / "h" / "hello.wav");
  touch(root / "WordSource" / "z" / "zork.wav");
  // Word gets a folder for h and none for z, so one sound can be copied and the other cannot.
  fs::create_directories(root / "Word" / "h");
  ASSERT_TRUE(common::SaveTextDocument(root / "SETTING" / "MissingMeanings.txt", "old[]x\r\n"));
  Open({Rec("^hello$hello$$$$$^ ^zork$zork$$$$$^", "你好", "1", "2"),
        Rec("^world$world$$$$$^", "世界", "2", "3")});
  ed().cnk();
  EXPECT_TRUE(fs::exists(root / "Word" / "h" / "hello.wav"));
  // No target folder: nothing copied, no folder made.
  EXPECT_FALSE(fs::exists(root / "Word" / "z"));
  std::string list;
  common::LoadTextDocument(root / "SETTING" / "MissingMeanings.txt", list);
  // The old line stays and the new one follows it. It names the word, the course, the lesson and
  // the sentence; hello and world have meanings in the dictionary and are not listed.
  EXPECT_EQ(list, "old[]x\r\nzork[]课本1课1句\r\n");
  EXPECT_EQ(st().sentence.f, 2);
  // A second run over the same sentence lists the word no second time.
  Current(1);
  ed().cnk();
  common::LoadTextDocument(root / "SETTING" / "MissingMeanings.txt", list);
  EXPECT_EQ(list, "old[]x\r\nzork[]课本1课1句\r\n");
  // A list that cannot be read (a FIFO in its place) is not written over.
  fs::remove(root / "SETTING" / "MissingMeanings.txt");
  // Opening a FIFO for reading normally waits for a writer, and here none comes. The test
  // therefore also shows that the tool does not hang on such a file.
  ASSERT_EQ(mkfifo((root / "SETTING" / "MissingMeanings.txt").c_str(), 0600), 0);
  Current(1);
  ed().cnk();
  EXPECT_TRUE(fs::is_fifo(root / "SETTING" / "MissingMeanings.txt"));
  EXPECT_NE(LastMessage().find("无法读取"), std::string::npos) << LastMessage();

  // Every sentence's word sounds into "copy", where its folders exist.
  touch(root / "Word" / "w" / "world.wav");
  // Only h exists under copy, so the sound for world, though present under Word, has nowhere to
  // go.
  fs::create_directories(root / "copy" / "h");
  Current(1);
  ed().ExportWordSounds();
  EXPECT_TRUE(fs::exists(root / "copy" / "h" / "hello.wav"));
  EXPECT_FALSE(fs::exists(root / "copy" / "w"));
  EXPECT_EQ(st().sentence.f, 2);
}

TEST_F(Editors, ThePhraseRegionCheckNamesEachPhraseWithARegion) {
  // "look at" has a region in its fourth subfield and "well known" has that subfield empty, yet
  // both are named. The single word good and the loose comma with its space give no message.
  Open({Rec("^look at$look at$$10/20/30/40$$$^ ^good$good$$$$$^ ^, ^", "看", "1", "2"),
        Rec("^well known$well known$$$$$^", "有名", "2", "3")});
  const std::string before = Text();
  // Clears earlier dialogs, so the list below holds what this call shows and nothing else.
  run->dialogs.shown.clear();
  ed().mwz();
  std::vector<std::string> named;
  for (const auto& d : run->dialogs.shown) named.push_back(d.text);
  EXPECT_EQ(named, (std::vector<std::string>{"look at", "well known"}));
  // The check only reports; the lesson file must be the same afterwards.
  EXPECT_EQ(Text(), before);
}

}  // namespace
