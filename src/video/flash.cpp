// Animated courseware of the textbook's page view: the icons after the last
// word of the sentences that have an animation, the name rule that makes the
// animation's file name from the sentence's English line, and the window
// "动画课件".
//
// This system has no Flash player: an animation is handed to the desktop's
// program for Flash files (through the desktop service, never a shell), and
// the courseware window says which file that was and whether it opened.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "lesson/courseware.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/dialogs.h"
#include "video/video.h"

namespace video {

void Video::vdm() {
  if (!main_) return;
  app::MainForm& f = *main_;
  const app::State& st = app_.state;
  const double zoom = st.display.PictureZoomIndex;
  const double d = st.display.DpiRatio;
  long k = 0;
  const long count = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  // A token without a place on the page (a closing punctuation mark) is
  // left at the page's corner, where the loader puts every region before it
  // places it; its size is the template's, or that of the region of the
  // same number in a lesson loaded before.
  const auto placed = [](const ui::Label& r) {
    return r.Width() > 0 && (r.Left() != 0 || r.Top() != 0);
  };
  for (long i = 1; i <= count; ++i) {
    const ui::Label* token = f.AllWordTextLabel.Get(static_cast<int>(i));
    // A missing label or region ends the placing; the icons placed stay.
    if (token == nullptr) return;
    if (!token->Caption().starts_with("#")) continue;
    ++k;
    const std::string record = app_.lesson.Record(k);
    if (record.find('}') == std::string::npos) continue;
    // After the region of the sentence's last token; a closing punctuation
    // mark that has no place on the page gives way to the word before it.
    const ui::Label* region = nullptr;
    for (long j = i - 1; j >= 1; --j) {
      const ui::Label* token = f.AllWordTextLabel.Get(static_cast<int>(j));
      region = f.PictureClickLabel.Get(static_cast<int>(j));
      if (token == nullptr || region == nullptr || token->Caption().starts_with("#")) {
        region = nullptr;
        break;
      }
      if (placed(*region)) break;
      if (j == 1) region = nullptr;
    }
    ui::Image* icon = f.FlashImage.Get(static_cast<int>(k));
    if (region == nullptr || icon == nullptr) return;
    const double gap = record.find("}}") != std::string::npos ? 15 : 380;
    icon->SetLeft(region->Left() + region->Width() + zoom * gap * d);
    icon->SetTop(region->Top() + region->Height() / 2 - icon->Height() / 2);
    icon->SetVisible(true);
    icon->ZOrder(0);
  }
}

void Video::FlashImage_MouseDown(int index) {
  if (!main_) return;
  if (ui::Image* icon = main_->FlashImage.Get(index))
    icon->Move(icon->Left() + 15, icon->Top() + 15);
}

void Video::FlashImage_MouseUp(int index, int button) {
  if (!main_) return;
  app::MainForm& f = *main_;
  if (ui::Image* icon = f.FlashImage.Get(index)) icon->Move(icon->Left() - 15, icon->Top() - 15);
  const ui::Label* line = f.EnglishTextLabel.Get(index);
  if (line == nullptr) return;
  const std::string name = lesson::FlashName(line->Caption());
  const std::string relative =
      "Flash\\" + common::NumberText(static_cast<double>(app_.state.lesson.LessonIndex)) + "\\" +
      name + ".swf";
  // Only a bare name, found as a file under the lesson's courseware folder.
  std::optional<std::filesystem::path> file;
  if (lesson::FlashNameIsBare(name)) file = app_.folder.Resolve(relative);
  std::error_code ec;
  if (!file || !std::filesystem::is_regular_file(*file, ec)) {
    if (app_.dialogs) app_.dialogs->Notice("找不到动画课件“" + relative + "”。");
    return;
  }
  FlashPath = file->string();
  if (button == ui::kLeftButton) {
    ShowForm18();
    return;
  }
  OpenFlashFile();
}

bool Video::OpenFlashFile() {
  const bool opened = app_.desktopServices &&
                      app_.desktopServices->OpenPath(FlashPath) == platform::OpenResult::Opened;
  if (!opened && app_.dialogs)
    app_.dialogs->Notice("无法打开动画课件“" +
                         std::filesystem::path(FlashPath).filename().string() +
                         "”：本机没有可以播放Flash动画的程序。");
  return opened;
}

void Video::ShowForm18() {
  if (app_.desktop == nullptr) return;
  // Open already: only brought forward; the new file plays the next time.
  if (form18_ && form18_->Loaded()) {
    form18_->Show();
    form18_->SetFocus();
    return;
  }
  form18_ = std::make_unique<Form18>(*app_.desktop);
  Form18& w = *form18_;
  const double d = app_.state.display.DpiRatio;
  const ui::Twips mainWidth = c_.Form1 ? c_.Form1->Width() : 12000 * d;
  w.SetWidth(0.8 * mainWidth);
  w.SetHeight(0.75 * w.Width());
  w.Frame1.Move(0, 0, w.Width() - 105 * d, w.Height() - 435 * d);
  // Centred on the screen above the task bar (its height in pixels times
  // 15 is a 16-bit whole number).
  const ui::Size screen = ScreenSize();
  const auto bar = static_cast<std::int16_t>(app_.layout.GetTaskbarHeight() * 15);
  w.Move(screen.width / 2 - w.Width() / 2, (screen.height - bar * d) / 2 - w.Height() / 2);
  const std::string file = std::filesystem::path(FlashPath).filename().string();
  w.Label1.Move(240 * d, 240 * d, w.Frame1.Width() - 480 * d, w.Frame1.Height() - 480 * d);
  w.Label1.SetCaption("动画课件：" + file + "\n\n本程序不能直接播放Flash动画。");
  w.SetOwner(c_.Form1);
  w.Show();
  const bool opened = app_.desktopServices &&
                      app_.desktopServices->OpenPath(FlashPath) == platform::OpenResult::Opened;
  w.Label1.SetCaption("动画课件：" + file + "\n\n本程序不能直接播放Flash动画。" +
                      (opened ? "已交给本机播放Flash动画的程序打开。"
                              : "本机没有可以播放Flash动画的程序，未能打开。"));
}

void Video::CloseForm18() {
  if (!form18_) return;
  if (form18_->Loaded()) form18_->Unload();
  form18_.reset();
}

}  // namespace video
