// Where the keyboard goes and what stays inside the window, on the bundled
// textbook drawn by the desktop host (offscreen): the keypad of the
// phonetic editor types into the editor, and the hint panel and the badges
// fit their places.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "lookup/lookup.h"
#include "qthost/bundled_window_test.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using host_test::kTextbook;

class Keyboard : public host_test::BundledWindowTest {
 protected:
  Keyboard() : BundledWindowTest("keyboard_failure") {}
  // 编辑当前单词 › `item` from the word menu that the pop-up's arrow opens.
  void EditTheWord(const char* item) {
    run->ChooseInNextMenu({QString::fromUtf8("编辑当前单词"), QString::fromUtf8(item)});
    run->LearnerClick(f().WordMoreImage);
    run->Advance(600);
  }
};

// 编辑当前单词 › 修改音标, then clicks on two keys of the keypad: both
// symbols land in the editor, which keeps the keyboard, and Enter confirms.
TEST_F(Keyboard, TheKeypadTypesIntoThePhoneticEditorWhichKeepsTheKeyboard) {
  // A right click on the lesson's first word looks it up.
  ui::Label& word = f().AllWordTextLabel[1];
  run->LearnerClick(word, Qt::RightButton);
  run->Advance(300);
  ASSERT_TRUE(f().WordPicture.Visible());
  // The pop-up's arrow opens the word menu.
  run->ChooseInNextMenu({QString::fromUtf8("编辑当前单词"), QString::fromUtf8("修改音标")});
  run->LearnerClick(f().WordMoreImage);
  run->Advance(600);
  ui::TextBox& box = f().Text1[4];
  ASSERT_TRUE(box.ShownInWindow());
  ASSERT_TRUE(f().Picture7[48].ShownInWindow());
  ASSERT_EQ(QApplication::focusWidget(), run->host.WidgetOf(box));
  const std::string phonetic = box.Text();
  for (int key : {209, 218}) {
    run->ClickAt(f().Label1[key]);
    ASSERT_TRUE(box.Visible()) << "the editor closed on a click of key " << key;
    EXPECT_EQ(QApplication::focusWidget(), run->host.WidgetOf(box)) << "key " << key;
    EXPECT_TRUE(f().Picture7[48].Visible());
  }
  EXPECT_EQ(box.Text(), lookup::KeypadSymbol(0) + lookup::KeypadSymbol(9));
  // A press on the keypad's bare strip, beside the keys.
  QWidget* keypad = run->host.WidgetOf(f().Picture7[48]);
  auto on_a_key = [&](int x) {
    for (int key = 209; key <= 219; ++key) {
      const ui::Label& l = f().Label1[key];
      if (x >= run->host.ToPx(l.Left()) - 1 && x <= run->host.ToPx(ui::Right(l)) + 1) return true;
    }
    return false;
  };
  QPoint gap(-1, keypad->height() / 2);
  for (int x = 0; x < keypad->width() && gap.x() < 0; ++x)
    if (!on_a_key(x)) gap.setX(x);
  ASSERT_GE(gap.x(), 0) << "the keys cover the keypad";
  run->ClickAt(f(), keypad->mapTo(run->host.WindowOf(f()), gap));
  ASSERT_TRUE(box.Visible()) << "the editor closed on a press beside the keys";
  EXPECT_EQ(QApplication::focusWidget(), run->host.WidgetOf(box));
  run->Type(Qt::Key_Return, "\r");
  EXPECT_FALSE(box.Visible());
  EXPECT_EQ(f().WordPronTextLabel.Caption(), box.Text());
  EXPECT_NE(box.Text(), phonetic);
}

