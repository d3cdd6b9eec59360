#pragma once
// The volume window: the sentence and word volumes of the default engine,
// by course or set by hand, changed at once and kept in TM15 to TM17.

#include "ui/controls.h"
#include "ui/drag.h"
#include "ui/form.h"

namespace playback {

class Form17 : public ui::Form {
 public:
  Form17(ui::Desktop& desktop, const std::string& backgroundPicture);

  ui::ControlArray<ui::Image>& IconImage;
  ui::ControlArray<ui::Label>& Label1;
  ui::CommandButton& ExitCommand;
  ui::OptionButton& Option1;  // "自动调节"
  ui::OptionButton& Option2;  // "手动调节"
  ui::Slider& Slider1;        // the sentence volume
  ui::Slider& Slider2;        // the word volume

 private:
  ui::WindowDrag drag_;  // moved by its bare surface
};

}  // namespace playback
