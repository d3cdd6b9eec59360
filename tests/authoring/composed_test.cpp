// Lesson authoring on the program as its composition builds it, over a copy
// of the bundled program folder: the learner's own courses from the course
// tree, their lessons kept in view, deleted from, renamed and filled in bulk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "authoring/authoring.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "own_course.h"
#include "platform/speech/fake_speech_voice.h"
#include "program/headless.h"
#include "test_support/pointer.h"
#include "test_support/temp_folder.h"

namespace {

using namespace authoring_test;
constexpr const char* kTextbook = "Orvina小学英语四年级下册";

class Authoring : public OwnCourseTest {
 protected:
  std::string Text(const std::string& course, long n) const {
    std::string text;
    common::LoadTextDocument(File(course, n), text);
    return text;
  }
  std::string List(const char* kind, const std::string& course) const {
    std::string text;
    common::LoadTextDocument(tmp.path() / "SETTING" / kind / (course + ".dat"), text);
    return text;
  }
  std::string LastMessage() const {
    return c->dialogs.shown.empty() ? std::string() : c->dialogs.shown.back().text;
  }
};

TEST_F(Authoring, TheLearnersCoursesShowTheirToolsAndOthersDoNot) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  OpenOwn({Rec("one")});
  for (int i = 5; i <= 12; ++i) EXPECT_TRUE(app().form2().Item("ytg", i).Visible()) << i;
  form().TreeView1.RaiseNodeClick(*form().TreeView1.Node(2));
  c->clock.Advance(500);
  ASSERT_EQ(st().lesson.CurrentBook, kTextbook);
  for (int i = 7; i <= 12; ++i) EXPECT_FALSE(app().form2().Item("ytg", i).Visible()) << i;
  // So the voice help that names "设置电子语音" sends the learner to a
  // lesson of their own course, where the item opens the English voice.
  for (const char* doc : {"SETTING/download.rtf", "SETTING/pages/voices.htm"}) {
    std::string text;
    ASSERT_TRUE(common::LoadTextDocument(tmp.path() / doc, text)) << doc;
    ASSERT_NE(text.find("“设置电子语音”"), std::string::npos) << doc;
    EXPECT_NE(text.find("在课程列表的“自建课本”中打开"), std::string::npos) << doc;
  }
  OpenOwn({Rec("one")});
  app().form2().Item("ytg", 7).RaiseClick();
  ASSERT_NE(app().english.Window(), nullptr);
  EXPECT_TRUE(app().english.Window()->Visible());
}

// The timing window's usage notes send the learner only to buttons the
// window has: every name the notes quote is the caption of a button.
TEST_F(Authoring, TheTimingWindowsNotesNameOnlyItsOwnButtons) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  OpenOwn({Rec("one")});
  app().form2().Item("ytg", 8).RaiseClick();
  const ui::Form* window = app().desktop->Find("Form9");
  ASSERT_NE(window, nullptr);
  std::vector<std::string> captions;
  for (const ui::Control* c : window->Controls())
    if (const auto* b = dynamic_cast<const ui::CommandButton*>(c)) captions.push_back(b->Caption());
  std::string notes;
  ASSERT_TRUE(common::LoadTextDocument(tmp.path() / "SETTING" / "sound.rtf", notes));
  const std::string open = "“", close = "”";
  std::size_t named = 0;
  for (std::size_t at = notes.find(open); at != std::string::npos; at = notes.find(open, at)) {
    at += open.size();
    const std::size_t end = notes.find(close, at);
    ASSERT_NE(end, std::string::npos);
    const std::string name = notes.substr(at, end - at);
    ++named;
    EXPECT_TRUE(std::find(captions.begin(), captions.end(), name) != captions.end())
        << "the notes name \"" << name << "\", which the window has not";
  }
  EXPECT_GE(named, 5u) << "the notes name the window's buttons";
}

