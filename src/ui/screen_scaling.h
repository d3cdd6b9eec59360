#pragma once

namespace ui {

class Form;

// The factor that turns twips designed for a 96-pixels-per-inch screen into
// twips of this screen: 1440 / dpi / 15. A screen whose DPI cannot be read
// (0 or less) counts as a design screen: ratio 1, never 0.
double DpiRatioFor(int dpi);

// Whether a window created on a screen of `dpi` needs scaling: not at 96,
// not when the DPI is unknown, not when the ratio is exactly 1.
bool NeedsScaling(int dpi);

// Scales a new window and all its controls by `ratio`: the window's Left,
// Width, Top, Height and font size; each control's Left, Width, Top and
// Height, its font size, a line's end points (the line comes to the front),
// and an image without Stretch takes its picture's size again. Then the
// window is shown when `show` is set.
void ScaleWindow(Form& form, double ratio, bool show = true);

// The creation step every window runs: scales when the screen needs it (and
// then shows the window, unless `show` is false); otherwise leaves the window
// as designed and hidden. Returns whether it scaled.
bool ScaleWindowForScreen(Form& form, int dpi, bool show = true);

}  // namespace ui
