#include "startup/restore.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "app/settings_line.h"
#include "common/number.h"
#include "common/text.h"
#include "fonts/fonts.h"
#include "menus/colours.h"
#include "menus/form2.h"
#include "menus/reading_menus.h"
#include "ui/step.h"
#include "video/windows.h"

namespace startup {

namespace {

using ui::Step;

// A number test of a text, as the menus compare their variables: a text
// that is not a number counts as 0.
double AsNumber(const std::string& text) { return app::ReadNumberWay(text); }

// Checks item `on` of a group and unchecks the rest (`on` -1: none).
void CheckOnly(menus::Form2& m, const char* group, int on) {
  for (ui::MenuItem* item : m.Group(group)) item->SetChecked(item->Index() == on);
}

// The group item whose value is `value` in `values`, or -1.
template <class Values>
int IndexOf(const Values& values, long value) {
  int i = 0;
  for (long v : values) {
    if (v == value) return i;
    ++i;
  }
  return -1;
}

// Shows or hides a Chinese line of a view by its switch: the menu caption
// follows the switch.
void ChineseSwitch(menus::Form2& m, const char* menuItem, long shown) {
  m.Item(menuItem).SetCaption(shown == 0 ? "显示中文" : "隐藏中文");
}

// Gives a control a font's name and size, in one change.
void CopyFont(ui::Control& to, const ui::Font& from) {
  to.SetFontNameAndSize(from.name, from.size);
}

std::string ColourText(ui::Color c) { return common::IntText(static_cast<long>(c)); }

// A colour as the settings file holds it: 0x00BBGGRR, black to white.
bool IsColour(long c) { return c >= 0 && c <= 0xFFFFFF; }

// The key-sentence highlight is on unless its slot holds "0": a first start,
// whose slot is still empty, shows it, as the lesson load colours the key
// sentences then. The check mark and the colour item both follow this.
bool KeyHighlightOn(const app::State& s) { return s.slots.TM[25] != "0"; }

}  // namespace

ui::Color ThemeBarColour(int theme) {
  switch (theme) {
    case 1:
      return ui::Rgb(237, 237, 237);
    case 2:
      return ui::Rgb(227, 227, 227);
    default:
      return ui::Rgb(245, 245, 245);
  }
}

int ReadCountItem(long count) { return IndexOf(menus::kReadCounts, count); }

int ThemeOfColour(long colour) {
  switch (colour) {
    case 16512497:
      return 1;  // light grey
    case 16777215:
      return 0;  // default (white)
    case 13430215:
      return 2;  // standard green
    default:
      return -1;
  }
}

void BindViewSettings(app::App& app, app::MainForm& f) {
  app::Settings& s = app.settings;
  auto top = [](ui::Control& c) {
    return app::ItemBinding{[&c](const std::string& t) {
                              c.SetTop(app::ReadNumberWay(t));
                              return true;
                            },
                            [&c] { return common::NumberText(c.Top()); }};
  };
  s.Bind(4, top(f.MainPicture));
  s.Bind(5, top(f.MoveImage));
  // The text-area colour is read as a number and rounded: a text that is
  // no number gives black, as the colour the learner would have stored.
  // A number that is no colour (below 0 or above white) is refused, as a
  // control refuses it: the target keeps its colour.
  ui::PictureBox* area = &f.AllWordTextPicture;
  s.Bind(88, {[area](const std::string& t) {
                std::optional<std::int32_t> c = app::ReadRoundedWay(t);
                if (!c || !IsColour(*c)) return false;
                area->SetBackColor(static_cast<ui::Color>(*c));
                return true;
              },
              [area] { return ColourText(area->BackColor()); }});
  for (int k : {107, 108}) {
    ui::Label* cover = &f.Label1[k == 107 ? 220 : 221];
    s.Bind(k, {[cover](const std::string& t) {
                 std::optional<std::int32_t> c = app::ReadColourWay(t);
                 if (!c || !IsColour(*c)) return false;
                 cover->SetBackColor(static_cast<ui::Color>(*c));
                 return true;
               },
               [cover] { return ColourText(cover->BackColor()); }});
  }
  // The key-sentence highlight and the word-browse mark are kept as
  // numbers the views give to labels later: one that is no colour keeps
  // the start value (yellow; no mark colour).
  app::ViewSettings& v = app.state.view;
  s.Bind(40, {[&v](const std::string& t) {
                std::optional<std::int32_t> c = app::ReadRoundedWay(t);
                if (!c || !IsColour(*c)) return false;
                v.SenColor = *c;
                return true;
              },
              [&v] { return common::IntText(v.SenColor); }});
  s.Bind(105, {[&v](const std::string& t) {
                 const std::optional<double> c = common::ParseNumber(t);
                 if (c && !(*c > -0.5 && *c < 0xFFFFFF + 0.5)) return false;
                 v.ToolColor = t;
                 return true;
               },
               [&v] { return app::SettingsValueText(v.ToolColor); }});
}

void RestoreFirstGroup(app::App& app, app::MainForm& f) {
  // The items' own targets first: the sentence-view Chinese font, the
  // mini-bar and subtitle fonts, the cover colours, the read counts and
  // pause codes and the text variables. What follows derives from them.
  app.settings.ApplyItemsOf(app::ApplyStage::FirstGroup);
  app::State& s = app.state;
  menus::Form2& m = app.form2();
  const std::string* tm = s.slots.TM;
  const double r = s.display.DpiRatio;

  // The user-course slots and the ordering threshold: their "0" fallbacks
  // and the variables they feed.
  for (int slot : {1, 4, 6, 7, 8, 13, 26, 29})
    Step([&] { app.settings.ApplyItem(app::ItemOfSlot(slot)); });

  // End of continuous play of the full text.
  Step([&] {
    const std::string& t = tm[10];
    CheckOnly(m, "ReadEnd", t == "0" ? 0 : t == "1" ? 1 : t == "2" ? 2 : -1);
  });
  // Chinese reading after the English.
  Step([&] { m.Item("bjk", 2).SetCaption(tm[14] == "0" ? "开启中文朗读" : "关闭中文朗读"); });
  // Continuous play of the full text and its submenu.
  Step([&] {
    const bool on = tm[24] != "0";
    m.Item("bjk", 5).SetChecked(on);
    m.Item("hwt", 0).SetEnabled(on);
  });
  // Key-sentence highlight.
  Step([&] { m.Item("ShowKeySen").SetChecked(KeyHighlightOn(s)); });
  // Word-ordering pass threshold.
  Step([&] {
    static const long kRates[] = {100, 90, 80, 70, 60, 50};
    const double rate = s.reading.OrderRightRes;
    int on = -1;
    if (rate == static_cast<double>(static_cast<long>(rate)))
      on = IndexOf(kRates, static_cast<long>(rate));
    if (on >= 0) m.Item("RightNum", on).SetChecked(true);
  });
  // Listen-and-pick style.
  Step([&] { CheckOnly(m, "ClickModeNum", tm[27] == "1" ? 1 : 0); });

  // The page view's place.
  Step([&] { f.ImageModePicture.Move(2760 * r, 1035 * r); });

  // The word rows: the right edge of each pattern label 0 stands fwl
  // twips from the left of its view, so word 1, placed right of label 0,
  // starts there.
  Step([&] {
    ui::Label& first = f.SenWordLabel[0];
    first.SetLeft(static_cast<double>(app.settings.fwl) * r - first.Width());
  });
  for (ui::ControlArray<ui::Label>* row :
       {&f.BackLabel, &f.ShowClickLabel, &f.WriteWordLabel, &f.OrderLabel, &f.ClickWordLabel,
        &f.CurrentWordSenLabel})
    Step([&] { (*row)[0].SetLeft(f.SenWordLabel[0].Left()); });

  // The English font is that of the sentence views' word pattern, the
  // Chinese font that of their Chinese line.
  const ui::Label& english = f.SenWordLabel[0];
  const ui::Label& chinese = f.SenChineseLabel;

  // Word fill-in lines.
  Step([&] { f.CurrentWordTextLabel[1].SetFontNameAndSize("Arial", chinese.Font().size); });
  Step([&] { f.CurrentWordTextLabel[2].SetFontSize(chinese.Font().size); });
  for (int i : {0, 3}) Step([&] { CopyFont(f.CurrentWordTextLabel[i], chinese.Font()); });

  // Mini-bar sample.
  Step([&] { CopyFont(f.Label1[75], f.MiniEnglishTextLabel[0].Font()); });

  // Sample labels the layouts measure with.
  Step([&] { CopyFont(f.Label1[55], app.video.form15().Label2.Font()); });
  Step([&] { CopyFont(f.Label1[53], chinese.Font()); });
  Step([&] { CopyFont(f.Label1[57], english.Font()); });
  Step([&] { CopyFont(f.Label4[0], english.Font()); });
  for (int i : {59, 60}) Step([&] { CopyFont(f.Label1[i], chinese.Font()); });
  Step([&] { CopyFont(f.Label1[76], f.MiniChineseTextLabel.Font()); });

  // Chinese lines of the views and their cover labels.
  Step([&] { CopyFont(f.WriteSenChineseLabel, chinese.Font()); });
  Step([&] { CopyFont(f.ClickWordChineseLabel, chinese.Font()); });
  Step([&] { fonts::setfonts(f); });
  Step([&] { CopyFont(f.VoiceChineseTextLabel, chinese.Font()); });
  Step([&] { CopyFont(f.WriteWordChineseLabel, chinese.Font()); });

  // Cover colours: the English cover over the recall view's English line,
  // the Chinese cover as the text colour of the Chinese cover labels.
  Step([&] { f.EnglishTextLabel[0].SetBackColor(f.Label1[220].BackColor()); });
  // Online dictionary.
  Step([&] {
    // Without a valid choice the first service serves, and is checked.
    const int chosen = app.lookup.online.Chosen();
    if (chosen >= 0) m.Item("WordDic", chosen).SetChecked(true);
  });
  Step([&] {
    const ui::Color c = f.Label1[221].BackColor();
    f.ChinesePointLabel[0].SetBackColor(c);
    f.ChineseTextLabel[0].SetBackColor(c);
    for (int i : {114, 151, 115, 117, 119, 121, 122}) {
      if (f.Label1.Exists(i)) f.Label1[i].SetForeColor(c);
    }
  });

  // Fixed fonts of the pop-up, hint and results panels.
  Step([&] { f.WordPronTextLabel.SetFontName("pron"); });
  Step([&] { f.Label1[152].SetFontName(english.Font().name); });
  for (int i : {153, 158, 161}) Step([&] { f.Label1[i].SetFontName("Arial"); });
  Step([&] { f.RecordWordLabel[0].SetFontName(english.Font().name); });
  Step([&] { f.Label1[56].SetFontName("Times New Roman"); });
  Step([&] { f.Label1[142].SetFontNameAndSize(english.Font().name, english.Font().size * 1.458); });
  Step([&] { f.Label1[143].SetFontSize(english.Font().size * 0.55); });
  Step([&] { f.CueWordTextLabel.SetFontName(english.Font().name); });
  Step([&] { f.SenNumLabel[0].SetFontNameAndSize("Arial", 11 * r); });

  // English font of the typing views.
  for (int i : {0, 3}) Step([&] { f.CurrentWordTextLabel[i].SetFontName(english.Font().name); });
  Step([&] { f.ClickWordLabel[0].SetFontName(english.Font().name); });
  Step([&] { f.WriteWordLabel[0].SetFontName(english.Font().name); });
  Step([&] { CopyFont(f.WriteWordText, english.Font()); });
  for (int i : {2, 3}) Step([&] { f.Text1[i].SetFontName(f.WriteWordText.Font().name); });

  // Word browse: each line stands under the one above it.
  Step([&] { f.Label1[143].SetTop(f.Label1[142].Top() + f.Label1[142].Height() + 90 * r); });
  Step([&] { f.Label1[144].SetTop(f.Label1[143].Top() + f.Label1[143].Height() + 150 * r); });
  Step(
      [&] { f.RecordWordLabel[0].SetTop(f.Label1[144].Top() + f.Label1[144].Height() + 200 * r); });
  Step([&] { f.RecordWordLabel[0].SetFontSize(english.Font().size * 0.79); });
  Step([&] {
    ui::Label& row = f.RecordWordLabel[0];
    row.SetLeft(static_cast<double>(app.settings.fwl) * r - row.Width());
  });

  // The remaining English fonts.
  Step([&] { f.CurrentWordSenLabel[0].SetFontName(english.Font().name); });
  Step([&] { CopyFont(f.CurrentWordWriteText, english.Font()); });
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&f.OrderLabel[0], &f.ShowClickLabel[0], &f.BackLabel[0],
                                           &f.BackText, &f.WriteSenEnglishLabel, &f.RichTextBox2})
    Step([&] { c->SetFontName(english.Font().name); });
  Step([&] { CopyFont(f.WriteText, english.Font()); });
  for (int i : {67, 57}) Step([&] { f.Label1[i].SetFontName(english.Font().name); });
  for (int i : {59, 60}) Step([&] { CopyFont(f.Label1[i], f.WriteWordText.Font()); });
  Step([&] { f.SenNoteText.SetFontSize(chinese.Font().size); });

  // Read counts of the nine modes; their pause codes are shown when a
  // sentence is made current.
  const struct {
    const char* group;
    long count;
  } counts[] = {
      {"SenModeReadSet", s.reading.SenReadCount},
      {"WriteModeReadSet", s.reading.WriteReadCount},
      {"AllModeReadSet", s.reading.AllReadCount},
      {"ClickModeReadSet", s.reading.ClickReadCount},
      {"PenModeReadSet", s.reading.PenReadCount},
      {"OrderModeReadSet", s.reading.OrderReadCount},
      {"BackModeReadSet", s.reading.BackReadCount},
      {"MiniModeReadSet", s.reading.MiniReadCount},
      {"RecordModeReadSet", s.reading.RecordReadCount},
  };
  for (const auto& c : counts) {
    Step([&] {
      const int on = ReadCountItem(c.count);
      if (on >= 0) m.Item(c.group, on).SetChecked(true);
    });
  }
}

