#pragma once
// The whole-sentence dictation (mode 7): the learner hears the sentence and
// types all of it into WriteText. Above the box the English line shows the
// masked model (every letter "_") or the whole sentence; Enter checks the
// typed letters against the sentence's letters, the next-character hint
// and the delete command step through the box, and the English line is
// laid out here, wrapped to the view's width. The first-use tips of the
// word dictation's panel are placed here too.

#include <string>
#include <string_view>
#include <vector>

#include "ui/types.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace ui {
class RichTextBox;
}

namespace writing {

// The letter check of a typed sentence against its answer: only a-z in
// either case count, compared lower-cased; blanks, digits, punctuation and
// accented letters are skipped on both sides.
struct LetterScan {
  std::string SenLetters;    // the answer's letters, lower-cased
  std::string TypedLetters;  // the typed letters up to the first that does not match
  // 1-based place in the typed text where the scan stopped: the first wrong
  // or surplus letter, or the typed length + 1 when nothing is wrong.
  long TypedMark = 1;
  // 1-based place in the answer of the first letter not typed right; the
  // answer's length + 1 when all are right.
  long FirstWrongPos = 1;
  bool Right() const { return TypedLetters == SenLetters; }
};
LetterScan ScanLetters(std::string_view answer, std::string_view typed);

// The runs the English line is measured in: maximal stretches of a-z and
// "-" (either case), and maximal stretches of everything else. An empty
// sentence is one empty run.
std::vector<std::string> SpellRuns(std::string_view sentence);

// The run of letters (a-z, no hyphen) around the 1-based probe in `text`:
// RunEnd the first place at or after it that is no letter (length + 1
// when none), RunStart the first at or before it (0 when none). The word
// is the text between them.
struct LetterRun {
  long RunStart = 0;
  long RunEnd = 0;
};
LetterRun InstrSen(std::string_view text, long probe);

class SentenceDictation {
 public:
  explicit SentenceDictation(app::App& app);
  SentenceDictation(const SentenceDictation&) = delete;
  SentenceDictation& operator=(const SentenceDictation&) = delete;

  // Takes the main window's controls, answers the view's events and binds
  // the steps the window layout, the mode switch and the hold buttons run.
  void Bind(app::MainForm& form);

  // ---- Layout -----------------------------------------------------------
  // In mode 7 the English line measured run by run in Label4 and wrapped at
  // SpellLineWidth (layout.WriteWrapWidth); in every mode the Chinese line,
  // its switch and the typing box stacked under it.
  void LayoutSpellSentence();
  // The 0-based character of the rich-text box under the point (twips from
  // its top-left corner), the point taken in whole screen pixels.
  int Return_Offset(const ui::RichTextBox& box, ui::Twips x, ui::Twips y) const;
  // The word dictation's first-use tips on their panel or off it.
  void SetUseNum();

  // ---- The check, the hint and the delete ----------------------------------
  // The key handler of WriteText; returns the character to type (0 when
  // swallowed).
  int WriteText_KeyPress(int ascii);
  // The next character of the answer after what is typed right.
  void WriteNextText();
  // The character before the caret and everything after it deleted.
  void WriteBackText();

  // ---- Hints and switches ----------------------------------------------------
  void CueEnglishCommand_Click();
  void CueChineseCommand_Click();
  void EnglishCheckImage_Click();
  void ChineseCheckImage_Click();

  // ---- The view's controls ------------------------------------------------
  void WriteModeCommand_Click(int index);
  void WriteModeCommand_MouseDown(int index, int button);
  void WriteSenBackCommand_Click();
  void WriteSenNextCommand_Click();
  void WriteSenChineseLabel_Click();
  void RichTextBox2_MouseUp(int button);
  void RichTextBox2_MouseMove(ui::Twips x, ui::Twips y);
  void RichTextBox2_GotFocus();
  void WriteModePicture_MouseDown(int button);
  void WriteModePicture_MouseUp(int button);
  void WriteText_MouseDown(int button);
  // The typing focus: the panel, then WriteText.
  void FocusWriteText();

  // The character under the pointer in RichTextBox2 (0-based).
  int RichCharOffset = 0;
  // The last right-click run of letters (1-based bounds in the model).
  LetterRun LastRun;

 private:
  std::string Answer() const;
  void Sound(const char* file) const;
  void MarkFirstWrong(bool recolour_all);
  void LookUpRun();

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace writing
