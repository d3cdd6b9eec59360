#pragma once
// The word-order dictation (mode 4, "单词顺序听写"): every word of the
// sentence that begins with a letter is hidden, and the learner types the
// words one after another into the spelling box WriteWordText that lies
// over the hidden word. Each change of the box is checked at once; a right
// word followed by a separator is revealed and the box moves on, wrong
// letters are selected, counted and charged. When no hidden word is left
// the sentence is complete: the prompt, and in a test the score against
// the pass mark and the stored pass. The panel's buttons, keys and clicks
// drive it, and the answer view shows the hidden words in light grey.

#include <cstdint>
#include <string>

#include "ui/timer.h"

namespace ui {
class Control;
}
namespace app {
class App;
class MainForm;
}  // namespace app

namespace writing {

// The sentence-complete prompt of the word-order dictation for the
// learner's last kind of step (FillStyle): the text when a next sentence
// exists, or for the last sentence the head, SenEndPhrase and the tail.
std::string CompletePrompt(int fill_style, bool next_exists, const std::string& end_phrase);

class WordDictation {
 public:
  explicit WordDictation(app::App& app);
  ~WordDictation();
  WordDictation(const WordDictation&) = delete;
  WordDictation& operator=(const WordDictation&) = delete;

  // Takes the main window's controls and answers the panel's events.
  void Bind(app::MainForm& form);

  // ---- Set-up, moves, typing ---------------------------------------------
  // The current sentence again from its start: words hidden, counters
  // reset, the box on the first word, the sentence read again.
  void WriteToRest();
  // The word under the box revealed and the box onto the next hidden word;
  // with none left the sentence is complete.
  void FindNextWrite();
  // The same, run by a sentence change for the new sentence: a completion
  // reached here never moves on by itself.
  void FindNextWriteForNewSentence();
  // The word under the box filled in and the box moved on.
  void WritWordNext();
  // Back to the word before the box, hidden again.
  void WritWordBack();
  // The typing rules: every change of the box's text.
  void WriteWordText_Change();
  // One spelling error charged, its wrong part selected.
  void WordCheck();
  // The prompt worded for FillStyle and the sentence's place.
  void SetWritePicture();
  // After a relayout has wrapped the rows again and sized the panel: the
  // answer box onto the spelling box, which the rows' wrap put on the word
  // being typed, and the rewrite mark after that word.
  void FollowTypedWord();

  // ---- The answer view -----------------------------------------------------
  // Opened (the whole-answer charge every time) and left.
  void WriteCueMode();
  void ReturnWrite();

  // ---- Controls ------------------------------------------------------------
  // The release of WriteCommand(index) with `button` (the held steps of
  // 填写, 删除 and 提示 are the press-and-hold buttons').
  void WriteCommand_MouseUp(int index, int button);
  void WriteCommand_MouseDown(int index, int button);
  // 提示 released without a hold: the next hint and one more hint charge.
  void WriteCueClick(int button);
  void WriteWordLabel_MouseUp(int index, int button);
  void WriteWordModePicture_MouseDown(int button);
  void WriteWordModePicture_Click();
  void WriteWordModePicture_MouseMove();
  void WriteWordChineseLabel_Click();
  void WriteWordText_KeyPress();
  void WriteWordText_MouseUp(int button);

  // An interface sound of SETTING\Sound, started without waiting.
  void PlaySound(const char* file);

  // Counted from 0 in every run and never saved: words spelled right and
  // misspelt-word tips shown; they retire the panel's first-use tips.
  long RightTipCount = 0;
  long WrongTipCount = 0;

 private:
  // The sentence complete; false when the rest of FindNextWrite stops.
  bool Completion();
  void SetRightTipWording(const char* wording);
  void PlaceBoxOver(long k);
  void PlaceOnPanel(ui::Control& c, double left, double top, double width, double height);
  void PlaceAnswerBox();
  void PlaceRewriteMark();
  void GoOn();
  bool PromptShown() const;
  // The box holds the word heard or its headword, in any case.
  bool HoldsRightWord() const;
  bool Hidden(long k) const;
  bool IsWord(long k) const;
  void Reveal(long k);
  void Hide(long k);
  void SizePrompt();
  void FocusBox();
  bool Practice() const;

  app::App& app_;
  app::MainForm* form_ = nullptr;
  // The rules are running for a change; nested changes do not charge again.
  int change_depth_ = 0;
  bool charged_in_change_ = false;
  // A completion that GoToSentence's own call reached: it never moves on.
  bool in_set_up_ = false;
  // The move on after a passed sentence was completed again, posted.
  std::uint64_t move_on_ = 0;
};

}  // namespace writing
