// What the learner writes, on the program as its composition builds it over
// a copy of the bundled program folder, each step the learner's own click,
// key or menu item: notes typed while play moves on, notes that reach a
// box without a key, the notebook import of the note just typed, the word
// list's sentence tip after play moved on, the word-list menu's key-sentence
// item, and a notebook that cannot open while key sentences are shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "program/headless.h"
#include "test_support/pointer.h"
#include "test_support/program_copy.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kOwn = "[自建]课本1";
constexpr const char* kNotebook = "我的笔记本";

// A timed sentence of words; a word given as "*word" is a new word.
std::string Sentence(const std::vector<std::string>& words, const std::string& chinese,
                     const std::string& start, const std::string& end) {
  std::string tokens = "^";
  for (std::size_t i = 0; i < words.size(); ++i) {
    const bool marked = words[i][0] == '*';
    const std::string w = marked ? words[i].substr(1) : words[i];
    if (i > 0) tokens += " ^";
    tokens += w + "$" + w + "$" + (marked ? "◆" : "") + "$$$$^";
  }
  std::string record = lesson::NewRecord(tokens, chinese);
  record = lesson::ReplaceField(record, lesson::field::StartTime, start);
  return lesson::ReplaceField(record, lesson::field::EndTime, end);
}

class Written : public ::testing::Test {
 public:
  // Public: the tables of cases reach the learner's steps through it.
  void SetUp() override {
    test_support::CopyBundledProgram(ES_PROGRAM_DIR, tmp.path());
    if (!fs::exists(tmp.path() / "SETTING" / "BookList" / (std::string(kOwn) + ".dat")))
      GTEST_SKIP() << "no bundled content";
    // Sentence 1 is a key sentence; apple and pear are rows of the word
    // list.
    records = {Sentence({"*apple", "one"}, "一", "1", "2") + "@#",
               Sentence({"*pear", "two"}, "二", "3", "4"),
               Sentence({"plum", "three"}, "三", "5", "6")};
    fs::create_directories(File().parent_path());
    ASSERT_TRUE(common::SaveTextDocument(File(), lesson::JoinRecords(records)));
    fs::create_directories(tmp.path() / "Sound" / kOwn);
    ASSERT_TRUE(common::SaveTextDocument(tmp.path() / "Sound" / kOwn / "1.mp3", "sound"));
    c = std::make_unique<program::Headless>(tmp.path());
    c->lessonPlayer.AddMedia(app().lesson.MediaPathFor(kOwn, 1), 10);
    c->program.Start();
    c->clock.Advance(2000);
    // Continuous play, one reading of each sentence and a short pause, in
    // the full text and in sentence study.
    auto& st = app().state;
    st.slots.TM[14] = "0";
    st.slots.TM[24] = "1";
    st.reading.PlayMode = 1;
    st.reading.AllReadCount = st.reading.SenReadCount = 1;
    st.reading.Timer5Interval = st.reading.Timer3Interval = 10;
  }
  app::App& app() { return c->program.app; }
  app::MainForm& form() { return c->program.form1; }
  menus::Form2& menus() { return app().form2(); }
  fs::path File() const { return tmp.path() / "Book" / kOwn / "1.dat"; }
  fs::path NotebookFile(long n = 1) const {
    return tmp.path() / "Book" / kNotebook / (std::to_string(n) + ".dat");
  }
  void Click(ui::TreeNode* node) {
    ASSERT_NE(node, nullptr);
    form().TreeView1.RaiseNodeClick(*node);
    c->clock.Advance(600);
  }
  // The lesson opened from the course tree, in `mode`, at sentence 1.
  void OpenIn(int mode) {
    ASSERT_TRUE(common::SaveTextDocument(File(), lesson::JoinRecords(records)));
    Click(form().TreeView1.Node(static_cast<int>(app().catalogue.FindLessonNode(kOwn, 1))));
    ASSERT_EQ(app().state.lesson.AllSenCount, 3);
    if (app().state.mode.ModeIndex != mode) {
      form().TabImage[mode].Click();
      c->clock.Advance(600);
    }
    ASSERT_EQ(app().state.mode.ModeIndex, mode);
    ASSERT_EQ(app().state.sentence.f, 1);
    app().playback.VoicePause();
  }
  // A menu item chosen from the menu that the click `open` pops up.
  void Choose(const std::string& caption, const std::function<void()>& open) {
    c->host.ChooseNext(caption);
    const std::size_t before = c->host.popups.size();
    open();
    ASSERT_EQ(c->host.popups.size(), before + 1) << caption;
  }
  // The look-up pop-up's menu (its arrow) on word k of sentence study.
  void FromWordMenu(const std::string& caption, int k = 1) {
    test_support::PointAt(c->windows, form().SenWordLabel[k]);
    form().SenWordLabel[k].Click(ui::kRightButton);
    ASSERT_TRUE(form().WordPicture.Visible());
    Choose(caption, [&] { form().WordMoreImage.Click(); });
  }
  // The learner's typing into a box: the text, as the host reports it,
  // and the key's release.
  static void Type(ui::TextBox& box, const std::string& text) {
    box.HostTextEdited(box.Text() + text);
    box.RaiseKeyUp(65, 0);
  }
  static std::string NoteOf(std::string_view record) {
    return std::string(lesson::Field(record, lesson::field::SentenceNote));
  }
  std::string Held(long n) { return NoteOf(app().lesson.Record(n)); }
  std::vector<std::string> FileRecords(const fs::path& file) const {
    std::string text;
    std::vector<std::string> out;
    if (!common::LoadTextDocument(file, text)) return out;
    for (std::string_view r : lesson::CutRecords(text)) out.emplace_back(r);
    return out;
  }
  bool StoredKey(long n) {
    const auto r = FileRecords(File());
    return n >= 1 && n <= static_cast<long>(r.size()) && lesson::HasFinalKeyMark(r[n - 1]);
  }
  std::string Stored(long n) {
    const auto r = FileRecords(File());
    return n >= 1 && n <= static_cast<long>(r.size()) ? NoteOf(r[n - 1]) : "?";
  }
  // Play goes on until sentence `n` is current.
  void PlayOnTo(long n) {
    for (int i = 0; i < 2000 && app().state.sentence.f != n; ++i) c->clock.Advance(10);
    ASSERT_EQ(app().state.sentence.f, n);
  }

