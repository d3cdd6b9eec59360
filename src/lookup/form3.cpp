/*
 * Builds the tip window in one constructor: it adds the controls, gives them their design
 * positions and fonts, and scales the finished layout. Lookup::form3 attaches the click handler,
 * and Lookup::ShowWordTip fills in the texts.
 */
#include "lookup/form3.h"

#include "ui/screen_scaling.h"

namespace lookup {

Form3::Form3(ui::Desktop& desktop, int dpi, double ratio)
    : ui::Form(desktop, "Form3"),
      Image1(Add<ui::Image>("Image1")),
      Shape1(Add<ui::Shape>("Shape1")),
      Label1(Add<ui::Label>("Label1")),
      Label2(Add<ui::Label>("Label2")),
      Label3(Add<ui::Label>("Label3")) {
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  SetBackColor(ui::Rgb(255, 255, 225));  // the tool-tip colour
  Move(0, 0, 8265, 390);
  Image1.Move(0, 0, 5490, 345);
  Image1.SetMousePointer(ui::MousePointer::kCustom);
  Shape1.Move(0, 0, 8265, 390);
  Shape1.SetBorderColor(ui::Rgb(0x40, 0x40, 0x40));
  auto text = [](ui::Label& l, const char* font, double size, bool bold) {
    l.SetFontName(font);
    l.SetFontSize(size);
    l.SetFontBold(bold);
    l.SetBackStyle(0);
    // Lookup::ShowWordTip places each label by the right edge of the one before, so a label has to
    // grow with its caption.
    l.SetAutoSize(true);
  };
  text(Label1, "Times New Roman", 14.25, false);
  Label1.Move(135, 45);
  text(Label2, "pron", 9.75, true);
  Label2.SetForeColor(ui::Rgb(0x40, 0x40, 0x40));
  Label2.Move(930, 60);
  text(Label3, "新宋体", 10.5, false);
  Label3.Move(1800, 90);
  // The click target lies over the labels and follows the window's size.
  Image1.ZOrder(0);
  OnResize = [this] { Image1.Move(0, 0, ScaleWidth(), ScaleHeight()); };

  SetAlwaysOnTop(true);
  // Comes last so that it works on the finished layout; a dpi of 96 or of 0 and below skips it.
  if (dpi > 0 && dpi != 96 && ratio != 1) ui::ScaleWindow(*this, ratio, false);
}

}  // namespace lookup
