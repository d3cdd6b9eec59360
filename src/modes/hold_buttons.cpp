#include "modes/hold_buttons.h"

#include "app/app.h"
#include "app/main_form.h"

namespace modes {

namespace {

void Hide(ui::Control* c) {
  if (c) c->SetVisible(false);
}

template <class F>
void Call(const F& step) {
  if (step) step();
}

}  // namespace

HoldButtons::HoldButtons(app::App& app)
    : Timer25_0(app.scheduler),
      Timer25_8(app.scheduler),
      Timer25_32(app.scheduler),
      Timer25_33(app.scheduler),
      Timer25_34(app.scheduler),
      Timer25_36(app.scheduler),
      Timer25_3(app.scheduler),
      Timer25_15(app.scheduler),
      Timer25_16(app.scheduler),
      Timer25_17(app.scheduler),
      Timer25_18(app.scheduler),
      app_(app) {
  // The long presses and the first element of each hold fire once.
  auto once = [](ui::Timer& t, ui::Millis ms, std::function<void()> act) {
    t.SetInterval(ms);
    t.OnTimer = [&t, act = std::move(act)] {
      t.SetEnabled(false);
      act();
    };
  };
  once(Timer25_0, 300, [this] { Call(steps.WriteCueMode); });
  once(Timer25_3, 300, [this] { ShowWholeAnswerMasked(); });
  once(Timer25_8, 150, [this] { MoveOn(); });
  once(Timer25_17, 300, [this] { Timer25_15.SetEnabled(true); });
  once(Timer25_18, 300, [this] { Timer25_16.SetEnabled(true); });
  once(Timer25_32, 300, [this] { Timer25_33.SetEnabled(true); });
  once(Timer25_34, 300, [this] { Timer25_36.SetEnabled(true); });
  // The repeats. A button disabled while held ends its own repeat.
  Timer25_15.SetInterval(30);
  Timer25_15.OnTimer = [this] {
    if (form_ && form_->WriteModeCommand.Exists(5) && form_->WriteModeCommand[5].Enabled())
      Call(steps.WriteNextText);
    else
      Timer25_15.SetEnabled(false);
  };
  Timer25_16.SetInterval(30);
  Timer25_16.OnTimer = [this] {
    if (form_ && form_->WriteModeCommand.Exists(4) && form_->WriteModeCommand[4].Enabled())
      Call(steps.WriteBackText);
    else
      Timer25_16.SetEnabled(false);
  };
  Timer25_33.SetInterval(50);
  Timer25_33.OnTimer = [this] { RepeatNext(); };
  Timer25_36.SetInterval(50);
  Timer25_36.OnTimer = [this] { RepeatBack(); };
}

void HoldButtons::Bind(app::MainForm& form) {
  form_ = &form;
  using ui::Twips;
  form.WriteCommand.On(
      &ui::CommandButton::OnMouseDown,
      [this](int i, int button, int, Twips, Twips) { WriteCommand_MouseDown(i, button); });
  form.WriteCommand.On(&ui::CommandButton::OnMouseUp, [this](int i, int button, int, Twips, Twips) {
    WriteCommand_MouseUp(i, button);
    app_.layout.FocusModeInput();
  });
  form.BackModeCommand.On(&ui::CommandButton::OnMouseDown,
                          [this](int i, int, int, Twips, Twips) { BackModeCommand_MouseDown(i); });
  form.BackModeCommand.On(
      &ui::CommandButton::OnMouseUp,
      [this](int i, int button, int, Twips, Twips) { BackModeCommand_MouseUp(i, button); });
  form.WriteModeCommand.On(&ui::CommandButton::OnMouseDown, [this](int i, int, int, Twips, Twips) {
    WriteModeCommand_MouseDown(i);
  });
  form.WriteModeCommand.On(&ui::CommandButton::OnMouseUp,
                           [this](int i, int, int, Twips, Twips) { WriteModeCommand_MouseUp(i); });
}

bool HoldButtons::Enabled(int write_command) const {
  return form_ && form_->WriteCommand.Exists(write_command) &&
         form_->WriteCommand[write_command].Enabled();
}

// ---- The word-order dictation ------------------------------------------------

void HoldButtons::WriteCommand_MouseDown(int index, int button) {
  Call(app_.modes.calls.HideWordPicture);
  app_.state.keys.WordStepHeld = false;
  switch (index) {
    case 7:  // "提示": held, the whole answer; the prompt names the button
      app_.state.keys.InputStyle = 3;
      Timer25_0.SetEnabled(true);
      break;
    case 4:  // "填写": the next sentence 150 ms later, however short the press
      Timer25_8.SetEnabled(true);
      break;
    case 5:  // "填写": held, the words one after another; the prompt names it
      app_.state.keys.InputStyle = 1;
      Timer25_32.SetEnabled(true);
      break;
    case 6:  // "删除": held, back word by word
      Timer25_34.SetEnabled(true);
      break;
    default:
      app_.dictation.WriteCommand_MouseDown(index, button);
      break;
  }
}

void HoldButtons::WriteCommand_MouseUp(int index, int button) {
  if (!form_) return;
  auto& f = *form_;
  if (f.Text1.Exists(2) && f.Text1[2].Visible()) Call(steps.ReturnWrite);
  Hide(f.Picture7.Get(26));
  Hide(f.Picture7.Get(43));
  app_.state.keys.WordStepHeld = false;
  // The release of a button disabled while it was held steps no further.
  const bool enabled = Enabled(index);
  switch (index) {
    case 7:
      Timer25_0.SetEnabled(false);
      if (enabled && steps.WriteCueClick) steps.WriteCueClick(button);
      break;
    case 5:
      if (ui::PictureBox* tip = f.Picture7.Get(33)) tip->SetVisible(true);
      if (enabled) Call(steps.WritWordNext);
      Timer25_32.SetEnabled(false);
      Timer25_33.SetEnabled(false);
      break;
    case 6:
      if (ui::PictureBox* tip = f.Picture7.Get(33)) tip->SetVisible(true);
      if (enabled) Call(steps.WritWordBack);
      Timer25_34.SetEnabled(false);
      Timer25_36.SetEnabled(false);
      break;
    default:
      // The other buttons act on their release, with either mouse button.
      app_.dictation.WriteCommand_MouseUp(index, button);
      break;
  }
}

void HoldButtons::RepeatNext() {
  auto& keys = app_.state.keys;
  if (!Enabled(5)) {
    // No hidden word is left: the sentence is complete.
    keys.WordStepHeld = false;
    Timer25_33.SetEnabled(false);
    return;
  }
  keys.WordStepHeld = true;
  if (form_->WriteWordModePicture.TakesInput()) form_->WriteWordModePicture.SetFocus();
  Call(steps.WritWordNext);
}

void HoldButtons::RepeatBack() {
  auto& keys = app_.state.keys;
  if (!Enabled(6)) {
    // The first word is reached: its automatic hints start once.
    keys.WordStepHeld = false;
    Timer25_36.SetEnabled(false);
    Call(app_.modes.calls.StartAutoHints);
    app_.state.word.wnt = 0;
    return;
  }
  keys.WordStepHeld = true;
  Call(steps.WritWordBack);
}

void HoldButtons::MoveOn() {
  if (!form_) return;
  Hide(form_->WriteCommand.Get(4));
  if (form_->SenNextCommand.Enabled())
    app_.playback.SenNextCommand_Click();
  else
    app_.playback.SenBegainCommand_Click();
}

// ---- Free spelling ---------------------------------------------------------

void HoldButtons::BackModeCommand_MouseDown(int index) {
  if (index != 4) return;
  Call(app_.modes.calls.HideWordPicture);
  Timer25_3.SetEnabled(true);
}

void HoldButtons::BackModeCommand_MouseUp(int index, int /*button*/) {
  // Any release on the row takes away the next-lesson tip the pointer
  // rested on.
  app_.sentence.StudyAreaMove();
  if (index != 4 || !form_) return;
  Timer25_3.SetEnabled(false);
  if (form_->BackModeCommand[4].Enabled()) Call(steps.BackCueClick);
}

void HoldButtons::ShowWholeAnswerMasked() {
  Call(steps.SetShowEnglish);
  if (!form_) return;
  // Every word still under its mask shows its text on it.
  const ui::Label* mask = form_->Label1.Get(220);
  if (!mask) return;
  for (long i = 1; i <= app_.state.sentence.SenWordCount; ++i) {
    ui::Label* word = form_->BackLabel.Get(static_cast<int>(i));
    if (word && word->BackColor() == mask->BackColor()) word->SetForeColor(0);
  }
}

// ---- The sentence dictation ------------------------------------------------

void HoldButtons::WriteModeCommand_MouseDown(int index) {
  if (index == 5) Timer25_17.SetEnabled(true);
  if (index == 4) Timer25_18.SetEnabled(true);
}

void HoldButtons::WriteModeCommand_MouseUp(int index) {
  if (!form_ || (index != 4 && index != 5)) return;
  const bool enabled = form_->WriteModeCommand[index].Enabled();
  if (index == 5) {
    if (enabled) Call(steps.WriteNextText);
    Timer25_15.SetEnabled(false);
    Timer25_17.SetEnabled(false);
  } else {
    if (enabled) Call(steps.WriteBackText);
    Timer25_16.SetEnabled(false);
    Timer25_18.SetEnabled(false);
  }
}

}  // namespace modes