void RestoreSecondGroup(app::App& app, app::MainForm& f) {
  app.settings.ApplyItemsOf(app::ApplyStage::SecondGroup);
  app::State& s = app.state;
  app::ReadingSettings& rd = s.reading;
  menus::Form2& m = app.form2();
  const double r = s.display.DpiRatio;
  const std::string bitmaps = "\\Bitmap\\";
  auto picture = [&app, &bitmaps](ui::Image& image, const std::string& name) {
    std::optional<std::filesystem::path> file = app.folder.Resolve(bitmaps + name);
    if (file && std::filesystem::exists(*file)) image.SetPicture(file->string());
  };

  // Mini bar at the end of a lesson.
  Step([&] { CheckOnly(m, "LessonReturnSet", rd.MiniNextLesson == 0 ? 0 : 1); });
  // Open notebook.
  Step([&] {
    const long n = s.note.NoteBookIndex;
    CheckOnly(m, "CurrentNoteIndex", n >= 1 && n <= 10 ? static_cast<int>(n - 1) : -1);
  });
  // Automatic dictation hints.
  Step([&] {
    const bool off = AsNumber(rd.AutoCueMode) == 0;
    m.Item("OpenAutoCue").SetCaption(off ? "开启自动提示" : "关闭自动提示");
    m.Item("CueOption").SetVisible(!off);
  });
  // Chinese line of sentence study: the line or its cover, the note box
  // (or the empty-note picture) only with the line.
  Step([&] { ChineseSwitch(m, "SenModeChinese", rd.SenChineseCheck); });
  Step([&] {
    const bool shown = rd.SenChineseCheck != 0;
    picture(f.SenChineseCheckImage, shown ? "check_1.jpg" : "check_0.jpg");
    if (!shown) f.SenChineseLabel.SetMousePointer(ui::MousePointer::kCustom);
    f.SenChineseLabel.SetVisible(shown);
    f.Label1[114].SetVisible(!shown);
    f.ShowNoteRow(shown);
  });
  Step(
      [&] { m.Item("MiniChinese").SetCaption(rd.MiniShowChinese == 0 ? "隐藏中文" : "显示中文"); });
  // Chinese lines of five more views and their cover labels.
  const struct {
    const char* menu;
    long shown;
    ui::Label* line;
    int cover;
  } lines[] = {
      {"ClickSetChinese", rd.ClickChineseCheck, &f.ClickWordChineseLabel, 122},
      {"SenSetChinese", rd.WordChineseCheck, &f.WriteWordChineseLabel, 115},
      {"GetChinese", rd.GetChineseCheck, f.Label1.Exists(118) ? &f.Label1[118] : nullptr, 119},
      {"OrderSetChinese", rd.OrderChineseCheck, f.Label1.Exists(120) ? &f.Label1[120] : nullptr,
       121},
      {"BackSetChinese", rd.BackChineseCheck, f.Label1.Exists(116) ? &f.Label1[116] : nullptr, 117},
  };
  for (const auto& l : lines) {
    Step([&] { ChineseSwitch(m, l.menu, l.shown); });
    Step([&] {
      if (l.line == nullptr) return;
      if (l.shown == 0) l.line->SetMousePointer(ui::MousePointer::kCustom);
      l.line->SetVisible(l.shown != 0);
      f.Label1[l.cover].SetVisible(l.shown == 0);
    });
  }
  // Sentence-study advance.
  Step([&] { CheckOnly(m, "SenReadSet", rd.PlayMode == 0 ? 0 : 1); });
  // Video subtitles.
  // A switch that is neither 0 nor 1 is hidden and held as 0, so the
  // picture, the caption and the line agree with what the clicks read.
  Step([&] {
    if (rd.VideoEnglishCheck != 1) rd.VideoEnglishCheck = 0;
    const bool on = rd.VideoEnglishCheck == 1;
    m.Item("VideoSetEnglish").SetCaption(on ? "关闭英文字幕" : "显示英文字幕");
    picture(f.Image12, on ? "EnglishCheck_1.jpg" : "EnglishCheck_0.jpg");
  });
  Step([&] {
    if (rd.VideoChineseCheck != 1) rd.VideoChineseCheck = 0;
    const bool on = rd.VideoChineseCheck == 1;
    m.Item("VideoSetChinese").SetCaption(on ? "关闭中文字幕" : "显示中文字幕");
    picture(f.Image13, on ? "ChineseCheck_1.jpg" : "ChineseCheck_0.jpg");
  });
  // Sound engine: "1" is the backup engine; the media player serves every
  // other value. "2", or a text that is no number, asks for the media
  // player's window; without a media player the backup engine serves. The
  // speed submenu only works with the media player.
  Step([&] { s.view.WmpEnable = 0; });
  Step([&] {
    app::ViewSettings& v = s.view;
    const std::optional<double> n = common::ParseNumber(v.SoundEngineIndex);
    if (n && *n != 2) return;
    if (app.video.LoadVideoForm()) v.WmpEnable = 1;
    if (v.WmpEnable == 0) v.SoundEngineIndex.assign(1, '1');
  });
  Step([&] {
    ui::OptionButton* backup = app.playback.Option3;
    ui::OptionButton* player = app.playback.Option4;
    if (backup == nullptr || player == nullptr) return;
    if (s.view.SoundEngineIndex == "1") {
      backup->SetValue(true);
    } else {
      player->SetValue(true);
    }
  });
  Step([&] { m.Item("PlayRate").SetVisible(s.view.SoundEngineIndex != "1"); });
  // Sentence numbers of the full text.
  Step([&] {
    m.Item("ShowIndex")
        .SetCaption(AsNumber(rd.ShowSenIndex) == 0 ? "显示句子序号" : "隐藏句子序号");
  });
  // Order of the word-ordering tiles: the second choice is the other one.
  Step([&] { m.Item("WordOrderTab", 1).SetChecked(!m.Item("WordOrderTab", 0).Checked()); });
  // The statistics page: word reads, the date of the last run and today's
  // counters, which start from 0 on a new day.
  Step([&] { f.Label1[172].SetCaption(common::IntText(s.stats.WordReadTotal)); });
  Step([&] {
    const std::optional<std::string>& saved = app.settings.Item(80);
    if (!saved) return;
    f.Label1[207].SetCaption(*saved);
    const bool today = *saved == s.stats.LastDate;
    const struct {
      int cell;
      long& counter;
    } cells[] = {{201, s.stats.TodayNewSen},
                 {202, s.stats.TodaySenRead},
                 {200, s.stats.TodayNewWord},
                 {199, s.stats.TodayWordRead}};
    for (const auto& c : cells) {
      if (!today) c.counter = 0;
      f.Label1[c.cell].SetCaption(common::IntText(c.counter));
    }
    if (!today) {
      s.stats.TodayStudyTime = 0;
      f.Label1[204].SetCaption("0");
    }
  });
  // Colour theme of the text areas: the dictation panels take the colour,
  // a theme's bar colour goes to the word list's hint bar and panel, and
  // the colour spreads over the views.
  Step([&] {
    const ui::Color area = f.AllWordTextPicture.BackColor();
    for (int i : {37, 35, 42}) {
      if (f.Picture7.Exists(i)) f.Picture7[i].SetBackColor(area);
    }
  });
  Step([&] {
    const long colour = static_cast<long>(f.AllWordTextPicture.BackColor());
    const int theme = ThemeOfColour(colour);
    if (theme >= 0) {
      m.Item("BackColorSet", theme).SetChecked(true);
      f.Label1[134].SetBackColor(ThemeBarColour(theme));
    } else {
      for (int i : {1, 0, 2}) m.Item("BackColorSet", i).SetChecked(false);
    }
  });
  Step([&] { f.Picture7[45].SetBackColor(f.Label1[134].BackColor()); });
  Step([&] { menus::dml(f); });
  Step([&] {
    const ui::Color area = f.AllWordTextPicture.BackColor();
    for (ui::PictureBox* p :
         {&f.AllWordMainPicture, &f.WordListPicture, &f.TextPicture, &f.MainPicture})
      p->SetBackColor(area);
  });
  // Fonts of the recall view, the lesson word list and the sentence
  // dictation, from the full-text and sentence-view fonts.
  Step([&] {
    const ui::Font& word = f.AllWordTextLabel[0].Font();
    CopyFont(f.EnglishTextLabel[0], word);
    CopyFont(f.Text2[0], word);
  });
  Step([&] {
    const ui::Font& word = f.AllWordTextLabel[0].Font();
    CopyFont(f.WordEnglishLabel[0], word);
    f.WordPronLabel[0].SetFontSize(word.size * 0.684);
    f.WordChineseLabel[0].SetFontNameAndSize(f.AllChineseLabel[0].Font().name, word.size * 0.74);
  });
  // The look-up pop-up's rows follow the full-text font size.
  Step([&] { app.lookup.stb(); });
  Step([&] { CopyFont(f.ChineseTextLabel[0], f.AllChineseLabel[0].Font()); });
  Step([&] {
    CopyFont(f.WriteSenEnglishLabel, f.SenWordLabel[0].Font());
    CopyFont(f.RichTextBox2, f.SenWordLabel[0].Font());
  });
  // The recall view's Chinese line grows upwards: its bottom stays 210
  // twips under its former top.
  Step([&] {
    ui::Label& line = f.ChineseTextLabel[0];
    line.SetTop(line.Top() - (line.Height() - 210 * r));
  });
  // The saved position: the node of the last loaded lesson.
  Step([&] { s.lesson.LoadedNodeIndex = s.lesson.NodeIndex; });
  // Pass-mark menus.
  Step([&] {
    for (int i = 4; i >= 0; --i) {
      m.Item("WriteFraSet", i).SetChecked(false);
      m.Item("SetPass", i).SetChecked(false);
    }
    static const long kMarks[] = {60, 70, 80, 90, 100};
    std::optional<double> n = common::ParseNumber(rd.SetFraction);
    if (n && *n == static_cast<double>(static_cast<long>(*n))) {
      const int on = IndexOf(kMarks, static_cast<long>(*n));
      if (on >= 0) {
        m.Item("WriteFraSet", on).SetChecked(true);
        m.Item("SetPass", on).SetChecked(true);
      }
    }
  });
  // Recall style.
  Step([&] {
    const int k = s.mode.ClickMode;
    CheckOnly(m, "RSW", k == 1 ? 1 : k == 2 ? 0 : k == 3 ? 2 : -1);
  });
  // The marker under the tab of the saved mode; a mode without a tab
  // leaves it where it is.
  Step([&] {
    const int mode = s.mode.ModeIndex;
    if (mode < 1 || !f.TabImage.Exists(mode)) return;
    const double left = f.TabImage[mode].Left();
    f.IconImage[16].SetLeft(left);
    f.ModeShape[18].SetLeft(left - 30 * r);
    f.ModeShape[27].SetLeft(f.ModeShape[18].Left() + 15 * r);
  });
  // The video menu follows "自动跳转下一课".
  Step([&] { m.Item("htm", 1).SetChecked(m.Item("AutoNextLesson").Checked()); });
  // Key-sentence highlight colour on the full text's word pattern: the
  // text-area colour while the highlight is off.
  Step([&] {
    ui::Label& word = f.AllWordTextLabel[0];
    word.SetBackStyle(1);
    word.SetBackColor(!KeyHighlightOn(s) ? f.AllWordTextPicture.BackColor()
                                         : static_cast<ui::Color>(common::RoundHalfEven(
                                               static_cast<double>(s.view.SenColor))));
    word.SetBackStyle(0);
  });
  // Word-list study style.
  Step([&] {
    const int w = s.mode.WordStudyIndex;
    const int on = w >= 0 && w <= 3 ? w : -1;
    CheckOnly(m, "WordPoint", on);
    CheckOnly(m, "ClickListWord", on);
  });
  // Lesson word list.
  Step([&] {
    const bool closed = rd.CloseWord == 1;
    m.Item("CloseWordList").SetCaption(closed ? "显示单词列表" : "隐藏单词列表");
    m.Item("WordStudyMode").SetEnabled(!closed);
  });
}

