#pragma once
// The hint panel WordCuePicture of the word dictations (the word-order
// dictation, free spelling) and of listen-and-pick: five rows, one per kind
// of hint about the served word (meaning, first letters, reading,
// phonetics, the whole word), their resting and shown states, the two hint
// orders, the width rule, where the panel opens for each mode, the hints
// the keys, rows, menus and the automatic hints give, and what each costs.
//
// A row's caption is its only state: a row rests while it reads its
// placeholder "(F1)" to "(F5)" and shows its hint otherwise.

#include <string>
#include <string_view>

#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace ui {
class Control;
class Label;
class PictureBox;
}

namespace writing {

// The kinds of hint, numbered as the rows.
enum HintKind { kMeaning = 1, kLetters = 2, kReading = 3, kPhonetics = 4, kWord = 5 };

// Free spelling's hint panel `hints` moved under the answer box `box` of
// the answer panel `box_panel` in the mode panel `mode_panel`: 15 left of
// the box, and 15 below the answer panel, so that the word-correct tip under
// the box stays in view. `d` is the display's scale.
void MoveUnderAnswerBox(ui::PictureBox& hints, const ui::Control& mode_panel,
                        const ui::Control* box_panel, const ui::Control& box, double d);

// The placeholder of row k (1..5): "(F1)" .. "(F5)".
std::string RowPlaceholder(int k);

// Which part of the points a charge takes by the sentence's words to spell
// (SenLetterWordCount): index 0 up to 5 words, 1 up to 10, 2 above.
int ChargeBand(long words);

class HintPanel {
 public:
  explicit HintPanel(app::App& app);
  HintPanel(const HintPanel&) = delete;
  HintPanel& operator=(const HintPanel&) = delete;

  // Takes the main window's panel, rows and labels and answers their clicks.
  void Bind(app::MainForm& form);

  // ---- Rows ------------------------------------------------------------
  // Row k shown: its hint from the look-up labels, font, top, black.
  void SetCueChineseLabel();
  void SetCueFristLabel();  // the first wnt letters of the served word
  void SetWordReadLabel();  // "F3复读"
  void SetCuePronLabel();
  void SetCueWordTextLabel();
  // Row k back to its placeholder (Arial 9, not bold, top 105, grey).
  void CueChineseLabelF1();
  void CueFristLabelF2();
  void WordReadLabelF3();
  void CuePronLabelF4();
  void CueWordTextLabelF5();
  // Every row back to its placeholder, rows 1 to 5.
  void SetCueStart();
  // True while row k (1..5) shows its hint.
  bool RowShown(int k) const;
  // The hint label of row k (1..5).
  ui::Label* RowLabel(int k) const;

  // ---- Order, widths, placement -------------------------------------------
  // The rows stacked by CueOrderMode (1 or 2; any other value changes
  // nothing) and the order items of both settings menus checked.
  void WriteCueOrder();
  // CueStep: the first position in the order whose row still rests
  // (unchanged when every row shows its hint).
  void SetCueNum();
  // The panel widened to fit the shown hints (rows 1, 2, 4, 5).
  void SetCueWidth();
  // Rows and row images fitted to the panel's width.
  void SetOrderWidth();
  // The panel at its fresh width with its frames, rows resting: the width
  // steps of a fresh panel, without touching CueStep, wnt or the word.
  void ResetWidthAndRows();
  // The panel's width made again for the window as it now is: the fresh
  // width, the shown meaning fitted again from its whole text, widened to
  // the shown hints. The caller places the panel.
  void FitToWindow();
  // The fresh panel for word `word` (CueWordIndex): CueStep 0, wnt 0, width
  // 1935, rows resting. The caller places and shows it.
  void ResetCuePanel(long word);
  // Mode 4: under the served word, kept inside the window, shown unless
  // the sentence-complete prompt is up.
  void PlaceHintPanel();
  // Under word label `word` of the sentence (modes 4 and 8).
  void PlaceUnderWord(long word);
  // Mode 11: by the last input (KeyboardInput 1: under the answer box, 0:
  // under the covered word clicked last, LastClickedWordIndex).
  void PlaceForFreeSpelling();
  // Mode 11: under the answer box (MoveUnderAnswerBox).
  void PlaceUnderAnswerBox();
  // The panel's right edge kept 180 inside the main window.
  void KeepInside();
  bool Shown() const;
  void Hide();

  // ---- Hints and charges ---------------------------------------------------
  // The served word CueWordIndex into the look-up labels (ReadWordRecord,
  // CurrentWord, FindCurrentWord). A word outside 1..SenWordCount loads
  // nothing and returns false.
  bool LoadServedWord();
  // The served word as the sentence writes it, the word heard ("Is", where
  // its headword is "be"): what the letters and the word rows spell and
  // what they are compared with. Outside the sentence, the look-up's word.
  std::string ServedWord() const;
  // Hint k for the loaded word (letters with the wrap); the width rule
  // after every kind but the reading.
  void GiveHint(int k);
  // One hint charged: NextCueCountLabel + 1, the score down 3, 2 or 1.
  void ChargeHint();
  // One word hint charged: WordCueCountLabel + 1, the score down 15, 10, 5.
  void ChargeWordHint();
  // The whole answer charged: WordCueCountLabel + 1, the score down 70,
  // 50 or 30, in practice and in test.
  void SetShowEnglish();

  // The next hint in the chosen order for CueWordIndex, modes 4 and 8.
  void SetClickLabelHints();
  // The next hint for the pointed word BackPointIndex, mode 11.
  void SetBackLabel();
  // The next-hint step itself: the hint at position CueStep, its charge,
  // and at CueStep 6 the word finished.
  void tbm();
  // The word finished from the panel, by mode (the next-hint step plays no
  // sound in listen-and-pick).
  void FinishWord(bool by_next_hint = false);

  // A release on row image k with mouse button `button`.
  void WordCueImage_MouseUp(int k, int button);
  // Clicks on the hint labels' own text: rows 2, 4 and 5, shown uncharged,
  // the panel as wide as they need.
  void CueFristLabel_Click();
  void CuePronLabel_Click();
  void CueWordTextLabel_Click();

  // The hint items of the settings menu, one kind each for the word under
  // the spelling box; never charged.
  void CueChineseClick();
  void CueFristClick();
  void CueReadClick();
  void CuePronClick();
  void CueWordClick();

  // ---- Automatic hints -----------------------------------------------------
  // One-shot, 10 ms: AutoCue.
  ui::Timer Timer20;
  // The checked kinds for the word under the spelling box, in practice in
  // mode 4 with automatic hints on; never charged.
  void AutoCue();

  // Counters of this run (never saved).
  long WordHintTipCount = 0;
  long PhraseTipCount = 0;
  long OrderCueTipCount = 0;
  // Row positions of the five kinds in the order (ah1..ah5).
  int ah[6] = {0, 1, 2, 3, 4, 5};

 private:
  void MenuHint(int kind);
  void FitMeaning();
  // The panel widened to its shown rows and kept inside the window.
  void FitShownRow();
  // The panel at its fresh width, its frames and rows fitted to it.
  void ResetWidth();
  void ShowRow(int k, const std::string& text, const char* font, double size, bool bold,
               double top);
  void RestRow(int k);
  void AddToLabel(ui::Label& label, long amount);
  bool MenuChecked(const char* name) const;
  bool AutoHintsOn() const;
  void ShowRowTips();

  app::App& app_;
  app::MainForm* form_ = nullptr;
  // The meaning row's whole text, which the row may show cut.
  std::string meaning_;
};

}  // namespace writing
