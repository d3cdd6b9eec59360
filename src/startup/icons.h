#pragma once

// The interface icons the main window takes from the program folder's
// Bitmap folder at start-up.

namespace app {
class App;
class MainForm;
}  // namespace app

namespace startup {

// Gives the spelling-row, word-browse and word-list icons their pictures,
// in a fixed order. The first icon whose picture cannot be loaded (a file
// that is missing or is no picture, an icon that is not there) ends it: that
// icon and the ones after it keep their design pictures. Returns how many
// were loaded.
int mzk(app::App& app, app::MainForm& form);

// Gives the hint icons of the panels and of the page view, the scroll
// bars' edge pictures, tracks and thumbs, the video bar's volume icon, the icons of the
// "本句已听写完成" marks, the selected-tab marker and the program icon of the
// window's title and of the mini bar their pictures; a picture that cannot be loaded leaves only its icon without.
void LoadLayoutIcons(app::App& app, app::MainForm& form);

}  // namespace startup
