// The sentence-time panel Picture7(20): the start and end of the current
// sentence in seconds, stepped, typed or taken from the playing sound, and
// stored into fields 2 and 3 of its record.

#include <cmath>

#include "app/app.h"
#include "app/main_form.h"
#include "authoring/authoring.h"
#include "common/number.h"
#include "common/text.h"
#include "lesson/format.h"
#include "platform/dialogs/dialogs.h"
#include "platform/mci/mci_device.h"
#include "platform/media/media_player.h"

namespace authoring {

namespace {

double Number(const ui::TextBox* box) { return box ? common::Val(box->Text()) : 0.0; }

}  // namespace

void Authoring::ShowTimePanel() {
  if (!form_ || !form_->Picture7.Exists(20)) return;
  ui::PictureBox& panel = form_->Picture7[20];
  panel.SetVisible(true);
  panel.ZOrder(0);
}

bool Authoring::SaveSenTime() {
  const long f = app_.state.sentence.f;
  ui::TextBox* start = Box(0);
  ui::TextBox* end = Box(1);
  if (!start || !end || f < 1 || f > app_.state.lesson.AllSenCount) return false;
  const std::string old = app_.lesson.Record(f);
  // A record without the field after the end time has no place for times.
  if (old.empty() || lesson::SeparatorPos(old, 4) == std::string::npos) return false;
  std::string record = lesson::ReplaceField(old, lesson::field::StartTime, TimeText(start->Text()));
  record = lesson::ReplaceField(record, lesson::field::EndTime, TimeText(end->Text()));
  return app_.lesson.SetRecord(f, record);
}

void Authoring::StoreTimes() {
  if (SaveSenTime()) app_.lesson.SaveDataOrTell();
  app_.layout.FocusModeInput();
}

void Authoring::StepBox(int box, double by) {
  if (ui::TextBox* b = Box(box)) b->SetText(common::NumberText(Number(b) + by));
}

void Authoring::TakePosition(int box) {
  ui::TextBox* b = Box(box);
  if (!b) return;
  const auto& pb = app_.playback;
  double seconds = 0;
  if (pb.BackupEngine()) {
    if (pb.MMControl2) seconds = static_cast<double>(pb.MMControl2->Position()) / 1000.0;
  } else if (pb.LessonPlayer) {
    seconds = pb.LessonPlayer->Position();
  }
  if (!std::isfinite(seconds)) seconds = 0;
  b->SetText(common::NumberText(seconds));
  StoreTimes();
}

void Authoring::xsb() {
  auto& s = app_.state.sentence;
  if (s.f < 1 || s.f > app_.state.lesson.AllSenCount) return;
  const double unit = app_.playback.BackupEngine() ? 1000.0 : 1.0;
  s.S1 = Number(Box(0)) * unit;
  s.S2 = Number(Box(1)) * unit;
  app_.playback.SenPlayCommand_Click();
  app_.layout.FocusModeInput();
  StoreTimes();
}

void Authoring::BatchShift() {
  auto& st = app_.state;
  const long first = st.sentence.f;
  const long last = form_ ? static_cast<long>(common::Val(form_->SenCountLabel.Caption()))
                          : st.lesson.AllSenCount;
  if (!form_ || first < 1 || first > last || last > st.lesson.AllSenCount) return;
  const double d = Number(Box(7));
  const bool backup = app_.playback.BackupEngine();
  // Each sentence's stored times, as the boxes would show them once it is
  // current, moved by the shift. Nothing is drawn between the sentences,
  // so the views are refreshed once, for the last one.
  for (long i = first; i <= last; ++i) {
    const std::string old = app_.lesson.Record(i);
    if (old.empty() || lesson::SeparatorPos(old, 4) == std::string::npos) continue;
    double start = common::Val(lesson::Field(old, lesson::field::StartTime));
    double end = common::Val(lesson::Field(old, lesson::field::EndTime));
    if (backup && std::fabs(start) < 1e12 && std::fabs(end) < 1e12) {
      // The backup engine shows the times it plays: whole milliseconds.
      start = static_cast<double>(common::RoundHalfEven(start * 1000)) / 1000;
      end = static_cast<double>(common::RoundHalfEven(end * 1000)) / 1000;
    }
    std::string record =
        lesson::ReplaceField(old, lesson::field::StartTime, common::NumberText(start + d));
    record = lesson::ReplaceField(record, lesson::field::EndTime, common::NumberText(end + d));
    app_.lesson.SetRecord(i, record);
  }
  st.sentence.f = last;
  app_.sentence.GoToSentence();
  const bool saved = app_.lesson.SaveDataOrTell();
  app_.layout.FocusModeInput();
  if (saved) Tell("修改完成");
}

}  // namespace authoring
