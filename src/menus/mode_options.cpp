/*
 * Toggles the delayed word meaning: the menu item's check mark is the only state kept here, so the
 * handler flips it and then has the current word read again.
 */
#include "menus/mode_options.h"

#include "app/app.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"

namespace menus {

namespace {

void Advise(app::App& app, const char* text) {
  // Without a dialog host the advice is dropped and the toggle still goes through.
  if (app.dialogs)
    app.dialogs->MessageBox(text, platform::MsgButtons::kOk, platform::MsgIcon::kInformation,
                            "提示");
}

}  // namespace

void BindModeOptionMenus(app::App& app, Form2& menus) {
  menus.Item("WordLate").OnClick = [&app] { WordLate_Click(app); };
}

void WordLate_Click(app::App& app) {
  app.playback.VoicePause();
  Form2& m = app.form2();
  ui::MenuItem& item = m.Item("WordLate");
  if (item.Checked()) {
    item.SetChecked(false);
  } else {
    // The advice only: the meaning is delayed all the same.
    if (app.state.reading.WordAutoMode) {
      // Item 0 means a 10 ms pause and one reading; both must be ticked for this advice.
      if (m.Item("WordIntTimeSet", 0).Checked() && m.Item("WordReadNumSet", 0).Checked())
        Advise(app, "使用词义缓出功能，建议增加单词的朗读次数或间隔时间");
      if (m.Item("RecordModeReadSet", 0).Checked())
        Advise(app, "使用词义缓出功能，句子朗读至少1次");
    }
    item.SetChecked(true);
  }
  if (app.modes.calls.WordChineseSet) app.modes.calls.WordChineseSet();
  app.playback.ReadWord();
}

}  // namespace menus
