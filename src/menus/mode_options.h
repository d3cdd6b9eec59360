#pragma once

// The study modes' own options that no view owns: "词义缓出" of the word
// browse menu. Its check mark is the setting; turning it on in automatic
// word browsing first advises on read counts that leave no time for the
// meaning to follow.

namespace app {
class App;
}  // namespace app

namespace menus {

class Form2;

void BindModeOptionMenus(app::App& app, Form2& menus);

// "词义缓出" Click: pauses the sentence, switches the mark (with the advice
// before it goes on), redraws the word browse's meaning line and reads the
// current word again.
void WordLate_Click(app::App& app);

}  // namespace menus
