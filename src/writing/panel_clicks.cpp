/*
 * Gives six elements of the Picture7 array their click commands and runs a one-shot timer that
 * moves the focus to the spelling box. Bind stores the form and wraps the handlers already
 * attached, so an earlier OnClick runs first and Picture7_Click follows with the element's index.
 * Until Bind has run, clicks and timer ticks find no form and do nothing.
 */
#include "writing/panel_clicks.h"

#include <functional>

#include "app/app.h"
#include "app/main_form.h"
#include "ui/step.h"

namespace writing {

PanelClicks::PanelClicks(app::App& app) : Timer18(app.scheduler), app_(app) {
  Timer18.SetInterval(100);
  Timer18.OnTimer = [this] {
    // Switched off before anything else, so each enabling gives one tick even when the box cannot
    // take the focus.
    Timer18.SetEnabled(false);
    if (!form_) return;
    ui::TextBox& box = form_->WriteWordText;
    if (box.ShownInWindow() && box.TakesInput()) box.SetFocus();
  };
}

void PanelClicks::Bind(app::MainForm& form) {
  form_ = &form;
  // Only the elements with a command here; others keep their own handlers.
  for (int index : {3, 11, 35, 42, 49, 55}) {
    ui::PictureBox* p = form.Picture7.Get(index);
    if (!p) continue;
    // The earlier handler is copied into the new one. Binding the same form twice would wrap the
    // wrapper and run the command twice per click.
    std::function<void()> before = p->OnClick;
    p->OnClick = [this, index, before] {
      if (before) before();
      Picture7_Click(index);
    };
  }
  // A "本句已听写完成" badge is one button: a click on its tick or on its
  // text acts as a click on the badge.
  for (int index : {35, 42}) {
    ui::PictureBox* badge = form.Picture7.Get(index);
    if (!badge) continue;
    for (ui::Control* part : badge->Children()) {
      if (part->kind() != ui::Kind::kLabel && part->kind() != ui::Kind::kImage) continue;
      std::function<void()> before = part->OnClick;
      part->OnClick = [this, index, before] {
        if (before) before();
        Picture7_Click(index);
      };
    }
  }
}

// Reads form_ unchecked; Picture7_Click has tested it before calling.
bool PanelClicks::Shown(int index) const {
  const ui::PictureBox* p = form_->Picture7.Get(index);
  return p && p->Visible();
}

// On from a finished sentence: the next sentence, else the first sentence
// or the next lesson.
void PanelClicks::MoveOn() { app_.modes.NextSentenceStep(); }

void PanelClicks::Picture7_Click(int index) {
  if (!form_) return;
  auto& F = *form_;
  auto hideLookUp = [this] {
    if (app_.modes.calls.HideWordPicture) app_.modes.calls.HideWordPicture();
  };
  switch (index) {
    case 35:
    case 42:
      if (app_.dialogs)
        app_.dialogs->MessageBox("该句已拼写完成", platform::MsgButtons::kOk,
                                 platform::MsgIcon::kInformation, "提示");
      app_.results.ShowResults();
      return;
    case 3:
      app_.hints.Hide();
      // WordPicture is tested before hideLookUp runs; in the other order, a click meant to close
      // an open look-up could also move on to the next sentence.
      if (!F.WordPicture.Visible() && Shown(2)) MoveOn();
      hideLookUp();
      ui::Step([&] { app_.layout.FocusModeInput(); });
      return;
    case 11: {
      ui::Step([&] { app_.layout.FocusModeInput(); });
      const ui::Label* meaning = F.Label1.Get(144);
      const bool late =
          (app_.HasForm2() || app_.desktop) && app_.form2().Item("WordLate").Checked();
      if (late && meaning && meaning->Caption() == F.WordChineseTextLabel.Caption()) {
        if (F.Command1.Enabled())
          app_.words.NextNewWord();
        else if (F.Command6.Enabled())
          app_.words.Command6_Click();
      }
      return;
    }
    case 49:
      hideLookUp();
      return;
    case 55:
      if (!F.WordPicture.Visible() && Shown(1)) {
        // An accuracy of 70 against a required 80 calls RestOrder; 80 against 80 moves on.
        if (app_.state.word.OrderAccuracy < app_.state.reading.OrderRightRes) {
          app_.ordering.RestOrder();
        } else {
          MoveOn();
        }
      }
      hideLookUp();
      return;
    default:
      return;
  }
}

}  // namespace writing