void RestoreBeforeLesson(app::App& app) {
  for (int k : {7, 6, 41, 106}) Step([&] { app.settings.ApplyItem(k); });
  // The dictation variant too: the lesson load shows the saved mode, and
  // the shared dictation tab turns a dictation mode into the variant of
  // WriteMode, which must be the saved one, not the start value.
  Step([&] { app.settings.ApplyItem(33); });
  app::State& s = app.state;
  menus::Form2& m = app.form2();
  // Key sentences: the whole text or key sentences only.
  Step([&] {
    if (s.mode.ShowLessonMode == 0) {
      m.Item("ShowTextMode", 0).SetChecked(true);
      m.Item("ShowKeySen").SetEnabled(true);
      m.Item("SetSenColor").SetEnabled(KeyHighlightOn(s));
    } else {
      m.Item("ShowTextMode", 1).SetChecked(true);
      m.Item("ShowKeySen").SetEnabled(false);
      m.Item("SetSenColor").SetEnabled(false);
    }
  });
}

void RestoreAfterLesson(app::App& app, app::MainForm& f) {
  for (int k : {4, 5, 33, 42, 74, 75, 76, 50, 62, 65, 66, 67, 68, 69})
    Step([&] { app.settings.ApplyItem(k); });
  // The recall view's saved offset came from the text open then; it is held
  // within the text open now, so the text is not scrolled out of sight.
  Step([&] { app.layout.HoldPageInText(true); });
  // The page-region editor's progress (slot TM28).
  Step([&] { app.settings.ApplyItem(app::ItemOfSlot(28)); });
  app::State& s = app.state;
  app::ReadingSettings& r = s.reading;
  menus::Form2& m = app.form2();

  // Practice or test dictation.
  Step([&] {
    const bool test = s.mode.WriteTestMode != 0;
    s.mode.WriteTestMode = test ? 1 : 0;
    CheckOnly(m, "PenStudySet", test ? 1 : 0);
    CheckOnly(m, "BackTestSet", test ? 1 : 0);
    for (const char* name : {"WriteSet0", "WriteSet6", "LookResults", "ms7", "SetBackPass",
                             "LookTip", "LookBackResults", "ghd"})
      m.Item(name).SetVisible(test);
    m.Item("rvt").SetVisible(!test);
    m.Item("OpenAutoCue").SetVisible(!test);
    m.Item("CueOption").SetVisible(!test && m.Item("OpenAutoCue").Caption() != "开启自动提示");
  });
  // Its panels and tips: the progress panel of a scored dictation, the
  // word-order dictation's sentence counter, and "本句已听写完成" of both scored
  // dictations for a sentence already passed. No sentence starts over.
  Step([&] {
    const bool test = s.mode.WriteTestMode == 1;
    const bool passed = test && s.sentence.S4 == "1";
    if (ui::PictureBox* progress = f.Picture7.Get(27))
      progress->SetVisible(app.modes.ScoredDictation());
    if (ui::Label* counter = f.Label1.Get(71)) counter->SetVisible(!test);
    for (int done : {35, 42})
      if (ui::PictureBox* tip = f.Picture7.Get(done)) tip->SetVisible(passed);
  });
  // The dictation variant: the lesson load ticked the variant of WriteMode
  // before its item was read, so only the restored one stays ticked, in the
  // three variant menus and in the never-shown mirrors, as the variant
  // menus leave them.
  Step([&] {
    const int mode = s.mode.ModeIndex;
    if (mode != 4 && mode != 7 && mode != 11) return;
    const int w = s.mode.WriteMode;
    const int variant = w == 2 ? 0 : w == 5 ? 1 : w == 1 ? 2 : -1;
    if (variant < 0) return;
    for (const char* g : {"LookWriteModeSet", "PenWriteModeSet", "BackWriteModeSet"})
      CheckOnly(m, g, variant);
    const bool words = w == 2;
    m.Item("WordMode2").SetChecked(words);
    m.Item("PenMode2").SetChecked(words);
    m.Item("WordMode1").SetChecked(!words);
    m.Item("PenMode1").SetChecked(!words);
    CheckOnly(m, "WriteModeSet", variant == 0 ? 0 : variant == 1 ? 2 : 1);
  });
  // The hint order. A stored order that is neither 1 nor 2 leaves the rows
  // where they stand, meaning first, and the menus show that order.
  Step([&] {
    for (const char* g : {"CueOrderNum", "BackOrderNum"}) CheckOnly(m, g, -1);
    const long order = r.CueOrderMode;
    if (order == 1 || order == 2) {
      app.hints.WriteCueOrder();
    } else {
      for (const char* g : {"CueOrderNum", "BackOrderNum"}) CheckOnly(m, g, 0);
    }
  });
  // Reading the word after it is spelled: the tips of the word-order
  // dictation and of free spelling move out of the word's way.
  Step([&] {
    if (!m.Item("WriteReadWord").Checked()) return;
    if (ui::PictureBox* tip = f.Picture7.Get(38)) tip->SetTop(-380 * s.display.DpiRatio);
  });
  Step([&] {
    const bool on = m.Item("BackReadWord").Checked();
    if (ui::PictureBox* tip = f.Picture7.Get(6))
      tip->SetTop((on ? -308 : 505) * s.display.DpiRatio);
  });
  // Word-browse advance.
  Step([&] { CheckOnly(m, "RecordModeSet", r.WordAutoMode ? 0 : 1); });
  // Recording engine.
  Step([&] { CheckOnly(m, "SenRecSet", r.RecordMode == 1 ? 0 : 1); });
  // Word repeats of word browse. A count below one (no value, as a first
  // start without a settings file leaves it) reads each word once: it is
  // that count, and "1次" says so.
  Step([&] {
    if (r.WordReadCount < 1) r.WordReadCount = 1;
    CheckOnly(m, "WordReadNumSet", IndexOf(menus::kWordRepeats, r.WordReadCount));
  });
  // Pause between word repeats: the word-repeat timer holds it; the item of
  // its interval is checked.
  Step([&] {
    const int on =
        IndexOf(menus::kWordPauses, static_cast<long>(app.playback.Timer25_11.Interval()));
    if (on >= 0) m.Item("WordIntTimeSet", on).SetChecked(true);
  });
}

}  // namespace startup
