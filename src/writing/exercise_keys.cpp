/*
 * Maps a key code and the current mode number to a run of exercise steps. Key is the way in: mode
 * 9 goes to the fill-in object, mode 6 to Mode6Key, and the other modes to a handler chosen by the
 * key. A hint key first settles which word is served through LocateHintWord, then runs bound hooks
 * that fill a row of the hint panel, charge for it, and size and place the panel. The handlers
 * read a sentence's progress from which Picture7 items are visible; word indexes and modes live in
 * app_.state. AfterKeyRules is a separate call, meant to follow Key.
 */
#include "writing/exercise_keys.h"

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "platform/sounds/interface_sounds.h"
#include "ui/step.h"

namespace writing {

namespace {

// The key codes compared against, from the one table of them.
using ui::key::kBack;
using ui::key::kControl;
using ui::key::kF1;
using ui::key::kF10;
using ui::key::kF11;
using ui::key::kF12;
using ui::key::kF2;
using ui::key::kF3;
using ui::key::kF4;
using ui::key::kF5;
using ui::key::kF6;
using ui::key::kF7;
using ui::key::kF8;
using ui::key::kF9;
using ui::key::kLeft;
using ui::key::kRight;
using ui::key::kSpace;

// A hook that nobody has bound is skipped, so a key can run its remaining steps when one of them
// has no owner.
void Call(const common::Hook<void()>& step) {
  if (step) ui::Step([&] { step(); });
}

}  // namespace

ExerciseKeys::ExerciseKeys(app::App& app) : app_(app) {}

// False without a form or without that picture. The handlers use visibility as exercise state:
// picture 5 in mode 4 and picture 2 in mode 11 stand for a finished sentence.
bool ExerciseKeys::Shown(int picture7) const {
  const app::MainForm* F = app_.lesson.form();
  const ui::PictureBox* p = F ? F->Picture7.Get(picture7) : nullptr;
  return p && p->Visible();
}

// ---- Common steps ------------------------------------------------------------

// The hint word of modes 4, 8 and 11 loaded and looked up; false (and
// nothing read) when it names no word of the sentence.
bool ExerciseKeys::LocateHintWord() {
  // Modes 4 and 11 copy their own pointer into HintWordIndex after GetWord and before the load, so
  // the served word is the one being worked on. Mode 8 keeps the HintWordIndex it already has.
  auto& w = app_.state.word;
  const int mode = app_.state.mode.ModeIndex;
  app_.words.GetWord();
  if (mode == 4) w.HintWordIndex = w.DictationWordIndex;
  if (mode == 11) w.HintWordIndex = w.BackPointIndex;
  return app_.hints.LoadServedWord();
}

void ExerciseKeys::ShowPointer() {
  if (app::MainForm* F = app_.lesson.form()) Show(F->Picture7.Get(24), true);
}

void ExerciseKeys::ShowPanel() {
  if (app::MainForm* F = app_.lesson.form()) F->WordCuePicture.SetVisible(true);
}

// Raises the count of letters to show, so it has to run before SetCueFristLabel fills the row. It
// wraps past the end: for a five-letter word 4 becomes 5, and 5 becomes 1. With an empty word the
// count ends at 1.
void ExerciseKeys::NextLetter() {
  auto& w = app_.state.word;
  const long length = static_cast<long>(common::Len(app_.hints.ServedWord()));
  w.wnt += 1;
  if (w.wnt > length) w.wnt = 1;
}

// The whole word shown: one more whole-word hint, and 15, 10 or 5 points
// off by the sentence's words (the score may go below 0).
void ExerciseKeys::WholeWordPenalty() {
  app::MainForm* F = app_.lesson.form();
  if (!F) return;
  const long words = app_.state.sentence.SenLetterWordCount;
  // The hint count and the score are kept in the captions themselves: they are parsed, changed and
  // written back as text.
  F->WordCueCountLabel.SetCaption(
      std::to_string(static_cast<long>(common::Val(F->WordCueCountLabel.Caption())) + 1));
  // Short sentences cost more: 5 words take 15 points, 6 to 10 words take 10, and 11 or more take
  // 5. A score of 8 in a five-word sentence becomes -7.
  const long charge = words <= 5 ? 15 : (words <= 10 ? 10 : 5);
  F->SenFractionLabel.SetCaption(
      std::to_string(static_cast<long>(common::Val(F->SenFractionLabel.Caption())) - charge));
}

// Covered words stay unreadable: their text takes the cover colour.
void ExerciseKeys::CoverCoveredLetters() {
  app::MainForm* F = app_.lesson.form();
  const ui::Label* cover = F ? F->Label1.Get(220) : nullptr;
  if (!cover) return;
  for (long i = 1; i <= app_.state.sentence.SenWordCount; ++i)
    if (ui::Label* word = F->BackLabel.Get(static_cast<int>(i));
        word && word->BackColor() == cover->BackColor())
      word->SetForeColor(cover->BackColor());
}

// Free spelling: the pointed word counts as spelled, in the view's own
// list of covered words (a recoloured label alone would be pointed at
// again).
void ExerciseKeys::AcceptPointedWord() { app_.freeSpelling.AcceptWord(); }

// ---- The keys --------------------------------------------------------------------

void ExerciseKeys::Key(int key) {
  app::MainForm* F = app_.lesson.form();
  // Handlers further down use the form without testing it again, so this check has to stay ahead
  // of them.
  if (!F) return;
  const int mode = app_.state.mode.ModeIndex;
  // Modes 9 and 6 have key tables of their own and must leave before the switch, where the same
  // keys have other meanings.
  if (mode == 9) {
    app_.fillIn.Key(key);
    return;
  }
  if (mode == 6) {
    Mode6Key(key);
    return;
  }
  switch (key) {
    case kF1:
    case kF2:
    case kF3:
    case kF4:
      HintKey(key);
      return;
    case kF5:
      F5Key();
      return;
    case kF6:
      // On a finished sentence F6 moves on: in mode 4 only while WriteTestMode is 0, in mode 11
      // whatever it holds. On an unfinished one, HintWordIndex is set first so that the next hint
      // is for the word now pointed at.
      if (mode == 4) {
        if (Shown(5)) {
          if (app_.state.mode.WriteTestMode == 0) app_.modes.NextSentenceStep();
        } else {
          app_.state.word.HintWordIndex = app_.state.word.DictationWordIndex;
          Call(steps.SetClickLabelHints);
        }
      } else if (mode == 11) {
        if (Shown(2)) {
          app_.modes.NextSentenceStep();
        } else {
          app_.state.word.HintWordIndex = app_.state.word.BackPointIndex;
          Call(steps.SetBackLabel);
        }
      }
      return;
    case kLeft:
    case kRight:
    case kF7:
    case kF8:
      WordStepKey(key);
      return;
    case kSpace:
      SpaceKey();
      return;
    case kBack:
      BackspaceKey();
      return;
    case kF10:
      F10Key();
      return;
    case kF11:
      F11Key();
      return;
    case kF12:
      F12Key();
      return;
    default:
      return;
  }
}

// F1 to F4 show one hint row for the served word. The modes share the choice of row but differ in
// order and cost: modes 4 and 11 charge for a hint, mode 8 does not. If the word can't be located,
// no row is filled and nothing is charged.
void ExerciseKeys::HintKey(int key) {
  const int mode = app_.state.mode.ModeIndex;
  if (mode != 4 && mode != 8 && mode != 11) return;
  app::MainForm* F = app_.lesson.form();
  // F4 in mode 8 leaves early because it is the one hint key that also moves the focus to the
  // panel.
  if (mode == 8 && key == kF4) {
    // The panel is shown before it is given the focus: a hidden panel
    // cannot take it.
    if (!LocateHintWord()) return;
    ShowPanel();
    if (F->WordCuePicture.TakesInput()) F->WordCuePicture.SetFocus();
    Call(steps.SetCuePronLabel);
    Call(steps.SetCueWidth);
    app_.hints.KeepInside();
    return;
  }
  // The pointer is shown before the word is located, so it appears even when no hint can follow.
  if (mode == 11) ShowPointer();
  if (!LocateHintWord()) return;
  // The row is only chosen here and run later, because the modes run it at different points around
  // ShowPanel and the charge.
  const common::Hook<void()>* row = nullptr;
  switch (key) {
    case kF1:
      row = &steps.SetCueChineseLabel;
      break;
    case kF2:
      row = &steps.SetCueFristLabel;
      break;
    case kF3:
      row = &steps.SetWordReadLabel;
      break;
    default:
      row = &steps.SetCuePronLabel;
      break;
  }
  if (mode == 11) {
    // The letter count goes up before the row runs; the other way round, the row would show the
    // previous number of letters.
    if (key == kF2) NextLetter();
    Call(*row);
    if (key == kF3) {
      app_.playback.ReadWord();
      app_.hints.PlaceForFreeSpelling();
      ShowPanel();
      Call(steps.ChargeHint);
      return;
    }
    Call(steps.ChargeHint);
    // The width is set once the row has its text, and KeepInside comes after both sizing and
    // placing, since either can push the panel over an edge.
    Call(steps.SetCueWidth);
    app_.hints.PlaceForFreeSpelling();
    app_.hints.KeepInside();
    ShowPanel();
    return;
  }
  if (mode == 4) {
    Call(steps.PlaceHintPanel);
    switch (key) {
      case kF1:
        Call(*row);
        ShowPanel();
        break;
      case kF2:
        ShowPanel();
        NextLetter();
        Call(*row);
        break;
      case kF3:
        Call(*row);
        app_.playback.ReadWord();
        ShowPanel();
        // Reading the word aloud is charged like the other hints but skips the width and edge
        // steps below.
        Call(steps.ChargeHint);
        return;
      default:
        Call(*row);  // the panel shows through its placement
        break;
    }
    Call(steps.ChargeHint);
    Call(steps.SetCueWidth);
    app_.hints.KeepInside();
    return;
  }
  // Mode 8: never charged; F1 keeps the panel's visibility.
  if (key != kF1) ShowPanel();
  if (key == kF2) NextLetter();
  Call(*row);
  if (key == kF3) {
    app_.playback.ReadWord();
    return;
  }
  Call(steps.SetCueWidth);
  app_.hints.KeepInside();
}

// Shows the whole word on the first press and acts on it at the second. The caption of
// CueWordTextLabel is the only memory of the first press: while it differs from the served word
// the press counts as a first one, so moving to another word starts again.
void ExerciseKeys::F5Key() {
  auto& st = app_.state;
  app::MainForm* F = app_.lesson.form();
  const int mode = st.mode.ModeIndex;
  const bool practice = st.mode.WriteTestMode == 0;
  // 1. A finished word-order sentence moves on in practice, without a hint
  // or a charge; in a test it takes no hint at all.
  if (mode == 4 && Shown(5)) {
    if (practice) app_.modes.NextSentenceStep();
    return;
  }
  // 2.-3. The word not yet in row F5.
  if (F->CueWordTextLabel.Caption() != app_.hints.ServedWord()) {
    if (mode == 4) {
      if (!LocateHintWord()) return;
      Call(steps.PlaceHintPanel);
      Call(steps.SetCueWordTextLabel);
      ShowPanel();
      Call(steps.SetCueWidth);
      app_.hints.KeepInside();
      // The penalty comes after the word was located, so a press that finds no word costs nothing.
      // The mode 8 branch below shows the word without a penalty.
      WholeWordPenalty();
    } else if (mode == 8) {
      if (!LocateHintWord()) return;
      ShowPanel();
      Call(steps.SetCueWordTextLabel);
      Call(steps.SetCueWidth);
      app_.hints.KeepInside();
    } else if (mode == 11) {
      // A finished sentence moves on from here whatever WriteTestMode holds; the second-press
      // branch below asks for practice.
      if (Shown(2)) {
        app_.modes.NextSentenceStep();
        return;
      }
      // The word in the sentence is made readable before the hint is loaded, so it stays black
      // even if LocateHintWord then fails. An index without a label is skipped.
      if (ui::Label* word = F->BackLabel.Get(static_cast<int>(st.word.BackPointIndex))) {
        word->SetForeColor(ui::kBlack);
        word->SetMousePointer(ui::MousePointer::kArrow);
      }
      ShowPointer();
      if (!LocateHintWord()) return;
      Call(steps.SetCueWordTextLabel);
      Call(steps.SetCueWidth);
      app_.hints.PlaceForFreeSpelling();
      app_.hints.KeepInside();
      WholeWordPenalty();
      ShowPanel();
    }
    return;
  }
  // 4. The second F5 on the same word.
  if (mode == 4 && practice) {
    if (Shown(5))
      app_.modes.NextSentenceStep();
    else
      Call(app_.modes.Holds.steps.WritWordNext);
  } else if (mode == 11 && practice) {
    if (Shown(2))
      app_.modes.NextSentenceStep();
    else
      AcceptPointedWord();
  } else if (mode == 8) {
    // No sound player or no file means silence; the word is revealed either way.
    if (app_.sounds)
      if (auto path = app_.folder.Resolve("SETTING\\Sound\\MouUp.wav"))
        app_.sounds->Play(path->string());
    app_.hints.Hide();
    app_.listenPick.Reveal(st.word.HintWordIndex);
  }
}

// Left and F7 step back, Right and F8 step forward. In mode 4 this works in practice only; mode 7
// answers F7 and F8 and ignores the arrows.
void ExerciseKeys::WordStepKey(int key) {
  auto& st = app_.state;
  app::MainForm* F = app_.lesson.form();
  const int mode = st.mode.ModeIndex;
  const bool back = key == kLeft || key == kF7;
  if (mode == 4 && st.mode.WriteTestMode == 0) {
    // The enabled state of buttons 6 and 5 says whether a step back or forward exists. With no
    // word ahead, a forward key goes on to the next sentence, but only while KeyReleased is 1; a
    // back key then does nothing.
    ui::CommandButton* button = F->WriteCommand.Get(back ? 6 : 5);
    if (button && button->Enabled()) {
      if (F->WriteWordModePicture.ShownInWindow()) F->WriteWordModePicture.SetFocus();
      Call(back ? app_.modes.Holds.steps.WritWordBack : app_.modes.Holds.steps.WritWordNext);
    } else if ((key == kRight || key == kF8) && st.keys.KeyReleased == 1) {
      app_.modes.NextSentenceStep();
    }
  } else if (mode == 11) {
    Call(back ? steps.OrderPointBack : steps.OrderPointNext);
  } else if (mode == 7 && (key == kF7 || key == kF8)) {
    Call(key == kF7 ? app_.modes.Holds.steps.WriteBackText : app_.modes.Holds.steps.WriteNextText);
  }
}

void ExerciseKeys::SpaceKey() {
  auto& st = app_.state;
  app::MainForm* F = app_.lesson.form();
  const int mode = st.mode.ModeIndex;
  const bool test = st.mode.WriteTestMode == 1;
  // The pass mark is read as the completion prompt reads it.
  const bool below = test && !app_.scoring.Passes();
  if (mode == 11 && Shown(2)) {
    // A test sentence below the mark starts again unless picture 42 is showing, in which case it
    // moves on like a passed one. Both ways end with an empty answer and a hidden pointer.
    if (below && !Shown(42))
      Call(steps.BackToRest);
    else
      app_.modes.NextSentenceStep();
    F->BackText.SetText("");
    Show(F->Picture7.Get(24), false);
  } else if (mode == 4 && Shown(5)) {
    if (below) {
      Call(app_.results.calls.WriteToRest);
    } else {
      app_.modes.NextSentenceStep();
      Call(app_.lesson.steps.StartTimer18);
    }
  }
}

// Clears a whole answer, and in modes 11 and 4 only while the matching picture (6 or 38) is
// visible; otherwise the text is left alone.
void ExerciseKeys::BackspaceKey() {
  auto& st = app_.state;
  app::MainForm* F = app_.lesson.form();
  switch (st.mode.ModeIndex) {
    case 11:
      if (Shown(6)) {
        F->BackText.SetText("");
        Show(F->Picture7.Get(24), false);
      }
      break;
    case 4:
      if (Shown(38)) {
        F->WriteWordText.SetText("");
        // The count of right letters goes back with the text, or the next answer would start with
        // the old count.
        st.word.WordRightCount = 0;
      }
      break;
    case 7:
      Show(F->Picture7.Get(31), false);
      break;
    default:
      break;
  }
}

void ExerciseKeys::F10Key() {
  auto& st = app_.state;
  app::MainForm* F = app_.lesson.form();
  switch (st.mode.ModeIndex) {
    case 11: {
      // A covered word is recognised by sharing label 220's background colour. Blackening its text
      // makes it readable against that colour. Without label 220 the loop is skipped, but
      // SetShowEnglish still runs.
      const ui::Label* cover = F->Label1.Get(220);
      for (long i = 1; cover && i <= st.sentence.SenWordCount; ++i)
        if (ui::Label* word = F->BackLabel.Get(static_cast<int>(i));
            word && word->BackColor() == cover->BackColor())
          word->SetForeColor(ui::kBlack);
      Call(app_.modes.Holds.steps.SetShowEnglish);
      break;
    }
    case 7:
      Call(steps.CueEnglishCommand);
      break;
    case 4:
      Call(app_.modes.Holds.steps.WriteCueMode);
      break;
    default:
      break;
  }
}

// In modes 4 and 11 the labels are set to fixed states, not toggled, so pressing F11 again changes
// nothing.
void ExerciseKeys::F11Key() {
  app::MainForm* F = app_.lesson.form();
  switch (app_.state.mode.ModeIndex) {
    case 7:
      Call(steps.CueChineseCommand);
      break;
    case 11:
      Show(F->Label1.Get(117), false);
      Show(F->Label1.Get(116), true);
      break;
    case 4:
      Show(F->Label1.Get(115), false);
      F->WriteWordChineseLabel.SetVisible(true);
      break;
    default:
      break;
  }
}

void ExerciseKeys::F12Key() {
  app::MainForm* F = app_.lesson.form();
  switch (app_.state.mode.ModeIndex) {
    case 4:
      Call(app_.results.calls.WriteToRest);
      break;
    case 8:
      Call(app_.sentence.ClickModeRest);
      break;
    case 11:
      Call(steps.BackToRest);
      break;
    case 7:
      F->WriteText.SetText("");
      Show(F->Picture7.Get(31), false);
      break;
    default:
      break;
  }
}

void ExerciseKeys::Mode6Key(int key) {
  app::MainForm* F = app_.lesson.form();
  switch (key) {
    case kF1:
      if (ui::Label* meaning = F->Label1.Get(144)) {
        meaning->SetForeColor(ui::kBlack);
        // Copies what WordChineseTextLabel holds at this moment; no word is loaded first.
        meaning->SetCaption(F->WordChineseTextLabel.Caption());
      }
      break;
    case kF3:
      // The running voice is paused first so that the word is not spoken over it.
      app_.playback.VoicePause();
      app_.playback.ReadWord();
      break;
    case kF11:
      F->VoiceChineseTextLabel.SetMousePointer(ui::MousePointer::kArrow);
      F->VoiceChineseTextLabel.SetVisible(true);
      Show(F->Label1.Get(151), false);
      break;
    case kBack:
      if (Shown(10))
        if (ui::TextBox* box = F->Text1.Get(3)) box->SetText("");
      break;
    default:
      break;
  }
}

void ExerciseKeys::AfterKeyRules(int key) {
  auto& st = app_.state;
  app::MainForm* F = app_.lesson.form();
  const int mode = st.mode.ModeIndex;
  if (mode == 4 && st.mode.WriteTestMode == 0 &&
      (key == kLeft || key == kRight || key == kF7 || key == kF8) && !st.keys.WordStepHeld)
    st.keys.WordStepHeld = true;
  if (mode == 4 && F) {
    const ui::TextBox* answer = F->Text1.Get(2);
    // Any key except F9, F10 and F11 closes a visible answer view and returns to writing. F10 and
    // F11 are display keys in this mode, so they leave it open.
    if (answer && answer->Visible() && key != kF9 && key != kF10 && key != kF11)
      Call(app_.modes.Holds.steps.ReturnWrite);
  }
  // In mode 11 the Control key leaves the pop-up open; in mode 4 Control closes it like any other
  // key.
  if (mode == 4 || (mode == 11 && key != kControl))
    if (app_.modes.calls.HideWordPicture) app_.modes.calls.HideWordPicture();
}

}  // namespace writing
