#pragma once
// The tutorial and help windows: the document viewer Form11, the phonetics
// chart Form19 and the grammar tutorial Form5. Each is a borderless tool
// window without a task-bar entry, dragged by its bare surface, with its
// close button in the top right corner. The windows only hold controls;
// help::Help gives them their behaviour.

#include <string>

#include "ui/controls.h"
#include "ui/drag.h"
#include "ui/form.h"

namespace help {

// The document viewer: a title line over a read-only rich-text pane.
class Form11 : public ui::Form {
 public:
  Form11(ui::Desktop& desktop, const std::string& backgroundPicture);
  ui::ControlArray<ui::Image>& IconImage;  // element 24: the title icon
  ui::Label& Label1;                       // the title
  ui::CommandButton& ExitCommand;
  ui::RichTextBox& RichTextBox1;

 private:
  ui::WindowDrag drag_;
};

// The phonetics chart: the chart picture with 48 clickable cells over its
// symbols and the highlight of the pressed cell.
class Form19 : public ui::Form {
 public:
  Form19(ui::Desktop& desktop, const std::string& backgroundPicture);
  ui::ControlArray<ui::Image>& IconImage;  // element 24: the title icon
  ui::ControlArray<ui::Label>& Label1;     // element 111: the title
  ui::CommandButton& ExitCommand;
  ui::Shape& Shape1;                    // the highlight
  ui::ControlArray<ui::Image>& Image1;  // elements 1 to 48: the cells

 private:
  ui::WindowDrag drag_;
};

// The grammar tutorial: the topic tree on the left, the article on the right.
class Form5 : public ui::Form {
 public:
  Form5(ui::Desktop& desktop, const std::string& backgroundPicture);
  ui::ControlArray<ui::Image>& IconImage;  // element 24: the title icon
  ui::ControlArray<ui::Label>& Label1;     // element 111: the title
  ui::CommandButton& ExitCommand;
  ui::ControlArray<ui::Shape>& ModeShape;  // elements 0 and 1: the frames
  ui::TreeView& TreeView1;
  ui::RichTextBox& RichTextBox1;

 private:
  ui::WindowDrag drag_;
};

}  // namespace help
