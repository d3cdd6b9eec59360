// The label commands of the main window, the mail label, the word-form
// document and the drag of the borderless tool windows.

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

#include "common/fileio.h"
#include "common/textdoc.h"
#include "editors/windows.h"
#include "fixture.h"
#include "help/windows.h"
#include "playback/volume_window.h"
#include "platform/desktop/fake_desktop.h"

namespace modes_test {
namespace {

namespace fs = std::filesystem;

// A help box's text as the fixture file has it: its lines joined by CR LF.
std::string HelpFixture(const std::string& name) {
  // Binary mode keeps the bytes as stored. The file must therefore end its lines with a bare LF,
  // as a CR in it would stay beside the one added here. A file that cannot be opened gives an
  // empty text, which the comparison then reports.
  std::ifstream in(fs::path(ES_TEST_DATA_DIR) / "modes" / ("help_" + name + ".txt"),
                   std::ios::binary);
  std::string line, text;
  while (std::getline(in, line)) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

TEST(HelpBoxes, EachMoreLabelShowsItsBoxWordForWordAfterStoppingPlayback) {
  // Labels 74 and 109 have separate texts for practice and for the scored test; 85 and 155 show
  // the same text in both. In the dictation modes write_mode has to match mode (2 for 4, 1 for 7,
  // 5 for 11), or ModeSelect would move to another variant and show another panel.
  struct Case {
    int label, test;
    const char* fixture;
    int lines;
    int mode, write_mode;
  } cases[] = {{74, 0, "74_practice", 15, 4, 2},
               {74, 1, "74_test", 11, 4, 2},
               {85, 0, "85", 9, 9, 2},
               {85, 1, "85", 9, 9, 2},
               {109, 0, "109_practice", 14, 11, 5},
               {109, 1, "109_test", 13, 11, 5},
               {155, 0, "155", 13, 7, 1},
               {155, 1, "155", 13, 7, 1}};
  for (const Case& c : cases) {
    Window w;
    w.app.state.mode.WriteTestMode = c.test;
    w.app.state.mode.WriteMode = c.write_mode;
    w.app.state.mode.ModeIndex = c.mode;
    w.app.modes.ModeSelect();  // the label's panel shows
    // Started after ModeSelect, so that only the click can account for the timer being off at the
    // end.
    w.app.playback.Timer3.SetEnabled(true);
    w.form.Label1[c.label].Click();
    ASSERT_EQ(w.dialogs.shown.size(), 1u) << c.label;
    const auto& box = w.dialogs.shown[0];
    EXPECT_EQ(box.title, "操作说明 & 快捷键");
    EXPECT_EQ(box.icon, platform::MsgIcon::kInformation);
    EXPECT_EQ(box.buttons, platform::MsgButtons::kOk);
    EXPECT_EQ(box.text, HelpFixture(c.fixture)) << c.label << " test " << c.test;
    // Lines are joined, not ended, by CR LF, so a box of 15 lines holds 14 line feeds.
    EXPECT_EQ(std::count(box.text.begin(), box.text.end(), '\n') + 1, c.lines);
    EXPECT_FALSE(w.app.playback.Timer3.Enabled()) << "VoicePause cancels the repeat timers";
    EXPECT_EQ(w.form.Label1[c.label].Caption(), "更多");
  }
}

TEST(LabelCommands, CoversAndChineseLinesSwapAndTheNotePlaceholderFollowsTheNote) {
  Window w;
  auto& f = w.form;
  for (int i : {114, 116, 117}) f.Label1.LoadOnce(i).SetVisible(true);
  // Starts with the line hidden and its cover 117 showing, the state that the clicks further down
  // swap and swap back.
  f.Label1[116].SetVisible(false);
  f.SenChineseLabel.SetVisible(false);
  f.SenNoteText.SetText("");
  w.app.modes.Label1_Click(114);
  EXPECT_FALSE(f.Label1[114].Visible());
  EXPECT_TRUE(f.SenChineseLabel.Visible());
  EXPECT_TRUE(f.NoneNotePicture.Visible());
  f.SenNoteText.SetText("note");
  // The cover is already hidden by now; the command still looks at the note again and replaces the
  // placeholder with the note text.
  w.app.modes.Label1_Click(114);
  EXPECT_FALSE(f.NoneNotePicture.Visible());
  EXPECT_TRUE(f.SenNoteText.Visible());
  // Free spelling: the cover reveals the line, the line covers itself again.
  w.app.modes.Label1_Click(117);
  EXPECT_TRUE(f.Label1[116].Visible());
  EXPECT_FALSE(f.Label1[117].Visible());
  w.app.modes.Label1_Click(116);
  EXPECT_FALSE(f.Label1[116].Visible());
  EXPECT_TRUE(f.Label1[117].Visible());
}

TEST(LabelCommands, TheMeaningMaskTogglesBackToItsFirstStateInTwoClicks) {
  Window w;
  auto& f = w.form;
  // Label 221 gets the same grey as back colour that the masked meaning has as text colour, and
  // the second click must bring that grey back.
  f.Label1.LoadOnce(221).SetBackColor(ui::Rgb(200, 200, 200));
  ui::Label& meaning = f.Label1[144];  // in the word-browse panel
  f.WordChineseTextLabel.SetCaption("书");
  w.app.state.word.MeaningMask = "■";
  // The caption equals MeaningMask, so the meaning starts covered and the first click has to
  // reveal it.
  meaning.SetCaption("■");
  meaning.SetForeColor(ui::Rgb(200, 200, 200));
  w.app.modes.Label1_Click(144);
  EXPECT_EQ(meaning.Caption(), "书");
  EXPECT_EQ(meaning.ForeColor(), ui::kBlack);
  w.app.modes.Label1_Click(144);
  EXPECT_EQ(meaning.Caption(), "■");
  EXPECT_EQ(meaning.ForeColor(), ui::Rgb(200, 200, 200));
}

TEST(LabelCommands, TheKeypadTypesOverTheSelectionOrAtTheCaret) {
  Window w;
  // The keys type IPA symbols (the phonetics are stored as IPA).
  ui::TextBox& box = w.form.Text1.Exists(4) ? w.form.Text1[4] : w.form.Text1.LoadOnce(4);
  box.SetText("ab");
  // The caret stands between a and b with nothing selected, so the symbol goes in between and the
  // caret moves from 1 to 2.
  box.SetSelStart(1);
  box.SetSelLength(0);
  w.app.modes.Label1_Click(209);
  EXPECT_EQ(box.Text(), "a" + lookup::KeypadSymbol(0) + "b");
  EXPECT_EQ(box.SelStart(), 2);
  box.SetSelStart(0);
  // Selects the a and the symbol after it. Label 218 replaces both and leaves the b; labels 209 to
  // 218 stand for symbols 0 to 9, so 218 types symbol 9.
  box.SetSelLength(2);
  w.app.modes.Label1_Click(218);
  EXPECT_EQ(box.Text(), lookup::KeypadSymbol(9) + "b");
  // No caret is set here: symbol 8 must land right after symbol 9, which shows that replacing a
  // selection leaves the caret behind the new text.
  w.app.modes.Label1_Click(217);
  EXPECT_EQ(box.Text(), lookup::KeypadSymbol(9) + lookup::KeypadSymbol(8) + "b");
}

TEST(LabelCommands, FirstSentenceTipGoesToTheFirstWordInTheWordModesElseTheFirstSentence) {
  Window w;
  w.Hold({"^a$a$$$$$^#一#1#2#", "^b$b$$$$$^#二#3#4#"});
  w.form.SenCountLabel.SetCaption("2");
  w.app.state.sentence.f = 2;
  // Mode 2 is not a word mode, so the click must take the sentence from 2 to 1.
  w.app.state.mode.ModeIndex = 2;
  w.form.Picture7[17].SetVisible(true);
  w.form.Label1[128].Click();
  EXPECT_EQ(w.app.state.sentence.f, 1);
  // An empty lesson: nothing to go to.
  w.app.state.sentence.f = 0;
  // With no sentences the position has to stay 0; going to sentence 1 would name a record that the
  // lesson does not count.
  w.app.state.lesson.AllSenCount = 0;
  w.app.modes.Label1_Click(127);
  EXPECT_EQ(w.app.state.sentence.f, 0);
}

TEST(LabelCommands, TheTimePanelGrowsOnceAndTheEngineTipSwitchesEngine) {
  Window w;
  ui::PictureBox& panel = w.form.Picture7.LoadOnce(20);
  panel.SetHeight(1890);
  // The first click adds 480 to the height, 1890 to 2370. The second must leave it at 2370, not go
  // on to 2850.
  for (int i = 0; i < 2; ++i) {
    w.app.modes.Label1_Click(234);
    EXPECT_DOUBLE_EQ(panel.Height(), 2370);
  }
  w.form.Picture7.LoadOnce(30).SetVisible(true);
  w.app.modes.Label1_Click(94);
  EXPECT_FALSE(w.form.Picture7[30].Visible());
  ASSERT_FALSE(w.dialogs.shown.empty());
  EXPECT_EQ(w.dialogs.shown.back().text, "语音引擎更换完毕");
  EXPECT_EQ(w.dialogs.shown.back().title, "提示");
}

TEST(LabelCommands, EveryOtherIndexChangesNothing) {
  Window w;
  // Loaded and shown before the snapshot, so that these labels are among the controls compared.
  for (int i : {0, 170, 219, 300}) w.form.Label1.LoadOnce(i).SetVisible(true);
  // Takes the visibility of all controls in order. As whole vectors are compared, a control loaded
  // by a click would show up too, through the length.
  auto visible = [&] {
    std::vector<bool> v;
    for (ui::Control* c : w.form.Controls()) v.push_back(c->Visible());
    return v;
  };
  const auto before = visible();
  // Calls the handler directly, as -1 and 32767 have no label that could be clicked.
  for (int i : {0, 1, 17, 170, 219, 300, -1, 32767}) w.app.modes.Label1_Click(i);
  EXPECT_EQ(visible(), before);
  EXPECT_TRUE(w.dialogs.shown.empty());
  // A click on every index does not end the program.
  for (int i = 0; i <= 300; ++i) w.app.modes.Label1_Click(i);
}

TEST(WordFormDocument, ShowsTheDocumentOrNamesTheMissingFile) {
  Window w;
  // The folder has no SETTING yet, so the command must answer with a message and create no viewer.
  // Indices 168 and 169 lead to the same document.
  w.app.modes.Label1_Click(168);
  ASSERT_EQ(w.dialogs.shown.size(), 1u);
  EXPECT_EQ(w.dialogs.shown[0].title, "提示");
  EXPECT_NE(w.dialogs.shown[0].text.find("SETTING\\word.rtf"), std::string::npos);
  EXPECT_EQ(w.app.help.viewer(), nullptr);

  fs::create_directories(w.folder.path() / "SETTING");
  ASSERT_TRUE(common::SaveTextDocument(w.folder.path() / "SETTING" / "word.rtf", "过去式：went"));
  w.app.modes.Label1_Click(169);
  ASSERT_NE(w.app.help.viewer(), nullptr);
  EXPECT_TRUE(w.app.help.viewer()->Visible());
  EXPECT_EQ(w.app.help.viewer()->Label1.Caption(), "单词词形变化说明");
  EXPECT_EQ(w.app.help.viewer()->RichTextBox1.Text(), "过去式：went");

  // Random bytes in the document's place.
  std::mt19937 random(5);
  // 4096 bytes from a fixed seed, so a failure can be repeated. They replace the good document
  // while its viewer is open, and the last click has no expectation beyond returning.
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  ASSERT_TRUE(common::WriteFileAtomic(w.folder.path() / "SETTING" / "word.rtf", bytes));
  w.app.modes.Label1_Click(168);
}

TEST(MailLabel, OpensOnlyAPlainMailboxAndNamesItWhenTheDesktopCannot) {
  Window w;
  platform::FakeDesktop desk(w.folder.path().string());
  w.app.desktopServices = &desk;
  // A plain address first, which must reach the desktop exactly as it stands and show no message.
  w.app.state.view.SupportMailbox = "help@study.example";
  w.form.mailLabel.Click();
  EXPECT_EQ(desk.Log(), std::vector<std::string>{"OpenMail help@study.example"});
  EXPECT_TRUE(w.dialogs.shown.empty());
  // Each entry breaks one rule: a query, a space, an ampersand, a percent sign, no at sign,
  // nothing before it, nothing after it, two of them, or a line break.
  for (const char* bad : {"help@study.example?subject=x", "a b@c", "x&y@z", "100%@z", "no-at", "@z",
                          "z@", "a@b@c", "a\n@b"}) {
    w.app.state.view.SupportMailbox = bad;
    w.form.mailLabel.Click();
  }
  // Still the one call from the plain address, so none of the bad ones got as far as the desktop.
  EXPECT_EQ(desk.Log().size(), 1u);
  desk.mail_result = platform::OpenResult::Failed;
  w.app.state.view.SupportMailbox = "help@study.example";
  w.form.mailLabel.Click();
  // Exactly one box, from the failed opening just now; the refused addresses therefore showed
  // none.
  ASSERT_EQ(w.dialogs.shown.size(), 1u);
  EXPECT_NE(w.dialogs.shown[0].text.find("help@study.example"), std::string::npos);
}

TEST(ToolWindowDrag, FollowsTheLeftButtonFromThePointPressedAndNothingElse) {
  Window w;
  editors::Form6 sentence_editor(w.desktop, 96, "");
  playback::Form17 volume(w.desktop, "");
  const std::pair<ui::Form*, ui::Control*> windows[] = {
      {&sentence_editor, &sentence_editor.Command1}, {&volume, &volume.ExitCommand}};
  for (auto [window, control] : windows) {
    SCOPED_TRACE(window->Name());
    window->Show();
    window->Move(3000, 2000);
    // The point pressed becomes the anchor, and a move shifts the window by pointer minus anchor:
    // 3000 + 450 - 150 = 3300 and 2000 + 30 - 90 = 1940.
    window->RaiseMouseDown(ui::kLeftButton, 0, 150, 90);
    window->RaiseMouseMove(ui::kLeftButton, 0, 450, 30);
    EXPECT_DOUBLE_EQ(window->Left(), 3300);
    EXPECT_DOUBLE_EQ(window->Top(), 1940);
    // The right button, or both, move nothing.
    window->RaiseMouseMove(ui::kRightButton, 0, 900, 900);
    window->RaiseMouseMove(ui::kLeftButton | ui::kRightButton, 0, 900, 900);
    EXPECT_DOUBLE_EQ(window->Left(), 3300);
    // A right press sets the anchor too; past the screen's edge the window
    // follows.
    window->RaiseMouseDown(ui::kRightButton, 0, 0, 0);
    // The right press put the anchor at 0, 0, so 3300 - 5000 = -1700 and 1940 - 4000 = -2060, with
    // no stop at the screen's edge.
    window->RaiseMouseMove(ui::kLeftButton, 0, -5000, -4000);
    EXPECT_DOUBLE_EQ(window->Left(), -1700);
    EXPECT_DOUBLE_EQ(window->Top(), -2060);
    // A press on a control starts no drag and keeps the anchor.
    control->RaiseMouseDown(ui::kLeftButton, 0, 10, 10);
    // Still measured from 0, 0: -1700 + 100 = -1600. Had the press on the control moved the anchor
    // to 10, 10, the result would be -1610.
    window->RaiseMouseMove(ui::kLeftButton, 0, 100, 100);
    EXPECT_DOUBLE_EQ(window->Left(), -1600);
    EXPECT_DOUBLE_EQ(window->Top(), -1960);
  }
}

}  // namespace
}  // namespace modes_test
