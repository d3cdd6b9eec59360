#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace app {

// The main window, Form1: a borderless window that draws its own title
// strip, with the exit button at its top right. The study views fill it in.
class MainForm : public ui::Form {
 public:
  // The design size of the main window, in twips at 96 DPI.
  static constexpr ui::Twips kDesignWidth = 12255;
  static constexpr ui::Twips kDesignHeight = 9115;

  explicit MainForm(ui::Desktop& desktop);

  // The start-up steps that place the window: scaling to the screen, the
  // default size times DpiRatio, centred in the work area; then shown.
  void Start(int screen_dpi, const ui::Rect& work_area);
  double DpiRatio() const { return dpi_ratio_; }

  ui::Shape& TitleShape;
  ui::Label& TitleLabel;
  ui::CommandButton& ExitCommand;
  // The course tree on the left (the catalogue fills and places it).
  ui::TreeView& TreeView1;

 private:
  void PlaceTitleBar();
  double dpi_ratio_ = 1;
  ui::Twips drag_x_ = 0, drag_y_ = 0;
};

}  // namespace app
