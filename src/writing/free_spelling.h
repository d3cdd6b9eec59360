#pragma once
// Free spelling (mode 11): the learner hears the sentence, sees each word
// as a covered block and types the words heard into BackText in any order,
// or the word the pointer marks. A word typed right is accepted with Space
// (or a click) and uncovered; when no covered word is left the sentence is
// complete and, in a test, scored and stored.
//
// Each word's state is kept in a list of its own; the labels' colours and
// pointers only show it, so no colour theme (a cover colour equal to the
// background) can keep a sentence from ending.

#include <string>
#include <vector>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace writing {

class FreeSpelling {
 public:
  enum class Word { kNone, kCovered, kUncovered };

  explicit FreeSpelling(app::App& app);
  FreeSpelling(const FreeSpelling&) = delete;
  FreeSpelling& operator=(const FreeSpelling&) = delete;

  void Bind(app::MainForm& form);

  // ---- The words ---------------------------------------------------------
  // The list for the sentence's labels: every token beginning with a
  // letter covered, the others no word.
  void StartSentence();
  bool Covered(long i) const;
  // Word i covered or uncovered, its label dressed for it.
  void Cover(long i);
  void Uncover(long i);
  // Every covered word's letters in black on its cover.
  void ShowCoveredLetters();
  bool Finished() const;

  // ---- The pointer and the sentence --------------------------------------
  // Points at the first covered word; with none left the sentence-complete
  // tip and the stored result; back to free order.
  void FindNextBack();
  // The test result of a complete sentence.
  void BackResults();
  void BackCaption();
  // Pointed order, the pointer to the previous or next covered word.
  void OrderPointBack();
  void OrderPointNext();
  // The current sentence started again, its counters fresh.
  void BackToRest();
  // The pointed word accepted: uncovered, the next word pointed.
  void AcceptWord();

  // ---- Events -------------------------------------------------------------
  void BackText_Change();
  int BackText_KeyPress(int ascii);
  void BackText_MouseUp(int button);
  void BackLabel_MouseUp(int index, int button, int shift);
  void BackModeCommand_MouseDown(int index, int button);
  void BackModeCommand_MouseUp(int index, int button);
  // The 提示 button's release (the hold buttons run it).
  void BackCueClick();
  void BackModePicture_MouseDown(int button);
  void BackModePicture_MouseUp(int button);

  bool BackPointMode = false;

 private:
  bool PointerStepBegins();
  void MovePointerTo(long found);
  void PlacePointer(long k, double below);
  void ShowPointer(bool on);
  void MoveOn();
  void Sound(const char* file) const;
  void FitBox();
  void WordTip(const char* text);
  void OpenHintPanel(long k, bool under_box);
  bool TestRefusesMouse();
  void Dress(long i);

  app::App& app_;
  app::MainForm* form_ = nullptr;
  std::vector<Word> words_;  // [0] unused
};

// The completion prompt of free spelling for the input code (1..9, any
// other: typed), at the last sentence with the end phrase.
std::string BackCompletionText(int input, bool last, const std::string& end_phrase);

}  // namespace writing
