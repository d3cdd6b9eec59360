#pragma once
// The pointer in the full text and in the sentence-study panel: a word of
// the full text makes its sentence current and plays it, a speaker icon
// plays its sentence, the sentence-study buttons play and move, a word of
// the sentence-study row becomes the current word.

namespace app {
class App;
class MainForm;
}  // namespace app

namespace reading {

class Reading {
 public:
  explicit Reading(app::App& app) : app_(app) {}
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  // Binds the handlers of the full text and of the sentence-study panel.
  void Bind(app::MainForm& form);

  // Release on full-text word label k.
  void AllWordTextLabel_MouseUp(int k, int button);
  // Release on the speaker icon of sentence i.
  void AllVoiceImage_MouseUp(int i, int button);
  // Release on word label i of the sentence-study row.
  void SenWordLabel_MouseUp(int i, int button);
  // Press on the sentence-study panel: its settings menu on the right button.
  void SenModePicture_MouseDown(int button);
  // Pops up `menu` of the menu window on a right-button press.
  void MenuOnRightPress(int button, const char* menu);
  // Press on the play button: the speed menu on the right button.
  void SenPlayCommand_MouseDown(int button);

  // Underlines the sentence of full-text label j, makes it current and
  // leaves in SenStartMark the closing label before it (0 for the first).
  void SentenceWalk(long j);
  long SenStartMark = 0;
  // Left clicks on words of the full text in this run.
  long WordClickCount = 0;

 private:
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace reading
