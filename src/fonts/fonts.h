#pragma once

// The fonts of the study views that the learner chooses and the settings
// file keeps: each view's English and Chinese font as a name and a size in
// points. The controls of a view take their font from here when they are
// made (element 0 of a label array is the pattern of the others), so a font
// restored at start-up reaches every label created afterwards.

#include <string>

namespace app {
class App;
}

namespace fonts {

struct FontChoice {
  std::string name;
  float size = 0;
};

struct ViewFonts {
  FontChoice AllWord{"Times New Roman", 14.25f};  // full text, English
  FontChoice AllChinese{"新宋体", 10.5f};          // full text, Chinese
  FontChoice SenWord{"Arial", 15.0f};             // sentence views, English
  FontChoice SenChinese{"新宋体", 10.5f};          // sentence views, Chinese
  FontChoice SubtitleWord{"Arial", 36.0f};        // subtitle bar, English words
  FontChoice SubtitleChinese{"新宋体", 24.0f};     // subtitle bar, Chinese line
  FontChoice MiniEnglish{"Times New Roman", 14.25f};
  FontChoice MiniChinese{"新宋体", 10.5f};
};

// Binds the font items of the settings file (89 to 104) to `fonts`. A size
// of 0 or less, or one no font can have, and an empty name are not taken:
// the font keeps its value, so a damaged file never leaves a view unreadable.
void BindFontSettings(app::App& app, ViewFonts& fonts);

}  // namespace fonts
