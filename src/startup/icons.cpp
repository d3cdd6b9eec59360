/*
 * Puts picture files from the program folder on the main window's icons, in two passes that touch
 * different images, so neither depends on the other having run. Both resolve a relative name
 * through the app's folder and set the picture only once the desktop's picture store reports a
 * size for it. They differ in how they take a failure: one pass stops there, the other goes on.
 */
#include "startup/icons.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/main_form.h"

namespace startup {

// The result is also the position of the first entry that failed. With Pen.gif missing, entry 0
// loads, entry 1 breaks the loop and 1 is returned, even if Read_0.gif is present; 7 means the
// whole table loaded.
int mzk(app::App& app, app::MainForm& form) {
  // Row order matters: moving a row changes which icons are still reached after a failure.
  const struct {
    ui::ControlArray<ui::Image>& array;
    int index;
    const char* file;
  } icons[] = {
      {form.IconImage, 31, "Bitmap\\Point.gif"},     {form.IconImage, 32, "Bitmap\\Pen.gif"},
      {form.IconImage, 33, "Bitmap\\Read_0.gif"},    {form.WordReadImage, 0, "Bitmap\\Read_0.gif"},
      {form.WordAddImage, 0, "Bitmap\\WordAdd.gif"}, {form.IconImage, 14, "Bitmap\\Point.gif"},
      {form.IconImage, 13, "Bitmap\\Pen.gif"},
  };
  int loaded = 0;
  for (const auto& icon : icons) {
    ui::Image* image = icon.array.Get(icon.index);
    if (image == nullptr) break;
    const std::optional<std::filesystem::path> path = app.folder.Resolve(icon.file);
    // Tested before SetPicture, so a failing icon is left untouched.
    if (!path || !form.desktop().pictures().PictureSize(path->string())) break;
    image->SetPicture(path->string());
    ++loaded;
  }
  return loaded;
}

void LoadLayoutIcons(app::App& app, app::MainForm& form) {
  // Each index occurs once, so row order has no effect here.
  const std::pair<int, const char*> icons[] = {
      {1, "Bitmap\\Hint.gif"},          {3, "Bitmap\\Hint.gif"},
      {4, "Bitmap\\Hint.gif"},          {5, "Bitmap\\Hint.gif"},
      {6, "Bitmap\\Hint.gif"},          {8, "Bitmap\\Hint.gif"},
      {15, "Bitmap\\Hint.gif"},         {9, "Bitmap\\ScrollEdge_0.gif"},
      {12, "Bitmap\\ScrollEdge_0.gif"}, {10, "Bitmap\\ScrollEdge_1.gif"},
      {11, "Bitmap\\ScrollEdge_1.gif"}, {18, "Bitmap\\Read_0.gif"},
      {55, "Bitmap\\check_1.jpg"},      {56, "Bitmap\\check_1.jpg"},
      {23, "Bitmap\\Pen.gif"},          {26, "Bitmap\\check_1.jpg"},
      {34, "Bitmap\\Read_0.gif"},       {35, "Bitmap\\Read_0.gif"},
      {36, "Bitmap\\Read_0.gif"},       {60, "Bitmap\\Hint.gif"},
      {16, "Bitmap\\TabMark.gif"},      {20, "Bitmap\\Icon.gif"},
      {17, "Bitmap\\Icon.gif"}};
  // Accepts a null image, because Get may find no control at an index.
  auto give = [&](ui::Image* image, const char* file) {
    const std::optional<std::filesystem::path> path = app.folder.Resolve(file);
    if (image && path && form.desktop().pictures().PictureSize(path->string()))
      image->SetPicture(path->string());
  };
  for (const auto& [index, file] : icons) give(form.IconImage.Get(index), file);
  for (ui::Image* track : {&form.VScrollImage, &form.AllWordVScrollImage})
    give(track, "Bitmap\\ScrollTrack.gif");
  for (ui::Image* thumb : {&form.MoveImage, &form.AllWordMoveImage})
    give(thumb, "Bitmap\\ScrollThumb.gif");
}

}  // namespace startup
