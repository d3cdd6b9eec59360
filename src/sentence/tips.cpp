// The last-sentence tips: "next lesson" (Picture7(17)) beside the panels'
// next-lesson buttons and the video's last-sentence tip (Picture7(15)). Each
// is shown with the one-shot Timer25_7, which hides both 1.5 s later; while
// the pointer rests on the tip the timer is off, and the first move over the
// study area afterwards hides it. A move over the sentence-study panel also
// hides its A-B tip Picture7(39).

#include <functional>
#include <utility>

#include "app/app.h"
#include "app/main_form.h"
#include "sentence/sentence.h"

namespace sentence {

namespace {

// Runs `extra` after the handler the control already has.
void AfterMove(ui::Control& c, std::function<void()> extra) {
  ui::Control::MouseHandler before = c.OnMouseMove;
  c.OnMouseMove = [before, extra = std::move(extra)](int b, int s, ui::Twips x, ui::Twips y) {
    if (before) before(b, s, x, y);
    extra();
  };
}

}  // namespace

Sentence::Sentence(app::App& app)
    : Timer25_1(app.scheduler), Timer25_28(app.scheduler), Timer25_7(app.scheduler), app_(app) {
  Timer25_1.SetInterval(200);
  Timer25_1.OnTimer = [this] {
    Timer25_1.SetEnabled(false);
    app_.listenPick.WholeSentenceToggle();
  };
  Timer25_28.SetInterval(400);
  Timer25_28.OnTimer = [this] {
    Timer25_28.SetEnabled(false);
    app_.listenPick.WholeSentenceToggle();
  };
  Timer25_7.SetInterval(1500);
  Timer25_7.OnTimer = [this] {
    Timer25_7.SetEnabled(false);
    if (!form_) return;
    for (int i : {17, 15})
      if (ui::PictureBox* tip = form_->Picture7.Get(i)) tip->SetVisible(false);
  };
}

void Sentence::Bind(app::MainForm& form) {
  form_ = &form;
  // The next-lesson buttons of the panels show the tip while the pointer
  // passes over them.
  auto next_lesson = [this] { ShowLastSentenceTip(17); };
  for (auto [array, index] : {std::pair{&form.BackModeCommand, 0},
                              {&form.OrderModeCommand, 0},
                              {&form.VoiceModeCommand, 0},
                              {&form.WriteCommand, 0},
                              {&form.WriteModeCommand, 3}}) {
    if (ui::CommandButton* b = array->Get(index)) AfterMove(*b, next_lesson);
  }
  AfterMove(form.SenBegainCommand, next_lesson);
  AfterMove(form.WordBegainCommand, next_lesson);
  // The study area: the panels, the sentence dictation's box and the word
  // labels of every exercise.
  auto study = [this] { StudyAreaMove(); };
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &form.BackModePicture, &form.ClickWordModePicture, &form.CurrentWordModePicture,
           &form.OrderModePicture, &form.SenModePicture, &form.VoiceModePicture,
           &form.WriteModePicture, &form.WriteWordModePicture, &form.RichTextBox2})
    AfterMove(*c, study);
  // The sentence-study panel also takes its A-B tip away.
  AfterMove(form.SenModePicture, [this] {
    if (ui::PictureBox* tip = form_->Picture7.Get(39); tip && tip->Visible()) tip->SetVisible(false);
  });
  for (auto* labels :
       {&form.BackLabel, &form.ClickWordLabel, &form.CurrentWordSenLabel, &form.OrderLabel,
        &form.RecordWordLabel, &form.SenWordLabel, &form.WriteWordLabel}) {
    labels->On(&ui::Label::OnMouseMove,
               [this](int, int, int, ui::Twips, ui::Twips) { StudyAreaMove(); });
  }
}

void Sentence::ShowLastSentenceTip(int index) {
  if (form_)
    if (ui::PictureBox* tip = form_->Picture7.Get(index)) tip->SetVisible(true);
  Timer25_7.SetEnabled(true);
}

void Sentence::KeepLastSentenceTip() { Timer25_7.SetEnabled(false); }

void Sentence::StudyAreaMove() {
  if (!form_ || Timer25_7.Enabled()) return;
  if (ui::PictureBox* tip = form_->Picture7.Get(17); tip && tip->Visible()) tip->SetVisible(false);
}

}  // namespace sentence
