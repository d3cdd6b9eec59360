#pragma once
// The current word of the current sentence: the word the learner picked,
// else the sentence's first new word, else the widest word; its place in
// the lesson and among the lesson's new words, the steps among the new
// words, the navigation buttons of the fill-in and browse panels, and the
// fill-in panel's hint line with the answer box over the word.

#include <string>

#include "common/hook.h"
#include "ui/timer.h"
#include "ui/types.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace ui {
class Control;
}  // namespace ui

namespace writing {

class CurrentWord {
 public:
  explicit CurrentWord(app::App& app);
  CurrentWord(const CurrentWord&) = delete;
  CurrentWord& operator=(const CurrentWord&) = delete;

  // Takes the main window's labels and answers the navigation buttons.
  void Bind(app::MainForm& form);

  // Chooses the current word of sentence f: PickedWordIndex when it names a
  // word label of the sentence, else the first new word, else the widest
  // word beginning with a letter (wider than "w" in the sentence font);
  // shows it, then its place in the full text, the counters and buttons.
  void GetWord();
  // Loads the current word (SenWordPos), fills the hint line by the hint
  // switches, blanks the word in the fill-in sentence and lays the empty
  // answer box over it.
  void ShowCurrentWord();
  // Lays out the fill-in hint line and the tips that share its left edge.
  // Changes no caption, so it can run at any time.
  void SetCue();

  // The steps among the lesson's new words (each a no-op when no new word
  // lies in its direction): next (Command1), previous (Command5), the first
  // word or the next lesson (Command6).
  void NextNewWord();
  void PreviousNewWord();
  void Command6_Click();
  // Goes back to the lesson's first new word.
  void WordFrist();
  // The buttons that depend only on whether the lesson has new words.
  void UpdateWordNavButtons();
  // Which of the paired navigation buttons show: next word or first word /
  // next lesson, previous word or its look-alike.
  void SetCurrentNext();

  // Word browse after the sentence's repeats: on to the next new word when
  // automatic browsing is on, at the last one the lesson-end choice.
  void WordNextSen();
  // Word browse on to the next new word; at the last one, and in a lesson
  // without new words, the next lesson (when the lesson end says so), else
  // the first new word again. Then the word is shown and read.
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
  // Shows the return tip Picture7(17) for 1500 ms (the study area's tip
  // timer hides it).
  void ShowReturnTip();

 private:
  bool IsNewWordLabel(long k) const;
  bool IsWordColourLabel(long k) const;
  void CountNewWords();
  void ShowCounters();
  void GoToWordIndex();
  bool Checked(const char* item);
  void PlaceWordCompleteTip();
  void HideFirstWordTips();
  ui::Twips WidthOfW() const;

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace writing