TEST_F(Authoring, DeletingASentenceKeepsTheOthersInOrder) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  const std::vector<std::string> three = {Rec("one"), Rec("two"), Rec("three")};
  struct Case {
    long deleted;
    std::vector<std::string> left;
    long current;
  };
  for (const Case& k : {Case{2, {three[0], three[2]}, 2}, Case{3, {three[0], three[1]}, 2},
                        Case{1, {three[1], three[2]}, 1}}) {
    OpenOwn(three);
    Current(k.deleted);
    app().form2().Item("ytg", 11).RaiseClick();  // "删除当前句子"
    EXPECT_EQ(Text(kOwn, 1), lesson::JoinRecords(k.left)) << k.deleted;
    EXPECT_EQ(st().sentence.f, k.current);
    EXPECT_EQ(st().lesson.AllSenCount, 2);
    EXPECT_EQ(LastMessage(), "已将当前句从自建课本中删除");
  }
  // The only sentence: the file goes and the first lesson of the first
  // course opens.
  OpenOwn({Rec("only")}, 2);
  app().authoring.PickDel();
  EXPECT_FALSE(fs::exists(File(kOwn, 2)));
  EXPECT_EQ(st().lesson.NodeIndex, 2);
  EXPECT_EQ(st().lesson.CurrentBook, kTextbook);
  EXPECT_EQ(LastMessage(), "已将当前句从自建课本中删除");
  // Nothing of another course, nor in the key-sentence view.
  const std::string textbook = Text(kTextbook, 1);
  app().authoring.PickDel();
  EXPECT_EQ(Text(kTextbook, 1), textbook);
  EXPECT_NE(LastMessage(), "已将当前句从自建课本中删除");
  OpenOwn({Rec("one"), Rec("two") + "@#"});
  ASSERT_TRUE(app().lesson.ShowKeySen());
  app().authoring.PickDel();
  EXPECT_EQ(LastMessage(), "请切换回“显示全文”模式再删除");
  EXPECT_EQ(lesson::SentenceCount(Text(kOwn, 1)), 2);
}

TEST_F(Authoring, OpenPickFindsTheLessonByItsCourseNodeAndPlaysTheLastSentence) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  auto& u = st().user;
  fs::create_directories(File(u.NewBook2, 4).parent_path());
  ASSERT_TRUE(common::SaveTextDocument(File(u.NewBook2, 4),
                                       lesson::JoinRecords({Rec("first"), Rec("second")})));
  u.PickBook = u.NewBook2;
  u.PickIndex = 4;
  st().mode.ModeIndex = 2;
  app().authoring.OpenPick();
  EXPECT_EQ(st().lesson.NodeIndex, u.PickNode1 + 101 + 4);
  EXPECT_EQ(st().lesson.CurrentBook, u.NewBook2);
  EXPECT_EQ(st().lesson.LessonIndex, 4);
  EXPECT_EQ(st().mode.ModeIndex, 1);
  EXPECT_EQ(st().sentence.f, 2);
  EXPECT_EQ(st().speech.InputLoad, 0);
  c->clock.Advance(3000);
  EXPECT_TRUE(Said("second"));
  // A course that is not the learner's opens nothing.
  u.PickBook = kTextbook;
  app().authoring.OpenPick();
  EXPECT_EQ(st().lesson.CurrentBook, u.NewBook2);
  EXPECT_NE(LastMessage().find("不是自建课本"), std::string::npos);
}

