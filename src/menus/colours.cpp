#include "menus/colours.h"

#include "app/main_form.h"

namespace menus {

void dml(app::MainForm& f) {
  const ui::Color c = f.AllWordTextPicture.BackColor();
  for (int i : {3, 4, 5, 7, 13, 0, 10, 8}) {
    if (f.ModeShape.Exists(i)) f.ModeShape[i].SetFillColor(c);
  }
  f.NoneNotePicture.SetBackColor(c);
  f.SenNoteText.SetBackColor(c);
  if (f.Picture7.Exists(11)) f.Picture7[11].SetBackColor(c);
  if (f.Text1.Exists(3)) f.Text1[3].SetBackColor(c);
  f.WriteWordText.SetBackColor(c);
  f.RichTextBox2.SetBackColor(c);
  f.WriteText.SetBackColor(c);
  f.BackText.SetBackColor(c);
  f.CurrentWordWriteText.SetBackColor(c);
  for (int i : {3, 37, 35, 42}) {
    if (f.Picture7.Exists(i)) f.Picture7[i].SetBackColor(c);
  }
}

}  // namespace menus
