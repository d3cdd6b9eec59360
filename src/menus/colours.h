#pragma once

// The text-area colour spread over the views: the back colour of the full
// text's frame AllWordTextPicture given to the background panels, note
// boxes and answer boxes of the other views.

namespace app {
class MainForm;
}

namespace menus {

// Gives the text-area colour to the views' background shapes (fill) and
// to their panels and boxes (back colour). A target that does not exist is
// passed over.
void dml(app::MainForm& form);

}  // namespace menus
