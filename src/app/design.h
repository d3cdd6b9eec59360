#pragma once
// Small steps shared by the main window's panel designs.

#include "ui/controls.h"

namespace app {

// New shapes of the window's shape array copy its first element, a white
// fill without a border; a frame is an outline only, so what it frames
// shows through.
inline ui::Shape& Outline(ui::Shape& s) {
  s.SetFillStyle(1);
  s.SetBackStyle(0);
  s.SetBorderStyle(1);
  return s;
}

}  // namespace app
