/*
 * Gives a borderless tool window its close button and title icon, and turns a close asked for by
 * the window manager into a call of the program's own handler. CloseThrough and RefuseClose both
 * assign OnQueryUnload, so the last call on a window decides.
 */
#include "ui/close_button.h"

#include <filesystem>
#include <string>
#include <utility>

namespace ui {

void PlaceCloseButton(CommandButton& button, Twips left) {
  button.Move(left, 0, 645, 315);
  button.SetCaption("×");
  button.SetFontSize(12);
  button.SetToolTipText("关闭");
  CloseThrough(button.form(), button);
}

void CloseThrough(Form& window, CommandButton& button) {
  // The button is the window's own and goes with it.
  window.OnQueryUnload = [close = &button](int& cancel, int mode) {
    // A close from code must pass: the click run below may itself close the window from code, and
    // cancelling that would keep it open for good.
    if (mode == kFromCode) return;
    cancel = 1;
    Invoke(close->OnClick);
  };
}

void RefuseClose(Form& window, std::function<void()> instead) {
  window.OnQueryUnload = [instead = std::move(instead)](int& cancel, int mode) {
    if (mode == kFromCode) return;
    cancel = 1;
    if (instead) instead();
  };
}

void PlaceTitleIcon(ControlArray<Image>& icons, Twips left, Twips top) {
  icons[0].SetVisible(false);
  Image& icon = icons.Load(24);
  icon.Move(left, top, 240, 240);
  const std::string& background = icon.form().Picture();
  if (!background.empty()) {
    // The icon is looked up beside the background: "skin/back.gif" leads to "skin/Icon.gif".
    const std::string picture =
        (std::filesystem::path(background).parent_path() / "Icon.gif").string();
    if (icon.form().desktop().pictures().PictureSize(picture)) icon.SetPicture(picture);
  }
  icon.SetVisible(true);
}

}  // namespace ui
