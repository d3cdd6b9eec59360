// The four font menus and the word-browse re-layout that follows a change of
// the sentence-view fonts.
//
// Each set lives only in the fonts of its pattern labels (element 0 of a
// label array, whose copies make every later word or line) and of the
// labels that follow them; the settings file reads the patterns back at its
// next save. A command reads the controls after the dialog has closed: the
// dialog runs the timers, which may have made another sentence or lesson
// current meanwhile.

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "fonts/fonts.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "ui/step.h"
#include "video/windows.h"

namespace fonts {

namespace {

constexpr const char* kTimes = "Times New Roman";
constexpr const char* kSong = "新宋体";
constexpr const char* kArial = "Arial";

// What a dialog gave: a size the controls take (nullopt: the sizes stay)
// and a face (empty: the faces stay).
struct Picked {
  std::optional<double> size;
  std::string face;
};

std::optional<Picked> Pick(app::App& app, const ui::Control& from) {
  std::optional<FontChoice> c = PickFont(app, from.Font().name, from.Font().size);
  if (!c) return std::nullopt;
  Picked p;
  if (UsableSize(c->size)) p.size = c->size;
  p.face = c->name;
  return p;
}

void Face(ui::Control& c, const std::string& face) {
  if (!face.empty()) c.SetFontName(face);
}
// A size (when usable) and a face (when not empty) given in one change, so
// that each of thousands of word labels is measured and redrawn once.
void SizeAndFace(ui::Control& c, std::optional<double> size, const std::string& face) {
  ui::Font f = c.Font();
  if (size && UsableSize(*size)) f.size = *size;
  if (!face.empty()) f.name = face;
  c.SetFont(f);
}
void Apply(ui::Control& c, const Picked& p) { SizeAndFace(c, p.size, p.face); }
// Size and face as copied from another control.
void CopyFont(ui::Control& to, const ui::Control& from) {
  SizeAndFace(to, from.Font().size, from.Font().name);
}
void SetFont(ui::Control& c, const char* face, double size) { SizeAndFace(c, size, face); }

// Every element of `array` after its pattern.
template <class T, class F>
void EachElement(ui::ControlArray<T>& array, F f) {
  for (T& c : array)
    if (c.Index() >= 1) f(c);
}

// The Label1 elements that are there, by index.
template <class F>
void EachLabel1(app::MainForm& form, std::initializer_list<int> indexes, F f) {
  for (int i : indexes)
    if (ui::Label* l = form.Label1.Get(i)) f(*l);
}

// The Chinese covers over each sentence view's Chinese line.
constexpr std::initializer_list<int> kCovers = {114, 115, 116, 117, 118, 119, 120, 121, 151, 122};

void Rebuild(app::App& app) {
  ui::Step([&] { app.lesson.LoadData(); });
}

// ---- The full text ------------------------------------------------------------

void AllEnglish(app::App& app, app::MainForm& f) {
  const std::optional<Picked> p = Pick(app, f.AllWordTextLabel[0]);
  if (!p) return;
  if (p->size) {
    SetSize(f.AllWordTextLabel[0], *p->size);
    SetSize(f.WordChineseLabel[0], f.AllWordTextLabel[0].Font().size * 0.74);
    SetSize(f.EnglishTextLabel[0], *p->size);
    SetSize(f.Text2[0], *p->size);
    SetSize(f.WordEnglishLabel[0], *p->size);
    SetSize(f.WordPronLabel[0], *p->size * 0.684);
  }
  for (ui::Control* c :
       {static_cast<ui::Control*>(&f.AllWordTextLabel[0]),
        static_cast<ui::Control*>(&f.EnglishTextLabel[0]), static_cast<ui::Control*>(&f.Text2[0]),
        static_cast<ui::Control*>(&f.WordEnglishLabel[0])})
    Face(*c, p->face);
  EachElement(f.AllWordTextLabel, [&](ui::Label& l) { Apply(l, *p); });
  EachElement(f.EnglishTextLabel, [&](ui::Label& l) { Apply(l, *p); });
  EachElement(f.Text2, [&](ui::TextBox& t) { Apply(t, *p); });
  Rebuild(app);
}

// The recall view's first line stands 60 twips under the Chinese pattern
// line: the pattern grows upwards from its design place (top −135, height
// 210), so the first line keeps its place however often the font changes.
void PlaceRecallPattern(app::App& app, app::MainForm& f) {
  const double r = app.state.display.DpiRatio;
  ui::Label& line = f.ChineseTextLabel[0];
  line.SetTop(-135 * r - (line.Height() - 210 * r));
}

void AllChinese(app::App& app, app::MainForm& f) {
  const std::optional<Picked> p = Pick(app, f.AllChineseLabel[0]);
  if (!p) return;
  if (p->size) {
    SetSize(f.AllChineseLabel[0], *p->size);
    SetSize(f.ChineseTextLabel[0], *p->size);
  }
  // The meaning column follows the English size, the Chinese face.
  SetSize(f.WordChineseLabel[0], f.AllWordTextLabel[0].Font().size * 0.74);
  for (ui::Label* l : {&f.AllChineseLabel[0], &f.WordChineseLabel[0], &f.ChineseTextLabel[0]})
    Face(*l, p->face);
  EachElement(f.AllChineseLabel, [&](ui::Label& l) { Apply(l, *p); });
  EachElement(f.ChineseTextLabel, [&](ui::Label& l) { Apply(l, *p); });
  PlaceRecallPattern(app, f);
  Rebuild(app);
}

void AllRestore(app::App& app, app::MainForm& f) {
  const double r = app.state.display.DpiRatio;
  SetFont(f.AllWordTextLabel[0], kTimes, 14.25);
  SetFont(f.AllChineseLabel[0], kSong, 10.5);
  SetFont(f.ChineseTextLabel[0], kSong, 10.5);
  SetFont(f.EnglishTextLabel[0], kTimes, 14.25);
  SetFont(f.Text2[0], kTimes, 14.25);
  SetFont(f.WordEnglishLabel[0], kTimes, 14.25);
  SetFont(f.WordChineseLabel[0], kSong, 10.5);
  SetSize(f.WordPronLabel[0], 9.75);
  EachElement(f.AllWordTextLabel, [](ui::Label& l) { SetFont(l, kTimes, 14.25); });
  EachElement(f.AllChineseLabel, [](ui::Label& l) { SetFont(l, kSong, 10.5); });
  EachElement(f.ChineseTextLabel, [](ui::Label& l) { SetFont(l, kSong, 10.5); });
  EachElement(f.EnglishTextLabel, [](ui::Label& l) { SetFont(l, kTimes, 14.25); });
  EachElement(f.Text2, [](ui::TextBox& t) { SetFont(t, kTimes, 14.25); });
  f.ChineseTextLabel[0].SetTop(-135 * r);
  Rebuild(app);
}

// ---- The sentence views ---------------------------------------------------------

// The word rows whose pattern takes the English size (word browse's row
// takes its own size from ndm).
std::array<ui::ControlArray<ui::Label>*, 7> SizedRows(app::MainForm& f) {
  return {&f.SenWordLabel, &f.BackLabel,      &f.ShowClickLabel,     &f.WriteWordLabel,
          &f.OrderLabel,   &f.ClickWordLabel, &f.CurrentWordSenLabel};
}

// The rows start where the sentence-study row does: the right edge of its
// pattern stands at fwl.
void AnchorRows(app::App& app, app::MainForm& f) {
  const double r = app.state.display.DpiRatio;
  ui::Label& first = f.SenWordLabel[0];
  first.SetLeft(static_cast<double>(app.settings.fwl) * r - first.Width());
  for (ui::ControlArray<ui::Label>* row :
       {&f.BackLabel, &f.ShowClickLabel, &f.WriteWordLabel, &f.OrderLabel, &f.ClickWordLabel,
        &f.CurrentWordSenLabel})
    (*row)[0].SetLeft(first.Left());
}

void SenEnglish(app::App& app, app::MainForm& f) {
  const std::optional<Picked> p = Pick(app, f.SenWordLabel[0]);
  if (!p) return;
  Apply(f.CurrentWordWriteText, *p);
  Apply(f.WriteWordText, *p);
  EachLabel1(f, {59, 60, 57}, [&](ui::Label& l) { Apply(l, *p); });
  Apply(f.Label4[0], *p);
  const auto rows = SizedRows(f);
  if (p->size)
    for (auto* row : rows) SetSize((*row)[0], *p->size);
  Apply(f.WriteSenEnglishLabel, *p);
  Apply(f.RichTextBox2, *p);
  Apply(f.WriteText, *p);
  for (auto* row : rows) Face((*row)[0], p->face);
  Face(f.RecordWordLabel[0], p->face);
  for (auto* row : rows) EachElement(*row, [&](ui::Label& l) { Apply(l, *p); });
  EachElement(f.RecordWordLabel, [&](ui::Label& l) { Face(l, p->face); });
  EachLabel1(f, {142}, [&](ui::Label& l) { Face(l, p->face); });
  AnchorRows(app, f);
  ndm(app, f);
  Rebuild(app);
}

// The Chinese lines of the sentence views and their covers copy the
// sentence-study line.
void CopySenChinese(app::MainForm& f) {
  const ui::Label& from = f.SenChineseLabel;
  EachLabel1(f, {53}, [&](ui::Label& l) { CopyFont(l, from); });
  CopyFont(f.WriteSenChineseLabel, from);
  CopyFont(f.ClickWordChineseLabel, from);
  EachLabel1(f, kCovers, [&](ui::Label& l) { CopyFont(l, from); });
  CopyFont(f.WriteWordChineseLabel, from);
}

void SenChinese(app::App& app, app::MainForm& f) {
  const std::optional<Picked> p = Pick(app, f.SenChineseLabel);
  if (!p) return;
  Apply(f.SenChineseLabel, *p);
  CopySenChinese(f);
  EachLabel1(f, {144}, [&](ui::Label& l) { Face(l, p->face); });
  Face(f.VoiceChineseTextLabel, p->face);
  ndm(app, f);
  SetSize(f.SenNoteText, f.SenChineseLabel.Font().size * 0.857);
  Rebuild(app);
}

void SenRestore(app::App& app, app::MainForm& f) {
  SetFont(f.CurrentWordWriteText, kArial, 18);
  SetFont(f.WriteWordText, kArial, 18);
  for (auto* row : SizedRows(f))
    for (ui::Label& l : *row) SetFont(l, kArial, 18);
  SetFont(f.RecordWordLabel[0], kArial, f.SenWordLabel[0].Font().size * 0.79);
  EachElement(f.RecordWordLabel, [](ui::Label& l) { l.SetFontName(kArial); });
  EachLabel1(f, {59, 60, 57}, [&](ui::Label& l) { CopyFont(l, f.SenWordLabel[0]); });
  CopyFont(f.Label4[0], f.SenWordLabel[0]);
  AnchorRows(app, f);
  SetFont(f.SenChineseLabel, kSong, 10.5);
  CopySenChinese(f);
  EachLabel1(f, {144}, [&](ui::Label& l) { CopyFont(l, f.SenChineseLabel); });
  CopyFont(f.VoiceChineseTextLabel, f.SenChineseLabel);
  ndm(app, f);
  SetSize(f.SenNoteText, f.SenChineseLabel.Font().size * 0.857);
  SetFont(f.WriteSenEnglishLabel, kArial, 15);
  SetFont(f.RichTextBox2, kArial, 15);
  SetFont(f.WriteText, kArial, 15);
  Rebuild(app);
  f.EnglishCheckImage.SetTop(735 * app.state.display.DpiRatio);
}

// ---- The mini bar and the subtitles --------------------------------------------

void MiniRebuild(app::App& app) {
  Rebuild(app);
  ui::Step([&] { app.layout.SetMiniMode(); });
}

}  // namespace

std::optional<FontChoice> PickFont(app::App& app, const std::string& face, double size) {
  if (!app.dialogs) return std::nullopt;
  platform::FontChoice start;
  start.font.name = face;
  start.font.size = size;
  const std::optional<platform::FontChoice> chosen = app.dialogs->ChooseFont(start);
  if (!chosen) return std::nullopt;
  return FontChoice{chosen->font.name, static_cast<float>(chosen->font.size)};
}

void AllFontSize_Click(app::App& app, app::MainForm& form, int index) {
  switch (index) {
    case 0:
      AllEnglish(app, form);
      break;
    case 1:
      AllChinese(app, form);
      break;
    case 3:
      AllRestore(app, form);
      break;
    default:
      break;
  }
}

void SenSize_Click(app::App& app, app::MainForm& form, int index) {
  switch (index) {
    case 0:
      SenEnglish(app, form);
      break;
    case 1:
      SenChinese(app, form);
      break;
    case 3:
      SenRestore(app, form);
      break;
    default:
      break;
  }
}

void MiniSize_Click(app::App& app, app::MainForm& f, int index) {
  ui::Label& english = f.MiniEnglishTextLabel[0];
  ui::Label& chinese = f.MiniChineseTextLabel;
  if (index == 0 || index == 1) {
    ui::Label& carrier = index == 0 ? english : chinese;
    const std::optional<Picked> p = Pick(app, carrier);
    if (!p) return;
    Apply(carrier, *p);
    EachLabel1(f, {index == 0 ? 75 : 76}, [&](ui::Label& l) { CopyFont(l, carrier); });
  } else if (index == 3) {
    SetFont(english, kTimes, 14.25);
    SetFont(chinese, kSong, 10.5);
    EachLabel1(f, {75}, [&](ui::Label& l) { CopyFont(l, english); });
    EachLabel1(f, {76}, [&](ui::Label& l) { CopyFont(l, chinese); });
  }
  MiniRebuild(app);
}

void VideoSize_Click(app::App& app, app::MainForm& f, int index) {
  // The video leaves full screen and pauses before the dialog opens.
  ui::Step([&] {
    if (app.form2().Item("AllScreen").Caption() == "退出全屏") app.video.xxcc();
  });
  ui::Step([&] { app.video.VideoPauseCommand_Click(); });
  if (app.desktop == nullptr && !app.video.HasForm15()) return;
  video::Form15& sub = app.video.form15();
  if (index == 0) {
    const std::optional<Picked> p = Pick(app, sub.Label1[0]);
    if (!p) return;
    for (ui::Label& l : sub.Label1) Apply(l, *p);
  } else if (index == 1) {
    const std::optional<Picked> p = Pick(app, sub.Label2);
    if (!p) return;
    Apply(sub.Label2, *p);
    EachLabel1(f, {55}, [&](ui::Label& l) { CopyFont(l, sub.Label2); });
  } else if (index == 3) {
    SetFont(sub.Label1[0], kArial, 26.25);
    SetFont(sub.Label2, kSong, 21.75);
    EachElement(sub.Label1, [&](ui::Label& l) { SetFont(l, kArial, sub.Label1[0].Font().size); });
    EachLabel1(f, {55}, [&](ui::Label& l) { CopyFont(l, sub.Label2); });
  } else {
    return;
  }
  // The video stays paused through the reload.
  ui::Step([&] { app.lesson.LoadDataPaused(); });
}

void ndm(app::App& app, app::MainForm& f) {
  const double r = app.state.display.DpiRatio;
  const ui::Font english = f.SenWordLabel[0].Font();
  const ui::Font chinese = f.SenChineseLabel.Font();
  ui::Label* word = f.Label1.Get(142);
  ui::Label* pron = f.Label1.Get(143);
  ui::Label* meaning = f.Label1.Get(144);
  if (word) {
    Face(*word, english.name);
    SetSize(*word, english.size * 1.458);
  }
  if (pron) {
    SetSize(*pron, english.size * 0.55);
    if (word) pron->SetTop(Bottom(*word) + 90 * r);
  }
  if (meaning) {
    if (pron) meaning->SetTop(Bottom(*pron) + 150 * r);
    Face(*meaning, chinese.name);
    SetSize(*meaning, chinese.size);
  }
  ui::Label& row = f.RecordWordLabel[0];
  if (meaning) row.SetTop(Bottom(*meaning) + 230 * r);
  SetSize(row, english.size * 0.79);
  row.SetLeft(static_cast<double>(app.settings.fwl) * r - row.Width());
  // The words of the row on the pattern's line (the rebuild wraps them),
  // the Chinese line under the sentence's last word.
  EachElement(f.RecordWordLabel, [&](ui::Label& l) {
    l.SetTop(row.Top());
    SetSize(l, row.Font().size);
    l.SetFontName(row.Font().name);
    if (ui::Label* last = f.RecordWordLabel.Get(static_cast<int>(app.state.sentence.SenWordCount)))
      f.VoiceChineseTextLabel.SetTop(Bottom(*last) + 90 * r);
    SetSize(f.VoiceChineseTextLabel, chinese.size);
  });
  f.CurrentWordSenLabel[0].SetLeft(f.SenWordLabel[0].Left());
  // The fill-in hint line: the phonetics keep their own face.
  for (int i : {1, 2, 3, 0}) {
    if (ui::Label* l = f.CurrentWordTextLabel.Get(i)) {
      SetSize(*l, chinese.size);
      if (i != 2) Face(*l, chinese.name);
    }
  }
  EachLabel1(f, kCovers, [&](ui::Label& l) { SetSize(l, chinese.size); });
  EachLabel1(f, kCovers, [&](ui::Label& l) { Face(l, chinese.name); });
  if (meaning) {
    Face(*meaning, chinese.name);
    SetSize(*meaning, chinese.size);
  }
}

void BindFontMenus(app::App& app, app::MainForm& form, menus::Form2& m) {
  const struct {
    const char* group;
    void (*click)(app::App&, app::MainForm&, int);
  } menus[] = {{"AllFontSize", &AllFontSize_Click},
               {"SenSize", &SenSize_Click},
               {"MiniSize", &MiniSize_Click},
               {"VideoSize", &VideoSize_Click}};
  for (const auto& menu : menus) {
    for (ui::MenuItem* item : m.Group(menu.group)) {
      const int i = item->Index();
      item->OnClick = [&app, &form, click = menu.click, i] { click(app, form, i); };
    }
  }
}

}  // namespace fonts
