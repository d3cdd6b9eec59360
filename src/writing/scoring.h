#pragma once
// The score of a dictation sentence and the stored result of the scored
// dictations (the word-order dictation and free spelling): the sentence
// counters, the pass mark, the pass written into the lesson, the count of
// passed sentences with its progress bar, and the lesson's star in the
// course results once every sentence has passed.

#include <string>
#include <string_view>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace writing {

// Record `record` as a pass stores it: fields 0 to 3 kept, field 4 the
// note (free text mapped to its full-width forms), field 5 "1", the rest
// from the "#" that closes field 5 on. A record too short for field 5 is
// given empty fields up to it; the number of fields is never lowered.
std::string PassedRecord(std::string_view record, std::string_view note);

// The pass mark as a number: SetFraction read as a number, 60 to 100; any
// other text counts as 100 (no sentence passes on a mark it cannot read).
long PassMark(std::string_view set_fraction);

class Scoring {
 public:
  explicit Scoring(app::App& app) : app_(app) {}
  Scoring(const Scoring&) = delete;
  Scoring& operator=(const Scoring&) = delete;

  void Bind(app::MainForm& form);

  // The sentence's counters as at its start: errors, hints and word hints
  // "0", the score "100".
  void ResetCounters();
  // The score as a number (the caption of SenFractionLabel).
  long Score() const;
  // The counters a charge raises.
  enum class Counter { kWrong, kHint, kWordHint };
  // Lowers the score by `points` and adds 1 to the counter.
  void Charge(Counter counter, long points);
  // One spelling error: WrongCountLabel + 1, the score down 10, 5 or 3.
  void ChargeWrong();

  // The current sentence scores: test mode (WriteTestMode 1) and not yet
  // passed (S4 empty).
  bool Scored() const;
  // The score is at least the pass mark.
  bool Passes() const;
  // "您的本句得分为" + score + "分，低于设定的过关分数" + mark + "分，您未能过关，请按空格键重做当前句子".
  std::string FailText() const;

  // A pass of the current sentence stored: S4 = "1", record f rewritten
  // through the lesson store with the note box's text and "1", the lesson
  // saved, the passed sentences counted again and the progress shown.
  // False when the lesson could not be saved: a "提示" message tells the
  // learner, S4 stays empty and nothing more is done.
  bool StorePass();
  // WriteCountLabel: the sentences 1..SenCountLabel whose field 5 is "1".
  long Recount();
  // Label1(27) "passed / count", the progress panel and its bar.
  void ShowProgress();
  // Every sentence of the list has passed (the two counter texts agree).
  bool AllPassed() const;
  // "您的本句得分为" + score + "分，" and what follows for a pass: the next
  // sentence, the last one (with SenEndPhrase), or the whole lesson done.
  std::string PassText() const;
  // The lesson starred in the course results and the results panel shown.
  void CompleteLesson();

 private:
  long Value(const char* which) const;
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace writing
