// The lesson loader on the model: the order of its steps, the elements it
// builds and reuses, the missing and unreadable lesson, the page regions and
// the finishing steps.

#include <unistd.h>

#include <algorithm>

#include "lesson/store.h"
#include "loader_fixture.h"

namespace lesson_test {
namespace {

using ::testing::ElementsAre;

// Three sentences timed 1 to 2, 2 to 3 and 3 to 4.5, with one marked word, Tom. The tests of the
// lesson end rely on the start of 1 and the end of 4.5.
const std::string kThree = Lesson({
    Record({Word("Hello"), ",", " ", Word("Tom", true)}, "你好，汤姆"),
    Record({Word("Hi"), "!"}, "嗨", "2", "3") ,
    Record({Word("How"), " ", Word("are"), " ", Word("you")}, "你好吗", "3", "4.5"),
});

TEST_F(Loader, StepsRunInTheirOrder) {
  WriteLesson("ruzi8000v", 1, kThree);
  Touch("Sound/ruzi8000v/1.mp3");
  Open("ruzi8000v", 1);
  // The whole log is compared, so a step that is added, lost, doubled or moved fails here.
  // SetMovieSize does appear twice in one load.
  EXPECT_THAT(log,
              ElementsAre("LoadData", "LeaveSentence", "ReadLesson", "VoiceSet", "VoiceOpen", "ReadResults",
                          "BuildSentences", "SetVScroll", "GetLonggestSen", "GoToSentence",
                          "SenPlaySound", "ModeSelect", "PlaceProgressPanel", "LessonEnd",
                          "PointChinese", "SetPos", "GetWord", "UpdateWordNavButtons",
                          "PlaceAllWordHeaderIcon", "SetCurrentNext", "SetNoteVideo",
                          "StartTimer25_5", "LoadWordList", "ListMode", "ResetWordListHover",
                          "WinSize", "SetTreeView", "SetOptionPicture", "SetMovieSize",
                          "SetMovieSize", "StartTimer25_23", "ClickText", "PageRegions", "vdm",
                          "dmc", "cvl"));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(player.Path(), Path("Sound/ruzi8000v/1.mp3").string());
}

// Presence alone is checked here, not position; the test above holds the order. The mode has to be
// set before Open, and since Open clears the log, no case sees the steps of the one before.
TEST_F(Loader, ModeStepsJoinTheSequence) {
  WriteLesson("ruzi8000v", 1, kThree);
  Touch("Sound/ruzi8000v/1.mp3");
  struct Case {
    int mode;
    std::vector<std::string> present, absent;
  } cases[] = {
      {4, {"StartTimer18", "WinSize"}, {"StartTimer19"}},
      {6, {"CloseTimer", "VoicePause", "StartTimer19"}, {"StartTimer18"}},
      {12, {}, {"WinSize", "MaxCommand"}},
  };
  for (const auto& c : cases) {
    app.state.mode.ModeIndex = c.mode;
    Open("ruzi8000v", 1);
    for (const auto& s : c.present)
      EXPECT_NE(std::find(log.begin(), log.end(), s), log.end()) << c.mode << " " << s;
    for (const auto& s : c.absent)
      EXPECT_EQ(std::find(log.begin(), log.end(), s), log.end()) << c.mode << " " << s;
  }
}

TEST_F(Loader, BuildsTheElementsOfEverySentenceAndWord) {
  std::string first = Record({Word("Hello", false, "100/200/300/400"), ",", " ",
                              Word("Tom", true, "10/20/30/40", "1/2/3/4/")},
                             "你好，汤姆");
  // The speaker, the note and the passed dictation go into the first sentence alone, so the other
  // two show what a record without them looks like.
  first = lesson::ReplaceField(first, lesson::field::SpeakerName, "Tom");
  first = lesson::ReplaceField(first, lesson::field::SentenceNote, " note ");
  first = lesson::ReplaceField(first, lesson::field::DictationPassed, "1");
  WriteLesson("ruzi8000v", 1,
              Lesson({first, Record({Word("Hi"), "!"}) + "@#",
                      Record({Word("How"), " ", Word("are"), " ", Word("you")})}));
  Touch("Sound/ruzi8000v/1.mp3");
  // The zoom must be set before the load, because the load places the regions.
  app.state.display.PictureZoomIndex = 1.15;
  Open("ruzi8000v", 1);

  const auto& L = app.state.lesson;
  auto& f = *form;
  EXPECT_EQ(L.AllSenCount, 3);
  // Each item takes one element and each sentence one more as separator: 4 + 1, 2 + 1 and 5 + 1
  // make 14. Sentence 1 therefore has elements 1 to 4, sentence 2 has 6 and 7, sentence 3 has 9 to
  // 13, and the separators are 5, 8 and 14.
  EXPECT_EQ(L.AllWordCount, 14);
  for (int k : {5, 8, 14}) EXPECT_EQ(f.AllWordTextLabel[k].Caption().front(), '#') << k;
  EXPECT_EQ(f.AllWordTextLabel[1].Caption(), "Hello");
  EXPECT_EQ(f.AllWordTextLabel[2].Caption(), ",");
  EXPECT_EQ(f.AllWordTextLabel[4].ForeColor(), static_cast<ui::Color>(app.state.view.WordColor));
  EXPECT_EQ(f.AllWordTextLabel[1].ForeColor(), f.AllWordTextLabel[0].ForeColor());
  // The sentence text is the display text of its items put together, the blank being an item of
  // its own.
  EXPECT_EQ(f.EnglishTextLabel[1].Caption(), "Hello, Tom");
  EXPECT_EQ(f.Text2[2].Text(), "Hi!");
  EXPECT_FALSE(f.Text2[2].ContextMenu());
  EXPECT_EQ(f.ChineseTextLabel[1].Caption(), "你好，汤姆");
  EXPECT_EQ(f.AllChineseLabel[1].Caption(), "你好，汤姆");
  EXPECT_EQ(f.CharLabel[1].Caption(), "Tom:");
  // A record without a speaker gives an empty caption, not a lone colon.
  EXPECT_EQ(f.CharLabel[2].Caption(), "");
  EXPECT_DOUBLE_EQ(app.lesson.SpeakerLabelWidth, f.CharLabel[1].Width());
  EXPECT_TRUE(f.NoteImage[1].Visible());
  EXPECT_FALSE(f.NoteImage[2].Visible());
  EXPECT_TRUE(f.KeyImage[2].Visible());
  EXPECT_FALSE(f.KeyImage[1].Visible());
  // The key sentence's words and the separator before them are opaque.
  EXPECT_EQ(f.AllWordTextLabel[5].BackStyle(), 1);
  EXPECT_EQ(f.AllWordTextLabel[6].BackStyle(), 1);
  EXPECT_EQ(f.AllWordTextLabel[4].BackStyle(), 0);
  // One passed dictation, three sentences and one word marked "◆".
  EXPECT_EQ(f.WriteCountLabel.Caption(), "1");
  EXPECT_EQ(f.SenCountLabel.Caption(), "3");
  EXPECT_EQ(f.WordCountLabel.Caption(), "1");
  EXPECT_EQ(f.Label1[27].Caption(), "1 / 3");
  // The per-word-position arrays reach the longest sentence's "^" count.
  EXPECT_EQ(f.SenWordLabel.UBound(), 6);
  // Sentence 3 is the longest: its five items stand between six "^", hence 6.
  EXPECT_EQ(f.ShowClickLabel.UBound(), 6);

  // Regions at zoom 1.15: placed, underlined along the bottom or as stored.
  const ui::Label& region = f.PictureClickLabel[1];
  EXPECT_DOUBLE_EQ(region.Left(), 115);
  EXPECT_DOUBLE_EQ(region.Top(), 230);
  // The zoom turns 300 into 345, and the region is then a tenth wider, 379.5. Left, top and height
  // take the zoom alone.
  EXPECT_DOUBLE_EQ(region.Width(), 379.5);
  EXPECT_DOUBLE_EQ(region.Height(), 460);
  EXPECT_DOUBLE_EQ(f.PictureClickLine[1].X1(), 115);
  EXPECT_DOUBLE_EQ(f.PictureClickLine[1].X2(), 115 + 379.5);
  EXPECT_DOUBLE_EQ(f.PictureClickLine[1].Y1(), 230 + 460 - 15);
  // Word 4 has a stored underline, 1/2/3/4/, so its line is those numbers times 1.15 and ignores
  // the region's own edges.
  EXPECT_DOUBLE_EQ(f.PictureClickLine[4].X1(), 1.15);
  EXPECT_DOUBLE_EQ(f.PictureClickLine[4].Y2(), 1.15 * 4);
  // Active regions: words beginning with a letter; underline of sentence 1.
  EXPECT_TRUE(f.PictureClickLabel[1].Visible());
  // Element 2 is the comma and 5 the separator, so neither starts with a letter.
  EXPECT_FALSE(f.PictureClickLabel[2].Visible());
  EXPECT_FALSE(f.PictureClickLabel[5].Visible());
  // Open starts at sentence 1, so its four elements are underlined, punctuation and blank
  // included. Element 6 is the first word of sentence 2. On the page picture, word 1 has its line
  // and the comma has none.
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(f.AllWordLine[k].Visible()) << k;
  EXPECT_TRUE(f.PictureClickLine[1].Visible());
  EXPECT_FALSE(f.PictureClickLine[2].Visible());
  EXPECT_FALSE(f.AllWordLine[6].Visible());
}

// The longer lesson has to come first: its 20 sentences of three items and a separator need 80
// word elements, and the second lesson needs 40 of them.
TEST_F(Loader, ShorterLessonReusesTheElements) {
  std::vector<std::string> twenty, ten;
  for (int i = 0; i < 20; ++i) twenty.push_back(Record({Word("New", true), " ", Word("word")}));
  for (int i = 0; i < 10; ++i) ten.push_back(Record({Word("old"), " ", Word("word")}));
  WriteLesson("ruzi8000v", 1, Lesson(twenty));
  WriteLesson("ruzi8000v", 2, Lesson(ten));
  // The word list makes its eight controls per row afresh at every load;
  // the lesson's own elements are kept.
  auto elements = [this] { return ControlCount() - 8 * app.reading.list.ListWordCount; };
  Open("ruzi8000v", 1);
  const int controls = elements();
  EXPECT_EQ(app.reading.list.ListWordCount, 20);
  EXPECT_EQ(app.state.lesson.LastSenCount, 20);
  EXPECT_EQ(app.state.lesson.LastWordCount, 80);
  Open("ruzi8000v", 2);
  // The counts stay at the largest lesson loaded so far. They tell how many elements exist, not
  // how many are in use, so the surplus can be hidden and used again.
  EXPECT_EQ(elements(), controls);
  EXPECT_EQ(app.state.lesson.LastSenCount, 20);
  auto& f = *form;
  for (int i = 11; i <= 20; ++i) {
    EXPECT_FALSE(f.BasicLabel[i].Visible());
    EXPECT_FALSE(f.EnglishTextLabel[i].Visible());
  }
  // A reused word element has the template's colour again.
  EXPECT_EQ(f.AllWordTextLabel[1].ForeColor(), f.AllWordTextLabel[0].ForeColor());
  // Element 60 lies beyond the 40 in use. It still exists and must not show text of the longer
  // lesson.
  EXPECT_FALSE(f.AllWordTextLabel[60].Visible());
}

TEST(Normalise, ReplacesTheFourSequencesWithoutOverlap) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"^Why$why$$$$$^？^", "^Why$why$$$$$^?^"},
      {"^a？b^", "^a？b^"},
      {"^？^？^", "^?^？^"},
      {"^。^", "^.^"},
      {"￥5", "＄5"},
      {"^   ^", "^, ^"},
      {"^    ^", "^    ^"},
      {"^  ^", "^  ^"},
      {"^   ^   ^", "^, ^   ^"},
  };
  // A match uses up both of its "^". In "^？^？^" the first match takes the middle "^", so the
  // second question mark has none in front of it and stays. Characters inside an item are left
  // alone, and a blank item changes only at exactly three blanks.
  for (const auto& c : cases) EXPECT_EQ(lesson::NormaliseLessonText(c.in), c.out) << c.in;
  // Saved and read again, the second load replaces the next occurrence.
  EXPECT_EQ(lesson::NormaliseLessonText(lesson::NormaliseLessonText("^？^？^")), "^?^?^");
}

