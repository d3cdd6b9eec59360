#pragma once
// Mode switching: the panel of ModeIndex shown and its text laid out.

namespace app {
class App;
class MainForm;
}  // namespace app

namespace modes {

class Modes {
 public:
  explicit Modes(app::App& app) : app_(app) {}
  Modes(const Modes&) = delete;
  Modes& operator=(const Modes&) = delete;

  // Takes the main window's controls and answers the clicks on its tabs.
  void Bind(app::MainForm& form);

  // Shows the panel of ModeIndex: the notebook course has no page
  // click-reading (13 becomes 1), a course without video has no video mode
  // (5 becomes 1).
  void ModeSelect();
  // The learner's click on tab i: mode i set up afresh, playback stopped
  // and the read count started again.
  void TabImage_Click(int i);
  // The selected-tab marker onto the left edge of tab m.
  void PlaceTabMarker(int m);
  // The full text in reading order: each sentence's words on rows that wrap
  // at the text's width, its Chinese line under it when Chinese is shown.
  void LayOutFullText();
  // The recall view: each sentence's English line and Chinese line.
  void LayOutRecall();

 private:
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace modes
