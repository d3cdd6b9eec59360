#pragma once
// Mode switching: the panel of ModeIndex shown and the mode set up, the tab
// row and its marker, the shared dictation tab and the writing buttons.

#include "common/hook.h"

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
  // The word-navigation buttons of word browse and word fill-in.
  Step SetCurrentNext{"modes.SetCurrentNext"};
  // Starts the automatic hints of the word-order dictation (10 ms later).
  Step StartAutoHints{"modes.StartAutoHints"};
  // Hides the hint panel and gives it back its default width, frames and
  // empty hint rows.
  Step ResetHintPanel{"modes.ResetHintPanel"};
  // The five hint rows back to their placeholders.
  Step SetCueStart{"modes.SetCueStart"};
  // Hides the word look-up pop-up.
  Step HideWordPicture{"modes.HideWordPicture"};
  // Hides the word tip window.
  Step HideWordTip{"modes.HideWordTip"};
  // Rebuilds the word labels of the sentence dictation's sentence.
  Step LayoutSpellSentence{"modes.LayoutSpellSentence"};
};

class Modes {
 public:
  explicit Modes(app::App& app) : app_(app) {}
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
  // The full text in reading order: each sentence's words on rows that wrap
  // at the text's width, its Chinese line under it when Chinese is shown.
  void LayOutFullText();
  // The recall view: each sentence's English line and Chinese line.
  void LayOutRecall();

 private:
  bool VideoCourse() const;
  void ShowPanelOf(int mode);

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace modes
