#pragma once
// The current word of the current sentence: the word the learner picked,
// else the sentence's first new word, else the widest word; its place in
// the lesson and among the lesson's new words, and the step to the next new
// word.

#include "common/hook.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace writing {

class CurrentWord {
 public:
  explicit CurrentWord(app::App& app);
  CurrentWord(const CurrentWord&) = delete;
  CurrentWord& operator=(const CurrentWord&) = delete;

  // Takes the main window's labels.
  void Bind(app::MainForm& form);

  // Chooses the current word of sentence f: PickedWordIndex when above 0,
  // else the first new word, else the widest word beginning with a letter;
  // then its place in the full text and the new-word counters.
  void GetWord();
  // Steps to the next new word of the lesson, into its sentence.
  void NextNewWord();
  // Goes back to the lesson's first new word.
  void WordFrist();
  // Word browse after the sentence's repeats: on to the next new word when
  // automatic browsing is on, at the last one the lesson-end choice.
  void WordNextSen();
  // Word browse on to the next new word; at the last one the next lesson
  // (when the lesson end says so) or the first new word again. Then the
  // word is shown and read.
  void WordMoveOn();
  // The word browse panel shows the current word and reads it (its owner
  // binds it).
  common::Hook<void()> WordView{"writing.WordView"};

  // One-shot, 300 ms, started by a sentence change in the word dictation
  // without automatic hints: while the dictation is still on, the word
  // under the spelling box (DictationWordIndex) becomes the hint panel's
  // word and the look-up word. A place that is no word of the sentence
  // changes nothing.
  ui::Timer Timer25_9;
  void DictationWordToLookUp();

 private:
  bool IsNewWordLabel(long k) const;
  void CountNewWords();
  void GoToWordIndex();

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace writing
