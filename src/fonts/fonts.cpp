#include "fonts/fonts.h"

#include <optional>

#include "app/app.h"
#include "app/settings_line.h"

namespace fonts {

namespace {

constexpr float kLargestSize = 2160.0f;

bool UsableSize(double v) { return v > 0.0 && v <= kLargestSize; }

// Sizes read the size way (the whole text a number); item 89 is read the
// number way (the number at the start of the text).
app::ItemBinding SizeBinding(float& size, bool numberWay) {
  return {[&size, numberWay](const std::string& t) {
            std::optional<double> v;
            if (numberWay) {
              v = app::ReadNumberWay(t);
            } else if (std::optional<float> f = app::ReadSizeWay(t)) {
              v = *f;
            }
            if (!v || !UsableSize(*v)) return false;
            size = static_cast<float>(*v);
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

void BindFontSettings(app::App& app, ViewFonts& f) {
  app::Settings& s = app.settings;
  s.Bind(89, SizeBinding(f.AllWord.size, true));
  s.Bind(90, NameBinding(f.AllWord.name));
  s.Bind(91, SizeBinding(f.AllChinese.size, false));
  s.Bind(92, NameBinding(f.AllChinese.name));
  s.Bind(93, NameBinding(f.SenWord.name));
  s.Bind(94, SizeBinding(f.SenWord.size, false));
  s.Bind(95, SizeBinding(f.SenChinese.size, false));
  s.Bind(96, NameBinding(f.SenChinese.name));
  s.Bind(97, SizeBinding(f.SubtitleWord.size, false));
  s.Bind(98, NameBinding(f.SubtitleWord.name));
  s.Bind(99, SizeBinding(f.SubtitleChinese.size, false));
  s.Bind(100, NameBinding(f.SubtitleChinese.name));
  s.Bind(101, SizeBinding(f.MiniEnglish.size, false));
  s.Bind(102, NameBinding(f.MiniEnglish.name));
  s.Bind(103, SizeBinding(f.MiniChinese.size, false));
  s.Bind(104, NameBinding(f.MiniChinese.name));
}

}  // namespace fonts
