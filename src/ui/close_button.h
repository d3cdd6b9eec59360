#pragma once
// The title strip of a borderless tool window: its icon and its close
// button.

#include <functional>

#include "ui/controls.h"
#include "ui/form.h"

namespace ui {

// Puts the close button in the top right corner of a tool window: 645 x 315
// twips at the window's top edge from `left` on, showing the mark the main
// window's own close button shows. It is the window's close
// (CloseThrough).
void PlaceCloseButton(CommandButton& button, Twips left);

// The window manager's close of `window` (Alt+F4, a task bar's close) is a
// click of `button`, the window's own close: what the click does (closing
// the window through its owner, hiding it, parking it) is what that close
// does. A close from code goes through.
void CloseThrough(Form& window, CommandButton& button);

// The window manager's close of a window the program keeps until its exit
// (the player, the subtitles, the word tip) is refused; `instead` runs in
// its place (leaving the full screen, hiding the tip), when given. A close
// from code goes through.
void RefuseClose(Form& window, std::function<void()> instead = {});

// Loads and shows the window's title icon, element 24 of `icons` (element 0
// is the hidden template), 240 x 240 twips at `left`, `top`. It shows the
// program icon Icon.gif, which lies in the folder of the window's
// background picture; without either it has no picture.
void PlaceTitleIcon(ControlArray<Image>& icons, Twips left, Twips top);

}  // namespace ui
