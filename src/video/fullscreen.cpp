// The video mode's full screen: the menu command, the switch between the
// normal video layout and the full screen, and the two full-screen layouts,
// with the toolbar (transport bar, sentence strip, exit button) and without.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "menus/form2.h"
#include "platform/windowing/window_system.h"
#include "ui/step.h"
#include "video/video.h"

namespace video {

namespace {

using ui::Step;

constexpr const char* kBackupRefusal =
    "您当前使用的备用发音引擎不支持全屏播放，请在“全文浏览”界面右上角点击“设置”-“选择发音引擎”，"
    "选择“默认引擎”。";

}  // namespace

ui::Size Video::ScreenSize() const {
  if (app_.windows) return app_.windows->ScreenSize();
  const double d = app_.state.display.DpiRatio;
  return {1600 * 15 * d, 1000 * 15 * d};
}

void Video::AllScreen_Click() {
  if (BackupEngine()) {
    if (app_.dialogs) app_.dialogs->Notice(kBackupRefusal);
    return;
  }
  xxcc();
}

// The transport bar centred in the panel, in whole-number halves of the
// rounded widths; in a panel narrower than the bar it starts at the
// panel's left edge, so its first buttons stay in sight.
void Video::CentreTransportBar() {
  if (!c_.VideoModePicture || !c_.Picture4) return;
  ui::PictureBox& bar = *c_.Picture4;
  const long w1 = common::RoundHalfEven(c_.VideoModePicture->Width());
  const long w2 = common::RoundHalfEven(bar.Width());
  bar.SetLeft(static_cast<double>(std::max(0L, common::IntDiv(w1, 2) - common::IntDiv(w2, 2))));
}

void Video::xxcc() {
  if (!app_.HasForm2() && !app_.desktop) return;
  const double d = app_.state.display.DpiRatio;
  // Full screen starts from the maximised window, and leaving it keeps the
  // window maximised.
  Step([&] {
    if (app_.state.display.WindowsMode == "0") app_.layout.MaxCommand_Click();
  });
  ui::MenuItem& item = app_.form2().Item("AllScreen");
  const ui::Size screen = ScreenSize();
  if (item.Caption() == "全屏播放") {
    // The full screen is the program's own, as the mini bar is: a maximise
    // the window manager keeps ends. A window manager lifts a frameless
    // window that covers the screen, and is not maximised, into its
    // full-screen layer with the windows it owns while one of them is
    // active; left maximised, the main window stays below, and the player,
    // active after a click on it and covering the screen alone, stands
    // over the subtitles.
    Step([&] { app_.layout.EndOutsideMaximise(); });
    item.SetCaption("退出全屏");
    // Full screen begins with the toolbar hidden.
    Step([&] {
      if (video_form_) video_form_->Text1.SetText("全屏模式");
    });
    Step([&] {
      if (app_.desktop == nullptr) return;
      Form15& sub = form15();
      sub.SetLeft(0);
      sub.SetWidth(screen.width);
    });
    Step([&] { xdp(); });
    Step([&] { AllScr(); });
    return;
  }
  item.SetCaption("全屏播放");
  Step([&] {
    if (video_form_) video_form_->ExitCommand.SetVisible(false);
  });
  if (!main_) return;
  app::MainForm& f = *main_;
  // The maximised window: the screen less the task bar (its height in
  // pixels times 15 is a 16-bit whole number).
  Step([&] {
    const auto bar = static_cast<std::int16_t>(app_.layout.GetTaskbarHeight() * 15);
    f.SetWidth(screen.width);
    f.SetHeight(screen.height - bar * d);
  });
  ui::PictureBox& panel = f.VideoModePicture;
  ui::PictureBox& picture = f.Picture8;
  const ui::PictureBox& normal = f.BackModePicture;
  Step([&] {
    panel.SetLeft(normal.Left() - 45 * d);
    panel.SetTop(normal.Top());
    panel.SetWidth(f.Width() - 90 * d - panel.Left());
    panel.SetHeight(normal.Height());
  });
  Step([&] {
    picture.SetWidth(panel.Width() - 120 * d);
    picture.SetHeight(panel.Height() - 515 * d - f.Picture4.Height());
    picture.SetTop(360 * d);
    picture.SetLeft(75 * d);
  });
  Step([&] {
    if (!video_form_) return;
    VideoForm& v = *video_form_;
    v.Move(f.Left() + panel.Left() + 75 * d, f.Top() + 1385 * d, picture.Width(), picture.Height());
    v.FillWithPlayer();
  });
  Step([&] {
    f.Picture4.SetTop(panel.Height() - f.Picture4.Height() - 45 * d);
    CentreTransportBar();
  });
  Step([&] {
    if (f.Label3.Exists(0)) f.Label3[0].SetLeft(-45 * d);
    SetPos();
  });
  Step([&] { f.SetTop(0); });
  Step([&] {
    if (app_.desktop == nullptr) return;
    Form15& sub = form15();
    if (video_form_) {
      sub.SetLeft(video_form_->Left());
      sub.SetWidth(video_form_->Width());
    }
    xdp();
  });
}

void Video::FullScreenLayout(bool toolbar) {
  if (!main_) return;
  app::MainForm& f = *main_;
  const double d = app_.state.display.DpiRatio;
  const ui::Size screen = ScreenSize();
  ui::PictureBox& panel = f.VideoModePicture;
  ui::PictureBox& picture = f.Picture8;
  ui::PictureBox& bar = f.Picture4;
  Step([&] {
    if (video_form_) video_form_->ExitCommand.SetVisible(toolbar);
  });
  Step([&] {
    panel.SetLeft(0);
    panel.SetTop(0);
  });
  // The whole screen, the task bar included.
  Step([&] {
    f.SetWidth(screen.width);
    f.SetHeight(screen.height);
  });
  Step([&] {
    panel.SetWidth(f.Width());
    panel.SetHeight(f.Height());
    panel.ZOrder(0);
  });
  Step([&] {
    picture.SetWidth(f.Width());
    picture.SetHeight(toolbar ? panel.Height() - 200 * d - bar.Height() : panel.Height());
    picture.SetTop(0);
    picture.SetLeft(0);
  });
  Step([&] {
    if (!video_form_) return;
    VideoForm& v = *video_form_;
    v.Move(0, 0, picture.Width(), picture.Height());
    // The player covers its whole window: a crop offset left from the
    // preview or the course's picture shape would leave a strip of the
    // screen at the right and the bottom without video.
    v.FillWithPlayer();
  });
  // Without the toolbar the bar lies just below the screen's bottom edge.
  Step([&] {
    bar.SetTop(toolbar ? panel.Height() - bar.Height() - 45 * d : panel.Height());
    CentreTransportBar();
  });
  Step([&] {
    if (f.Label3.Exists(0)) f.Label3[0].SetLeft(-120 * d);
    SetPos();
  });
}

void Video::AllScr() { FullScreenLayout(false); }
void Video::AllBar() { FullScreenLayout(true); }

}  // namespace video
