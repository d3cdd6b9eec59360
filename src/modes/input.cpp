// The keyboard of the main window and the focus return of the reading
// views: the key map, the modifier flags, the replay and speed keys, the
// first-sentence tip and the move counters.

#include <exception>

#include "app/app.h"
#include "app/main_form.h"
#include "modes/modes.h"
#include "platform/media/media_player.h"
#include "ui/step.h"

namespace modes {

namespace {

// The key codes compared against, from the one table of them.
using ui::key::kBack;
using ui::key::kControl;
using ui::key::kDown;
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
using ui::key::kHome;
using ui::key::kLeft;
using ui::key::kPageDown;
using ui::key::kPageUp;
using ui::key::kRight;
using ui::key::kShift;
using ui::key::kSpace;
using ui::key::kUp;

using ui::Step;

bool In(int mode, std::initializer_list<int> modes) {
  for (int m : modes)
    if (m == mode) return true;
  return false;
}

// The modes whose exercise has a step for the key; "practice" marks the
// word-order dictation's steps that only its practice form has.
bool HasExerciseStep(int key, int mode, bool practice) {
  const bool practice4 = mode == 4 && practice;
  switch (key) {
    case kBack:
      return In(mode, {9, 11, 4, 6, 7});
    case kSpace:
      return In(mode, {11, 4});
    case kLeft:
    case kRight:
      return practice4 || In(mode, {11, 9});
    case kF1:
    case kF3:
      return In(mode, {9, 6, 11, 4, 8});
    case kF2:
    case kF4:
      return In(mode, {9, 11, 4, 8});
    case kF5:
      return In(mode, {9, 4, 8, 11});
    case kF6:
      return In(mode, {4, 11, 9});
    case kF7:
    case kF8:
      return practice4 || In(mode, {9, 11, 7});
    case kF10:
      return In(mode, {11, 7, 9, 4});
    case kF11:
      return In(mode, {7, 11, 4, 9, 6});
    case kF12:
      return In(mode, {4, 8, 11, 9, 7});
    default:
      return false;
  }
}

}  // namespace

Modes::Modes(app::App& app) : Timer25_4(app.scheduler), Holds(app), app_(app) {
  Timer25_4.SetInterval(1000);
  Timer25_4.OnTimer = [this] {
    Timer25_4.SetEnabled(false);
    if (!form_) return;
    for (int i : {19, 28, 29})
      if (ui::PictureBox* tip = form_->Picture7.Get(i)) tip->SetVisible(false);
  };
}

void Modes::BindInput(app::MainForm& form) {
  form.KeyPreview = true;
  form.OnKeyDown = [this](int& key, int) { Form_KeyDown(key); };
  form.OnKeyUp = [this](int& key, int) { Form_KeyUp(key); };
  std::function<void()> deactivate = form.OnDeactivate;
  form.OnDeactivate = [this, deactivate] {
    Form_Deactivate();
    if (deactivate) deactivate();
  };
  // Moves over the reading views and the bare window.
  form.MainPicture.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) { RecallMove(); };
  form.TextModePicture.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) { RecallMove(); };
  form.AllWordMainPicture.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) { FullTextMove(); };
  form.AllWordModePicture.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) { FullTextMove(); };
  form.Picture2.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) { PageMove(); };
  ui::Control::MouseHandler drag = form.OnMouseMove;
  form.OnMouseMove = [this, drag](int buttons, int shift, ui::Twips x, ui::Twips y) {
    BareWindowMove();
    if (drag) drag(buttons, shift, x, y);
  };
  form.Label1.On(&ui::Label::OnClick, [this](int index) { Label1_Click(index); });
  // A click on a typing view, on its hint panel or on the word pop-up over
  // it leaves the keyboard with the view's box: the host gives the panel
  // the keyboard on the press, also for a label or an image drawn on it,
  // and a button takes it itself. A window the click opened keeps it: the
  // box has it back when the main window is active again.
  form.OnControlReleased = [this](ui::Control& c) {
    if (form_) KeepTypingBoxKeyboard(c);
  };
  form.mailLabel.OnClick = [this] { mailLabel_Click(); };
  // The look-alike back buttons at sentence 1 show the first-sentence tip.
  form.Command2.OnClick = [this] { SetFristCue(); };
  if (ui::CommandButton* b = form.WriteCommand.Get(9)) b->OnClick = [this] { SetFristCue(); };
  if (ui::CommandButton* b = form.BackModeCommand.Get(6)) b->OnClick = [this] { SetFristCue(); };
}

