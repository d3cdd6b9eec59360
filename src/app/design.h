#pragma once
// Small steps shared by the main window's panel designs.

#include "ui/controls.h"

namespace app {

// The left of the "更多" links of the dictation panels, at the end of their
// hint rows (twips at the design scale).
inline constexpr ui::Twips kMoreLinkLeft = 7800;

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
