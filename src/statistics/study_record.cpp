/*
 * Keeps the running study totals in `app_.state.stats` and mirrors them in labels of the main
 * window. Two one-second timers drive the study and listening times, while the counting methods
 * are called once for each finished sentence or word. State is changed first and the labels are
 * then rewritten from it, so counting works even before a window is bound. Focus changes and the
 * statistics page switch the timers on and off.
 */
#include "statistics/study_record.h"

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"

namespace statistics {

namespace {

std::string TwoDigits(long v) { return (v < 10 ? "0" : "") + common::IntText(v); }

// A settings item held in a whole-number counter. A number beyond the
// counters' 32-bit range cannot be a count and leaves the counter as it was.
app::ItemBinding CounterBinding(long& counter) {
  // Both functions hold a reference to the counter, so it must live as long as the binding.
  return {[&counter](const std::string& t) {
            const std::optional<double> v = common::ParseNumber(t);
            const double n = v ? *v : common::Val(t);
            // Written as a negated range so that a NaN is refused too. The open bounds allow for
            // the cut towards zero: 2147483647.9 becomes 2147483647, while 2147483648 is refused.
            if (!(n > -2147483649.0 && n < 2147483648.0)) return false;
            counter = static_cast<long>(n);
            return true;
          },
          [&counter] { return common::IntText(counter); }};
}

}  // namespace

std::string DurationText(long seconds) {
  const long h = seconds / 3600;
  // Whole minutes less those already in the hours: 7384 seconds are 123 minutes, less 120, so 3;
  // the 4 seconds beyond 123 minutes remain, giving "02:03:04".
  const long m = seconds / 60 - h * 60;
  const long s = seconds - (seconds / 60) * 60;
  return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

// Uses the scheduler, state and settings of `app` at once, so they must be constructed before this
// object. Only the study clock is started here.
StudyRecord::StudyRecord(app::App& app) : Timer25_20(app.scheduler), Timer25_21(app.scheduler), app_(app) {
  Timer25_20.SetInterval(1000);
  Timer25_20.OnTimer = [this] { mbw(); };
  Timer25_20.SetEnabled(true);
  Timer25_21.SetInterval(1000);
  Timer25_21.OnTimer = [this] { mbl(); };
  // The day's counters and the word reads are stored as the captions of
  // their statistics cells; they are kept here as numbers.
  auto& st = app_.state.stats;
  app_.settings.Bind(79, CounterBinding(st.WordReadTotal));
  app_.settings.Bind(81, CounterBinding(st.TodayNewSen));
  app_.settings.Bind(82, CounterBinding(st.TodaySenRead));
  app_.settings.Bind(83, CounterBinding(st.TodayNewWord));
  app_.settings.Bind(84, CounterBinding(st.TodayWordRead));
}

void StudyRecord::Bind(app::MainForm& form) {
  form_ = &form;
  // The handler already installed is kept and called after the clock is switched, so other users
  // of the focus events still get them.
  auto gotFocus = form.OnGotFocus;
  form.OnGotFocus = [this, gotFocus] {
    Timer25_20.SetEnabled(true);
    if (gotFocus) gotFocus();
  };
  auto lostFocus = form.OnLostFocus;
  form.OnLostFocus = [this, lostFocus] {
    // The mode is read when the focus is lost; a later change of mode alone does not stop the
    // clock here.
    if (app_.state.mode.ModeIndex != 12) Timer25_20.SetEnabled(false);
    if (lostFocus) lostFocus();
  };
}

void StudyRecord::Show(int cell, const std::string& text) {
  if (form_ && form_->Label1.Exists(cell)) form_->Label1[cell].SetCaption(text);
}

void StudyRecord::ShowCounters() {
  const auto& st = app_.state.stats;
  Show(167, common::IntText(st.StudySenCount));
  Show(164, common::NumberText(st.SpokenNum));
  Show(171, common::IntText(st.StudyWordCount));
  Show(172, common::IntText(st.WordReadTotal));
  Show(201, common::IntText(st.TodayNewSen));
  Show(202, common::IntText(st.TodaySenRead));
  Show(200, common::IntText(st.TodayNewWord));
  Show(199, common::IntText(st.TodayWordRead));
}

void StudyRecord::ShowTimes() {
  const auto& st = app_.state.stats;
  Show(66, DurationText(static_cast<long>(st.StudyTime)));
  Show(203, DurationText(static_cast<long>(st.TodayStudyTime)));
  Show(145, DurationText(static_cast<long>(st.SpokenTime)));
  Show(204, DurationText(static_cast<long>(st.TodaySpokenTime)));
}

void StudyRecord::SenStudyAdd() {
  auto& st = app_.state.stats;
  const auto& lesson = app_.state.lesson;
  // The result of the list add decides whether the sentence counts as new. The read counters below
  // rise on every call, so repeats raise them without touching the new ones.
  if (app::StudyListAdd(st.StudySenList, app::StudySentenceKey(lesson.NodeIndex, lesson.CurrentSenIndex))) {
    ++st.StudySenCount;
    ++st.TodayNewSen;
  }
  st.SpokenNum += 1;
  ++st.TodaySenRead;
  ShowCounters();
}

void StudyRecord::WordStudyAdd() {
  auto& st = app_.state.stats;
  // Same scheme as for sentences, but keyed by the word itself instead of its place in a lesson.
  if (app::StudyListAdd(st.StudyWordList, app_.state.word.CurrentWord)) {
    ++st.StudyWordCount;
    ++st.TodayNewWord;
  }
  ++st.WordReadTotal;
  ++st.TodayWordRead;
  ShowCounters();
}

void StudyRecord::mbw() {
  auto& st = app_.state.stats;
  // Adds a fixed second per call and measures no elapsed time, so the timer interval must stay at
  // 1000 ms.
  st.StudyTime += 1;
  st.TodayStudyTime += 1;
  Show(66, DurationText(static_cast<long>(st.StudyTime)));
  Show(203, DurationText(static_cast<long>(st.TodayStudyTime)));
}

void StudyRecord::mbl() {
  auto& st = app_.state.stats;
  st.SpokenTime += 1;
  st.TodaySpokenTime += 1;
  Show(145, DurationText(static_cast<long>(st.SpokenTime)));
  Show(204, DurationText(static_cast<long>(st.TodaySpokenTime)));
}

void StudyRecord::StatisticsOpened() {
  // The seconds are added before the clocks stop and the labels are rewritten, so the page starts
  // from settled values that no tick changes while both clocks are off.
  mbw();
  mbl();
  Timer25_20.SetEnabled(false);
  Timer25_21.SetEnabled(false);
  ShowCounters();
  ShowTimes();
}

void StudyRecord::StatisticsClosed(bool playing) {
  Timer25_20.SetEnabled(true);
  Timer25_21.SetEnabled(playing);
}

}  // namespace statistics
