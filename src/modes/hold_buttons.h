#pragma once
// The press-and-hold buttons of the three dictation panels. The hint
// buttons give one hint on a click and the whole answer when held 300 ms;
// the fill-in and delete buttons step once on a click and, held 300 ms,
// repeat their step (every 30 ms in the sentence dictation, every 50 ms in
// the word dictation) until released; the word dictation's second fill-in
// button moves on 150 ms after it goes down. The steps themselves belong
// to the dictations.

#include "common/hook.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace modes {

// The dictations' steps the buttons run; their owners bind them.
struct HoldSteps {
  using Step = common::Hook<void()>;
  // Word-order dictation: the whole answer with its penalty; the hint
  // button's own click (by the button); the current word filled in and the
  // spelling box on the next hidden word; the previous word hidden again;
  // the typed answer taken back into the sentence.
  Step WriteCueMode{"modes.WriteCueMode"};
  common::Hook<void(int button)> WriteCueClick{"modes.WriteCueClick"};
  Step WritWordNext{"modes.WritWordNext"};
  Step WritWordBack{"modes.WritWordBack"};
  Step ReturnWrite{"modes.ReturnWrite"};
  // Free spelling: the whole answer with its penalty; the hint button's own
  // click.
  Step SetShowEnglish{"modes.SetShowEnglish"};
  Step BackCueClick{"modes.BackCueClick"};
  // Sentence dictation: the next letter of the sentence; the character
  // before the caret deleted.
  Step WriteNextText{"modes.WriteNextText"};
  Step WriteBackText{"modes.WriteBackText"};
};

class HoldButtons {
 public:
  explicit HoldButtons(app::App& app);
  HoldButtons(const HoldButtons&) = delete;
  HoldButtons& operator=(const HoldButtons&) = delete;

  // Binds the button-down and button-up of WriteCommand, BackModeCommand(4)
  // and WriteModeCommand(4) and (5).
  void Bind(app::MainForm& form);
  HoldSteps steps;

  // Word-order dictation (WriteCommand): 0 the hint's long press (300 ms),
  // 8 the move on after "填写" (4) (150 ms), 32/33 "填写" (5) held and
  // repeating (300 ms, then every 50 ms), 34/36 "删除" (6) the same.
  ui::Timer Timer25_0, Timer25_8, Timer25_32, Timer25_33, Timer25_34, Timer25_36;
  // Free spelling: 3 the hint's long press (300 ms).
  ui::Timer Timer25_3;
  // Sentence dictation (WriteModeCommand): 17/15 "填写" (5) held and
  // repeating (300 ms, then every 30 ms), 18/16 "删除" (4) the same.
  ui::Timer Timer25_15, Timer25_16, Timer25_17, Timer25_18;

  void WriteCommand_MouseDown(int index, int button);
  void WriteCommand_MouseUp(int index, int button);
  void BackModeCommand_MouseDown(int index);
  void BackModeCommand_MouseUp(int index, int button);
  void WriteModeCommand_MouseDown(int index);
  void WriteModeCommand_MouseUp(int index);

 private:
  bool Enabled(int write_command) const;
  void RepeatNext();
  void RepeatBack();
  void ShowWholeAnswerMasked();
  void MoveOn();

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace modes
