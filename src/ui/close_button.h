#pragma once
// The title strip of a borderless tool window: its icon and its close
// button.

#include "ui/controls.h"
#include "ui/form.h"

namespace ui {

// Puts the close button in the top right corner of a tool window: 645 x 315
// twips at the window's top edge from `left` on, showing the mark the main
// window's own close button shows.
void PlaceCloseButton(CommandButton& button, Twips left);

// Loads and shows the window's title icon, element 24 of `icons` (element 0
// is the hidden template), 240 x 240 twips at `left`, `top`. It shows the
// program icon Icon.gif, which lies in the folder of the window's
// background picture; without either it has no picture.
void PlaceTitleIcon(ControlArray<Image>& icons, Twips left, Twips top);

}  // namespace ui