// The view that had the keyboard goes when the learner opens a view that
// types nothing (句子学习, 听辨句子, 单词排序): the keyboard stays with the
// window and no button takes it by itself, so Space, as in every view,
// clicks nothing: it never ends the program.
TEST_F(Keyboard, AViewThatTakesNoTypingLeavesNoButtonForSpaceToClick) {
  auto& F = f();
  const struct {
    const char* from;
    std::function<void()> typing;  // the learner types in the view first
    int to;
  } paths[] = {
      {"a click on the full text", [&] { run->ClickAt(F.AllWordTextLabel[3]); }, 2},
      {"a click on the full text", [&] { run->ClickAt(F.AllWordTextLabel[3]); }, 10},
      {"a letter in 句子填空's box",
       [&] {
         run->ClickAt(F.TabImage[9]);
         run->Advance(600);
         run->Type(Qt::Key_X, "x");
       },
       2},
      {"a letter in free spelling's box",
       [&] {
         app().form2().Item("LookWriteModeSet", 1).RaiseClick();
         run->Advance(300);
         run->ClickAt(F.TabImage[11]);
         run->Advance(600);
         run->Type(Qt::Key_X, "x");
       },
       10},
      {"a letter in 单词浏览's box",
       [&] {
         run->ClickAt(F.TabImage[6]);
         run->Advance(600);
         run->Type(Qt::Key_X, "x");
       },
       2},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(std::string(p.from) + ", then mode " + std::to_string(p.to));
    run->ClickAt(F.TabImage[1]);
    run->Advance(600);
    p.typing();
    run->Advance(300);
    run->ClickAt(F.TabImage[p.to]);
    run->Advance(600);
    ASSERT_EQ(app().state.mode.ModeIndex, p.to);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(QApplication::focusWidget()), nullptr)
        << "a button took the keyboard";
    run->Type(Qt::Key_Space, " ");
    run->Advance(300);
    ASSERT_FALSE(run->desktop.Ended()) << "Space ended the program";
  }
}

// A dictation variant chosen from the gear while the learner types in
// another takes the typing: the next letter goes into its box.
TEST_F(Keyboard, AVariantChosenFromTheGearTakesTheNextLetter) {
  auto& F = f();
  const struct {
    int from, icon;
    const char* variant;
    int mode;  // the mode of that name
    std::function<ui::TextBox&()> box;
  } paths[] = {
      {4, 3, "句子自由拼写", 11, [&]() -> ui::TextBox& { return F.BackText; }},
      {11, 6, "单词顺序听写", 4, [&]() -> ui::TextBox& { return F.WriteWordText; }},
      {4, 3, "听出哪词写哪词", 7, [&]() -> ui::TextBox& { return F.WriteText; }},
      {11, 6, "听出哪词写哪词", 7, [&]() -> ui::TextBox& { return F.WriteText; }},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(p.from) + ", then " + p.variant);
    app().form2().Item("LookWriteModeSet", p.from == 4 ? 0 : 1).RaiseClick();
    run->Advance(300);
    run->ClickAt(F.TabImage[p.from]);
    run->Advance(600);
    ASSERT_EQ(app().state.mode.ModeIndex, p.from);
    run->Type(Qt::Key_Q, "q");
    run->ChooseInNextMenu({QString::fromUtf8(p.variant)});
    run->LearnerClick(F.Image10[p.icon]);
    run->Advance(600);
    EXPECT_EQ(app().state.mode.ModeIndex, p.mode) << "the entry opened another mode than it names";
    ui::TextBox& box = p.box();
    box.SetText("");
    run->Type(Qt::Key_W, "w");
    EXPECT_EQ(box.Text(), "w") << "the letter went elsewhere";
  }
}

// The dictionary as saved in the program folder.
std::string SavedDictionary(host_test::HostProgram& run) {
  run.program.app.lookup.dictionary.WaitSaved();
  std::string text;
  common::LoadTextDocument(run.folder / "SETTING" / "lib.dll", text);
  return text;
}

// 修改音标 selects the whole phonetic. Each way the learner takes the
// selection off at the end of the text leaves the caret there, so a key of
// the keypad adds its symbol after the phonetic, and Enter saves that.
TEST_F(Keyboard, AKeypadKeyAfterTheSelectionWasTakenOffAddsToThePhonetic) {
  const struct {
    const char* name;
    std::function<void(host_test::HostProgram&, QWidget&)> act;
  } ways[] = {
      {"End", [](host_test::HostProgram& r, QWidget&) { r.Type(Qt::Key_End, ""); }},
      {"Right", [](host_test::HostProgram& r, QWidget&) { r.Type(Qt::Key_Right, ""); }},
      {"a click after the text",
       [](host_test::HostProgram& r, QWidget& box) {
         QWidget* window = r.host.WindowOf(r.program.form1);
         r.ClickAt(r.program.form1, box.mapTo(window, QPoint(box.width() - 3, box.height() / 2)));
       }},
  };
  ui::Label& word = f().AllWordTextLabel[1];
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    run->ClickAt(word, Qt::RightButton);
    run->Advance(300);
    ASSERT_TRUE(f().WordPicture.Visible());
    const std::string headword = f().WordEnglishTextLabel.Caption();
    const std::string phonetic = f().WordPronTextLabel.Caption();
    ASSERT_FALSE(phonetic.empty());
    const std::string stored = "$" + headword + "[" + phonetic + "]";
    ASSERT_NE(SavedDictionary(*run).find(stored), std::string::npos);
    EditTheWord("修改音标");
    ui::TextBox& box = f().Text1[4];
    ASSERT_EQ(box.SelLength(), static_cast<int>(common::Len(phonetic)));
    way.act(*run, *run->host.WidgetOf(box));
    run->ClickAt(f().Label1[209]);
    EXPECT_EQ(box.Text(), phonetic + lookup::KeypadSymbol(0));
    run->Type(Qt::Key_Return, "\r");
    const std::string edited = "$" + headword + "[" + phonetic + lookup::KeypadSymbol(0) + "]";
    EXPECT_NE(SavedDictionary(*run).find(edited), std::string::npos);
    // Back as it was, for the next way.
    EditTheWord("修改音标");
    box.SetText(phonetic);
    run->Type(Qt::Key_Return, "\r");
    ASSERT_NE(SavedDictionary(*run).find(stored), std::string::npos);
  }
}