TEST_F(Authoring, TheNamingWindowRenamesTheLessonAtItsOwnPlace) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  // Lesson 3's title is also lesson 1's, and part of lesson 2's.
  const std::string list = "^第1课^第1课复习^第1课^" + std::string("第4课^");
  ASSERT_TRUE(common::SaveTextDocument(
      tmp.path() / "SETTING" / "BookList" / (std::string(kOwn) + ".dat"), list));
  ASSERT_TRUE(
      common::SaveTextDocument(tmp.path() / "SETTING" / "Results" / (std::string(kOwn) + ".dat"),
                               "^★第1课^☆第1课复习^★第1课^☆第4课^"));
  Start();
  OpenOwn({Rec("one")}, 3);
  app().form2().Item("ytg", 10).RaiseClick();  // "课程编辑"
  authoring::Form14* w = app().authoring.form14();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Text2.Text(), "课本1");
  EXPECT_EQ(w->Text1.Text(), "第1课");
  c->clock.Advance(200);
  EXPECT_TRUE(w->Text1.HasFocus());
  w->Text1.SetText("新的^标题\r\n");
  w->Command1.Click();
  EXPECT_EQ(app().authoring.form14(), nullptr);
  EXPECT_EQ(List("BookList", kOwn), "^第1课^第1课复习^新的＾标题^第4课^");
  EXPECT_EQ(List("Results", kOwn), "^★第1课^☆第1课复习^★新的＾标题^☆第4课^");
  EXPECT_EQ(form().TreeView1.Node(static_cast<int>(st().lesson.NodeIndex))->Text(), "新的＾标题");
  EXPECT_EQ(form().Label1[1].Caption(), "新的＾标题");
  EXPECT_TRUE(fs::exists(File(kOwn, 3)));
  // Cancel writes nothing.
  app().authoring.ShowForm14();
  app().authoring.form14()->Text1.SetText("x");
  app().authoring.form14()->Command3.Click();
  EXPECT_EQ(List("BookList", kOwn), "^第1课^第1课复习^新的＾标题^第4课^");
}

TEST_F(Authoring, TheCourseTakesItsNewNameEverywhereOrNowhere) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  auto& u = st().user;
  OpenOwn({Rec("one")}, 2);
  fs::create_directories(tmp.path() / "Sound" / kOwn);
  const std::string oldList = List("BookList", kOwn);
  auto confirm = [&](const std::string& name) {
    app().authoring.ShowForm14();
    app().authoring.form14()->Text2.SetText(name);
    app().authoring.form14()->Command1.Click();
  };
  // Refused, saying why: a name of another course, a bad name, a target
  // already there (case ignored).
  for (const auto& [bad, why] : std::vector<std::pair<std::string, std::string>>{
           {"课本2", "同名"}, {"a/b", "/"}, {"", "为空"}}) {
    confirm(bad);
    EXPECT_NE(app().authoring.form14(), nullptr) << bad;
    EXPECT_NE(LastMessage().find(why), std::string::npos) << LastMessage();
    EXPECT_TRUE(fs::exists(File(kOwn, 2))) << bad;
    app().authoring.CloseForm14();
  }
  fs::create_directories(tmp.path() / "Book" / "[自建]Mine");
  confirm("MINE");
  EXPECT_NE(LastMessage().find("已经有名为"), std::string::npos) << LastMessage();
  EXPECT_EQ(u.NewBook1, kOwn);
  app().authoring.CloseForm14();
  fs::remove(tmp.path() / "Book" / "[自建]Mine");
  // A rename that fails half way puts back what it renamed.
  int renames = 0;
  app().authoring.RenamePath = [&](const fs::path& from, const fs::path& to) {
    if (++renames == 3) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
  };
  confirm("我的课本");
  EXPECT_EQ(u.NewBook1, kOwn);
  EXPECT_EQ(st().lesson.CurrentBook, kOwn);
  EXPECT_EQ(List("BookList", kOwn), oldList);
  EXPECT_FALSE(fs::exists(tmp.path() / "SETTING" / "BookList" / "[自建]我的课本.dat"));
  EXPECT_TRUE(fs::exists(File(kOwn, 2)));
  app().authoring.CloseForm14();
  app().authoring.RenamePath = [](const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
  };
  confirm("我的课本");
  const std::string mine = "[自建]我的课本";
  EXPECT_EQ(app().authoring.form14(), nullptr) << LastMessage();
  EXPECT_EQ(u.NewBook1, mine);
  EXPECT_EQ(st().slots.TM[6], mine);
  EXPECT_EQ(st().lesson.CurrentBook, mine);
  EXPECT_EQ(form().TreeView1.Node(static_cast<int>(u.PickNode1))->Text(), mine);
  EXPECT_TRUE(fs::exists(File(mine, 2)));
  EXPECT_TRUE(fs::exists(tmp.path() / "Sound" / mine));
  EXPECT_EQ(List("BookList", mine), oldList);
  EXPECT_EQ(st().lesson.AllSenCount, 1);
  // After a restart the tree holds the new name with its lesson.
  c->program.start.ExitCommand_Click();
  Start();
  EXPECT_EQ(st().user.NewBook1, mine);
  EXPECT_GT(app().catalogue.FindLessonNode(mine, 2), 0);
}

