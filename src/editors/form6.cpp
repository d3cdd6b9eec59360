/*
 * Builds the sentence-edit window and keeps the one instance of it. form6() creates the window on
 * the first request and hands back the same object until CloseForm6() drops it, after which the
 * next request builds a new one. The window's close button only moves it to the parked position,
 * so the object and its boxes live on.
 */
#include "editors/form6.h"

#include <optional>
#include <stdexcept>

#include "app/app.h"
#include "ui/screen_scaling.h"

namespace editors {

// Positions and sizes are set in unscaled design units, so the scaling step has to stay last: a
// control moved after it would miss the scaling.
Form6::Form6(ui::Desktop& desktop, int dpi, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form6"),
      Label1(AddArray<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Label2(Add<ui::Label>("Label2")),
      Text2(Add<ui::TextBox>("Text2")),
      Label3(Add<ui::Label>("Label3")),
      Text3(Add<ui::TextBox>("Text3")),
      Command1(Add<ui::CommandButton>("Command1")),
      Command2(Add<ui::CommandButton>("Command2")) {
  SetCaption("句子修改");
  drag_.Attach(*this);
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  Move(0, 0, 6450, 4005);
  if (!backgroundPicture.empty()) SetPicture(backgroundPicture);

  const ui::Font plain{"新宋体", 9};
  ui::Font bold = plain;
  bold.bold = true;
  Label1[0].SetVisible(false);
  ui::Label& title = Label1.Load(111);
  title.SetCaption("句子修改");
  title.SetFont(bold);
  title.SetForeColor(ui::kWhite);
  title.SetBackStyle(0);
  title.SetAutoSize(true);
  title.Move(420, 165);
  title.SetVisible(true);
  ExitCommand.Move(5790, 0, 645, 315);
  ExitCommand.SetToolTipText("关闭");
  Label2.SetCaption("英文：");
  Label2.SetFont(plain);
  Label2.SetBackStyle(0);
  Label2.Move(165, 600, 1185, 375);
  Text2.SetMultiLine(true);
  Text2.SetBorderStyle(0);
  Text2.SetFont(ui::Font{"Arial", 10.5});
  Text2.Move(210, 930, 6015, 1020);
  Label3.SetCaption("中文：");
  Label3.SetFont(plain);
  Label3.SetBackStyle(0);
  Label3.Move(135, 2115, 1020, 255);
  Text3.SetMultiLine(true);
  Text3.SetBorderStyle(0);
  Text3.SetFont(plain);
  Text3.Move(210, 2505, 6060, 795);
  Command1.SetCaption("确定");
  Command1.Move(3480, 3450, 1365, 390);
  Command2.SetCaption("取消");
  Command2.Move(4890, 3450, 1380, 390);

  // The close button keeps what was typed and parks the window.
  ExitCommand.OnClick = [this] { SetTop(kParkedTop); };

  // The window's own creation step: scaled for the screen, left hidden.
  if (ui::NeedsScaling(dpi)) ui::ScaleWindow(*this, ui::DpiRatioFor(dpi), false);
}

Form6& Editors::form6() {
  if (!form6_) {
    // Thrown before anything is created, so form6_ stays empty and a later call can try again.
    if (app_.desktop == nullptr) throw std::logic_error("the edit window needs the desktop");
    std::string picture;
    // When the picture is not found the string stays empty, and the constructor then sets no
    // background.
    if (std::optional<std::filesystem::path> p = app_.folder.Resolve("Bitmap\\face03.jpg"))
      picture = p->string();
    form6_ = std::make_unique<Form6>(*app_.desktop, app_.state.display.DPI, picture);
  }
  return *form6_;
}

void Editors::CloseForm6() {
  if (!form6_) return;
  // Unload runs while the object still exists; reset then destroys it, and references obtained
  // from form6() dangle.
  form6_->Unload();
  form6_.reset();
}

}  // namespace editors
