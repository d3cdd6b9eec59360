#include "menus/settings_icons.h"

#include <array>
#include <filesystem>
#include <optional>

#include "app/app.h"
#include "app/main_form.h"
#include "menus/form2.h"

namespace menus {

namespace {

constexpr std::array<std::string_view, 10> kMenus = {
    "OrderSet",   "ClickSet", "SenModeSet",         "WriteSet",     "AllModeSet",
    "PenModeSet", "BackSet",  "CurrentWordModeSet", "VideoModeSet", "RecordSet"};

}  // namespace

std::string_view SettingsIconMenu(int index) {
  if (index < 0 || index >= static_cast<int>(kMenus.size())) return {};
  return kMenus[static_cast<std::size_t>(index)];
}

void BindSettingsIcons(app::App& app, app::MainForm& form) {
  const std::optional<std::filesystem::path> picture = app.folder.Resolve("Bitmap\\ModeSet.gif");
  const bool have = picture && form.desktop().pictures().PictureSize(picture->string());
  for (ui::Image& icon : form.Image10) {
    if (have) icon.SetPicture(picture->string());
    // Above the panel's own labels: a long tip line (listen and pick's)
    // runs under the icon and would take its clicks.
    icon.ZOrder(0);
  }
  form.Image10.On(&ui::Image::OnClick,
                  [&app, &form](int index) { SettingsIconClick(app, form, index); });
}

void SettingsIconClick(app::App& app, app::MainForm& form, int index) {
  const std::string_view menu = SettingsIconMenu(index);
  if (menu.empty()) return;
  if (index == 4) {
    app.reading.PopupAllModeSet();
    return;
  }
  if (app.HasForm2() || app.desktop) app.form2().Popup(form, menu);
  // The icon lies on its panel, which took the focus with the click.
  app.layout.FocusModeInput();
}

}  // namespace menus