void Modes::KeepTypingBoxKeyboard(const ui::Control& c) {
  auto& F = *form_;
  const int mode = app_.state.mode.ModeIndex;
  if (!In(mode, {4, 6, 7, 9, 11})) return;  // the views with a typing box
  const ui::Control* view = PanelOf(mode);
  switch (c.kind()) {
    case ui::Kind::kTextBox:
    case ui::Kind::kRichTextBox:
    case ui::Kind::kComboBox:
    case ui::Kind::kListBox:
      return;  // it takes the keys itself
    default:
      break;
  }
  for (const ui::Control* k = &c; k; k = k->Container()) {
    if (k == view || k == &F.WordCuePicture || k == &F.WordPicture) {
      app_.layout.FocusModeInput();
      return;
    }
  }
}

bool Modes::LessonOpen() const {
  const auto& st = app_.state;
  return st.sentence.f >= 1 && st.lesson.AllSenCount >= 1;
}

void Modes::Form_KeyDown(int key) {
  auto& st = app_.state;
  auto& keys = st.keys;
  const int mode = st.mode.ModeIndex;
  keys.KeyboardInput = 1;
  keys.LastKeyDown = key;
  switch (key) {
    case kShift:
      keys.NoteShiftDown = true;
      break;
    case kControl:
      keys.SenSetWord = true;
      keys.AllSetWord = true;
      keys.CtrlKeyDown = true;
      break;
    case kRight:
      keys.InputStyle = 4;
      break;
    case kF5:
      keys.InputStyle = 8;
      break;
    case kF6:
      keys.InputStyle = 5;
      break;
    case kF8:
      keys.InputStyle = 7;
      break;
    default:
      break;
  }
  // An empty lesson has no sentence for a key to act on.
  if (LessonOpen()) {
    SentenceKey(key);
    if (key == kF1 && mode == 1) Step([&] { app_.reading.CopyChinese(); });
    if (HasExerciseStep(key, mode, st.mode.WriteTestMode == 0) && calls.ExerciseKey)
      Step([&] { calls.ExerciseKey(key); });
  }
  if (key == kRight || key == kF8) keys.KeyReleased = 0;
  if (LessonOpen() && (mode == 4 || mode == 11) && calls.AfterKeyRules)
    Step([&] { calls.AfterKeyRules(); });
}

void Modes::SentenceKey(int key) {
  auto& st = app_.state;
  auto& p = app_.playback;
  const int mode = st.mode.ModeIndex;
  auto call = [](const Calls::Step& s) {
    if (s) Step([&] { s(); });
  };
  ui::CommandButton* back = form_ ? &form_->SenBackCommand : nullptr;
  switch (key) {
    case kPageUp:
      if (mode == 9) {
        call(calls.PreviousWord);
        return;
      }
      if (back && back->Enabled()) {
        p.SenBackCommand_Click();
        if (mode == 7 && form_) form_->WriteText.SetText("");
      }
      if (mode == 7) FocusSentenceDictation();
      return;
    case kPageDown:
      if (mode == 9 || mode == 6) {
        call(calls.NextWord);
        return;
      }
      NextSentenceStep();
      if (mode == 7) FocusSentenceDictation();
      return;
    case kHome:
      if (mode == 9) {
        st.speech.NoteReadSen = false;
        call(calls.FirstNewWord);
      } else {
        p.SenFrist();
      }
      return;
    case kUp:
      if (In(mode, {4, 7, 11})) {
        if (back && back->Enabled()) p.SenBackCommand_Click();
        if (mode == 7) FocusSentenceDictation();
      } else if (mode == 9 || mode == 6) {
        call(calls.PreviousWord);
      }
      return;
    case kDown:
      if (In(mode, {4, 7, 11})) {
        NextSentenceStep();
        if (mode == 7) FocusSentenceDictation();
      } else if (mode == 9 || mode == 6) {
        call(calls.NextWord);
      }
      return;
    case kF9:
      ReplayKey();
      return;
    default:
      return;
  }
}

