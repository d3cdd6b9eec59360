// The keyboard of the main window and the focus of the reading views: the
// key map by mode, the modifier flags, the replay and speed keys, the
// first-sentence tip, the move counters and the answer boxes' edit menu.

#include <random>
#include <tuple>

#include "fixture.h"

namespace modes_test {
namespace {

using ::testing::ElementsAreArray;

// Windows virtual-key codes. The expected log entries spell them as numbers, so "key 37" below is
// Left.
constexpr int kBackspace = 8, kShift = 16, kCtrl = 17, kSpace = 32, kPageUp = 33, kPageDown = 34,
              kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kF1 = 112, kF9 = 120,
              kF12 = 123;

// A window on a three-sentence lesson with the keyboard's own hooks logged as well. Hold must come
// before GoToSentence, which needs the records and the current sentence. The log is not cleared
// here, so a test that compares it clears it first.
struct Keys : Window {
  Keys() {
    Hold({"^one$one$$$$$^#一#1#2#", "^two$two$$$$$^#二#3#4#", "^three$three$$$$$^#三#5#6#"});
    app.sentence.GoToSentence();
    auto& c = app.modes.calls;
    // This hook takes the key, so it gets a lambda of its own that logs the number; the others log
    // their name alone.
    c.ExerciseKey = [this](int key) { log.push_back("key " + std::to_string(key)); };
    for (auto* hook : {&c.AfterKeyRules, &c.PreviousWord, &c.NextWord, &c.FirstNewWord,
                       &c.WordReadSen}) {
      const std::string name = hook->HookName();
      *hook = [this, name] { log.push_back(name); };
    }
  }
  // A full press, down then up. The code is set again before the release, so a key-down handler
  // that changed it could not alter which key comes up.
  void Press(int key) {
    int code = key;
    form.RaiseKeyDown(code, 0);
    code = key;
    form.RaiseKeyUp(code, 0);
  }
};

TEST(KeyMap, EachKeyRunsItsStepForTheModeAndNothingElse) {
  // Each row gives the key, ModeIndex, WriteTestMode and the exact log in order. An empty list
  // means that no logged hook ran, not that the key did nothing: F1 in mode 1 fills the clipboard
  // instead.
  struct Case {
    int key, mode, test;
    std::vector<std::string> calls;
  } cases[] = {
      {kF1, 1, 0, {}},  // the Chinese of the lesson to the clipboard
      {kF1, 9, 0, {"key 112"}},
      {kF1, 2, 0, {}},
      {kPageUp, 9, 0, {"modes.PreviousWord"}},
      {kPageDown, 6, 0, {"modes.NextWord"}},
      {kPageDown, 9, 0, {"modes.NextWord"}},
      {kDown, 9, 0, {"modes.NextWord"}},
      {kUp, 6, 0, {"modes.PreviousWord"}},
      {kUp, 2, 0, {}},
      {kHome, 9, 0, {"modes.FirstNewWord"}},
      {kLeft, 4, 0, {"key 37", "modes.AfterKeyRules"}},
      {kLeft, 4, 1, {"modes.AfterKeyRules"}},  // the scored test has no word steps
      {kRight, 9, 0, {"key 39"}},
      {kRight, 8, 0, {}},
      {kF12, 8, 0, {"key 123"}},
      {kF12, 2, 0, {}},
      {kBackspace, 7, 0, {"key 8"}},
      {kBackspace, 1, 0, {}},
      {kSpace, 11, 0, {"key 32", "modes.AfterKeyRules"}},
      {kSpace, 2, 0, {}},
      {kF9, 9, 0, {"modes.WordReadSen"}},
      {'A', 4, 0, {"modes.AfterKeyRules"}},
      {'A', 13, 0, {}},
  };
  for (const Case& c : cases) {
    // A new window for each row, so neither the clipboard nor a moved sentence carries over to the
    // next.
    Keys w;
    w.app.state.mode.ModeIndex = c.mode;
    w.app.state.mode.WriteTestMode = c.test;
    w.log.clear();
    w.Press(c.key);
    EXPECT_THAT(w.log, ElementsAreArray(c.calls)) << "key " << c.key << " mode " << c.mode;
    EXPECT_EQ(!w.screen.clipboard.empty(), c.key == kF1 && c.mode == 1)
        << "key " << c.key << " mode " << c.mode;
    // Holds for the rows with an empty log too: a key without a step in the mode still counts as
    // keyboard input.
    EXPECT_EQ(w.app.state.keys.KeyboardInput, 1);
  }
}

// Sentence moves are read from sentence.f, which goes 1, 2, 3, 2 in mode 2 and back to 1 in mode
// 6.
TEST(KeyMap, SentenceKeysMoveAndAnEmptyLessonTakesNone) {
  Keys w;
  auto& st = w.app.state;
  st.mode.ModeIndex = 2;
  w.Press(kPageDown);
  EXPECT_EQ(st.sentence.f, 2);
  w.Press(kPageDown);
  EXPECT_EQ(st.sentence.f, 3);
  w.Press(kPageUp);
  EXPECT_EQ(st.sentence.f, 2);
  // Mode 6: PageUp goes to the previous sentence, Up to the previous word.
  st.mode.ModeIndex = 6;
  // Drops what the moves in mode 2 logged, so that the subset check below sees the one PageUp
  // alone.
  w.log.clear();
  w.Press(kPageUp);
  EXPECT_EQ(st.sentence.f, 1);
  // Only the sentence change's own resets and stacking run, no word step.
  EXPECT_THAT(w.log, ::testing::IsSubsetOf({"modes.SetCueStart", "modes.LayoutSpellSentence",
                                            "modes.SetCurrentNext"}));

  // Mode 7 empties the typing box only when the sentence changes.
  st.mode.ModeIndex = 7;
  w.form.WriteText.SetText("typed");
  w.Press(kPageUp);  // at sentence 1: nothing moves
  EXPECT_EQ(w.form.WriteText.Text(), "typed");
  w.Press(kDown);
  EXPECT_EQ(st.sentence.f, 2);
  EXPECT_EQ(w.form.WriteText.Text(), "");

  // An empty lesson: no key acts on a sentence.
  Keys e;
  // Overrides what Hold set. The labels still carry three records, so it is the zero count and
  // zero position that must stop the keys.
  e.app.state.sentence.f = 0;
  e.app.state.lesson.AllSenCount = 0;
  e.log.clear();
  for (int mode = 1; mode <= 13; ++mode) {
    e.app.state.mode.ModeIndex = mode;
    for (int key : {kPageUp, kPageDown, kHome, kUp, kDown, kF1, kF9, kF12, kLeft, kSpace})
      e.Press(key);
  }
  EXPECT_TRUE(e.log.empty());
  EXPECT_EQ(e.app.state.sentence.f, 0);
}

TEST(Flags, CtrlAndShiftLastUntilAnyKeyUpOrTheWindowLosesActivation) {
  Keys w;
  auto& k = w.app.state.keys;
  int code = kCtrl;
  // The second argument is the modifier mask: 2 with Ctrl down, 1 with Shift. One Ctrl press
  // raises three flags together, and NoteShiftDown belongs to Shift alone.
  w.form.RaiseKeyDown(code, 2);
  EXPECT_TRUE(k.SenSetWord && k.AllSetWord && k.CtrlKeyDown);
  EXPECT_FALSE(k.NoteShiftDown);
  code = kShift;
  w.form.RaiseKeyDown(code, 1);
  EXPECT_TRUE(k.NoteShiftDown);
  code = 'X';  // another key's release ends both
  w.form.RaiseKeyUp(code, 0);
  EXPECT_FALSE(k.SenSetWord || k.AllSetWord || k.CtrlKeyDown || k.NoteShiftDown);
  EXPECT_EQ(k.KeyReleased, 1);
  code = kRight;
  w.form.RaiseKeyDown(code, 0);
  EXPECT_EQ(k.KeyReleased, 0);
  EXPECT_EQ(k.InputStyle, 4);
  code = kCtrl;
  w.form.RaiseKeyDown(code, 2);
  // No key-up is raised here: a Ctrl let go while another window is active sends none to this one,
  // and the flag would otherwise stay set.
  w.form.OnDeactivate();
  EXPECT_FALSE(k.CtrlKeyDown);
}

TEST(Flags, ReleasingAWordStepKeyOfTheDictationStartsTheHints) {
  Keys w;
  auto& st = w.app.state;
  st.mode.ModeIndex = 4;
  bool panel = false;
  w.app.modes.calls.HintPanelShown = [&] { return panel; };
  // The columns are the held flag, whether the hint panel shows, WriteTestMode, and whether hints
  // must start. Only the first row starts them: a key was held, no panel is up and it is practice.
  for (auto [held, shown, test, starts] : {std::tuple{true, false, 0, true},
                                           {false, false, 0, false},
                                           {true, true, 0, false},
                                           {true, false, 1, false}}) {
    // Set by hand, because the test raises the release without the press before it.
    st.keys.WordStepHeld = held;
    st.mode.WriteTestMode = test;
    panel = shown;
    w.log.clear();
    int code = kLeft;
    w.form.RaiseKeyUp(code, 0);
    EXPECT_EQ(w.log == std::vector<std::string>{"modes.StartAutoHints"}, starts)
        << held << shown << test;
    // The flag is checked in practice only; the scored row pins down nothing but the missing hint
    // start.
    if (test == 0) {
      EXPECT_FALSE(st.keys.WordStepHeld);
    }
  }
}

TEST(Replay, CtrlF9SwitchesTheSpeedAndF9OnlyReplays) {
  // The columns are the rate before, the rate after and the menu item then ticked: item 0 for 1.0,
  // item 1 for 0.5. The 0.75 row shows that a rate between the two goes to 0.5, not to 1.0.
  for (auto [before, after, item] : {std::tuple{0.5, 1.0, 0}, {1.0, 0.5, 1}, {0.75, 0.5, 1}}) {
    Keys w;
    w.player.SetRate(before);
    int code = kCtrl;
    w.form.RaiseKeyDown(code, 2);
    code = kF9;
    w.form.RaiseKeyDown(code, 2);
    EXPECT_DOUBLE_EQ(w.player.Rate(), after) << before;
    for (const char* group : {"PlaySpeedSet", "SenSpeedSet", "VideoSpeedSet"}) {
      EXPECT_TRUE(w.app.form2().Item(group, item).Checked()) << group;
      EXPECT_FALSE(w.app.form2().Item(group, 1 - item).Checked()) << group;
    }
    // Plain F9 leaves the speed.
    w.form.RaiseKeyUp(code, 0);
    // The F9 release above also ended the Ctrl flag, so this press counts as plain F9 and the rate
    // must stay as it was.
    w.form.RaiseKeyDown(code, 0);
    EXPECT_DOUBLE_EQ(w.player.Rate(), after);
  }
  // Without a media player Ctrl+F9 only replays.
  Keys w;
  w.app.playback.LessonPlayer = nullptr;
  // Read before the keys, so the test compares with the menu's starting state instead of assuming
  // one.
  const bool slow = w.app.form2().Item("PlaySpeedSet", 1).Checked();
  int code = kCtrl;
  w.form.RaiseKeyDown(code, 2);
  code = kF9;
  w.form.RaiseKeyDown(code, 2);
  EXPECT_EQ(w.app.form2().Item("PlaySpeedSet", 1).Checked(), slow);
}

// Keys leaves sentence 1 current, so a back button has nowhere to go and shows the tip. The
// virtual clock checks both sides of the limit: still up at 999 ms, gone at 1000.
TEST(FirstSentenceTip, ShowsForOneSecond) {
  Keys w;
  w.form.BackModeCommand[6].SetVisible(true);
  w.form.BackModePicture.SetVisible(true);
  w.form.BackModeCommand[6].Click();
  EXPECT_TRUE(w.form.Picture7[29].Visible());
  EXPECT_EQ(w.form.Label1[95].Caption(), "当前已是第1句");
  w.clock.Advance(999);
  EXPECT_TRUE(w.form.Picture7[29].Visible());
  w.clock.Advance(1);
  EXPECT_FALSE(w.form.Picture7[29].Visible());
  // The timer must switch itself off as well, or it would go on firing after the tip is hidden.
  EXPECT_FALSE(w.app.modes.Timer25_4.Enabled());
  // The sentence-study look-alike back button shows it too.
  w.form.SenModePicture.SetVisible(true);
  w.form.Command2.SetVisible(true);
  w.form.Command2.Click();
  EXPECT_TRUE(w.form.Picture7[29].Visible());
}

TEST(FocusReturn, TheFirstFourMovesFromTheTreeGiveTheKeySinkTheFocus) {
  Keys w;
  w.form.TabImage[3].Click();  // recall
  auto& f = w.form;
  f.WriteText.SetFocus();  // somewhere else
  // Crossing the tree sets the move count back, so the four moves below are counted from here.
  f.TreeView1.OnMouseMove(0, 0, 0, 0);
  int moves = 0;
  for (; moves < 4; ++moves) {
    // Takes the focus away before each move; otherwise Combo1 could simply have kept it from the
    // move before.
    f.TextModePicture.SetFocus();  // the learner clicks elsewhere in between
    f.MainPicture.OnMouseMove(0, 0, 0, 0);
    EXPECT_TRUE(f.Combo1.HasFocus()) << moves;
  }
  f.TextModePicture.SetFocus();
  f.MainPicture.OnMouseMove(0, 0, 0, 0);
  EXPECT_FALSE(f.Combo1.HasFocus());
  // Crossing the tree starts the count again.
  f.TreeView1.OnMouseMove(0, 0, 0, 0);
  f.MainPicture.OnMouseMove(0, 0, 0, 0);
  EXPECT_TRUE(f.Combo1.HasFocus());

  // The page picture's limit is 10; a move over the bare window starts it again.
  w.form.TabImage[13].Click();
  w.app.state.hover.PageView = 0;
  // Counting from 0, moves 1 to 9 give Combo3 the focus and the tenth leaves it in the tree.
  for (int i = 1; i <= 10; ++i) {
    f.TreeView1.SetFocus();
    f.Picture2.OnMouseMove(0, 0, 0, 0);
    EXPECT_EQ(f.Combo3.HasFocus(), i < 10) << i;
  }
  f.OnMouseMove(0, 0, 0, 0);
  f.Picture2.OnMouseMove(0, 0, 0, 0);
  EXPECT_TRUE(f.Combo3.HasFocus());
}

TEST(FocusModeInput, HiddenBoxesAndAMinimisedWindowTakeNoFocus) {
  Keys w;
  auto& f = w.form;
  w.form.TabImage[4].Click();
  EXPECT_TRUE(f.WriteWordText.HasFocus());
  f.WriteWordText.SetVisible(false);
  // Parks the focus on the tree, so that finding it there afterwards proves the call moved
  // nothing.
  f.TreeView1.SetFocus();
  w.app.layout.FocusModeInput();
  EXPECT_TRUE(f.TreeView1.HasFocus());
  // Visible again, so in the second half only the minimised state can hold the focus back.
  f.WriteWordText.SetVisible(true);
  f.SetWindowState(ui::WindowState::kMinimized);
  w.app.layout.FocusModeInput();
  EXPECT_TRUE(f.TreeView1.HasFocus());
}

TEST(AnswerBoxes, ShowNoEditMenu) {
  Keys w;
  auto& f = w.form;
  for (ui::TextBox* box : {&f.CurrentWordWriteText, &f.WriteWordText, &f.BackText, &f.Text1[2],
                           &f.Text2[0], &f.WriteText})
    EXPECT_FALSE(box->ContextMenu()) << box->Name();
  // The counter-example: a box outside the answer boxes keeps its menu, so the loop above does not
  // pass merely because all menus are off.
  EXPECT_TRUE(f.Text1[3].ContextMenu());
}

TEST(BadInput, RandomKeysInEveryModeEndWithoutHarm) {
  Keys w;
  // The fixed seed makes a failing run repeat exactly. Modes run from -1 to 14, which takes in
  // values outside 1 to 13 that ModeSelect has to correct.
  std::mt19937 random(16);
  std::uniform_int_distribution<int> key(0, 255), mode(-1, 14), up(0, 1);
  for (int i = 0; i < 10000; ++i) {
    if (i % 500 == 0) {
      w.app.state.mode.ModeIndex = mode(random);
      w.app.modes.ModeSelect();
    }
    int code = key(random);
    if (up(random))
      w.form.RaiseKeyUp(code, 0);
    else
      w.form.RaiseKeyDown(code, 0);
    // Moves time on 7 ms for each event, 3.5 seconds for each picked mode, so that timers can fall
    // due between keys.
    w.clock.Advance(7);
  }
  // The lesson has three sentences, so whatever the keys did, the position must still name one of
  // them.
  EXPECT_GE(w.app.state.sentence.f, 1);
  EXPECT_LE(w.app.state.sentence.f, 3);
}

}  // namespace
}  // namespace modes_test
