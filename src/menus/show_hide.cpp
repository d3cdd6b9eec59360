#include "menus/show_hide.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/main_form.h"
#include "menus/form2.h"

namespace menus {

namespace {

using R = app::ReadingSettings;

// The Chinese-line items that swap a line for its cover label. Those of
// the first kind show when their switch is 0 and hide on any other value;
// sentence study's item hides only on 1 and shows on any other value.
struct CoverToggle {
  const char* item;
  long R::*check;
  bool hidesOnOne;
  ui::Label* (*line)(app::MainForm&);
  int cover;  // Label1(cover)
};

ui::Label* Label1(app::MainForm& f, int i) { return f.Label1.Get(i); }

const CoverToggle kCoverToggles[] = {
    {"SenModeChinese", &R::SenChineseCheck, true,
     [](app::MainForm& f) -> ui::Label* { return &f.SenChineseLabel; }, 114},
    {"SenSetChinese", &R::WordChineseCheck, false,
     [](app::MainForm& f) -> ui::Label* { return &f.WriteWordChineseLabel; }, 115},
    {"ClickSetChinese", &R::ClickChineseCheck, false,
     [](app::MainForm& f) -> ui::Label* { return &f.ClickWordChineseLabel; }, 122},
    {"OrderSetChinese", &R::OrderChineseCheck, false,
     [](app::MainForm& f) { return Label1(f, 120); }, 121},
    {"BackSetChinese", &R::BackChineseCheck, false, [](app::MainForm& f) { return Label1(f, 116); },
     117},
    {"GetChinese", &R::GetChineseCheck, false, [](app::MainForm& f) { return Label1(f, 118); },
     119},
};

// The check picture of a switch: Bitmap\check_1.jpg shown, check_0.jpg
// hidden. A missing picture, or a missing image, leaves what is there.
void CheckPicture(app::App& app, app::MainForm& f, ui::Control* image, bool shown) {
  auto* picture = dynamic_cast<ui::Image*>(image);
  if (!picture) return;
  const std::optional<std::filesystem::path> path =
      app.folder.Resolve(shown ? "Bitmap\\check_1.jpg" : "Bitmap\\check_0.jpg");
  if (path && f.desktop().pictures().PictureSize(path->string()))
    picture->SetPicture(path->string());
}

void CoverClick(app::App& app, app::MainForm& f, const CoverToggle& t) {
  long& check = app.state.reading.*t.check;
  const bool show = t.hidesOnOne ? check != 1 : check == 0;
  check = show ? 1 : 0;
  app.form2().Item(t.item).SetCaption(show ? "隐藏中文" : "显示中文");
  ui::Label* line = t.line(f);
  const bool study = std::string_view(t.item) == "SenModeChinese";
  if (study) CheckPicture(app, f, &f.SenChineseCheckImage, show);
  // Hiding gives the line its own pointer (a hand over a click target);
  // showing never takes it back.
  if (!show && line) line->SetMousePointer(ui::MousePointer::kCustom);
  Show(line, show);
  Show(Label1(f, t.cover), !show);
  if (study) {
    lookup::SentenceNotes::ShowInvitation(f, show);
    f.SenNoteText.SetVisible(show);
  }
}

// The sentence dictation's Chinese line stays visible: hidden, it shows the
// cover text in the cover colour.
void SetChineseText(app::App& app, app::MainForm& f) {
  long& check = app.state.reading.WriteChineseCheck;
  const bool show = check != 1;
  check = show ? 1 : 0;
  CheckPicture(app, f, f.Find("ChineseCheckImage"), show);
  ui::Label& line = f.WriteSenChineseLabel;
  const ui::Label* cover = Label1(f, 114);
  if (show) {
    line.SetCaption(f.SenChineseLabel.Caption());
    line.SetForeColor(ui::kBlack);
  } else if (cover) {
    line.SetCaption(cover->Caption());
    line.SetForeColor(cover->ForeColor());
  }
  app.form2().Item("SetChineseText").SetCaption(show ? "隐藏中文" : "显示中文");
}

// Its English line: the sentence, or the sentence with every letter masked.
void SetEnglishText(app::App& app, app::MainForm& f) {
  long& check = app.state.reading.WriteEnglishCheck;
  const bool show = check != 1;
  check = show ? 1 : 0;
  CheckPicture(app, f, f.Find("EnglishCheckImage"), show);
  if (show) {
    const std::string english = f.SenEnglishTextLabel.Caption();
    f.WriteSenEnglishLabel.SetCaption(english);
    app.form2().Item("SetEnglishText").SetCaption("隐藏英文");
    f.WriteSenEnglishLabel.SetFontName("Arial");
    f.RichTextBox2.SetText(english);
    f.RichTextBox2.SetFontName("Arial");
  } else {
    app.sentence.SetWriteSenEnglishLabel();
    app.form2().Item("SetEnglishText").SetCaption("显示英文");
  }
}

}  // namespace

void ShowHide_Click(app::App& app, app::MainForm& f, const char* item) {
  const std::string_view name = item;
  if (name == "SetChineseText") return SetChineseText(app, f);
  if (name == "SetEnglishText") return SetEnglishText(app, f);
  for (const CoverToggle& t : kCoverToggles)
    if (name == t.item) return CoverClick(app, f, t);
}

void MiniChinese_Click(app::App& app, app::MainForm& f) {
  ui::MenuItem& item = app.form2().Item("MiniChinese");
  const double d = app.state.display.DpiRatio;
  ui::PictureBox& bar = f.MiniModePicture;
  if (item.Caption() == "隐藏中文") {
    item.SetCaption("显示中文");
    // Without word labels the template gives the height.
    const int last = static_cast<int>(app.state.sentence.SenWordCount);
    const ui::Label* word = f.MiniEnglishTextLabel.Get(last);
    if (!word) word = &f.MiniEnglishTextLabel[0];
    bar.SetHeight(word->Top() + word->Height() + 90 * d);
    f.MiniChineseTextLabel.SetVisible(false);
    app.state.reading.MiniShowChinese = 1;
  } else {
    item.SetCaption("隐藏中文");
    const ui::Label& line = f.MiniChineseTextLabel;
    bar.SetHeight(line.Top() + line.Height() + 90 * d);
    f.MiniChineseTextLabel.SetVisible(true);
    app.state.reading.MiniShowChinese = 0;
  }
  // In the mini bar the window is the bar.
  if (app.state.mode.ModeIndex == 12) f.SetHeight(bar.Height());
}

void ClickModeNum_Click(app::App& app, int index) {
  if (index != 0 && index != 1) return;
  if (app.sentence.ClickModeRest) app.sentence.ClickModeRest();
  Form2& m = app.form2();
  for (int i : {1, 0}) m.Item("ClickModeNum", i).SetChecked(false);
  m.Item("ClickModeNum", index).SetChecked(true);
  app.state.slots.TM[27].assign(1, m.Item("ClickModeNum", 1).Checked() ? '1' : '0');
  if (app.lesson.steps.ClickText) app.lesson.steps.ClickText();
}

void BindShowHideMenus(app::App& app, app::MainForm& f, Form2& m) {
  for (const char* item : {"SenModeChinese", "SenSetChinese", "ClickSetChinese", "OrderSetChinese",
                           "BackSetChinese", "GetChinese", "SetChineseText", "SetEnglishText"})
    m.Item(item).OnClick = [&app, &f, item] { ShowHide_Click(app, f, item); };
  m.Item("MiniChinese").OnClick = [&app, &f] { MiniChinese_Click(app, f); };
  for (ui::MenuItem* item : m.Group("ClickModeNum"))
    item->OnClick = [&app, i = item->Index()] { ClickModeNum_Click(app, i); };
}

}  // namespace menus
