#pragma once
// The fake pointer of the composed program's window system, put where a
// learner's press on a control has it: over that control.

#include "platform/windowing/window_system.h"
#include "ui/control.h"
#include "ui/form.h"

namespace test_support {

inline void PointAt(platform::FakeWindowSystem& windows, const ui::Control& k) {
  ui::Twips x = k.Left() + 60, y = k.Top() + 60;
  for (const ui::Control* in = k.Container(); in; in = in->Container()) {
    x += in->Left();
    y += in->Top();
  }
  windows.cursor = {k.form().Left() + x, k.form().Top() + y};
}

}  // namespace test_support