  test_support::TempFolder tmp;
  std::unique_ptr<program::Headless> c;
  std::vector<std::string> records;
};

// ---- Notes ---------------------------------------------------------------

// Every box the learner writes a note in, opened while sentence 1 plays:
// play moves to sentence 2 in the middle of the note, which stays whole in
// its box and is written to sentence 1 alone.
TEST_F(Written, ANoteTypedWhilePlayMovesOnStaysWithTheSentenceItWasOpenedFor) {
  struct Case {
    const char* path;
    int mode;
    // Opens the box on sentence 1; returns it.
    std::function<ui::TextBox&(Written&)> open;
    // Leaves it.
    std::function<void(Written&)> leave;
  };
  auto close_panel = [](Written& t) { t.form().Command12[12].Click(); };
  const Case cases[] = {
      {"the full text's settings icon, 查看/添加当前句注释", 1,
       [](Written& t) -> ui::TextBox& {
         t.Choose("查看/添加当前句注释", [&] { t.form().Image10[4].Click(); });
         return t.form().AllNoteText;
       },
       close_panel},
      {"a right click in the full text, 查看/添加当前句注释", 1,
       [](Written& t) -> ui::TextBox& {
         t.Choose("查看/添加当前句注释",
                  [&] { t.form().AllWordMainPicture.RaiseMouseDown(ui::kRightButton, 0, 0, 0); });
         return t.form().AllNoteText;
       },
       close_panel},
      {"the word menu's 查看/添加当前句注释 in sentence study", 2,
       [](Written& t) -> ui::TextBox& {
         t.FromWordMenu("查看/添加当前句注释");
         return t.form().AllNoteText;
       },
       close_panel},
      {"sentence study's own note box", 2,
       [](Written& t) -> ui::TextBox& {
         t.form().NoneNoteLabel.Click();
         return t.form().SenNoteText;
       },
       // The learner clicks a button: the window system moves the keyboard.
       [](Written& t) { t.form().HostFocusChanged(&t.form().SenNextCommand); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    OpenIn(k.mode);
    app().playback.SenPlayCommand_Click();
    c->clock.Advance(100);
    ui::TextBox& box = k.open(*this);
    ASSERT_TRUE(box.ShownInWindow());
    app().playback.SenPlayCommand_Click();  // the sentence plays on meanwhile
    Type(box, "first ");
    PlayOnTo(2);
    EXPECT_EQ(box.Text(), "first ");
    Type(box, "half");
    EXPECT_EQ(box.Text(), "first half");
    k.leave(*this);
    EXPECT_EQ(Held(1), "first half");
    EXPECT_EQ(Held(2), "");
    EXPECT_EQ(Stored(1), "first half");
    EXPECT_EQ(Stored(2), "");
    EXPECT_TRUE(form().NoteImage[1].Visible());
    EXPECT_FALSE(form().NoteImage[2].Visible());
    // Let go, the boxes show the note of the sentence that plays now.
    EXPECT_EQ(app().state.sentence.f, 2);
    EXPECT_EQ(form().SenNoteText.Text(), "");
    EXPECT_EQ(form().AllNoteText.Text(), "");
  }
}

// Text that reaches a note box without a key (an input method's text, a
// drop, a paste) is the learner's note as much as typed text: 下一句
// writes it to its sentence.
TEST_F(Written, ANoteChangedWithoutAKeyIsWrittenWhenTheNextSentenceOpens) {
  for (bool in_panel : {false, true}) {
    SCOPED_TRACE(in_panel ? "the notes panel" : "sentence study's box");
    OpenIn(2);
    ui::TextBox& box = in_panel ? form().AllNoteText : form().SenNoteText;
    if (in_panel) FromWordMenu("查看/添加当前句注释");
    box.HostTextEdited("笔记");
    EXPECT_EQ(form().SenNoteText.Text(), "笔记");
    if (in_panel) form().Command12[12].Click();
    form().SenNextCommand.Click();
    EXPECT_EQ(app().state.sentence.f, 2);
    EXPECT_EQ(Stored(1), "笔记");
    EXPECT_EQ(Held(1), "笔记");
  }
}

// The note just typed, the learner still in its box, goes with the
// sentence into the notebook, whichever way the sentence is imported.
TEST_F(Written, AnImportTakesTheNoteJustTyped) {
  struct Case {
    const char* path;
    int mode;
    std::function<void(Written&)> import;
  };
  const Case cases[] = {
      {"Shift+click on a word of sentence study", 2,
       [](Written& t) { t.form().SenWordLabel[1].Click(ui::kLeftButton, ui::kShiftMask); }},
      {"Shift+click on a word of the full text", 1,
       [](Written& t) { t.form().AllWordTextLabel[1].Click(ui::kLeftButton, ui::kShiftMask); }},
      {"the full text's menu, 将当前句导入笔记本", 1,
       [](Written& t) { t.Choose("将当前句导入笔记本", [&] { t.form().Image10[4].Click(); }); }},
      {"the word menu, 将当前句导入笔记本", 2,
       [](Written& t) { t.FromWordMenu("将当前句导入笔记本"); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    fs::remove(NotebookFile());
    OpenIn(k.mode);
    if (k.mode == 2) {
      form().NoneNoteLabel.Click();
      Type(form().SenNoteText, "typed");
    } else {
      Choose("查看/添加当前句注释", [&] { form().Image10[4].Click(); });
      Type(form().AllNoteText, "typed");
    }
    k.import(*this);
    const auto notebook = FileRecords(NotebookFile());
    ASSERT_EQ(notebook.size(), 1u);
    EXPECT_EQ(NoteOf(notebook[0]), "typed");
    if (form().Picture7[22].Visible()) form().Command12[12].Click();
  }
}

// The invitation "[点此添加注释]" stands in for an empty note only: it never
// lies over a note, nor over the box the learner has the keyboard in,
// whichever way the note or the keyboard got there.
TEST_F(Written, TheInvitationNeverCoversANoteOrTheBoxTheLearnerTypesIn) {
  struct Case {
    const char* path;
    std::function<void(Written&)> act;
  };
  const Case cases[] = {
      {"a note typed in the notes panel over sentence study",
       [](Written& t) {
         t.FromWordMenu("查看/添加当前句注释");
         Type(t.form().AllNoteText, "panel");
         EXPECT_FALSE(t.form().NoneNotePicture.Visible());
         t.form().Command12[12].Click();
       }},
      {"the learner in the empty box while play moves on",
       [](Written& t) {
         t.form().NoneNoteLabel.Click();
         ASSERT_TRUE(t.form().SenNoteText.HasFocus());
         t.app().playback.SenPlayCommand_Click();
         t.PlayOnTo(2);
         EXPECT_TRUE(t.form().SenNoteText.HasFocus());
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    OpenIn(2);
    ASSERT_TRUE(form().NoneNotePicture.Visible());
    k.act(*this);
    EXPECT_FALSE(form().NoneNotePicture.Visible());
  }
}

// The learner clicks into sentence study's note box and play moves on
// before a word is typed: the box shows the note of the sentence shown, and
// what the learner types is that sentence's note.
TEST_F(Written, AClickInTheNoteBoxAloneKeepsNoSentenceWhenPlayMovesOn) {
  OpenIn(2);
  form().HostFocusChanged(&form().SenNoteText);  // the window system, on the press
  form().SenNoteText.Click();
  app().playback.SenPlayCommand_Click();
  PlayOnTo(2);
  Type(form().SenNoteText, "two");
  form().HostFocusChanged(&form().SenBackCommand);
  EXPECT_EQ(Stored(1), "");
  EXPECT_EQ(Stored(2), "two");
}

// The notes panel opened in sentence study keeps its sentence while the
// learner goes on to the next one; sentence study's own box shows the note
// of the sentence it shows, and what is typed in either box is the note of
// that box's sentence.
TEST_F(Written, EachNoteBoxWritesTheSentenceItShows) {
  OpenIn(2);
  FromWordMenu("查看/添加当前句注释");
  Type(form().AllNoteText, "one");
  EXPECT_EQ(form().SenNoteText.Text(), "one");
  form().HostFocusChanged(&form().SenNextCommand);  // the window system, on the press
  form().SenNextCommand.Click();
  ASSERT_EQ(app().state.sentence.f, 2);
  ASSERT_TRUE(form().Picture7[22].Visible());
  EXPECT_EQ(form().AllNoteText.Text(), "one");
  EXPECT_EQ(form().SenNoteText.Text(), "");
  form().HostFocusChanged(&form().SenNoteText);
  Type(form().SenNoteText, "two");
  EXPECT_EQ(form().AllNoteText.Text(), "one");
  form().HostFocusChanged(&form().AllNoteText);
  Type(form().AllNoteText, " more");
  EXPECT_EQ(form().SenNoteText.Text(), "two");
  form().Command12[12].Click();
  EXPECT_EQ(Stored(1), "one more");
  EXPECT_EQ(Stored(2), "two");
  // The panel closed, both boxes show the sentence shown.
  EXPECT_EQ(form().AllNoteText.Text(), "two");
  EXPECT_EQ(form().SenNoteText.Text(), "two");
}

// The notes panel is its box and a frame: nothing of it lies blank over
// the text below the box.
TEST_F(Written, TheNotesPanelIsAsLargeAsItsBox) {
  OpenIn(1);
  Choose("查看/添加当前句注释", [&] { form().Image10[4].Click(); });
  const ui::PictureBox& panel = form().Picture7[22];
  const ui::TextBox& box = form().AllNoteText;
  ASSERT_TRUE(panel.Visible());
  const double margin = 200 * app().state.display.DpiRatio;
  EXPECT_LE(panel.Width() - (box.Left() + box.Width()), margin);
  EXPECT_LE(panel.Height() - (box.Top() + box.Height()), margin);
  EXPECT_LE(box.Left(), margin);
}

// ---- The word list -------------------------------------------------------

// The sentence tip of a row (its double click) plays the row's sentence;
// once play has moved on, a click on a word of the tip still acts on the
// tip's sentence: the look-up, the key-sentence mark with Ctrl, the
// notebook with Shift.
TEST_F(Written, TheSentenceTipsWordsActOnTheTipsSentenceAfterPlayMovedOn) {
  struct Case {
    const char* click;
    int keys;
    // The tip's label clicked: 1 the word "pear", 2 the blank after it.
    int label = 1;
  };
  const Case cases[] = {{"a click", 0},
                        {"Ctrl+click", ui::kCtrlMask},
                        {"Shift+click", ui::kShiftMask},
                        {"a click on the blank between two words", 0, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.click);
    fs::remove(NotebookFile());
    OpenIn(1);
    ASSERT_GE(form().EnglishClickLabel.UBound(), 2);
    // Row 2 is "pear", of sentence 2; its tip plays sentence 2, then
    // sentence 3 follows.
    form().EnglishClickLabel[2].DoubleClick();
    ASSERT_TRUE(form().Picture7[49].Visible());
    ASSERT_EQ(form().SenTipLabel[1].Caption(), "pear");
    PlayOnTo(3);
    form().WordPicture.SetVisible(false);
    test_support::PointAt(c->windows, form().SenTipLabel[k.label]);
    form().SenTipLabel[k.label].Click(ui::kLeftButton, k.keys);
    if (k.label != 1) {
      // Not a word: play goes on with sentence 3, nothing is looked up.
      EXPECT_EQ(app().state.sentence.f, 3);
      EXPECT_FALSE(form().WordPicture.Visible());
      EXPECT_TRUE(FileRecords(NotebookFile()).empty());
      continue;
    }
    EXPECT_EQ(app().state.sentence.f, 2);
    EXPECT_EQ(form().WordEnglishTextLabel.Caption(), "pear");
    EXPECT_EQ(StoredKey(2), k.keys == ui::kCtrlMask);
    EXPECT_FALSE(StoredKey(3));
    const auto notebook = FileRecords(NotebookFile());
    if (k.keys == ui::kShiftMask) {
      ASSERT_EQ(notebook.size(), 1u);
      EXPECT_EQ(lesson::Field(notebook[0], lesson::field::ChineseText), "二");
    } else {
      EXPECT_TRUE(notebook.empty());
    }
  }
}

// In word browse the word-list menu's key-sentence item says what it does
// to the word's own sentence, whichever control opens the menu, and after
// a row of the full text opened it on a sentence of the other kind (the
// current word, a new word, is the first of each sentence).
TEST_F(Written, TheWordListMenusKeySentenceItemSaysWhatItDoesToTheWordsSentence) {
  struct Case {
    const char* opener;
    // Pops the menu up in word browse, the current word being word 1.
    std::function<void(Written&)> open;
  };
  const Case cases[] = {
      {"the current word", [](Written& t) { t.form().Label1[142].Click(); }},
      {"the look-up pop-up's arrow",
       [](Written& t) {
         test_support::PointAt(t.c->windows, t.form().Label1[142]);
         t.form().Label1[142].Click(ui::kRightButton);
         ASSERT_TRUE(t.form().WordPicture.Visible());
         t.form().WordMoreImage.Click();
       }},
  };
  for (const Case& k : cases)
    for (long sentence : {1L, 2L}) {
      const bool key = sentence == 1;
      SCOPED_TRACE(std::string(k.opener) + (key ? ", a key sentence" : ", a plain sentence"));
      OpenIn(1);
      // A row of the other sentence opens the menu first, and is let go.
      const int row = key ? 2 : 1;
      Choose("", [&] { form().WordAddImage[row].Click(); });
      form().TabImage[6].Click();
      c->clock.Advance(600);
      ASSERT_EQ(app().state.mode.ModeIndex, 6);
      app().state.sentence.f = sentence;
      app().sentence.GoToSentence();
      const std::string caption = key ? "取消单词所在句为重点句" : "将单词所在句设为重点句";
      Choose(caption, [&] { k.open(*this); });
      // The word item, with it, names what it does to the current word.
      EXPECT_EQ(menus().Item("ListDelWord").Caption(), "取消该单词为生词");
      EXPECT_EQ(StoredKey(sentence), !key);
      EXPECT_EQ(StoredKey(3 - sentence), !key);  // the other sentence as it was
    }
}

// ---- A notebook that cannot open -----------------------------------------

// Only key sentences shown, the learner clicks a notebook in the course
// tree. An empty notebook is refused and the lesson stays as it was shown,
// so a note written afterwards is saved; a notebook that opens first
// writes the note typed in the key sentences' view.
TEST_F(Written, ANotebookClickedWhileKeySentencesShowChangesNothingUntilItOpens) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "an empty notebook" : "a notebook with a sentence");
    for (long n = 1; n <= 10; ++n) fs::remove(NotebookFile(n));
    if (!empty) {
      ASSERT_TRUE(common::SaveTextDocument(NotebookFile(1), lesson::JoinRecords({records[2]})));
    }
    OpenIn(1);
    Choose("只显示重点句", [&] { form().Image10[4].Click(); });
    ASSERT_EQ(app().state.mode.ShowLessonMode, 1);
    ASSERT_EQ(app().state.lesson.AllSenCount, 1);
    Choose("查看/添加当前句注释", [&] { form().Image10[4].Click(); });
    Type(form().AllNoteText, "key note");
    c->dialogs.shown.clear();
    Click(form().TreeView1.Node(static_cast<int>(app().catalogue.FindLessonNode(kNotebook, 1))));
    if (empty) {
      ASSERT_EQ(app().state.lesson.LoadedBook, kOwn);
      EXPECT_EQ(app().state.mode.ShowLessonMode, 1);
      EXPECT_TRUE(menus().Item("ShowTextMode", 1).Checked());
      EXPECT_FALSE(menus().Item("ShowTextMode", 0).Checked());
      Type(form().AllNoteText, " again");
      form().Command12[12].Click();
      EXPECT_EQ(Stored(1), "key note again");
    } else {
      ASSERT_EQ(app().state.lesson.LoadedBook, kNotebook);
      EXPECT_EQ(app().state.mode.ShowLessonMode, 0);
      EXPECT_TRUE(menus().Item("ShowTextMode", 0).Checked());
      EXPECT_EQ(Stored(1), "key note");
    }
    for (const auto& shown : c->dialogs.shown)
      EXPECT_EQ(shown.text.find("不一致"), std::string::npos) << shown.text;
    if (form().Picture7[22].Visible()) form().Command12[12].Click();
    // Back to the whole text for the next case.
    if (app().state.mode.ShowLessonMode == 1)
      Choose("显示全文", [&] { form().Image10[4].Click(); });
  }
}

}  // namespace
