#pragma once

// The fonts of the study views that the learner chooses and the settings
// file keeps. Each is the font of one pattern label of the main window
// (element 0 of a label array is the pattern of the others, so a font
// restored at start-up reaches every label created afterwards); the
// subtitle bar's two fonts are kept here until its window takes them.

#include <string>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace fonts {

struct FontChoice {
  std::string name;
  float size = 0;
};

// The subtitle bar's fonts: the English words and the Chinese line.
struct SubtitleFonts {
  FontChoice Word{"Arial", 36.0f};
  FontChoice Chinese{"新宋体", 24.0f};
};

// Binds the font items of the settings file (89 to 104) to the main
// window's pattern labels and to `subtitle`. A size of 0 or less, or one no
// font can have, and an empty name are not taken: the font keeps its
// value, so a damaged file never leaves a view unreadable.
void BindFontSettings(app::App& app, app::MainForm& form, SubtitleFonts& subtitle);

// Gives the cover labels of the Chinese lines the sentence views' Chinese
// font (size first, then name), then the word-browse meaning Label1(144).
void setfonts(app::MainForm& form);

}  // namespace fonts
