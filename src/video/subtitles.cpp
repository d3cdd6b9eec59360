// The subtitles over the video: the layout of the current sentence's tokens
// in centred rows and of the Chinese line under them in the subtitle window,
// the window's place on the video's bottom edge, and the two switches.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "menus/form2.h"
#include "ui/step.h"
#include "ui/text_metrics.h"
#include "video/video.h"

namespace video {

namespace {

using ui::Step;

// True when the caption's last character, lower-cased, is a letter a to z:
// only such a token may begin a new row (blanks, punctuation marks and
// numbers stay at the end of theirs).
bool EndsInLetter(const std::string& caption) {
  if (caption.empty()) return false;
  const char c = caption.back();
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void Video::xdp() {
  if (app_.desktop == nullptr) return;
  Form15& sub = form15();
  const app::State& st = app_.state;
  const double d = st.display.DpiRatio;
  const double W = sub.Width();
  const double T = st.sentence.SubtitleRowWidth;
  const long n = st.sentence.SenWordCount;
  ui::ControlArray<ui::Label>& L = sub.Label1;
  const long width = common::RoundHalfEven(W);

  // The English rows. A window too narrow to hold a whole twip gives no row
  // count: the tokens keep their places.
  Step([&] {
    if (width <= 0 || n < 1 || !L.Exists(1)) return;
    const long rows = common::IntDiv(common::RoundHalfEven(T), width) + 1;
    ui::Label& first = L[1];
    if (T < W) {
      first.SetLeft(W / 2 - T / 2);
    } else {
      first.SetLeft(W / 2 - (T / static_cast<double>(rows)) / 2);
    }
    for (long i = 2; i <= n; ++i) {
      ui::Label* label = L.Get(static_cast<int>(i));
      const ui::Label* before = L.Get(static_cast<int>(i - 1));
      if (!label || !before) break;
      label->SetTop(before->Top());
      label->SetLeft(before->Left() + before->Width());
      if (T < W) continue;
      // A row also ends before a word that would run past the window's
      // right edge: the rows share the sentence's width evenly, and the
      // share plus a word can be wider than the window, which cut the
      // row's last word off.
      const bool tooLong = label->Left() + label->Width() - first.Left() >
                               (T + label->Width()) / static_cast<double>(rows) ||
                           label->Left() + label->Width() > W;
      if (tooLong && EndsInLetter(label->Caption())) {
        label->SetTop(before->Top() + before->Height());
        label->SetLeft(first.Left());
      }
    }
  });
  Step([&] {
    if (st.reading.VideoEnglishCheck != 1) return;
    for (long i = 1; i <= n; ++i)
      if (ui::Label* label = L.Get(static_cast<int>(i))) label->SetVisible(true);
  });

  // The Chinese line: one line when it fits, else wrapped into as many
  // lines as it needs, each a little wider than its share.
  ui::Label& zh = sub.Label2;
  Step([&] {
    zh.SetAutoSize(true);
    const double w0 = zh.Width();
    if (width <= 0 || !(w0 > W)) return;
    const long lines = common::IntDiv(common::RoundHalfEven(w0), width) + 1;
    const ui::Label* measure = main_ ? main_->Label1.Get(55) : nullptr;
    zh.SetAutoSize(false);
    const double lineWidth = measure ? (w0 + measure->Width()) / static_cast<double>(lines)
                                     : w0 / static_cast<double>(lines);
    // The count comes from the one-line width; where the line may not
    // break evenly (a mark that cannot begin a line takes a character
    // along) it needs a line more, which the measured height shows.
    const double wrapped =
        sub.desktop().metrics().Measure(zh.Font(), zh.Caption(), lineWidth).height;
    const double estimate = measure ? static_cast<double>(lines) * measure->Height() : 0;
    zh.SetHeight(std::max(estimate, wrapped));
    zh.SetWidth(lineWidth);
  });
  // With no token the template stands in for the last one.
  const ui::Label* last = L.Get(static_cast<int>(n));
  if (last == nullptr) last = L.Get(0);
  Step([&] {
    zh.SetLeft(W / 2 - zh.Width() / 2);
    if (last) zh.SetTop(last->Top() + last->Height() + 30 * d);
  });
  Step([&] {
    if (st.reading.VideoChineseCheck == 1) {
      sub.SetHeight(zh.Top() + zh.Height() + 160 * d);
    } else if (last) {
      sub.SetHeight(last->Top() + last->Height() + 235 * d);
    }
  });

  // On the video's bottom edge, and never taller than the video: in a very
  // small window the rows of a long sentence are cut at the video's top
  // rather than standing over the window's tabs and buttons.
  Step([&] {
    if (!BackupEngine()) {
      if (!video_form_) return;
      const VideoForm& v = *video_form_;
      if (sub.Height() > v.Height()) sub.SetHeight(v.Height());
      sub.SetTop(v.Top() + v.Height() - sub.Height());
      sub.SetLeft(v.Left());
      return;
    }
    if (!c_.Form1 || !c_.VideoModePicture || !c_.Picture8) return;
    const ui::Form& f = *c_.Form1;
    const ui::PictureBox& panel = *c_.VideoModePicture;
    const ui::PictureBox& picture = *c_.Picture8;
    if (sub.Height() > picture.Height()) sub.SetHeight(picture.Height());
    sub.SetTop(f.Top() + panel.Top() + picture.Top() + picture.Height() - sub.Height());
    sub.SetLeft(f.Left() + panel.Left() + picture.Left());
  });
}

// A switch picture that cannot be found leaves the switch as it looks.
void Video::SwitchPicture(ui::Image& image, const std::string& name) {
  const std::optional<std::filesystem::path> file = app_.folder.Resolve("Bitmap\\" + name);
  std::error_code ec;
  if (file && std::filesystem::is_regular_file(*file, ec)) image.SetPicture(file->string());
}

void Video::SetEnglishSubtitles(bool on) {
  app::State& st = app_.state;
  st.reading.VideoEnglishCheck = on ? 1 : 0;
  if (main_) SwitchPicture(main_->Image12, on ? "EnglishCheck_1.jpg" : "EnglishCheck_0.jpg");
  Step([&] {
    app_.form2().Item("VideoSetEnglish").SetCaption(on ? "关闭英文字幕" : "显示英文字幕");
  });
  if (app_.desktop == nullptr) return;
  ui::ControlArray<ui::Label>& L = form15().Label1;
  for (long i = 1; i <= st.sentence.SenWordCount; ++i)
    if (ui::Label* label = L.Get(static_cast<int>(i))) label->SetVisible(on);
}

void Video::SetChineseSubtitles(bool on) {
  app::State& st = app_.state;
  st.reading.VideoChineseCheck = on ? 1 : 0;
  if (main_) SwitchPicture(main_->Image13, on ? "ChineseCheck_1.jpg" : "ChineseCheck_0.jpg");
  Step([&] {
    app_.form2().Item("VideoSetChinese").SetCaption(on ? "关闭中文字幕" : "显示中文字幕");
  });
  if (app_.desktop == nullptr) return;
  form15().Label2.SetVisible(on);
  xdp();
}

// The menu items and the bar's switch pictures are one switch each: a
// click shows a hidden line (0) and hides a shown one; a value that is
// neither 0 nor 1 hides and leaves 0.
void Video::BindMenus(menus::Form2& form2) {
  form2.Item("VideoSetEnglish").OnClick = [this] { Image12_MouseUp(); };
  form2.Item("VideoSetChinese").OnClick = [this] { Image13_MouseUp(); };
  form2.Item("AllScreen").OnClick = [this] { AllScreen_Click(); };
}

void Video::Image12_MouseUp() { SetEnglishSubtitles(app_.state.reading.VideoEnglishCheck == 0); }

void Video::Image13_MouseUp() { SetChineseSubtitles(app_.state.reading.VideoChineseCheck == 0); }

}  // namespace video
