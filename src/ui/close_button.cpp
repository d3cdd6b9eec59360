#include "ui/close_button.h"

namespace ui {

void PlaceCloseButton(CommandButton& button, Twips left) {
  button.Move(left, 0, 645, 315);
  button.SetCaption("×");
  button.SetFontSize(12);
  button.SetToolTipText("关闭");
}

}  // namespace ui
