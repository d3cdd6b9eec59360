/*
 * Keeps the score and the counters of a dictation sentence as label captions, so the text on the
 * form is itself the stored value. Charge raises a counter and lowers the score, Passes compares
 * that score with PassMark, and StorePass writes a pass into the lesson and refreshes the passed
 * count. AllPassed and PassText read that count, so they need StorePass or Recount to have run
 * first. Without a bound form the score reads 100 and charges are dropped.
 */
#include "writing/scoring.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "lesson/format.h"
#include "writing/hint_panel.h"

namespace writing {

namespace {

// ChargeBand's result indexes this table directly, so it has to stay within 0 to 2.
constexpr long kWrongPoints[] = {10, 5, 3};

long Number(const ui::Label& label) {
  return static_cast<long>(std::lround(common::Val(label.Caption())));
}

void Add(ui::Label& label, long amount) {
  label.SetCaption(common::IntText(Number(label) + amount));
}

}  // namespace

std::string PassedRecord(std::string_view record, std::string_view note) {
  // The note is trimmed and mapped before it enters the record, because the record is split into
  // fields by position and free text must not add a separator.
  const std::string clean = lesson::SanitizeFreeText(common::Trim(note));
  return lesson::ReplaceField(lesson::ReplaceField(record, lesson::field::SentenceNote, clean),
                              lesson::field::DictationPassed, "1");
}

long PassMark(std::string_view set_fraction) {
  const std::optional<double> n = common::ParseNumber(set_fraction);
  // A mark that cannot be read lets no sentence pass by accident.
  if (!n || !std::isfinite(*n) || *n < 0 || *n > 100) return 100;
  // Rounded up so that a fractional mark is not weakened: 79.2 becomes 80, and a score of 79
  // fails.
  return static_cast<long>(std::ceil(*n));
}

void Scoring::Bind(app::MainForm& form) { form_ = &form; }

void Scoring::ResetCounters() {
  if (!form_) return;
  form_->WrongCountLabel.SetCaption("0");
  form_->NextCueCountLabel.SetCaption("0");
  form_->WordCueCountLabel.SetCaption("0");
  form_->SenFractionLabel.SetCaption("100");
}

long Scoring::Score() const { return form_ ? Number(form_->SenFractionLabel) : 100; }

void Scoring::Charge(Counter counter, long points) {
  if (!form_) return;
  ui::Label& raised = counter == Counter::kWrong  ? form_->WrongCountLabel
                      : counter == Counter::kHint ? form_->NextCueCountLabel
                                                  : form_->WordCueCountLabel;
  Add(raised, 1);
  // No floor: a score below 0 is shown as it is.
  Add(form_->SenFractionLabel, -points);
}

void Scoring::ChargeWrong() {
  Charge(Counter::kWrong, kWrongPoints[ChargeBand(app_.state.sentence.SenLetterWordCount)]);
}

bool Scoring::Scored() const {
  return app_.state.mode.WriteTestMode == 1 && app_.state.sentence.S4.empty();
}

bool Scoring::Passes() const { return Score() >= PassMark(app_.state.reading.SetFraction); }

std::string Scoring::FailText() const {
  return "您的本句得分为" + common::IntText(Score()) + "分，低于设定的过关分数" +
         common::IntText(PassMark(app_.state.reading.SetFraction)) +
         "分，您未能过关，请按空格键重做当前句子";
}

bool Scoring::StorePass() {
  if (!form_) return false;
  auto& st = app_.state;
  const long f = st.sentence.f;
  // Sentences are numbered from 1, so 0 or a number past the lesson's last sentence stores
  // nothing.
  if (f < 1 || f > st.lesson.AllSenCount) return false;
  // Kept whole, because a failed save puts exactly this text back.
  const std::string before = app_.lesson.Record(f);
  const std::string after =
      PassedRecord(before, lesson::Field(before, lesson::field::SentenceNote));
  bool saved = app_.lesson.SetRecord(f, after);
  if (saved) saved = app_.lesson.SaveData();
  if (!saved) {
    // What is held stays what the file holds, so the pass can be tried again.
    app_.lesson.SetRecord(f, before);
    app_.lesson.TellSaveFailure("本句听写成绩没有保存。");
    return false;
  }
  // Set only after the save succeeded: a non-empty S4 makes Scored() false, and a failed save must
  // leave the sentence open for another try.
  st.sentence.S4 = "1";
  if (ui::PictureBox* badge = form_->Picture7.Get(35)) badge->SetVisible(true);
  Recount();
  ShowProgress();
  return true;
}

long Scoring::Recount() {
  if (!form_) return 0;
  // The label may name more sentences than the lesson holds; the smaller number keeps Record(i)
  // within the lesson.
  const long count = std::min(Number(form_->SenCountLabel), app_.state.lesson.AllSenCount);
  long passed = 0;
  for (long i = 1; i <= count; ++i)
    if (lesson::Field(app_.lesson.Record(i), lesson::field::DictationPassed) == "1") ++passed;
  form_->WriteCountLabel.SetCaption(common::IntText(passed));
  return passed;
}

void Scoring::ShowProgress() {
  if (!form_) return;
  app_.results.ShowProgress();
  const double d = app_.state.display.DpiRatio;
  if (ui::Image* end = form_->IconImage.Get(26))
    end->SetLeft(form_->ProgressPicture.Left() + form_->ProgressPicture.Width() + 120 * d);
}

bool Scoring::AllPassed() const {
  // Compares the texts, not numbers, so both captions have to be written in the same plain form,
  // such as "12" and "12".
  return form_ && form_->WriteCountLabel.Caption() == form_->SenCountLabel.Caption();
}

std::string Scoring::PassText() const {
  const std::string head = "您的本句得分为" + common::IntText(Score()) + "分，";
  if (AllPassed()) return head + "恭喜您已完成本课听写";
  if (form_ && form_->SenNextCommand.Enabled())
    return head + "您已完成本句听写，请按空格键进入下一句";
  return head + "您已完成本句听写，当前句为最后一句，按空格键可以" + app_.catalogue.SenEndPhrase;
}

void Scoring::CompleteLesson() {
  app_.results.MarkLessonComplete();
  app_.results.ShowResults();
}

}  // namespace writing
