#pragma once
// What the window manager is told of a kind of window beyond what Qt's
// window flags say on X11.

#include <cstdint>

namespace qthost {

// Tells the window manager that the shown or still unmapped top-level
// window `window` (its native id) is a helper window of the program that
// can be neither minimised nor maximised. The Motif hints Qt writes ask for
// that, and most window managers draw the title bar accordingly; others
// (openbox among them) keep both buttons on every normal window whatever
// those hints ask, and drop them only for a helper of the toolbar kind. The
// toolbar kind is put in front of the kinds Qt gave (_NET_WM_WINDOW_TYPE,
// first match wins), which stay as the fallback. Qt writes the kinds anew
// with every change of the window's flags: call this after each. Does
// nothing off X11.
void NameWithoutMinimiseOrMaximise(std::uintptr_t window);

}  // namespace qthost
