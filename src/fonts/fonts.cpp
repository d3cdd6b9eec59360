/*
 * Connects items 89 to 104 of the settings file to the fonts of live labels, so the labels
 * themselves hold the values and no second copy is kept here. BindFontSettings gives each item a
 * pair of functions: one parses a text and applies it to a label, returning false when it refuses
 * the text, the other turns the label's present font back into text. Sizes pass through ReadSize
 * in both kinds of binding, while the subtitle bindings look their label up at each call because
 * its window may not exist yet. Apart from the bindings, setfonts copies the Chinese sentence font
 * onto the labels that cover or accompany that line.
 */
#include "fonts/fonts.h"

#include <optional>

#include "app/app.h"
#include "app/main_form.h"
#include "app/settings_line.h"
#include "video/windows.h"

namespace fonts {

bool SetSize(ui::Control& c, double points) {
  // A NaN fails both comparisons in UsableSize, so it is refused here as well.
  if (!UsableSize(points)) return false;
  c.SetFontSize(points);
  return true;
}

namespace {

// Reads a size item: item 89 the number way (the number at the start of
// the text), the others the size way (the whole text a number).
std::optional<float> ReadSize(const std::string& t, bool numberWay) {
  std::optional<double> v;
  if (numberWay) {
    v = app::ReadNumberWay(t);
  } else if (std::optional<float> f = app::ReadSizeWay(t)) {
    v = *f;
  }
  // Both ways of reading meet in this range check, made before the value is narrowed to float:
  // 2160 passes, while 0, 2161 or a text that did not parse gives nullopt.
  if (!v || !UsableSize(*v)) return std::nullopt;
  return static_cast<float>(*v);
}

app::ItemBinding SizeBinding(ui::Label& label, bool numberWay) {
  // The label is captured by reference, so it must outlive the binding.
  return {[&label, numberWay](const std::string& t) {
            std::optional<float> size = ReadSize(t, numberWay);
            if (!size) return false;
            label.SetFontSize(*size);
            return true;
          },
          [&label] { return app::SizeText(static_cast<float>(label.Font().size)); }};
}

app::ItemBinding NameBinding(ui::Label& label) {
  return {[&label](const std::string& t) {
            if (t.empty()) return false;
            label.SetFontName(t);
            return true;
          },
          [&label] { return app::SettingsValueText(label.Font().name); }};
}

// The subtitle window's labels, made (hidden) when the settings need them:
// the window keeps its fonts from the start-up on. Without windows (no
// desktop) there is no label, and the design font is written.
struct SubtitleLabel {
  bool chinese;
  ui::Font design;
  ui::Label* Get(app::App& app) const {
    if (!app.video.HasForm15() && app.desktop == nullptr) return nullptr;
    video::Form15& sub = app.video.form15();
    return chinese ? &sub.Label2 : &sub.Label1[0];
  }
};
// The bindings capture these two by reference, which works because they have static lifetime; a
// temporary passed instead would dangle.
const SubtitleLabel kSubtitleWord{false, {"Arial", 36}};
const SubtitleLabel kSubtitleChinese{true, {"新宋体", 24}};

app::ItemBinding SizeBinding(app::App& app, const SubtitleLabel& which) {
  return {
      [&app, &which](const std::string& t) {
        std::optional<float> size = ReadSize(t, false);
        // The label is looked up before the size is tested, so even a refused size can bring the
        // subtitle window into being.
        ui::Label* label = which.Get(app);
        if (!size || !label) return false;
        label->SetFontSize(*size);
        return true;
      },
      [&app, &which] {
        const ui::Label* label = which.Get(app);
        return app::SizeText(static_cast<float>(label ? label->Font().size : which.design.size));
      }};
}

app::ItemBinding NameBinding(app::App& app, const SubtitleLabel& which) {
  return {[&app, &which](const std::string& t) {
            ui::Label* label = which.Get(app);
            if (t.empty() || !label) return false;
            label->SetFontName(t);
            return true;
          },
          [&app, &which] {
            const ui::Label* label = which.Get(app);
            return app::SettingsValueText(label ? label->Font().name : which.design.name);
          }};
}

}  // namespace

void BindFontSettings(app::App& app, app::MainForm& form) {
  app::Settings& s = app.settings;
  // Item 89 alone is read the number way. Items 93 and 94 come name first, then size, the reverse
  // of the other pairs.
  s.Bind(89, SizeBinding(form.AllWordTextLabel[0], true));
  s.Bind(90, NameBinding(form.AllWordTextLabel[0]));
  s.Bind(91, SizeBinding(form.AllChineseLabel[0], false));
  s.Bind(92, NameBinding(form.AllChineseLabel[0]));
  s.Bind(93, NameBinding(form.SenWordLabel[0]));
  s.Bind(94, SizeBinding(form.SenWordLabel[0], false));
  s.Bind(95, SizeBinding(form.SenChineseLabel, false));
  s.Bind(96, NameBinding(form.SenChineseLabel));
  s.Bind(97, SizeBinding(app, kSubtitleWord));
  s.Bind(98, NameBinding(app, kSubtitleWord));
  s.Bind(99, SizeBinding(app, kSubtitleChinese));
  s.Bind(100, NameBinding(app, kSubtitleChinese));
  s.Bind(101, SizeBinding(form.MiniEnglishTextLabel[0], false));
  s.Bind(102, NameBinding(form.MiniEnglishTextLabel[0]));
  s.Bind(103, SizeBinding(form.MiniChineseTextLabel, false));
  s.Bind(104, NameBinding(form.MiniChineseTextLabel));
}

void setfonts(app::MainForm& form) {
  const ui::Font& chinese = form.SenChineseLabel.Font();
  const int covers[] = {114, 115, 116, 117, 118, 119, 120, 121, 151, 122};
  for (int i : covers) {
    if (form.Label1.Exists(i)) form.Label1[i].SetFontNameAndSize(chinese.name, chinese.size);
  }
  if (form.Label1.Exists(144)) form.Label1[144].SetFontNameAndSize(chinese.name, chinese.size);
}

}  // namespace fonts