TEST_F(Loader, CountsSentencesAndNewWordMarks) {
  // A file holding "*" is a lesson that loads normally with no sentences; it is not treated as
  // missing.
  WriteLesson("ruzi8000v", 1, "*");
  Open("ruzi8000v", 1);
  EXPECT_EQ(form->SenCountLabel.Caption(), "0");
  EXPECT_EQ(form->WordCountLabel.Caption(), "0");
  EXPECT_EQ(app.state.lesson.AllSenCount, 0);
  // A "◆" in a translation counts like a marked word.
  WriteLesson("ruzi8000v", 2, Lesson({Record({Word("a", true)}, "◆中文")}));
  Open("ruzi8000v", 2);
  EXPECT_EQ(form->WordCountLabel.Caption(), "2");
  EXPECT_EQ(form->SenCountLabel.Caption(), "1");
}

TEST_F(Loader, NotebookBufferHoldsTheOpenNotebook) {
  WriteLesson("ruzi8000v", 1, kThree);
  app.state.note.NoteBookIndex = 2;
  Open("ruzi8000v", 1);
  // The notebook file does not exist yet, so the buffer holds the text of an empty lesson. It is
  // read again at the next load, although the lesson opened is a textbook's.
  EXPECT_EQ(form->RichTextBox1.Text(), "*");
  WriteLesson("我的笔记本", 2, "*note*");
  Open("ruzi8000v", 1);
  EXPECT_EQ(form->RichTextBox1.Text(), "*note*");
}

