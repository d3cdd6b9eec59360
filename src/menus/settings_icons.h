#pragma once

// The settings icon of each mode panel (Image10): a click opens that
// panel's settings menu at the pointer.

#include <string_view>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace menus {

// The menu each icon opens, by the icon's index; "" for an index without
// an icon.
std::string_view SettingsIconMenu(int index);

// Gives the icons their picture (Bitmap\ModeSet.gif; a missing picture
// leaves an icon without one, still clickable) and their Click handler.
void BindSettingsIcons(app::App& app, app::MainForm& form);

// Image10 Click. The handler does not look at the mode: each icon sits on
// its own panel, which shows only in its mode. The full text's icon opens
// its menu through the key-sentence caption rule the right presses use.
void SettingsIconClick(app::App& app, app::MainForm& form, int index);

}  // namespace menus