// A new name that changes only letter case is the course's own folder
// matched without regard to case, not another course: it is taken.
TEST_F(Authoring, ACourseNameThatChangesOnlyLetterCaseIsTaken) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  OpenOwn({Rec("one")});
  fs::create_directories(tmp.path() / "Sound" / kOwn);
  auto confirm = [&](const std::string& name) {
    app().authoring.ShowForm14();
    app().authoring.form14()->Text2.SetText(name);
    app().authoring.form14()->Command1.Click();
    EXPECT_EQ(app().authoring.form14(), nullptr) << LastMessage();
  };
  confirm("Reading");
  confirm("READING");
  const std::string upper = "[自建]READING";
  EXPECT_EQ(st().user.NewBook1, upper);
  EXPECT_EQ(st().lesson.CurrentBook, upper);
  for (const fs::path& folder : {tmp.path() / "Book", tmp.path() / "Sound"}) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().find("[自建]") == 0)
        names.push_back(e.path().filename().string());
    EXPECT_NE(std::find(names.begin(), names.end(), upper), names.end()) << folder;
    EXPECT_EQ(std::find(names.begin(), names.end(), "[自建]Reading"), names.end()) << folder;
  }
  EXPECT_TRUE(fs::exists(tmp.path() / "SETTING" / "BookList" / (upper + ".dat")));
  EXPECT_EQ(st().lesson.AllSenCount, 1);
}

// A lesson of the learner's own course that has sentences takes more from
// the full-text menu's "添加句子": the window opens on the open lesson,
// also when it last added to another one, and adds after its sentences.
TEST_F(Authoring, AddSentenceInTheMenuOpensTheWindowOnTheOpenLesson) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  auto& u = st().user;
  ui::MenuItem& item = app().form2().Item("ytg", 12);
  ASSERT_EQ(item.Caption(), "添加句子");
  EXPECT_FALSE(item.Visible()) << "the textbook has no 添加句子";
  OpenOwn({Rec("one"), Rec("two")}, 2);
  // The window was last on lesson 5, and closed.
  u.PickIndex = 5;
  app().editors.ShowForm8();
  app().editors.CloseForm8();
  ASSERT_TRUE(item.Visible());
  item.RaiseClick();
  editors::Form8* w = app().editors.form8();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(w->Combo2.Text(), kOwn);
  EXPECT_EQ(w->Combo1.Text(), "第2课");
  w->Text2.SetText("Three.");
  w->Command1.Click();
  const std::string text = Text(kOwn, 2);
  const auto records = lesson::CutRecords(text);  // views into `text`
  ASSERT_EQ(records.size(), 3u);
  EXPECT_NE(lesson::Field(records[2], 0).find("Three"), std::string::npos);
  EXPECT_FALSE(fs::exists(File(kOwn, 5)));
  EXPECT_EQ(st().sentence.f, 3);
}