// Each case asks for lesson 5 at node 30, which does not exist, and must end at lesson 3 and node
// 7 again. That also makes every round start from the same state.
TEST_F(Loader, MissingLessonReturnsToTheLastLoaded) {
  WriteLesson("ruzi8000v", 3, kThree);
  Open("ruzi8000v", 3, 7);
  app.state.lesson.CurrentSenIndex = 2;
  app.state.sentence.f = 2;
  struct Case {
    std::string course;
    std::string notice;
    bool add_window;
  } cases[] = {
      {"我的笔记本", "当前笔记本中没有内容", false},
      {"[自建]课本1", "当前“自建课本”中没有内容", true},
      {"走遍美国", "", false},
  };
  for (const auto& c : cases) {
    dialogs.shown.clear();
    selected.clear();
    bool add_window = false;
    // The step is set anew in each round because it refers to that round's flag.
    app.lesson.steps.ShowAddSentenceWindow = [&] { add_window = true; };
    Open(c.course, 5, 30);
    const auto& L = app.state.lesson;
    EXPECT_EQ(L.CurrentBook, "ruzi8000v") << c.course;
    EXPECT_EQ(L.LessonIndex, 3);
    EXPECT_EQ(L.NodeIndex, 7);
    EXPECT_THAT(selected, ElementsAre(7));
    EXPECT_EQ(L.AllSenCount, 3);
    // The sentence elements still hold the first record of the earlier lesson, so the failed load
    // has not cleared or overwritten them.
    EXPECT_EQ(form->BasicLabel[1].Caption(), lesson::FixUpRecord(lesson::CutRecords(kThree)[0]));
    EXPECT_EQ(add_window, c.add_window);
    if (c.notice.empty()) {
      EXPECT_TRUE(dialogs.shown.empty());
    } else {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].title, "提示");
      // Searching from the end with position 0 tests for a prefix; the notice may go on after
      // these words.
      EXPECT_EQ(dialogs.shown[0].text.rfind(c.notice, 0), 0u);
    }
    // The finishing steps ran on the lesson in memory.
    EXPECT_EQ(log.back(), "cvl");
  }
  // The textbook request is remembered although the loader went back, and the third case, opened
  // later, leaves it in place.
  EXPECT_EQ(app.state.user.PickBook, "[自建]课本1");
  EXPECT_EQ(app.state.user.PickIndex, 5);
}

