#pragma once
// The word-ordering settings menu's own items: the tile order, the pass
// accuracy and the clearing of the lesson's ordering scores.

namespace app {
class App;
}  // namespace app

namespace menus {

class Form2;

// "按单词首字母排列" / "按单词长度排列": the sentence starts over and the tiles
// are sorted again in the chosen order.
void WordOrderTab_Click(app::App& app, int index);
// "正确率100%" ... "正确率>50%": the pass accuracy, and the score panel
// judged by it.
void RightNum_Click(app::App& app, int index);
// "清除成绩": every ordering score of the lesson emptied (no confirmation).
void ClearOrderScores_Click(app::App& app);

void BindOrderingMenus(app::App& app, Form2& menus);

}  // namespace menus
