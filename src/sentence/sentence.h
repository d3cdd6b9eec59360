#pragma once
// The current sentence: which record is current, its times, its word labels
// in the sentence-level views, where its items start in the full text, the
// navigation buttons by its place in the lesson and the pause of every mode
// after it.

#include <string>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace sentence {

class Sentence {
 public:
  explicit Sentence(app::App& app) : app_(app) {}
  Sentence(const Sentence&) = delete;
  Sentence& operator=(const Sentence&) = delete;

  void Bind(app::MainForm& form) { form_ = &form; }

  // Makes sentence f current in every view: an f outside the lesson becomes
  // 1 (an empty lesson has none: f = 0), CurrentSenIndex = f, S1..S4 from
  // the record, the per-sentence state reset, the video strip's progress,
  // the recall marker, the time boxes, SentenceLabelBase, the media of a
  // notebook sentence's source, the word labels, the note box, the
  // navigation buttons and the pause timers; a silenced media player is
  // raised to full volume. Never plays and never starts or stops a timer.
  void GoToSentence();
  // The word labels 1.. of the current sentence from label 0, left to right
  // and wrapping at the view's width.
  void BuildSentenceWords();
  // The back and next buttons of every panel and the mini-bar menu by the
  // place of f in the lesson.
  void SetNavigationButtons();
  // ReadInterval from S1 and S2, then each mode's pause-timer interval from
  // its pause code and the tick of the matching pause-menu item.
  void SetPauseTimers();

  // The sentence-study panel's Chinese line and counter for f.
  void ShowSentenceText();
  // The sentence-study note box: the note of f without its outer blanks.
  void ShowNote();
  // The full-text and page underlines of sentence f only.
  void UnderlineSentence();
  // The look-alike back button at the first sentence, the first-sentence
  // button at the last.
  void PlaceSentenceButtons();

  // Index in AllWordTextLabel of the separator that ends the sentence before
  // f (0 for sentence 1): item n of sentence f is SentenceLabelBase + n.
  long SentenceLabelBase = 0;

 private:
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace sentence