// A sentence added while the main window is the mini bar: the bar is left
// through its own close first, so the whole window comes back, the bar no
// longer over its title and tabs, as the close leaves it.
TEST_F(Authoring, ASentenceAddedFromTheMiniBarBringsTheWholeWindowBack) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  OpenOwn({Rec("one")});
  app().form2().Item("ytg", 12).RaiseClick();  // "添加句子"
  editors::Form8* w = app().editors.form8();
  ASSERT_NE(w, nullptr);
  // The window as the bar's close gives it back.
  form().MiniLabel.RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  form().MiniLabel.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  ASSERT_EQ(st().mode.ModeIndex, 12);
  form().Command12[2].Click();
  auto rect = [this] {
    return std::vector<double>{form().Left(), form().Top(), form().Width(), form().Height()};
  };
  const std::vector<double> whole = rect();
  form().MiniLabel.RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  form().MiniLabel.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  ASSERT_EQ(st().mode.ModeIndex, 12);
  ASSERT_TRUE(form().MiniModePicture.Visible());
  ASSERT_TRUE(form().AlwaysOnTop());
  w->Text2.SetText("Two.");
  w->Command1.Click();
  c->clock.Advance(500);
  EXPECT_EQ(lesson::SentenceCount(Text(kOwn, 1)), 2);
  EXPECT_EQ(st().mode.ModeIndex, 1);
  EXPECT_EQ(st().sentence.f, 2);
  EXPECT_FALSE(form().MiniModePicture.Visible());
  EXPECT_FALSE(form().AlwaysOnTop());
  EXPECT_EQ(rect(), whole);
  EXPECT_TRUE(form().AllWordMainPicture.Visible());
}

TEST_F(Authoring, ABatchImportAddsEveryPairAndSaysWhatItLeftOut) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  auto& u = st().user;
  u.PickBook = u.NewBook1;
  u.PickIndex = 5;
  editors::Form8& add = app().editors.ShowForm8();
  add.Command2.Click();  // "批量添加"
  authoring::Form10* w = app().authoring.form10();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(st().speech.InputLoad, 1);
  // No line break: refused, nothing else happens.
  w->Text1.SetText("one line");
  w->Command1.Click();
  EXPECT_EQ(LastMessage(), "格式不正确！");
  EXPECT_NE(form().WindowState(), ui::WindowState::kMinimized);
  // Texts that cannot give a sentence: each refused, saying why, before the
  // window is minimised or anything is added.
  std::string lines2001;
  for (int i = 0; i < 2001; ++i) lines2001 += "w\r\n";
  const std::string overMegabyte(authoring::kImportMaxBytes, 'x');
  const struct {
    std::string text;
    const char* says;
  } refused[] = {
      {lines2001, "2000"},
      {overMegabyte + "\r\n", "1MB"},
      {"*\r\n**\r\n\r\n*****\r\n", "没有句子"},  // separators and blank lines only
      {"\r\nonly one\r\n", "只有一行"},
  };
  for (const auto& k : refused) {
    w->Text1.SetText(k.text);
    w->Command1.Click();
    EXPECT_NE(LastMessage().find(k.says), std::string::npos) << LastMessage();
    EXPECT_NE(form().WindowState(), ui::WindowState::kMinimized) << k.says;
    EXPECT_NE(app().authoring.form10(), nullptr) << k.says;
    EXPECT_FALSE(fs::exists(File(kOwn, 5))) << k.says;
  }
  // Two pairs with blank lines between them, and a lone last line.
  w->Option1.SetValue(true);
  w->Text1.SetText("Good morning.\r\n早上好。\r\n\r\n\r\nHow are you?\r\n你好吗？\r\nalone");
  w->Command1.Click();
  EXPECT_EQ(app().authoring.form10(), nullptr);
  EXPECT_EQ(app().editors.form8(), nullptr);
  EXPECT_EQ(st().speech.InputLoad, 0);
  const std::string stored = Text(kOwn, 5);
  const auto records = lesson::CutRecords(stored);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(lesson::Field(records[1], 1), "你好吗？");
  EXPECT_EQ(st().display.WindowsMode, "1");
  EXPECT_EQ(st().sentence.f, 2);
  const std::string done = LastMessage();
  EXPECT_EQ(done.rfind("批量添加句子完成！", 0), 0u) << done;
  EXPECT_NE(done.find("alone"), std::string::npos) << done;
  c->clock.Advance(3000);
  EXPECT_TRUE(Said("How are you?"));
  EXPECT_FALSE(Said("Good morning."));
  EXPECT_EQ(st().slots.TM[5], "0");
}

