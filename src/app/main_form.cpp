#include "app/main_form.h"

#include "ui/screen_scaling.h"

namespace app {

namespace {
constexpr ui::Twips kTitleHeight = 450;
constexpr ui::Twips kExitWidth = 375;
constexpr ui::Twips kExitHeight = 300;
constexpr ui::Color kTitleColor = ui::Rgb(54, 104, 168);
}  // namespace

MainForm::MainForm(ui::Desktop& desktop)
    : ui::Form(desktop, "Form1"),
      TitleShape(Add<ui::Shape>("TitleShape")),
      TitleLabel(Add<ui::Label>("TitleLabel")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      TreeView1(Add<ui::TreeView>("TreeView1")) {
  SetCaption("English Study");
  SetBorderStyle(ui::BorderStyle::kNone);
  SetBackColor(ui::Rgb(236, 241, 247));
  Move(0, 0, kDesignWidth, kDesignHeight);

  TitleShape.SetFillStyle(0);
  TitleShape.SetFillColor(kTitleColor);
  TitleShape.SetBorderStyle(0);
  TitleLabel.SetBackStyle(0);
  TitleLabel.SetForeColor(ui::kWhite);
  TitleLabel.SetFontSize(10.5);
  TitleLabel.SetFontBold(true);
  TitleLabel.SetAutoSize(true);
  TitleLabel.SetCaption("English Study");
  ExitCommand.SetCaption("×");
  ExitCommand.SetFontSize(12);
  ExitCommand.SetToolTipText("退出");
  PlaceTitleBar();
  TreeView1.Move(30, 1020, 2955, 7095);
  TreeView1.SetBackColor(ui::kWhite);

  // The exit button ends the program; saving what lasts comes with the
  // settings file.
  ExitCommand.OnClick = [this] { this->desktop().End(); };

  // The window has no frame: it is dragged by its bare surface.
  OnMouseDown = [this](int button, int, ui::Twips x, ui::Twips y) {
    if (button == ui::kLeftButton) {
      drag_x_ = x;
      drag_y_ = y;
    }
  };
  OnMouseMove = [this](int buttons, int, ui::Twips x, ui::Twips y) {
    if (buttons == ui::kLeftButton && WindowState() == ui::WindowState::kNormal) {
      Move(Left() + x - drag_x_, Top() + y - drag_y_);
    }
  };
  OnResize = [this] { PlaceTitleBar(); };
}

void MainForm::PlaceTitleBar() {
  const double r = dpi_ratio_;
  TitleShape.Move(0, 0, ScaleWidth(), kTitleHeight * r);
  TitleLabel.Move(150 * r, (kTitleHeight * r - TitleLabel.Height()) / 2);
  ExitCommand.Move(ScaleWidth() - (kExitWidth + 90) * r, (kTitleHeight - kExitHeight) / 2 * r,
                   kExitWidth * r, kExitHeight * r);
}

void MainForm::Start(int screen_dpi, const ui::Rect& work_area) {
  dpi_ratio_ = ui::DpiRatioFor(screen_dpi);
  ui::ScaleWindowForScreen(*this, screen_dpi);
  const ui::Twips w = kDesignWidth * dpi_ratio_, h = kDesignHeight * dpi_ratio_;
  Move(work_area.left + std::max<ui::Twips>(0, (work_area.width - w) / 2),
       work_area.top + std::max<ui::Twips>(0, (work_area.height - h) / 2), w, h);
  Show();
}

}  // namespace app
