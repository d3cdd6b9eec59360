#pragma once
// The close button of a borderless tool window.

#include "ui/controls.h"

namespace ui {

// Puts the close button in the top right corner of a tool window: 645 x 315
// twips at the window's top edge from `left` on, showing the mark the main
// window's own close button shows.
void PlaceCloseButton(CommandButton& button, Twips left);

}  // namespace ui