// A pair that cannot be stored stops the run: the box keeps the text as
// pasted from that pair on, so another try adds each pair once, and the
// message names the pair.
TEST_F(Authoring, AFailedPairLeavesThePastedTextFromItOnForAnotherTry) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  auto& u = st().user;
  u.PickBook = u.NewBook1;
  u.PickIndex = 7;
  app().editors.ShowForm8().Command2.Click();  // "批量添加"
  authoring::Form10* w = app().authoring.form10();
  ASSERT_NE(w, nullptr);
  fs::create_directories(File(kOwn, 7) / "blocked");  // the lesson file cannot be written
  w->Option1.SetValue(true);
  w->Text1.SetText(std::string("\x01\r\n没有英文\r\n") + "Hello.\r\n你好。\r\nBye.\r\n再见。\r\n");
  w->Command1.Click();
  ASSERT_EQ(app().authoring.form10(), w);
  EXPECT_EQ(w->Text1.Text(), "Hello.\r\n你好。\r\nBye.\r\n再见。\r\n");
  EXPECT_NE(LastMessage().find("第2对句子（“Hello.”）没有保存成功"), std::string::npos)
      << LastMessage();
  fs::remove_all(File(kOwn, 7));
  w->Command1.Click();
  EXPECT_EQ(app().authoring.form10(), nullptr) << LastMessage();
  const std::string stored = Text(kOwn, 7);
  const auto records = lesson::CutRecords(stored);
  ASSERT_EQ(records.size(), 2u) << stored;
  EXPECT_EQ(lesson::Field(records[0], 1), "你好。");
  EXPECT_EQ(lesson::Field(records[1], 1), "再见。");
}

TEST_F(Authoring, APasteOfRandomBytesAddsItsPairsAsTextThatReadsBackTheSame) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  auto& u = st().user;
  u.PickBook = u.NewBook1;
  u.PickIndex = 6;
  app().editors.ShowForm8().Command2.Click();  // "批量添加"
  authoring::Form10* w = app().authoring.form10();
  ASSERT_NE(w, nullptr);
  // Bytes of every value, malformed UTF-8 and NUL included, in lines.
  std::mt19937 random(35);
  std::string text;
  for (int line = 0; line < 24; ++line) {
    for (int i = 0; i < 150; ++i) text += static_cast<char>(random() & 0xff);
    text += "\r\n";
  }
  text += std::string("\x01\x02\0", 3) + "\r\n后面没有英文\r\n";  // control characters only
  w->Option1.SetValue(true);
  w->Text1.SetText(text);
  w->Command1.Click();
  ASSERT_EQ(app().authoring.form10(), nullptr) << LastMessage();
  EXPECT_EQ(LastMessage().rfind("批量添加句子完成！", 0), 0u) << LastMessage();
  // The pair whose English was control characters only is named, not added.
  EXPECT_NE(LastMessage().find("英文为空"), std::string::npos) << LastMessage();
  const long added = st().lesson.AllSenCount;
  EXPECT_GE(added, 12);
  // No control character reached a record, and the file reads back as the
  // program shows it, after a new start too.
  std::vector<std::string> shown;
  for (long n = 1; n <= added; ++n) {
    const std::string record = app().lesson.Record(n);
    for (char ch : record) {
      const auto b = static_cast<unsigned char>(ch);
      ASSERT_TRUE((b >= 0x20 || b == '\t') && b != 0x7f)
          << "sentence " << n << " holds byte " << int{b};
    }
    shown.push_back(record);
  }
  EXPECT_EQ(lesson::CutRecords(Text(kOwn, 6)).size(), static_cast<std::size_t>(added));
  c.reset();
  Start();
  const long node = app().catalogue.FindLessonNode(kOwn, 6);
  ASSERT_GT(node, 0);
  form().TreeView1.RaiseNodeClick(*form().TreeView1.Node(static_cast<int>(node)));
  c->clock.Advance(500);
  ASSERT_EQ(st().lesson.AllSenCount, added);
  for (long n = 1; n <= added; ++n) EXPECT_EQ(app().lesson.Record(n), shown[n - 1]) << n;
}

