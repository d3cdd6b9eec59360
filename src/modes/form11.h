#pragma once
// The document viewer: a borderless window with a title line, the document
// read only, and a close button; dragged by its bare surface.

#include "ui/controls.h"
#include "ui/drag.h"
#include "ui/form.h"

namespace modes {

class Form11 : public ui::Form {
 public:
  explicit Form11(ui::Desktop& desktop);
  ui::Label& Label1;
  ui::RichTextBox& RichTextBox1;
  ui::CommandButton& CloseCommand;

 private:
  ui::WindowDrag drag_;
};

}  // namespace modes
