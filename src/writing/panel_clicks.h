#pragma once
// The clicks on the exercise panels and tips of the Picture7 array (the
// free-spelling answer panel, the "本句已听写完成" badges, the word-browsing
// spelling panel, the word-list sentence tip, the ordering result panel)
// and two one-shot timers of the writing exercises: Timer18 gives the
// word-order dictation's spelling box the focus, Timer20 runs its
// automatic hints.

#include "common/hook.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace writing {

class PanelClicks {
 public:
  explicit PanelClicks(app::App& app);
  PanelClicks(const PanelClicks&) = delete;
  PanelClicks& operator=(const PanelClicks&) = delete;

  // Answers the clicks of the elements that exist now; a panel loaded
  // later binds its Click to Picture7_Click itself.
  void Bind(app::MainForm& form);

  // The Click of Picture7(index); elements without a command do nothing.
  void Picture7_Click(int index);

  // One-shot, 100 ms: the spelling box of the word-order dictation takes
  // the focus (a box that cannot take it is left alone).
  ui::Timer Timer18;

 private:
  void MoveOn();
  bool Shown(int index) const;

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace writing
