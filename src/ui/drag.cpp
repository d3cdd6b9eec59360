/*
 * Drags a window by shifting it, on each left-button move, by the pointer's offset from the point
 * last pressed.
 */
#include "ui/drag.h"

namespace ui {

void WindowDrag::Attach(Form& window) {
  window.OnMouseDown = [this](int, int, Twips x, Twips y) {
    start_x_ = x;
    start_y_ = y;
  };
  window.OnMouseMove = [this, &window](int buttons, int, Twips x, Twips y) {
    if (buttons != kLeftButton) return;
    // Left 1000, start_x_ 200 and x 260 give 1060.
    const float left =
        static_cast<float>(window.Left()) - static_cast<float>(start_x_) + static_cast<float>(x);
    const float top =
        static_cast<float>(window.Top()) - static_cast<float>(start_y_) + static_cast<float>(y);
    window.Move(left, top);
  };
}

}  // namespace ui
