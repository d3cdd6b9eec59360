/*
 * Resizes a window and its controls from the 96-DPI design to the DPI of the screen.
 * ScaleWindowForScreen decides whether scaling is needed and passes the ratio on to ScaleWindow.
 * That changes the window first, then its controls one by one, and shows the window last, so it
 * appears with its final sizes.
 */
#include "ui/screen_scaling.h"

#include "ui/controls.h"
#include "ui/form.h"

namespace ui {

double DpiRatioFor(int dpi) {
  if (dpi <= 0) return 1.0;
  // At 120 DPI this is 12 / 15 = 0.8, so a width of 3000 twips becomes 2400.
  return 1440.0 / dpi / 15.0;
}

bool NeedsScaling(int dpi) { return dpi > 0 && dpi != 96 && DpiRatioFor(dpi) != 1.0; }

namespace {

bool HasFont(Kind k) {
  switch (k) {
    case Kind::kLine:
    case Kind::kShape:
    case Kind::kImage:
    case Kind::kSlider:
    case Kind::kProgressBar:
      return false;
    default:
      return true;
  }
}

}  // namespace

void ScaleWindow(Form& form, double r, bool show) {
  form.SetLeft(form.Left() * r);
  form.SetWidth(form.Width() * r);
  form.SetTop(form.Top() * r);
  form.SetHeight(form.Height() * r);
  form.SetFontSize(form.Font().size * r);

  // A handler run by these changes may unload controls: walk a copy and
  // skip what has gone.
  std::vector<std::weak_ptr<bool>> alive;
  const std::vector<Control*> controls = form.Controls();
  alive.reserve(controls.size());
  // The weak pointers expire with their controls, so they must all be taken before the first
  // control is changed.
  for (Control* c : controls) alive.push_back(c->alive());
  for (size_t i = 0; i < controls.size(); ++i) {
    if (alive[i].expired()) continue;
    Control& c = *controls[i];
    // A line is placed by its two end points, which are scaled further down, not by a box.
    if (c.kind() != Kind::kLine) {
      c.SetLeft(c.Left() * r);
      c.SetWidth(c.Width() * r);
      c.SetTop(c.Top() * r);
      c.SetHeight(c.Height() * r);
    }
    if (HasFont(c.kind())) c.SetFontSize(c.Font().size * r);
    if (c.kind() == Kind::kLine) {
      auto& line = static_cast<Line&>(c);
      line.SetPoints(line.X1() * r, line.Y1() * r, line.X2() * r, line.Y2() * r);
      line.ZOrder(0);
    } else if (c.kind() == Kind::kImage) {
      auto& image = static_cast<Image&>(c);
      if (!image.Stretch()) {
        // Stretch is false here, so it is switched on and off again to end as it began.
        image.SetStretch(true);
        image.SetStretch(false);
      }
    }
  }
  if (show) form.Show();
}

bool ScaleWindowForScreen(Form& form, int dpi, bool show) {
  if (!NeedsScaling(dpi)) return false;
  ScaleWindow(form, DpiRatioFor(dpi), show);
  return true;
}

}  // namespace ui