// The sentence dictation's step back (F7) takes the letter before the caret
// and what follows it. The learner went back to the start of the typed
// text, selected it to its end (Shift+End) and took the selection off with
// End: the caret
// stayed at the end, so one letter goes, not the whole answer from the
// selection's start.
TEST_F(Keyboard, TheDictationsStepBackAfterASelectionWasTakenOffTakesOneLetter) {
  auto& st = app().state;
  st.mode.WriteMode = 1;  // 句子自由拼写
  st.mode.ModeIndex = 7;
  app().modes.ModeSelect();
  run->Advance(500);
  ASSERT_EQ(st.mode.ModeIndex, 7);
  ui::TextBox& box = f().WriteText;
  run->ClickAt(box);
  const std::string answer = f().SenEnglishTextLabel.Caption();  // what is spelled
  ASSERT_GE(answer.size(), 3u);
  for (char c : answer.substr(0, 3)) run->Type(Qt::Key_A, QString(QChar(c)));
  ASSERT_EQ(box.Text(), answer.substr(0, 3));
  QWidget* edit = run->host.WidgetOf(box);
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers keys) {
    QKeyEvent press(QEvent::KeyPress, k, keys);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, k, keys);
    QApplication::sendEvent(edit, &release);
  };
  for (int i = 0; i < 3; ++i) key(Qt::Key_Left, Qt::NoModifier);
  ASSERT_EQ(box.SelStart(), 0);
  key(Qt::Key_End, Qt::ShiftModifier);
  ASSERT_EQ(box.SelLength(), 3);
  key(Qt::Key_End, Qt::NoModifier);
  run->Advance(50);
  run->Type(Qt::Key_F7, "");
  EXPECT_EQ(box.Text(), answer.substr(0, 2));
}

// Escape leaves the entry editors of the pop-up: what was typed (on the
// keypad, or over the meaning) is dropped, the pop-up shows the entry as it
// is stored, and nothing is written, also when the learner moves on.
TEST_F(Keyboard, EscapeLeavesTheEntryEditorsWithoutSaving) {
  const struct {
    const char* name;
    int box;  // Text1(box)
    const ui::Label& shown;
  } editors[] = {{"修改音标", 4, f().WordPronTextLabel}, {"修改词义", 6, f().WordChineseTextLabel}};
  const fs::path file = run->folder / "SETTING" / "lib.dll";
  for (const auto& e : editors) {
    SCOPED_TRACE(e.name);
    run->ClickAt(f().AllWordTextLabel[1], Qt::RightButton);
    run->Advance(300);
    ASSERT_TRUE(f().WordPicture.Visible());
    const std::string stored = e.shown.Caption();
    const std::string before = SavedDictionary(*run);
    const auto written = fs::last_write_time(file);
    EditTheWord(e.name);
    ui::TextBox& box = f().Text1[e.box];
    ASSERT_TRUE(box.ShownInWindow());
    if (e.box == 4)
      run->ClickAt(f().Label1[212]);
    else
      run->Type(Qt::Key_X, "x");
    ASSERT_NE(box.Text(), stored);
    run->Type(Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(box.Visible());
    EXPECT_FALSE(f().Picture7[48].Visible());
    EXPECT_EQ(e.shown.Caption(), stored);
    run->ClickAt(f().AllWordTextLabel[3]);
    run->Advance(300);
    EXPECT_TRUE(SavedDictionary(*run) == before) << "the dictionary was written";
    EXPECT_EQ(fs::last_write_time(file), written);
  }
}
}  // namespace

