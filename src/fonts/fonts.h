#pragma once

// The fonts of the study views that the learner chooses and the settings
// file keeps. Each is the font of one pattern label of the main window
// (element 0 of a label array is the pattern of the others, so a font
// restored at start-up reaches every label created afterwards); the
// subtitle bar's two fonts are those of its word pattern Form15.Label1(0)
// and its Chinese line Form15.Label2.
//
// Four font sets, each an English and a Chinese face and size, are changed
// from the menus (font_sets.cpp): the full text with its word list and the
// recall view, the sentence views, the mini bar and the subtitle bar. The
// font steps (font_steps.cpp) make a set one step larger or smaller without
// the dialog.

#include <optional>
#include <string>

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}  // namespace menus
namespace ui {
class Control;
}  // namespace ui

namespace fonts {

struct FontChoice {
  std::string name;
  float size = 0;
};

// The largest font size a control takes, in points.
inline constexpr double kLargestSize = 2160.0;
inline bool UsableSize(double points) { return points > 0.0 && points <= kLargestSize; }
// Gives `c` the size when it is usable; otherwise the control keeps its
// size and false is returned. No control is ever left at 0 points or less.
bool SetSize(ui::Control& c, double points);

// Binds the font items of the settings file (89 to 104) to the main
// window's pattern labels and to the subtitle window's two labels. A size
// of 0 or less, or one no font can have, and an empty name are not taken:
// the font keeps its value, so a damaged file never leaves a view
// unreadable.
void BindFontSettings(app::App& app, app::MainForm& form);

// Gives the cover labels of the Chinese lines the sentence views' Chinese
// font (size first, then name), then the word-browse meaning Label1(144).
void setfonts(app::MainForm& form);

// ---- The font menus -------------------------------------------------------

// The font dialog, opened on `face` and `size`. The face and size chosen
// (the face may be empty; bold, italic and colour are not taken), or
// nullopt when the learner cancels or there is no dialog. A face the
// learner left as it was comes back as `face`, never as the installed font
// that stands in for it.
std::optional<FontChoice> PickFont(app::App& app, const std::string& face, double size);

// Binds the four font menus of the menu window: "全文模式字体设置"
// (AllFontSize), "单句模式字体设置" (SenSize), the mini bar's (MiniSize) and
// the video's (VideoSize), each "英文字体", "中文字体", "-", "恢复默认".
void BindFontMenus(app::App& app, app::MainForm& form, menus::Form2& menus);

// The handlers. A cancelled dialog changes nothing and rebuilds nothing; an
// empty face changes sizes only; an element the step names that does not
// exist is passed over; an accepted choice ends with the views rebuilt for
// the new fonts. Nothing is saved: the settings file takes the fonts from
// the pattern labels at its next save.
void AllFontSize_Click(app::App& app, app::MainForm& form, int index);
void SenSize_Click(app::App& app, app::MainForm& form, int index);
void MiniSize_Click(app::App& app, app::MainForm& form, int index);
// The subtitle fonts: the video leaves full screen and pauses first, even
// when the dialog is then cancelled.
void VideoSize_Click(app::App& app, app::MainForm& form, int index);

// The word-browse column after a change of the sentence-view fonts: the
// current word, its phonetics and meaning, the word row stacked under them
// and anchored at fwl, the fill-in hint line and the Chinese covers.
void ndm(app::App& app, app::MainForm& form);

// ---- The font steps --------------------------------------------------------
// One step larger or smaller (3 points × DpiRatio; the word list's phonetics
// and the fill-in hint line 2). No bounds: a size a control would not take
// is refused by that control alone.

// The full text, the recall view and the lesson word list, laid out again.
void AllSetFontBig(app::App& app, app::MainForm& form);
void AllSetFontSmall(app::App& app, app::MainForm& form);
// The sentence views and their measuring labels; the current sentence and
// word are made current again.
void SenSetFontBig(app::App& app, app::MainForm& form);
void SenSetFontSmall(app::App& app, app::MainForm& form);
// The mini bar's two measuring labels only.
void MiniSetFontBig(app::App& app, app::MainForm& form);
void MiniSetFontSmall(app::App& app, app::MainForm& form);

}  // namespace fonts