TEST_F(Loader, MissingLessonBeforeAnyLoadLeavesAnEmptyLesson) {
  Open("ruzi8000v", 1);
  // There is no earlier lesson to return to, so the book name is empty. SaveData must then refuse:
  // otherwise the failed open would leave a folder with an empty lesson behind.
  EXPECT_EQ(app.state.lesson.CurrentBook, "");
  EXPECT_EQ(app.state.lesson.AllSenCount, 0);
  EXPECT_FALSE(app.lesson.SaveData());
  EXPECT_FALSE(fs::exists(Path("Book/ruzi8000v")));
}

TEST_F(Loader, UnreadableLessonIsShownEmptyAndNeverWritten) {
  WriteLesson("ruzi8000v", 1, kThree);
  Open("ruzi8000v", 1);
  // A lesson file that exists but whose reading fails.
  fs::create_directories(Path("Book/走遍美国MP3版"));
  // On Linux this file can be opened, but reading from its start fails because nothing is mapped
  // at address 0. That works for root too, whom missing read permission would not stop.
  fs::create_symlink("/proc/self/mem", LessonFile("走遍美国MP3版", 2));
  dialogs.shown.clear();
  Open("走遍美国MP3版", 2);
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown[0].title, "提示");
  EXPECT_NE(dialogs.shown[0].text.find("无法读取"), std::string::npos);
  // Unlike a missing lesson, an unreadable one stays selected and is shown as the empty text "*".
  EXPECT_EQ(app.state.lesson.CurrentBook, "走遍美国MP3版");
  EXPECT_EQ(app.state.lesson.LessonText, "*");
  EXPECT_EQ(app.state.lesson.AllSenCount, 0);
  EXPECT_EQ(form->LessonRichTextBox.Text(), "*");
  // Saving is blocked as long as this lesson is open, or the empty text would replace a file that
  // could not be read. The link check shows that the file was not replaced.
  EXPECT_FALSE(app.lesson.SaveData());
  EXPECT_TRUE(fs::is_symlink(LessonFile("走遍美国MP3版", 2)));
  // The next readable lesson is written again.
  Open("ruzi8000v", 1);
  // The block belongs to the failed load and ends with the next one that succeeds.
  EXPECT_TRUE(app.lesson.SaveData());
}

