/*
 * Applies the colour choices of the menus to the main form's views. A handler takes its colour
 * from a ready theme or from PickColor, sets it on the controls, and in the theme and cover cases
 * loads the lesson again through Reload. The text-area colour has a fixed order: SetTextArea must
 * run before dml, because dml reads the colour back from AllWordTextPicture. The highlight and
 * word mark colours are also kept in the application state, while the dialog's last colour is kept
 * in Form2.
 */
#include "menus/colours.h"

#include <algorithm>
#include <optional>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "ui/step.h"

namespace menus {

namespace {

// The columns follow ColourTheme: text area, band, English cover, Chinese cover. The row number is
// the BackColorSet index, 0 to 2.
constexpr ColourTheme kThemes[] = {
    {ui::Rgb(255, 255, 255), ui::Rgb(245, 245, 245), ui::Rgb(240, 240, 240),
     ui::Rgb(235, 235, 235)},
    {ui::Rgb(241, 245, 251), ui::Rgb(238, 238, 238), ui::Rgb(230, 230, 230),
     ui::Rgb(225, 225, 225)},
    {ui::Rgb(199, 237, 204), ui::Rgb(227, 227, 227), ui::Rgb(220, 220, 220),
     ui::Rgb(215, 215, 215)},
};

// The Chinese cover labels of the exercises.
constexpr int kChineseCovers[] = {114, 115, 117, 119, 121, 122, 151};

// The colour dialog, on the colour last chosen in this run; nullopt when
// cancelled (or without dialogs).
std::optional<ui::Color> PickColor(app::App& app) {
  if (!app.dialogs) return std::nullopt;
  Form2& m = app.form2();
  const std::optional<ui::Color> chosen = app.dialogs->ChooseColor(m.LastColour.value_or(0));
  if (chosen) m.LastColour = *chosen;
  return chosen;
}

// Sets AllWordTextPicture along with the other panels, which is what gives dml its source colour.
void SetTextArea(app::MainForm& f, ui::Color c) {
  f.AllWordTextPicture.SetBackColor(c);
  for (ui::PictureBox* p :
       {&f.AllWordMainPicture, &f.WordListPicture, &f.TextPicture, &f.MainPicture})
    p->SetBackColor(c);
}

// The Chinese covers of the exercises and the recall view's Chinese lines
// and their bands.
void SetChineseCover(app::MainForm& f, ui::Color c) {
  f.Label1[221].SetBackColor(c);
  for (int i : kChineseCovers)
    if (ui::Label* l = f.Label1.Get(i)) l->SetForeColor(c);
  for (ui::ControlArray<ui::Label>* a : {&f.ChinesePointLabel, &f.ChineseTextLabel}) {
    // The lines are made opaque (back style 1) first, since a transparent label would not show its
    // back colour.
    for (ui::Label& l : *a) {
      l.SetBackStyle(1);
      l.SetBackColor(c);
    }
  }
}

void Reload(app::App& app) {
  ui::Step([&] { app.lesson.LoadData(); });
}

}  // namespace

// The colour is not a parameter: it is whatever AllWordTextPicture has at the time of the call.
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

// An index outside 0 to 2 gives theme 0, so the reference is valid for any argument.
const ColourTheme& Theme(int index) { return kThemes[index < 0 || index > 2 ? 0 : index]; }

void BackColorSet_Click(app::App& app, app::MainForm& f, int index) {
  Form2& m = app.form2();
  if (index >= 0 && index <= 2) {
    const ColourTheme& t = kThemes[index];
    for (int i = 0; i <= 2; ++i) m.Item("BackColorSet", i).SetChecked(i == index);
    f.Label1[134].SetBackColor(t.band);
    if (ui::PictureBox* hint = f.Picture7.Get(45)) hint->SetBackColor(t.band);
    SetTextArea(f, t.textArea);
    dml(f);
    f.Label1[220].SetBackColor(t.englishCover);
    SetChineseCover(f, t.chineseCover);
    Reload(app);
    return;
  }
  // Index 3 is the separator; only 4, the custom colour, goes on. It changes the text area alone
  // and leaves the band and both covers as the last theme set them.
  if (index != 4) return;
  const std::optional<ui::Color> c = PickColor(app);
  if (!c) return;
  // Any colour, pure black included, and no theme is in force any more.
  SetTextArea(f, *c);
  dml(f);
  Reload(app);
  for (int i : {1, 0, 2}) m.Item("BackColorSet", i).SetChecked(false);
}

void FaceColor_Click(app::App& app, app::MainForm& f, int index) {
  if (index != 0 && index != 1) return;
  const std::optional<ui::Color> c = PickColor(app);
  if (!c) return;
  if (index == 0)
    f.Label1[220].SetBackColor(ui::MarkColour(*c));
  else
    SetChineseCover(f, ui::MarkColour(*c));
  Reload(app);
}

void SetSenColor_Click(app::App& app, app::MainForm& f) {
  const std::optional<ui::Color> c = PickColor(app);
  if (!c) return;
  auto& st = app.state;
  // Labels count from 1, element 0 being the template. The smaller of the two limits keeps the
  // loop within both the lesson and the labels made so far: 30 sentences with 20 labels stop at
  // 20.
  const long count = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  for (long i = 1; i <= count; ++i) {
    ui::Label* l = f.AllWordTextLabel.Get(static_cast<int>(i));
    // Only labels that are opaque now are recoloured; the transparent ones are left alone.
    if (l && l->BackStyle() == 1) l->SetBackColor(*c);
  }
  st.view.SenColor = static_cast<long>(*c);
  // Labels made later copy the template, and show the colour once opaque.
  ui::Label& model = f.AllWordTextLabel[0];
  model.SetBackStyle(1);
  model.SetBackColor(*c);
  model.SetBackStyle(0);
}

void WordToolColor_Click(app::App& app, app::MainForm& f) {
  // Playback is paused before the dialog opens, so it stays paused by this call even when the
  // dialog is cancelled.
  app.playback.VoicePause();
  const std::optional<ui::Color> c = PickColor(app);
  if (!c) return;
  app.state.view.ToolColor = common::IntText(static_cast<long>(*c));
  // A word position the row does not hold is passed over.
  if (ui::Label* l = f.RecordWordLabel.Get(static_cast<int>(app.state.word.CurrentWriteIndex)))
    l->SetForeColor(*c);
}

void BindColourMenus(app::App& app, app::MainForm& f, Form2& m) {
  // Each handler copies its item's index but holds the application and form by reference, so both
  // must outlive the menu items.
  for (ui::MenuItem* item : m.Group("BackColorSet"))
    item->OnClick = [&app, &f, i = item->Index()] { BackColorSet_Click(app, f, i); };
  for (ui::MenuItem* item : m.Group("FaceColor"))
    item->OnClick = [&app, &f, i = item->Index()] { FaceColor_Click(app, f, i); };
  m.Item("SetSenColor").OnClick = [&app, &f] { SetSenColor_Click(app, f); };
  m.Item("WordToolColor").OnClick = [&app, &f] { WordToolColor_Click(app, f); };
}

}  // namespace menus
