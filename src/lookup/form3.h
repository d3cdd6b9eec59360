#pragma once
// The word tip Form3: a borderless strip above every other window that shows
// the word looked up last, its phonetic and its meaning side by side, where
// the main window's pop-up cannot be seen (the mini bar, the video
// subtitles). A click on it opens the word menu.

#include "ui/controls.h"
#include "ui/form.h"

namespace lookup {

class Form3 : public ui::Form {
 public:
  // Builds the strip as designed, topmost, scaled for a screen of `dpi`
  // when `ratio` is not 1; hidden.
  Form3(ui::Desktop& desktop, int dpi, double ratio);

  ui::Image& Image1;  // the click target, as large as the window
  ui::Shape& Shape1;
  ui::Label& Label1;  // the headword
  ui::Label& Label2;  // the phonetic in brackets
  ui::Label& Label3;  // the meaning
};

}  // namespace lookup
