#pragma once
// The idiom of the classic window code: each statement stands on its own,
// and one that fails (a control that is not there, an array element not
// loaded, a window that cannot be made) is skipped while the next one runs.

#include <exception>

namespace ui {

template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace ui