void Modes::NextSentenceStep() {
  auto& p = app_.playback;
  if (form_ && form_->SenNextCommand.Enabled()) {
    p.SenNextCommand_Click();
    if (app_.state.mode.ModeIndex == 7) form_->WriteText.SetText("");
  } else {
    p.SenBegainCommand_Click();
  }
}

void Modes::FocusSentenceDictation() {
  if (!form_) return;
  if (form_->WriteModePicture.ShownInWindow()) form_->WriteModePicture.SetFocus();
  if (form_->WriteText.ShownInWindow() && form_->WriteText.TakesInput())
    form_->WriteText.SetFocus();
}

void Modes::ReplayKey() {
  auto& st = app_.state;
  auto& p = app_.playback;
  const int mode = st.mode.ModeIndex;
  // Ctrl+F9 switches between normal and slow speed; without a media player
  // there is no rate and the key only replays.
  if (st.keys.CtrlKeyDown && p.LessonPlayer) {
    const bool slow = p.LessonPlayer->Rate() == 0.5;
    if (app_.desktop) Step([&] { app_.form2().CheckSpeedGroups(slow ? 0 : 1); });
    p.LessonPlayer->SetRate(slow ? 1.0 : 0.5);
  }
  if (mode == 9) {
    if (calls.WordReadSen) Step([&] { calls.WordReadSen(); });
  } else {
    p.SenPlaySound();
  }
  if (mode == 6) {
    st.speech.PickReadSen = true;
    st.speech.NoteReadSen = true;
    p.SenPlayCommand_Click();
  }
}

void Modes::Form_KeyUp(int key) {
  auto& st = app_.state;
  auto& keys = st.keys;
  Form_Deactivate();
  keys.KeyReleased = 1;
  if (st.mode.ModeIndex == 4 && st.mode.WriteTestMode == 0 &&
      (key == kLeft || key == kRight || key == kF7 || key == kF8)) {
    const bool hints_shown = calls.HintPanelShown && calls.HintPanelShown();
    if (keys.WordStepHeld && !hints_shown && calls.StartAutoHints)
      Step([&] { calls.StartAutoHints(); });
    keys.WordStepHeld = false;
  }
}

void Modes::Form_Deactivate() {
  auto& keys = app_.state.keys;
  keys.SenSetWord = false;
  keys.AllSetWord = false;
  keys.CtrlKeyDown = false;
  keys.NoteShiftDown = false;
}

void Modes::SetFristCue() {
  if (!form_) return;
  if (ui::PictureBox* tip = form_->Picture7.Get(29)) tip->SetVisible(true);
  Timer25_4.SetEnabled(true);
}

// ---- Focus return on pointer moves ------------------------------------------

void Modes::RecallMove() {
  auto& h = app_.state.hover;
  if (++h.Recall < 5 && form_) {
    if (form_->Combo1.ShownInWindow() && form_->Combo1.TakesInput()) form_->Combo1.SetFocus();
  }
}

void Modes::FullTextMove() {
  auto& h = app_.state.hover;
  if (++h.FullText < 5 && form_) {
    if (form_->Combo2.ShownInWindow() && form_->Combo2.TakesInput()) form_->Combo2.SetFocus();
  }
}

void Modes::PageMove() {
  auto& h = app_.state.hover;
  if (++h.PageView < 10 && form_) {
    if (form_->Combo3.ShownInWindow() && form_->Combo3.TakesInput()) form_->Combo3.SetFocus();
  }
}

void Modes::BareWindowMove() { app_.state.hover.PageView = 0; }

}  // namespace modes
