#pragma once
// The function keys of the writing, spelling and listening exercises: which
// step of the exercise each key runs in each mode (hints F1 to F6, the word
// steps, Space, Backspace, F10 to F12), the steps the key handler does
// itself (placing the hint panel, the whole-word penalty, accepting a word
// on the second F5), and the rules that follow every key in the word-order
// dictation and free spelling.

#include "common/hook.h"

namespace app {
class App;
}  // namespace app

namespace writing {

// Steps of the hint panel, the dictations and the listening exercise that
// the keys run; their owners bind them.
struct KeySteps {
  using Step = common::Hook<void()>;
  // The hint panel: its rows (meaning, first letters, reading, phonetics,
  // word), its width and place, the hint charge, the next hint in order for
  // the word-order dictation and for free spelling.
  Step SetCueChineseLabel{"keys.SetCueChineseLabel"};
  Step SetCueFristLabel{"keys.SetCueFristLabel"};
  Step SetWordReadLabel{"keys.SetWordReadLabel"};
  Step SetCuePronLabel{"keys.SetCuePronLabel"};
  Step SetCueWordTextLabel{"keys.SetCueWordTextLabel"};
  Step SetCueWidth{"keys.SetCueWidth"};
  Step PlaceHintPanel{"keys.PlaceHintPanel"};
  Step ChargeHint{"keys.ChargeHint"};
  Step SetClickLabelHints{"keys.SetClickLabelHints"};
  Step SetBackLabel{"keys.SetBackLabel"};
  // Free spelling: the sentence again, the pointer to the previous or next
  // covered word.
  Step BackToRest{"keys.BackToRest"};
  Step OrderPointBack{"keys.OrderPointBack"};
  Step OrderPointNext{"keys.OrderPointNext"};
  // Sentence dictation: the whole sentence and its Chinese shown.
  Step CueEnglishCommand{"keys.CueEnglishCommand"};
  Step CueChineseCommand{"keys.CueChineseCommand"};
};

class ExerciseKeys {
 public:
  explicit ExerciseKeys(app::App& app);
  ExerciseKeys(const ExerciseKeys&) = delete;
  ExerciseKeys& operator=(const ExerciseKeys&) = delete;

  // The key's step for the current mode (the window has already set
  // InputStyle for Right, F5, F6 and F8).
  void Key(int key);
  // After every key in modes 4 and 11: the held word step, the answer view
  // closed, the look-up pop-up hidden.
  void AfterKeyRules(int key);

  KeySteps steps;

 private:
  bool LocateHintWord();
  void ShowPointer();
  void ShowPanel();
  void NextLetter();
  void WholeWordPenalty();
  void AcceptPointedWord();
  void CoverCoveredLetters();
  void HintKey(int key);
  void F5Key();
  void WordStepKey(int key);
  void SpaceKey();
  void BackspaceKey();
  void F10Key();
  void F11Key();
  void F12Key();
  void Mode6Key(int key);
  bool Shown(int picture7) const;

  app::App& app_;
};

}  // namespace writing
