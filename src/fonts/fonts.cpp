#include "fonts/fonts.h"

#include <optional>

#include "app/app.h"
#include "app/main_form.h"
#include "app/settings_line.h"

namespace fonts {

namespace {

constexpr float kLargestSize = 2160.0f;

bool UsableSize(double v) { return v > 0.0 && v <= kLargestSize; }

// Reads a size item: item 89 the number way (the number at the start of
// the text), the others the size way (the whole text a number).
std::optional<float> ReadSize(const std::string& t, bool numberWay) {
  std::optional<double> v;
  if (numberWay) {
    v = app::ReadNumberWay(t);
  } else if (std::optional<float> f = app::ReadSizeWay(t)) {
    v = *f;
  }
  if (!v || !UsableSize(*v)) return std::nullopt;
  return static_cast<float>(*v);
}

app::ItemBinding SizeBinding(ui::Label& label, bool numberWay) {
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

app::ItemBinding SizeBinding(float& size) {
  return {[&size](const std::string& t) {
            std::optional<float> v = ReadSize(t, false);
            if (!v) return false;
            size = *v;
            return true;
          },
          [&size] { return app::SizeText(size); }};
}

app::ItemBinding NameBinding(std::string& name) {
  return {[&name](const std::string& t) {
            if (t.empty()) return false;
            name = t;
            return true;
          },
          [&name] { return app::SettingsValueText(name); }};
}

}  // namespace

void BindFontSettings(app::App& app, app::MainForm& form, SubtitleFonts& subtitle) {
  app::Settings& s = app.settings;
  s.Bind(89, SizeBinding(form.AllWordTextLabel[0], true));
  s.Bind(90, NameBinding(form.AllWordTextLabel[0]));
  s.Bind(91, SizeBinding(form.AllChineseLabel[0], false));
  s.Bind(92, NameBinding(form.AllChineseLabel[0]));
  s.Bind(93, NameBinding(form.SenWordLabel[0]));
  s.Bind(94, SizeBinding(form.SenWordLabel[0], false));
  s.Bind(95, SizeBinding(form.SenChineseLabel, false));
  s.Bind(96, NameBinding(form.SenChineseLabel));
  s.Bind(97, SizeBinding(subtitle.Word.size));
  s.Bind(98, NameBinding(subtitle.Word.name));
  s.Bind(99, SizeBinding(subtitle.Chinese.size));
  s.Bind(100, NameBinding(subtitle.Chinese.name));
  s.Bind(101, SizeBinding(form.MiniEnglishTextLabel[0], false));
  s.Bind(102, NameBinding(form.MiniEnglishTextLabel[0]));
  s.Bind(103, SizeBinding(form.MiniChineseTextLabel, false));
  s.Bind(104, NameBinding(form.MiniChineseTextLabel));
}

void setfonts(app::MainForm& form) {
  const ui::Font& chinese = form.SenChineseLabel.Font();
  const int covers[] = {114, 115, 116, 117, 118, 119, 120, 121, 151, 122};
  for (int i : covers) {
    if (form.Label1.Exists(i)) form.Label1[i].SetFontSize(chinese.size);
  }
  for (int i : covers) {
    if (form.Label1.Exists(i)) form.Label1[i].SetFontName(chinese.name);
  }
  if (form.Label1.Exists(144)) {
    form.Label1[144].SetFontName(chinese.name);
    form.Label1[144].SetFontSize(chinese.size);
  }
}

}  // namespace fonts
