#pragma once

// The show/hide items of the settings menus: the Chinese line of each
// sentence view (covered while hidden), the sentence dictation's English
// line, the mini bar's Chinese line, and the listen-and-pick style. Each
// item's caption names what its next click does; a click changes the view
// at once and the switch the settings file keeps.

namespace app {
class App;
class MainForm;
}  // namespace app

namespace menus {

class Form2;

void BindShowHideMenus(app::App& app, app::MainForm& form, Form2& menus);

// A click on one of the line items, by the item's name.
void ShowHide_Click(app::App& app, app::MainForm& form, const char* item);
// "隐藏中文"/"显示中文" of the mini bar's menu.
void MiniChinese_Click(app::App& app, app::MainForm& form);
// "模式选择" of the listen-and-pick menu (index 0 or 1).
void ClickModeNum_Click(app::App& app, int index);

}  // namespace menus
