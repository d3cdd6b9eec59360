#include "app/app.h"

#include <stdexcept>

#include "app/main_form.h"
#include "menus/settings_icons.h"

namespace app {

menus::Form2& App::form2() {
  if (!form2_) {
    if (desktop == nullptr) throw std::logic_error("the menu window needs the desktop");
    form2_ = std::make_unique<menus::Form2>(*this, *desktop);
  }
  return *form2_;
}

App::App(std::filesystem::path programFolder, ui::Scheduler& scheduler)
    : folder(std::move(programFolder)), scheduler(scheduler) {}

void App::BindMainForm(MainForm& form) {
  lesson.Bind(form);
  sentence.Bind(form);
  playback.Bind(form);
  study.Bind(form);
  modes.Bind(form);
  reading.Bind(form);
  words.Bind(form);
  fillIn.Bind(form);
  panelClicks.Bind(form);
  english.Bind(form);
  chinese.Bind(form);
  video.Bind(form);
  readAfter.Bind(form);
  help.Bind(form);
  lookup.Bind(form);
  layout.Bind(layout::ControlsOf(form));
  // Statistics and results
  statisticsPage.Bind(form);
  results.Bind(form);
  // Word look-up: the buttons of its panels, over the layout's handler of
  // the button row.
  lookup.BindButtons(form);
  // Word ordering
  ordering.Bind(form);
  // Listen and pick, word browsing (after the current word, whose button
  // handlers the browse panel wraps).
  listenPick.Bind(form);
  wordBrowse.Bind(form);
  // Settings menus: the mode panels' settings icons.
  menus::BindSettingsIcons(*this, form);
  // Sentence editors: the hidden new-word mark box.
  editors.Bind(form);
  // Word dictations: the hint panel, the scores, the word-order dictation.
  hints.Bind(form);
  scoring.Bind(form);
  dictation.Bind(form);
  // Writing exercises
  sentenceDictation.Bind(form);
  freeSpelling.Bind(form);
  // Lesson authoring: over the layout's handler of the button row.
  authoring.Bind(form);
  // The lesson title is the text of the lesson's tree node.
  ui::TreeView* tree = &form.TreeView1;
  lesson.steps.NodeText = [tree](long index) {
    const ui::TreeNode* node = tree->Node(static_cast<int>(index));
    return node ? node->Text() : std::string();
  };
  lesson.steps.SelectNode = [tree](long index) {
    if (ui::TreeNode* node = tree->Node(static_cast<int>(index))) node->SetSelected(true);
  };
}

}  // namespace app