TEST_F(Loader, SentenceNumbersFollowTheShowIndexItem) {
  WriteLesson("ruzi8000v", 1, kThree);
  auto& f = *form;
  // The caption names what a click would do, and the load reads the current state from it: "隐藏"
  // (hide) means the numbers are showing now. Numbers and voice icons take turns, so one is
  // visible when the other is not.
  Item("ShowIndex").SetCaption("隐藏句子序号");
  Open("ruzi8000v", 1);
  EXPECT_TRUE(f.SenNumLabel[2].Visible());
  EXPECT_FALSE(f.AllVoiceImage[2].Visible());
  Item("ShowIndex").SetCaption("显示句子序号");
  Open("ruzi8000v", 1);
  EXPECT_FALSE(f.SenNumLabel[2].Visible());
  EXPECT_TRUE(f.AllVoiceImage[2].Visible());
  // The full-text layout of the load enables the item again and follows
  // its caption.
  Item("ShowIndex").SetEnabled(false);
  Open("ruzi8000v", 1);
  EXPECT_TRUE(Item("ShowIndex").Enabled());
  EXPECT_FALSE(f.SenNumLabel[2].Visible());
  EXPECT_TRUE(f.AllVoiceImage[2].Visible());
}

TEST_F(Loader, MenusAndTabsAfterALoad) {
  WriteLesson("ruzi8000v", 1, kThree);
  WriteLesson("ruzi8000v", 2, kThree);
  WriteLesson("我的笔记本", 1, kThree);
  // The courseware icon of sentence 2 on the page view, as the courseware
  // step shows it.
  app.lesson.steps.vdm = [this] { form->FlashImage[2].SetVisible(true); };
  app.state.mode.ModeIndex = 13;
  Open("ruzi8000v", 2);
  const ui::Label& hint = form->Label1[276];
  EXPECT_FALSE(hint.Visible());  // lesson 2
  // The step shows the icon for both lessons, so the lesson number alone makes the difference: the
  // hint belongs to lesson 1.
  Open("ruzi8000v", 1);
  EXPECT_TRUE(hint.Visible());
  // Beside the icon on the page picture, centred on the icon's height.
  const ui::Image& icon = form->FlashImage[2];
  EXPECT_EQ(hint.Container(), &form->Picture2);
  EXPECT_DOUBLE_EQ(hint.Left(), icon.Left() + icon.Width() + 75);
  // The vertical centres are compared, so the check holds whatever the heights of the label and
  // the icon.
  EXPECT_DOUBLE_EQ(hint.Top() + hint.Height() / 2, icon.Top() + icon.Height() / 2);
  EXPECT_DOUBLE_EQ(form->IconImage[16].Left(), 270);  // the tab of mode 13
  app.state.mode.ModeIndex = 1;
  Open("ruzi8000v", 1);
  EXPECT_EQ(Item("ToNote").Caption(), "将当前句导入笔记本");
  EXPECT_TRUE(Item("SelectNote").Enabled());
  EXPECT_FALSE(Item("irk", 0).Visible());
  // "辅助功能" is hidden by every load; the tools of the learner's courses
  // do not show for a textbook.
  EXPECT_FALSE(Item("ytg", 4).Visible());
  EXPECT_TRUE(Item("ytg", 6).Visible());
  for (int i = 7; i <= 12; ++i) EXPECT_FALSE(Item("ytg", i).Visible()) << i;
  EXPECT_DOUBLE_EQ(form->TabImage[13].Left(), 270);
  EXPECT_DOUBLE_EQ(form->TabImage[1].Left(), 1395);
  EXPECT_DOUBLE_EQ(form->IconImage[16].Left(), 1395);  // mode 1
  // Loaded in another mode, the hint is placed all the same: it shows with
  // the page picture once the page view is chosen.
  EXPECT_TRUE(hint.Visible());
  // A lesson 1 whose sentence 2 has no courseware has no icon to point at.
  app.lesson.steps.vdm = [] {};
  // With a step that shows nothing, the icon from the load before must not keep the hint alive.
  Open("ruzi8000v", 1);
  EXPECT_FALSE(hint.Visible());

  Open("我的笔记本", 1);
  EXPECT_EQ(Item("WordSetNote").Caption(), "将当前句从笔记本中删除");
  EXPECT_FALSE(Item("SelectNote").Enabled());
  EXPECT_TRUE(Item("irk", 0).Visible());
  EXPECT_FALSE(form->TabImage[13].Visible());
  // With tab 13 hidden, tab 1 moves up to 270, the place tab 13 had for the textbook.
  EXPECT_DOUBLE_EQ(form->TabImage[1].Left(), 270);
  EXPECT_DOUBLE_EQ(form->Label1[17].Left(), 435);
  for (int tab : {11, 7, 4}) EXPECT_DOUBLE_EQ(form->TabImage[tab].Left(), 8205);
  // Both counts come from this one load, since Open clears the log. The textbook load in the first
  // test logs WinSize once and SetNoteTreeView not at all.
  EXPECT_EQ(std::count(log.begin(), log.end(), "SetNoteTreeView"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "WinSize"), 2);
}