namespace {

// Listen-and-pick (style 1) on Unit 2: the second right click on the hidden
// "time" shows its long meaning in the hint panel.
void OpenTheLongMeaning(host_test::HostProgram& run) {
  app::App& app = run.program.app;
  app::MainForm& f = run.program.form1;
  auto& st = app.state;
  st.slots.TM[27] = "1";
  st.lesson.LessonIndex = 2;
  app.lesson.LoadData();
  st.mode.ModeIndex = 8;
  app.modes.ModeSelect();
  run.Advance(500);
  ui::Label* time = nullptr;
  for (long s = 1; !time && s <= st.lesson.AllSenCount; ++s) {
    st.sentence.f = s;
    app.sentence.GoToSentence();
    for (long i = 1; !time && i <= st.sentence.SenWordCount; ++i)
      if (f.ClickWordLabel[static_cast<int>(i)].Caption() == "time")
        time = &f.ClickWordLabel[static_cast<int>(i)];
  }
  ASSERT_NE(time, nullptr);
  run.Advance(500);
  for (int click = 0; click < 2; ++click) {
    run.ClickAt(*time, Qt::RightButton);
    run.Advance(300);
  }
  ASSERT_TRUE(f.WordCuePicture.ShownInWindow());
  ASSERT_NE(f.CueChineseLabel.Caption(), "(F1)");
}

// The hint panel inside the main window, on the screen too, and the meaning
// shown from its start.
void ExpectTheHintPanelInside(host_test::HostProgram& run) {
  app::MainForm& f = run.program.form1;
  const ui::PictureBox& panel = f.WordCuePicture;
  EXPECT_GE(panel.Left(), 0);
  EXPECT_LE(panel.Left() + panel.Width(), f.Width());
  QWidget* window = run.host.WindowOf(f);
  QWidget* shown = run.host.WidgetOf(panel);
  const QRect on_screen(shown->mapTo(window, QPoint(0, 0)), shown->size());
  EXPECT_TRUE(window->rect().contains(on_screen))
      << on_screen.x() << "+" << on_screen.width() << " in " << window->width();
  const std::string meaning = f.WordChineseTextLabel.Caption();
  EXPECT_EQ(meaning.substr(0, 6), f.CueChineseLabel.Caption().substr(0, 6));
}

// On a 1024 x 768 screen the long meaning is cut to what fits.
TEST_F(Keyboard, ALongMeaningKeepsTheHintPanelInsideTheWindow) {
  run->windows.screen = {1024 * 15, 768 * 15};
  run->windows.work_area = {0, 0, 1024 * 15, 728 * 15};
  app().layout.NormalCommand_Click();
  OpenTheLongMeaning(*run);
  ExpectTheHintPanelInside(*run);
}

// Opened in the window maximised on 1920 x 1080, then the window restored
// with its own button: the panel narrows with the window and stays inside;
// maximised again, the meaning shows whole once more.
TEST_F(Keyboard, TheHintPanelStaysInsideTheWindowWhenItIsRestored) {
  run->windows.screen = {1920 * 15, 1080 * 15};
  run->windows.work_area = {0, 0, 1920 * 15, 1040 * 15};
  run->ClickAt(f().MaxCommand);
  run->Advance(500);
  ASSERT_EQ(f().Width(), 1920 * 15);
  OpenTheLongMeaning(*run);
  const std::string whole = f().CueChineseLabel.Caption();
  const double wide = f().WordCuePicture.Width();
  run->ClickAt(f().NormalCommand);
  run->Advance(500);
  ASSERT_LT(f().Width(), wide) << "the restored window is narrower than the panel was";
  ExpectTheHintPanelInside(*run);
  run->ClickAt(f().MaxCommand);
  run->Advance(500);
  EXPECT_EQ(f().CueChineseLabel.Caption(), whole);
  ExpectTheHintPanelInside(*run);
}

}  // namespace

namespace {

// The "本句已听写完成" badges hold their whole line, and mode 7's English
// hint names no key in its caption (its key F8 types the next letter; the
// tip names F10, the key that gives the English).
TEST_F(Keyboard, TheDictationBadgesHoldTheirLineAndTheEnglishHintNamesNoKey) {
  for (auto [badge, line] : {std::pair{35, 277}, {42, 278}}) {
    const ui::PictureBox& box = f().Picture7[badge];
    const ui::Label& text = f().Label1[line];
    ASSERT_EQ(text.Container(), &box);
    EXPECT_EQ(text.Caption(), "本句已听写完成");
    EXPECT_LE(text.Left() + text.Width(), box.Width()) << "Picture7(" << badge << ")";
  }
  EXPECT_EQ(f().CueEnglishCommand.Caption().find('F'), std::string::npos);
  EXPECT_EQ(f().CueEnglishCommand.ToolTipText(), "快捷键：F10");
}

}  // namespace
