#pragma once
// Mode switching: the panel of ModeIndex shown and the mode set up, the tab
// row and its marker, the shared dictation tab and the writing buttons.

#include <memory>
#include <string>

#include "common/hook.h"
#include "modes/hold_buttons.h"
#include "ui/controls.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace modes {

// Procedures of the exercises and the look-up that the mode switch runs in
// their places; their owners bind them.
struct Calls {
  using Step = common::Hook<void()>;
  Step IntoWordMode{"modes.IntoWordMode"};  // entering word fill-in (mode 9)
  Step IntoRecord{"modes.IntoRecord"};      // entering word browse (mode 6)
  // Word browse's meaning line, masked while "词义缓出" is checked.
  Step WordChineseSet{"modes.WordChineseSet"};
  // The word-navigation buttons of word browse and word fill-in.
  Step SetCurrentNext{"modes.SetCurrentNext"};
  // Starts the automatic hints of the word-order dictation (10 ms later).
  Step StartAutoHints{"modes.StartAutoHints"};
  // Hides the hint panel and gives it back its default width, frames and
  // empty hint rows.
  Step ResetHintPanel{"modes.ResetHintPanel"};
  // True while the hint panel shows.
  common::Hook<bool()> HintPanelShown{"modes.HintPanelShown"};
  // The five hint rows back to their placeholders.
  Step SetCueStart{"modes.SetCueStart"};
  // Hides the word look-up pop-up.
  Step HideWordPicture{"modes.HideWordPicture"};
  // Hides the word tip window.
  Step HideWordTip{"modes.HideWordTip"};
  // Rebuilds the word labels of the sentence dictation's sentence.
  Step LayoutSpellSentence{"modes.LayoutSpellSentence"};

  // The keys of the exercises: the key's step for the current mode, where
  // the exercise has one, and the rules that follow every key in the
  // word-order dictation and free spelling.
  common::Hook<void(int key)> ExerciseKey{"modes.ExerciseKey"};
  Step AfterKeyRules{"modes.AfterKeyRules"};  // the key is KeyState::LastKeyDown
  // Word navigation of word browse and word fill-in: the previous word
  // (when there is one), the next word (else the first word or the next
  // lesson), the first new word (when the navigation allows it).
  Step PreviousWord{"modes.PreviousWord"};
  Step NextWord{"modes.NextWord"};
  Step FirstNewWord{"modes.FirstNewWord"};
  // Word fill-in reads the sentence after the word.
  Step WordReadSen{"modes.WordReadSen"};

  // Label commands of other views: the phonetics chart window, the word's
  // kind help of word browse.
  Step ShowPhoneticsChart{"modes.ShowPhoneticsChart"};
  Step WordHelp{"modes.WordHelp"};
};

class Modes {
 public:
  explicit Modes(app::App& app);
  ~Modes();
  Modes(const Modes&) = delete;
  Modes& operator=(const Modes&) = delete;

  // Takes the main window's controls and answers the clicks on its tabs.
  void Bind(app::MainForm& form);

  Calls calls;

  // Shows the panel of ModeIndex and sets the mode up; corrects ModeIndex
  // (outside 1..13 to 1, the notebook's 13 to 1, a dictation mode to the
  // variant of WriteMode, 5 to 1 for a course without video). Only the
  // pause timers stop; playback and the read count stay.
  void ModeSelect();
  // The learner's click on tab i: mode i set up afresh, playback stopped
  // and the read count started again.
  void TabImage_Click(int i);
  // The selected-tab marker onto the left edge of tab m.
  void PlaceTabMarker(int m);
  // The tab row for the open course (the notebook has no page tab and its
  // tabs move one slot left), then the marker onto the current tab.
  void PlaceModeTabs();
  // ModeIndex, the dictation slot's tabs and the variant menus made to
  // agree with WriteMode.
  void SetWriteTab();
  // The button rows of the word-order dictation and of free spelling, for
  // practice or scored test.
  void SetModeCommand();
  // Whether the view is a scored dictation: the word-order dictation or
  // free spelling in a test.
  bool ScoredDictation() const;
  // The scored dictations' progress strip Picture7(27): shown exactly in a
  // scored dictation.
  void ShowProgressPanel();
  // ---- Keys (the main window previews every key) ----------------------
  void Form_KeyDown(int key);
  void Form_KeyUp(int key);
  // The main window lost activation: the modifier flags end.
  void Form_Deactivate();
  // The tip "当前已是第1句" for one second.
  void SetFristCue();
  // On from the current sentence: the next one while SenNextCommand is
  // enabled, else the first sentence or the next lesson.
  void NextSentenceStep();
  // One-shot, 1000 ms: hides the first-sentence and first-word tips.
  ui::Timer Timer25_4;
  // The press-and-hold buttons of the dictation panels.
  HoldButtons Holds;

  // ---- Label commands ---------------------------------------------------
  // The command of Label1(index); an index without one does nothing.
  void Label1_Click(int index);
  void KeepTypingBoxKeyboard(const ui::Control& c);
  // A new message to the support mailbox.
  void mailLabel_Click();
  // The operating help of the writing mode whose "更多" is Label1(label),
  // lines joined by CR LF ("" for any other label).
  std::string HelpText(int label) const;

  // ---- The focus back to a reading view's key sink ------------------------
  // Pointer moves over the recall text or panel, the full text and the
  // page picture: the first moves after the pointer comes from the course
  // tree give the view's key sink the focus. A move over the bare window
  // starts the page picture's count again.
  void RecallMove();
  void FullTextMove();
  void PageMove();
  void BareWindowMove();

 private:
  bool VideoCourse() const;
  void ShowPanelOf(int mode);
  // The study panel of a mode (none for the mini bar).
  ui::PictureBox* PanelOf(int mode) const;
  void BindInput(app::MainForm& form);
  void SentenceKey(int key);
  void FocusSentenceDictation();
  void ReplayKey();
  bool LessonOpen() const;
  void OpenWordFormDocument();

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace modes
