// What the check of every composed-program test (composed_check.cpp) lets
// one shown control lay over another: the overlays the windows make on
// purpose. The desktop host's tour holds what it sees on the screen against
// the same list.

#pragma once

#include <vector>

namespace ui {
class Control;
}

namespace composed_check {

// The window, the control below (nullptr: any), the one over it or over
// its container (nullptr: any), and why. `toured`: the desktop host's tour
// reaches it, and fails when it no longer does.
struct LiesOver {
  const char* form;
  const char* under;
  const char* over;
  const char* why;
  bool toured = true;
};

// The entry that lets `under` lie under `over`, or nullptr.
const LiesOver* LiesOverAllowed(const ui::Control& under, const ui::Control& over);
// Every overlay made on purpose.
const std::vector<LiesOver>& DeliberateOverlays();

}  // namespace composed_check
