#pragma once

// The colours of the study views: the text-area colour spread over the
// views (dml), the background themes and custom colour, the two cover
// colours, the key-sentence highlight and the word-browse mark colour.

#include "ui/types.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace menus {

class Form2;

// Gives the text-area colour to the views' background shapes (fill) and
// to their panels and boxes (back colour). A target that does not exist is
// passed over.
void dml(app::MainForm& form);

// The three ready themes of "设置背景颜色": text area, the word list's band,
// English and Chinese cover colour.
struct ColourTheme {
  ui::Color textArea, band, englishCover, chineseCover;
};
const ColourTheme& Theme(int index);

// The handlers of "设置背景颜色" (BackColorSet), "界面设置" of the recall
// menu (FaceColor), "设置重点句高亮色" (SetSenColor) and "单词标注色"
// (WordToolColor). A cancelled dialog changes nothing; each dialog opens
// on the colour last chosen in this run.
void BindColourMenus(app::App& app, app::MainForm& form, Form2& menus);

void BackColorSet_Click(app::App& app, app::MainForm& form, int index);
void FaceColor_Click(app::App& app, app::MainForm& form, int index);
void SetSenColor_Click(app::App& app, app::MainForm& form);
void WordToolColor_Click(app::App& app, app::MainForm& form);

}  // namespace menus
