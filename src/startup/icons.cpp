#include "startup/icons.h"

#include <filesystem>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_form.h"

namespace startup {

int mzk(app::App& app, app::MainForm& form) {
  const struct {
    ui::ControlArray<ui::Image>& array;
    int index;
    const char* file;
  } icons[] = {
      {form.IconImage, 31, "Bitmap\\Point.gif"},    {form.IconImage, 32, "Bitmap\\Pen.gif"},
      {form.IconImage, 33, "Bitmap\\Read_0.gif"},   {form.WordReadImage, 0, "Bitmap\\Read_0.gif"},
      {form.WordAddImage, 0, "Bitmap\\WordAdd.gif"}, {form.IconImage, 14, "Bitmap\\Point.gif"},
      {form.IconImage, 13, "Bitmap\\Pen.gif"},
  };
  int loaded = 0;
  for (const auto& icon : icons) {
    ui::Image* image = icon.array.Get(icon.index);
    if (image == nullptr) break;
    const std::optional<std::filesystem::path> path = app.folder.Resolve(icon.file);
    if (!path || !form.desktop().pictures().PictureSize(path->string())) break;
    image->SetPicture(path->string());
    ++loaded;
  }
  return loaded;
}

}  // namespace startup