TEST_F(Loader, LessonEndFromTheLastRecord) {
  WriteLesson("ruzi8000v", 1, kThree);
  Open("ruzi8000v", 1);
  const auto& L = app.state.lesson;
  EXPECT_DOUBLE_EQ(app.state.sentence.S1, 1);
  // The end is kept as a base and a span: the base 1 is the start of the first sentence and the
  // span 3.5 reaches the last end time, 4.5.
  EXPECT_DOUBLE_EQ(L.LessonEndSpan, 4.5 - 1);
  EXPECT_DOUBLE_EQ(L.LessonEndBase, 1);
  // The two positions are the third and fourth "#" of the last record, counted within the whole
  // lesson text. The + 1 skips the first of them and the - 1 leaves out the second, so the end
  // time remains.
  EXPECT_EQ(L.LessonText.substr(app.lesson.LastRecordHash3 + 1,
                                app.lesson.LastRecordHash4 - app.lesson.LastRecordHash3 - 1),
            "4.5");
}

// Every load sets the lesson end anew: a lesson without sentences has none,
// and a last record without times ends the lesson at 0, as the record reads.
TEST_F(Loader, LessonEndIsNeverThePreviousLessons) {
  auto& L = app.state.lesson;
  WriteLesson("ruzi8000v", 1, kThree);
  WriteLesson("ruzi8000v", 2, "*");
  // The last record has neither start nor end. The lesson must end at 0 and not fall back on the 3
  // of the sentence before it.
  WriteLesson("ruzi8000v", 3, "*" + Record({Word("first")}, "一", "2", "3") + "*^short$short$$$$$^#短*");
  struct Case {
    long lesson;
    double end;
  } cases[] = {{2, 0}, {1, 4.5}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lesson);
    // Lesson 1 is loaded before each case so that 4.5 is in memory; a value left over from it
    // would then show. The case for lesson 1 itself confirms the normal result.
    Open("ruzi8000v", 1);
    ASSERT_DOUBLE_EQ(L.LessonEndBase + L.LessonEndSpan, 4.5);
    Open("ruzi8000v", c.lesson);
    EXPECT_DOUBLE_EQ(L.LessonEndBase + L.LessonEndSpan, c.end);
  }
  Open("ruzi8000v", 2);
  // The loop checks the sum, which a base of 1 and a span of -1 would satisfy as well. Here both
  // parts must be 0.
  EXPECT_DOUBLE_EQ(L.LessonEndBase, 0);
  EXPECT_DOUBLE_EQ(L.LessonEndSpan, 0);
}

}  // namespace
}  // namespace lesson_test
