#pragma once
// Word fill-in (mode 9): the check of the word typed over the blank, the
// word-complete tip and its wording, the fill step, the progressive hint
// and the hint menu, reading the sentence, and the panel's buttons and
// pointer events. Which word is current and the hint line's layout belong
// to CurrentWord.

#include <string>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace writing {

class FillIn {
 public:
  explicit FillIn(app::App& app);
  FillIn(const FillIn&) = delete;
  FillIn& operator=(const FillIn&) = delete;

  // Takes the main window's controls and answers the panel's events.
  void Bind(app::MainForm& form);

  // The check of the answer box, run after every change of its text.
  void Check();
  // The fill step: with the word complete, on to the next word (or the
  // first word / next lesson); otherwise the word goes into the box.
  void hmk();
  // Reads the current sentence with "读词后朗读句子" ticked for the call.
  void WordReadSen();

  // Entering the mode: the current word loaded, read when "提示读音" is on.
  void IntoWordMode();
  // The next hint in the order meaning, one letter, reading, phonetics,
  // word; then the word filled in; then the next word.
  void TextCueOrder();
  // The hint chosen in the hint menu: 0 meaning, 1 one more letter,
  // 2 reading, 3 phonetics, 4 the word (or the fill step once it shows).
  void TextWordMenu(int item);
  // The current word's record item loaded and looked up.
  void LoadCurrentWord();

  // The keys of the panel (after the window set LastInputAction): F1..F12,
  // the arrows and Backspace. False when the key has no step here.
  bool Key(int key);

  // Event handlers, public so that tests and the key map reach them.
  void Answer_KeyPress(int& key_ascii);
  void Answer_MouseUp(int button);
  void Command9_Click();
  void Command7_MouseUp(int index, int button);
  void Command7_MouseDown(int index, int button);
  void Panel_MouseDown(int button);
  void SentenceLabel_MouseUp(int index);
  void HintLabel_Click(int index);
  void PointerOverWords();

  // The progressive hint's next step (1 meaning .. 5 word, 6 fill in, 7 go
  // on; 0 once the word was filled in) and the letters shown by the hint
  // line's letters hint live in the word state (wnp).
  long pmo = 0;
  // The first typed letter that differs from the headword (1-based).
  long WrongLetterPos = 0;

 private:
  bool WordComplete() const;
  void GoOn();
  void ClearAnswer();
  void FocusAnswer();
  void PlaySound(const char* file);
  bool Checked(const char* item);
  std::string TipText(bool next_enabled);
  void HideWordPicture();

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace writing
