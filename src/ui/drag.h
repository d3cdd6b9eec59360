#pragma once
// Moving a borderless tool window by its own surface: a press of any button
// keeps the point pressed; a move with the left button alone held moves the
// window so that the point stays under the pointer. There is no threshold
// and no limit: the window may go partly or wholly off the screen.

#include "ui/form.h"

namespace ui {

class WindowDrag {
 public:
  // Takes over the window's own press and move events (its controls keep
  // theirs, so a press on a control starts no drag).
  void Attach(Form& window);
  // The anchor: the point of the last press, in the window's twips.
  Twips StartX() const { return start_x_; }
  Twips StartY() const { return start_y_; }

 private:
  Twips start_x_ = 0, start_y_ = 0;
};

}  // namespace ui