TEST_F(Authoring, ThePanelButtonsStepLessonsAndMoveTheVideoFrameAway) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  form().TreeView1.RaiseNodeClick(*form().TreeView1.Node(2));
  c->clock.Advance(500);
  st().mode.ModeIndex = 1;
  app().modes.ModeSelect();
  ASSERT_EQ(st().lesson.LessonIndex, 1);
  form().Command12[24].Click();  // "上一课"
  EXPECT_EQ(LastMessage(), "当前已经是第1课");
  form().Command12[25].Click();  // "下一课"
  c->clock.Advance(500);
  EXPECT_EQ(st().lesson.LessonIndex, 2);
  // The video frame's close icon, on the frame as a video course shows it.
  ASSERT_TRUE(form().Command12.Exists(1));
  form().Picture13.SetVisible(true);
  form().Command12[1].Click();
  EXPECT_EQ(form().Picture13.Left(), -form().Picture13.Width() - 60 * st().display.DpiRatio);
}

// The other buttons of the main window's panels, each raised as the
// learner would: the mini bar's two, the engine panel's and the note
// panel's close buttons, the statistics page's three, the page view's
// lesson buttons.
TEST_F(Authoring, EveryPanelButtonClosesItsPanelOrStepsTheLesson) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  form().TreeView1.RaiseNodeClick(*form().TreeView1.Node(2));
  c->clock.Advance(500);
  auto& m = st().mode;
  m.ModeIndex = 1;
  app().modes.ModeSelect();
  // 2 and 3: the mini bar is left, or the window minimised with the bar.
  for (int index : {2, 3}) {
    app().layout.MiniLabel_MouseDown();
    app().layout.MiniLabel_MouseUp();
    ASSERT_EQ(m.ModeIndex, 12);
    form().Command12[index].Click();
    if (index == 2) {
      EXPECT_EQ(m.ModeIndex, 1);
      EXPECT_FALSE(form().MiniModePicture.Visible());
    } else {
      EXPECT_EQ(form().WindowState(), ui::WindowState::kMinimized);
      EXPECT_FALSE(app().playback.ReadTimer.Enabled());
      EXPECT_EQ(m.ModeIndex, 12);
      form().SetWindowState(ui::WindowState::kNormal);
      form().Command12[2].Click();
    }
  }
  // The engine panel's close button (4).
  app().form2().Item("ytg", 2).RaiseClick();
  ASSERT_TRUE(form().Picture7[12].Visible());
  auto* engineClose = dynamic_cast<ui::CommandButton*>(form().Find("EngineCloseCommand"));
  ASSERT_NE(engineClose, nullptr);
  engineClose->Click();
  EXPECT_FALSE(form().Picture7[12].Visible());
  // 12: the note panel.
  form().Picture7[22].SetVisible(true);
  form().Command12[12].Click();
  EXPECT_FALSE(form().Picture7[22].Visible());
  // 26, 27: the statistics page closes with the study clock running again
  // and the listening clock off, as nothing plays; 28 explains the points.
  for (int index : {26, 27}) {
    app().form2().Item("ytg", 6).RaiseClick();
    ASSERT_TRUE(form().Picture7[46].Visible());
    form().Command12[index].Click();
    EXPECT_FALSE(form().Picture7[46].Visible()) << index;
    EXPECT_TRUE(app().study.Timer25_20.Enabled()) << index;
    EXPECT_FALSE(app().study.Timer25_21.Enabled()) << index;
  }
  app().form2().Item("ytg", 6).RaiseClick();
  form().Command12[28].Click();
  EXPECT_NE(LastMessage().find("学习积分="), std::string::npos);
  form().Command12[27].Click();
  // 52, 53: the page view's lesson buttons.
  m.ModeIndex = 13;
  app().modes.ModeSelect();
  form().Command12[52].Click();
  EXPECT_EQ(LastMessage(), "当前已经是第1课");
  form().Command12[53].Click();
  c->clock.Advance(500);
  EXPECT_EQ(st().lesson.LessonIndex, 2);
}

