#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "layout/layout.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace layout {


void FitLabelToWidth(ui::Label& label, double limit, const ui::Label& reference, double d) {
  label.SetAutoSize(true);
  const long divisor = common::RoundHalfEven(limit);
  if (label.Width() <= limit || divisor <= 0) return;
  const long lines = common::RoundHalfEven(label.Width() + 45 * d) / divisor + 1;
  const double estimate = static_cast<double>(lines) * reference.Height();
  // The estimate counts the caption's one-line width; words that do not
  // break evenly can need a row more, which the measured height shows.
  const double measured =
      label.form().desktop().metrics().Measure(label.Font(), label.Caption(), limit).height;
  label.SetAutoSize(false);
  label.SetHeight(std::max(estimate, measured));
  label.SetWidth(limit);
}

}  // namespace layout