// The word-browse view's current word: a left press offers the word-list
// menu (its phrase item only for a phrase), a right press looks the word
// up and reads it; the word-sentence tip is dragged by its Chinese line.
TEST_F(Authoring, TheBrowsedWordOpensItsMenuOrItsLookUpAndTheTipIsDragged) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  form().TreeView1.RaiseNodeClick(*form().TreeView1.Node(2));
  c->clock.Advance(500);
  st().mode.ModeIndex = 6;
  app().modes.ModeSelect();
  ui::Label& word = form().Label1[142];
  menus::Form2& menu = app().form2();
  ASSERT_TRUE(form().SenWordLabel.Exists(1));
  st().word.CurrentWriteIndex = 1;
  const ui::Color plain = form().SenWordLabel[0].ForeColor();
  for (const char* shown : {"look at", "apple"}) {
    const bool phrase = std::string(shown) == "look at";
    // The word's mark in the sentence view: plain for the phrase, new for
    // the single word.
    form().SenWordLabel[1].SetForeColor(phrase ? plain : plain ^ 0xff);
    word.SetCaption(shown);
    c->host.popups.clear();
    word.RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
    ASSERT_EQ(c->host.popups.size(), 1u) << shown;
    EXPECT_EQ(c->host.popups[0].menu, &menu.Item("WordListSet"));
    EXPECT_EQ(menu.Item("LookWordFind").Visible(), phrase) << shown;
    EXPECT_EQ(menu.Item("ListDelWord").Caption(), phrase ? "将该单词设为生词" : "取消该单词为生词");
    for (const char* hidden : {"ListAddWord", "ToRecordMode", "CutListWord"})
      EXPECT_FALSE(menu.Item(hidden).Visible()) << hidden;
    EXPECT_FALSE(menu.Item("WebListWord", 2).Visible());
  }
  st().word.RecordHeadword = "apple";
  form().WordPicture.SetVisible(false);
  c->host.popups.clear();
  test_support::PointAt(c->windows, word);
  word.RaiseMouseDown(ui::kRightButton, 0, 0, 0);
  EXPECT_TRUE(c->host.popups.empty());
  EXPECT_EQ(st().word.CurrentWord, "apple");
  EXPECT_TRUE(form().WordPicture.Visible());
  // Label1(227) on the tip panel moves the panel by the pointer's offset.
  ui::PictureBox& tip = form().Picture7[49];
  tip.Move(1000, 1000);
  tip.SetVisible(true);
  form().Label1[227].SetVisible(true);
  form().Label1[227].RaiseMouseDown(ui::kLeftButton, 0, 100, 100);
  form().Label1[227].RaiseMouseMove(ui::kLeftButton, 0, 400, 250);
  EXPECT_DOUBLE_EQ(tip.Left(), 1300);
  EXPECT_DOUBLE_EQ(tip.Top(), 1150);
}

}  // namespace
