#include "layout/layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/app.h"
#include "app/design.h"
#include "catalogue/course_names.h"
#include "common/number.h"
#include "common/text.h"
#include "layout/steps.h"
#include "platform/windowing/window_system.h"
#include "sentence/sentence.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "video/windows.h"

namespace layout {

using detail::Need;
using detail::NeedLoaded;
using detail::Step;

Layout::Layout(app::App& app)
    : Timer25_37(app.scheduler),
      Timer25_38(app.scheduler),
      SetFocusTimer(app.scheduler),
      app_(app) {
  // The zoom keys' steps, each timer one-shot.
  Timer25_37.SetInterval(200);
  Timer25_37.OnTimer = [this] {
    Timer25_37.SetEnabled(false);
    PageZoomOut();
  };
  Timer25_38.SetInterval(200);
  Timer25_38.OnTimer = [this] {
    Timer25_38.SetEnabled(false);
    PageZoomIn();
  };
  SetFocusTimer.SetInterval(500);
  SetFocusTimer.OnTimer = [this] {
    SetFocusTimer.SetEnabled(false);
    SetFocusTimerTick();
  };
}

namespace {

using detail::Call;

// A rectangle slot of the settings is unset when it holds "0", nothing at
// all (no settings file yet), no number or a negative one: a window of no
// size could not be seen.
bool Unset(const std::string& slot) { return common::Trim(slot).empty() || common::Val(slot) <= 0; }

// A place slot (TM19, TM20) is unset when it holds "0", or text that does
// not begin with a digit and reads as no number above 0 (nothing, "abc",
// "-5"): the window is then centred. A window kept at the work area's left or top
// edge is kept as "0.0", which reads back as that edge; a place off the
// work area is centred all the same (NormalRectangle).
bool PlaceUnset(const std::string& slot) {
  const std::string text = common::Trim(slot);
  const bool digit_first = !text.empty() && text[0] >= '0' && text[0] <= '9';
  return text == "0" || (!digit_first && common::Val(text) <= 0);
}
std::string PlaceText(double place) { return place == 0 ? "0.0" : common::NumberText(place); }

bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

// The zoom's value as its text form reads (at most 15 significant digits),
// so 1.15 + 0.15 compares as 1.3.
double ZoomValue(double zoom) { return common::Val(common::NumberText(zoom)); }

// The layout's integer division: both sides to the nearest whole number
// (halves to even), the remainder dropped.
long HalfOf(double v) { return static_cast<long>(std::nearbyint(v)) / 2; }

}  // namespace

double Layout::D() const {
  return app_.state.display.DpiRatio > 0 ? app_.state.display.DpiRatio : 1;
}

ui::Size Layout::Screen() const {
  if (windows) return windows->ScreenSize();
  return {1600 * 15 * D(), 1000 * 15 * D()};
}

int Layout::GetTaskbarHeight() const {
  if (!windows) return 0;
  const ui::Size screen = windows->ScreenSize();
  const ui::Rect work = windows->WorkArea();
  const double tpp = 15 * D();
  const double pixels = screen.height / tpp - (work.top + work.height) / tpp;
  return static_cast<int>(std::nearbyint(std::max(0.0, pixels)));
}

double Layout::WorkAreaHeight() const { return Screen().height - GetTaskbarHeight() * 15 * D(); }

void Layout::Bind(const Controls& controls) {
  c_ = controls;
  if (c_.MaxCommand) c_.MaxCommand->OnClick = [this] { MaxCommand_Click(); };
  if (c_.NormalCommand) c_.NormalCommand->OnClick = [this] { NormalCommand_Click(); };
  if (c_.MiniCommand) c_.MiniCommand->OnClick = [this] { MiniCommand_Click(); };
  if (c_.Form1) {
    std::function<void()> before = c_.Form1->OnResize;
    c_.Form1->OnResize = [this, before] {
      if (before) before();
      Form_Resize();
    };
    c_.Form1->OnResizedFromOutside = [this] { ResizedFromOutside(); };
    c_.Form1->OnMovedFromOutside = [this] { MovedFromOutside(); };
  }
  if (c_.UpCommand) c_.UpCommand->OnClick = [this] { ScrollButton(true, true); };
  if (c_.DownCommand) c_.DownCommand->OnClick = [this] { ScrollButton(true, false); };
  if (c_.AllWordUpCommand) c_.AllWordUpCommand->OnClick = [this] { ScrollButton(false, true); };
  if (c_.AllWordDownCommand)
    c_.AllWordDownCommand->OnClick = [this] { ScrollButton(false, false); };
  for (bool recall : {true, false}) {
    ui::Control* box = recall ? c_.Combo1 : c_.Combo2;
    if (!box) continue;
    ui::InputEvents::KeyHandler before = box->OnKeyDown;
    box->OnKeyDown = [this, recall, before](int& key, int shift) {
      if (before) before(key, shift);
      if (key != 0) ScrollKey(recall, key);
    };
  }
  // The page view's key box: Up and Down, and the wheel, zoom the page.
  if (c_.Combo3) {
    ui::InputEvents::KeyHandler before = c_.Combo3->OnKeyDown;
    c_.Combo3->OnKeyDown = [this, before](int& key, int shift) {
      if (before) before(key, shift);
      if (key != 0) PageZoomKey(key);
    };
    c_.Combo3->OnMouseWheel = [this](int delta) { PageZoomKey(delta > 0 ? 38 : 40); };
  }
  for (bool recall : {true, false}) {
    ui::Image* thumb = recall ? c_.MoveImage : c_.AllWordMoveImage;
    if (!thumb) continue;
    thumb->OnMouseDown = [this](int, int, ui::Twips x, ui::Twips y) { DragStart(x, y); };
    thumb->OnMouseMove = [this, recall](int buttons, int, ui::Twips, ui::Twips y) {
      if (!recall) Call(app_.modes.calls.HideWordPicture);
      if (buttons == ui::kLeftButton) DragThumb(recall, y);
    };
  }
  BindChrome();
  BindMiniBar();
}

// ---- Window states ------------------------------------------------------------

void Layout::MaxCommand_Click() {
  app_.state.display.WindowsMode = "1";
  Step([&] { Need(c_.MaxCommand).SetVisible(false); });
  Step([&] { Need(c_.NormalCommand).SetVisible(true); });
  Step([&] { Need(c_.Form1).Move(0, 0, Screen().width, WorkAreaHeight()); });
  WinMax();
}

void Layout::NormalCommand_Click() {
  app_.state.display.WindowsMode = "0";
  EndOutsideMaximise();
  Step([&] { FocusModeInput(); });
  Step([&] { Need(c_.NormalCommand).SetVisible(false); });
  Step([&] { Need(c_.MaxCommand).SetVisible(true); });
  auto& tm = app_.state.slots.TM;
  if (Unset(tm[21])) tm[21] = common::NumberText(14700 * D());
  if (Unset(tm[22])) tm[22] = common::NumberText(10200 * D());
  PlaceNormal();
}

void Layout::WinSize() {
  auto& tm = app_.state.slots.TM;
  const double z = app_.state.display.PictureZoomIndex;
  if (Unset(tm[21])) {
    tm[21] = common::NumberText((Near(z, 0.85) ? 15060 : Near(z, 0.8) ? 13764 : 17220) * D());
  }
  if (Unset(tm[22])) {
    tm[22] = common::NumberText((Near(z, 0.85) ? 10567 : Near(z, 0.8) ? 8894 : 12095) * D());
  }
  PlaceNormal();
}

ui::Rect Layout::WorkArea() const {
  if (windows) {
    const ui::Rect work = windows->WorkArea();
    if (work.width > 0 && work.height > 0) return work;
  }
  return {0, 0, Screen().width, WorkAreaHeight()};
}

// The title band: the strip at the window's top that must stay within the
// work area, so that the window can be dragged and its buttons reached.
constexpr double kTitleBand = 450;

ui::Rect Layout::NormalRectangle(double default_width, double default_height) {
  auto& tm = app_.state.slots.TM;
  const ui::Rect work = WorkArea();
  if (Unset(tm[21])) tm[21] = common::NumberText(default_width);
  if (Unset(tm[22])) tm[22] = common::NumberText(default_height);
  double w = common::Val(tm[21]), h = common::Val(tm[22]);
  if (w > work.width) tm[21] = common::NumberText(w = work.width);
  if (h > work.height) tm[22] = common::NumberText(h = work.height);
  const double centred_left = Screen().width / 2 - w / 2;
  const double centred_top = WorkAreaHeight() / 2 - h / 2;
  if (PlaceUnset(tm[19])) tm[19] = common::NumberText(centred_left);
  if (PlaceUnset(tm[20])) tm[20] = common::NumberText(centred_top);
  double left = common::Val(tm[19]), top = common::Val(tm[20]);
  const double band = std::min(h, kTitleBand * D());
  const bool outside = left < work.left || left + w > work.left + work.width || top < work.top ||
                       top + band > work.top + work.height;
  if (outside) {
    tm[19] = common::NumberText(left = centred_left);
    tm[20] = common::NumberText(top = centred_top);
  }
  return {left, top, w, h};
}

// The normal rectangle from the slots, then the relayout. The width and
// then the height are set, each raising the window's Resize, then the place.
void Layout::PlaceNormal() {
  Step([&] {
    ui::Form& form = Need(c_.Form1);
    const ui::Rect r = NormalRectangle(form.Width(), form.Height());
    form.SetWidth(r.width);
    form.SetHeight(r.height);
    form.Move(r.left, r.top);
  });
  WinMax();
}

void Layout::MiniCommand_Click() {
  Step([&] {
    Need(c_.Form1).SetWindowState(ui::WindowState::kMinimized);
    if (!BackupEngine())
      if (video::VideoForm* v = app_.video.videoForm()) v->Hide();
  });
}

// The subtitle window's bottom on the video picture's bottom.
void Layout::SubtitlesUnderVideo() {
  if (!app_.video.HasForm15()) return;
  video::Form15& sub = app_.video.form15();
  if (BackupEngine()) {
    const ui::Form& form = Need(c_.Form1);
    const ui::PictureBox& panel = Need(c_.VideoModePicture);
    const ui::PictureBox& picture = Need(c_.Picture8);
    sub.SetTop(form.Top() + panel.Top() + picture.Top() + picture.Height() - sub.Height());
    return;
  }
  const video::VideoForm* v = app_.video.videoForm();
  if (v) sub.SetTop(v->Top() + v->Height() - sub.Height());
}

void Layout::PlaceMiniCommand() {
  // The minimise button stands left of the maximise (or restore) button, so
  // that both can be reached.
  Need(c_.MiniCommand).SetLeft(Need(c_.MaxCommand).Left() - c_.MiniCommand->Width());
}

void Layout::Form_Resize() {
  if (c_.Form1 == nullptr) return;
  ui::Form& form = *c_.Form1;
  const double d = D();
  const ui::Twips W = form.Width(), H = form.Height();
  const int mode = app_.state.mode.ModeIndex;
  const bool minimised = form.WindowState() == ui::WindowState::kMinimized;
  // The media window shows over the video picture of a video course in the
  // video mode only.
  Step([&] {
    if (BackupEngine()) return;
    video::VideoForm* v = app_.video.videoForm();
    if (v == nullptr) return;
    const auto& lesson = app_.state.lesson;
    if (mode == 5 && catalogue::IsVideoCourse(lesson.CurrentBook, lesson.LessonIndex))
      v->Show();
    else
      v->Hide();
  });
  // A window back on the screen decides the media window's visibility once
  // more after it has settled; the subtitles show with the video mode.
  Step([&] {
    if (!minimised) app_.video.Timer8.SetEnabled(true);
    if (mode != 5 || !app_.video.HasForm15()) return;
    app_.video.form15().SetVisible(!minimised);
  });
  Step([&] { SubtitlesUnderVideo(); });
  if (!minimised) {
    Step([&] { SetOptionPicture(); });
    Step([&] { Need(c_.Label1, 52).SetTop(H - 290 * d); });
    Step([&] { Need(c_.ExitCommand).SetLeft(W - c_.ExitCommand->Width()); });
    Step(
        [&] { Need(c_.MaxCommand).SetLeft(Need(c_.ExitCommand).Left() - c_.MaxCommand->Width()); });
    Step([&] { Need(c_.NormalCommand).SetLeft(Need(c_.MaxCommand).Left()); });
    Step([&] { PlaceMiniCommand(); });
    Step([&] { Need(c_.Image14, 0).SetLeft(W - c_.Image14->Get(0)->Width()); });
    Step([&] { Need(c_.Image9, 2).SetLeft(W - c_.Image9->Get(2)->Width()); });
  }
  // The window buttons follow the geometry: a window over the whole work
  // area offers the restore button.
  Step([&] {
    const bool full = FillsWorkArea();
    Need(c_.MaxCommand).SetVisible(!full);
    Need(c_.NormalCommand).SetVisible(full);
  });
  Step([&] { Need(c_.Image9, 1).SetLeft(W - c_.Image9->Get(1)->Width()); });
  Step([&] {
    ui::Image& grip = Need(c_.Image9, 1);
    grip.SetTop(H - grip.Height());
    grip.ZOrder(0);
  });
  Step([&] {
    ui::Label& right = Need(c_.Label1, 237);
    right.Move(W - right.Width(), right.Top(), right.Width(), H);
  });
  Step([&] {
    ui::Label& bottom = Need(c_.Label1, 238);
    bottom.Move(0, H - bottom.Height(), W, bottom.Height());
  });
  Step([&] { dmc(); });
  Step([&] { cvl(); });
}

bool Layout::FillsWorkArea() const {
  if (c_.Form1 == nullptr) return false;
  return static_cast<float>(c_.Form1->Width()) == static_cast<float>(Screen().width) &&
         static_cast<float>(c_.Form1->Height()) == static_cast<float>(WorkAreaHeight());
}

void Layout::ResizedFromOutside() {
  ui::Form* form = c_.Form1;
  if (form == nullptr || form->WindowState() == ui::WindowState::kMinimized) return;
  // The bar and the full screen are no window the window manager sizes:
  // what it asked for is undone, and the window stays what it was.
  if (MiniBarShown()) {
    KeepMiniBarSize();
    return;
  }
  if (VideoFullScreen()) {
    KeepFullScreen();
    return;
  }
  const bool maximised = form->WindowState() == ui::WindowState::kMaximized || FillsWorkArea();
  app_.state.display.WindowsMode = maximised ? "1" : "0";
  Step([&] { Need(c_.MaxCommand).SetVisible(!maximised); });
  Step([&] { Need(c_.NormalCommand).SetVisible(maximised); });
  KeepNormalRectangle(true, true);
  WinMax();
}

void Layout::MovedFromOutside() {
  const ui::Form* form = c_.Form1;
  if (form == nullptr || form->WindowState() == ui::WindowState::kMinimized) return;
  if (VideoFullScreen()) {
    KeepFullScreen();
    return;
  }
  KeepNormalRectangle(true, false);
  FollowWindow();
}

void Layout::KeepFullScreen() {
  EndOutsideMaximise();
  Step([&] { Need(c_.Form1).Move(0, 0); });
  Step([&] { app_.video.SetMovieSize(); });
}

bool Layout::VideoFullScreen() const {
  return app_.state.mode.ModeIndex == 5 && !BackupEngine() && app_.video.FullScreen();
}

bool Layout::ShowsNormalRectangle() const {
  const ui::Form* form = c_.Form1;
  if (form == nullptr || form->WindowState() != ui::WindowState::kNormal) return false;
  if (MiniBarShown() || VideoFullScreen()) return false;
  return !(app_.state.display.WindowsMode == "1" && FillsWorkArea());
}

void Layout::KeepNormalRectangle(bool place, bool size) {
  if (!ShowsNormalRectangle()) return;
  const ui::Form& form = *c_.Form1;
  auto& tm = app_.state.slots.TM;
  if (place) {
    tm[19] = PlaceText(form.Left());
    tm[20] = PlaceText(form.Top());
  }
  if (size) {
    tm[21] = common::NumberText(form.Width());
    tm[22] = common::NumberText(form.Height());
  }
}

void Layout::EndOutsideMaximise() {
  Step([&] {
    ui::Form& form = Need(c_.Form1);
    if (form.WindowState() == ui::WindowState::kMaximized)
      form.SetWindowState(ui::WindowState::kNormal);
  });
}

// ---- Small placements -------------------------------------------------------

void Layout::dmc() {
  detail::Step([&] {
    if (app_.state.mode.ModeIndex == 12) return;
    const ui::Image& bar = Need(c_.Image5, 0);
    for (ui::PictureBox* p :
         {c_.AllWordModePicture, c_.BackModePicture, c_.OrderModePicture, c_.TextModePicture,
          c_.SenModePicture, c_.VoiceModePicture, c_.WriteModePicture, c_.ClickWordModePicture,
          c_.WriteWordModePicture, c_.VideoModePicture, c_.CurrentWordModePicture,
          c_.ImageModePicture}) {
      if (p == nullptr) continue;
      if (static_cast<float>(p->Top() + p->Height()) > static_cast<float>(bar.Top()))
        p->SetHeight(p->Height() - 15 * D());
    }
  });
}

void Layout::cvl() {
  detail::Step([&] {
    const double d = D();
    ui::PictureBox& view = Need(c_.ImageModePicture);
    const ui::PictureBox& recall = Need(c_.TextModePicture);
    view.SetWidth(recall.Width() + 15 * d);
    view.SetHeight(recall.Height() - 15 * d);
    ui::PictureBox& frame = Need(c_.Picture7, 60);
    frame.SetWidth(view.Width());
    frame.SetHeight(view.Height() - 470 * d);
    Need(c_.Picture7, 61).SetWidth(frame.Width());
    Need(c_.Picture7, 62).SetWidth(frame.Width());
    c_.Picture7->Get(62)->SetTop(frame.Height() - c_.Picture7->Get(61)->Height());
    Need(c_.Picture7, 63).SetHeight(frame.Height());
    Need(c_.Picture7, 64).SetHeight(frame.Height());
    c_.Picture7->Get(64)->SetLeft(frame.Width() - c_.Picture7->Get(63)->Width());
  });
  detail::Step([&] { Call(calls.KeepRegionPanel); });
}

void Layout::SetOptionPicture() {
  detail::Step([&] {
    ui::Form& form = Need(c_.Form1);
    ui::PictureBox& options = Need(c_.Picture7, 7);
    options.SetLeft(form.Width() - options.Width() - 160 * D());
    if (ui::PictureBox* next = c_.Picture7->Get(52))
      next->SetLeft(options.Left() + options.Width());
    if (c_.MiniLabel) c_.MiniLabel->SetCaption("迷你模式");
  });
  // The tab row fitted to the room the panel leaves it.
  detail::Step([&] { app_.modes.PlaceModeTabs(); });
}

void Layout::PlaceAllWordHeaderIcon() {
  detail::Step([&] {
    const ui::Shape& frame = Need(c_.ModeShape, 9);
    Need(c_.Image10, 4).SetLeft(frame.Left() + frame.Width() - 685 * D());
  });
}

void Layout::PlaceProgressPanel() {
  detail::Step([&] {
    const double d = D();
    const ui::Label& count = Need(c_.Label1, 27);
    const double after = count.Left() + count.Width();
    Need(c_.ProgressImage).SetLeft(after + 150 * d);
    ui::PictureBox& bar = Need(c_.ProgressPicture);
    bar.SetLeft(after + 180 * d);
    ui::PictureBox& panel = Need(c_.Picture7, 27);
    panel.SetWidth(bar.Left() + bar.Width() + 390 * d);
    panel.SetLeft(Need(c_.Form1).Width() - panel.Width() - 180 * d);
  });
  // The word-order dictation's "更多", on the strip's row, keeps its place
  // at the end of the hint row, or in a window so narrow that the strip
  // reaches it, ends 120 × DpiRatio before the strip; never over the hint
  // line it ends.
  detail::Step([&] {
    const double d = D();
    ui::Label& more = Need(c_.Label1, 74);
    const ui::Label& line = Need(c_.Label1, 42);
    const double clear = Need(c_.Picture7, 27).Left() - Need(c_.WriteWordModePicture).Left() -
                         more.Width() - 120 * d;
    more.SetLeft(
        std::max(std::min(app::kMoreLinkLeft * d, clear), line.Left() + line.Width() + 30 * d));
  });
}

void Layout::FitChineseLine(ui::Label& line) {
  if (!c_.SenChineseLabel || !c_.Label1 || !c_.Label1->Exists(53)) return;
  const ui::Label& zh = *c_.SenChineseLabel;
  // Sized for the wider of the sentence's Chinese and its cover ("■" where
  // the Chinese has a blank or a Latin letter, and in some faces a mark of
  // another width than the characters): either caption then shows whole in
  // the one size.
  const std::string shown = line.Caption();
  const double limit = zh.Left() + SenWrapWidth - line.Left();
  double width = 0, height = 0;
  line.SetWordWrap(false);
  for (const std::string& caption : {zh.Caption(), sentence::ChineseCover(zh.Caption())}) {
    line.SetCaption(caption);
    FitLabelToWidth(line, limit, (*c_.Label1)[53], D());
    width = std::max(width, line.Width());
    height = std::max(height, line.Height());
  }
  line.SetAutoSize(false);
  line.SetCaption(shown);
  line.Move(line.Left(), line.Top(), width, height);
}

void Layout::SetChineseLabel() {
  detail::Step([&] {
    const ui::Label& zh = Need(c_.SenChineseLabel);
    auto place = [&](int index, const ui::Label& at, double top) {
      ui::Label& line = Need(c_.Label1, index);
      line.Move(at.Left(), top);
      FitChineseLine(line);
    };
    place(114, zh, zh.Top());
    place(115, zh, Need(c_.WriteWordChineseLabel).Top());
    for (int i : {116, 117, 118, 119, 122}) place(i, zh, zh.Top());
    // The ordering places its pair by the state of its sentence.
    for (int i : {120, 121}) place(i, zh, Need(c_.Label1, i).Top());
    const ui::Label& browse = Need(c_.VoiceChineseTextLabel);
    place(151, browse, browse.Top());
  });
  detail::Step([&] { app_.ordering.PlaceUnderTiles(); });
}

void Layout::GetLonggestSen() {
  LongestSenIndex = 0;
  LongestSenSize = 0;
  if (!c_.EnglishTextLabel || !c_.BasicLabel) return;
  auto tokens = [this](long i) -> long {
    const ui::Label* basic = c_.BasicLabel->Get(static_cast<int>(i));
    if (!basic) return -1;
    const std::string& record = basic->Caption();
    const std::string head = record.substr(0, record.find('#'));
    return static_cast<long>(std::count(head.begin(), head.end(), '^')) - 1;
  };
  for (const ui::Label& line : *c_.EnglishTextLabel) {
    const long i = line.Index();
    if (i < 1) continue;
    const long n = tokens(i);
    const long m = LongestSenIndex == 0 ? 0 : tokens(LongestSenIndex);
    if (n > m) {
      LongestSenIndex = i;
      LongestSenSize = n + 1;
    }
  }
}

std::string Layout::PictureZoomFileName(double zoom) {
  std::string text = common::NumberText(zoom);
  text.erase(std::remove(text.begin(), text.end(), '0'), text.end());
  return text + ".jpg";
}

bool Layout::LoadPictureZoom() {
  const double d = D();
  const auto& st = app_.state;
  const double z = st.display.PictureZoomIndex;
  // The page's size and the page buttons at the view's bottom right, the
  // next-lesson button flush with its right edge.
  Step([&] {
    ui::PictureBox& page = Need(c_.Picture2);
    page.SetWidth(z * 14400 * d);
    page.SetHeight(z * 10185 * d);
  });
  Step([&] {
    const ui::PictureBox& view = Need(c_.ImageModePicture);
    ui::CommandButton& previous = Need(c_.Command12, 52);
    ui::CommandButton& next = Need(c_.Command12, 53);
    previous.SetTop(view.Height() - previous.Height() - 60 * d);
    next.SetTop(previous.Top());
    next.SetLeft(view.Width() - next.Width());
    previous.SetLeft(next.Left() - previous.Width() - 30 * d);
  });
  // Without a page of its own for the zoom the rest waits for the next
  // layout.
  ShowLessonPage();
  if (!LessonPage(z)) return false;
  Step([&] {
    ui::Image& icon = Need(c_.IconImage, 60);
    icon.SetTop(Need(c_.ImageModePicture).Height() - 360 * d);
    Need(c_.Label1, 273).SetTop(icon.Top() + 30 * d);
  });
  const double value = ZoomValue(z);
  if (Near(value, 0.85)) Step([&] { Need(c_.Label1, 274).SetEnabled(false); });
  if (Near(value, 1.3)) Step([&] { Need(c_.Label1, 275).SetEnabled(false); });
  mvs();
  dmc();
  cvl();
  return true;
}

void Layout::PageZoomIn() { StepZoom(+1); }
void Layout::PictureSize_Click(int index) { index == 0 ? PageZoomIn() : PageZoomOut(); }
void Layout::PageZoomOut() { StepZoom(-1); }

double Layout::SnapZoom(double zoom) {
  double best = 1;
  for (double level : kZoomLevels)
    if (std::fabs(level - zoom) < std::fabs(best - zoom)) best = level;
  return best;
}

std::string Layout::PageFile(double zoom) const {
  return "Picture\\" + common::IntText(app_.state.lesson.LessonIndex) + "\\" +
         PictureZoomFileName(zoom);
}

std::optional<std::filesystem::path> Layout::LessonPage(double zoom) const {
  if (!app_.lesson.LessonHasPage) return std::nullopt;
  auto path = app_.folder.Resolve(PageFile(zoom));
  std::error_code ec;
  if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
  return path;
}

void Layout::ShowLessonPage() {
  if (!c_.Picture2) return;
  const auto page = LessonPage(app_.state.display.PictureZoomIndex);
  c_.Picture2->SetPicture(page ? page->string() : std::string());
}

void Layout::StepZoom(int direction) {
  auto& zoom = app_.state.display.PictureZoomIndex;
  const double now = SnapZoom(zoom);
  int at = 0;
  for (int i = 0; i < 4; ++i)
    if (kZoomLevels[i] == now) at = i;
  const int to = at + direction;
  // The four levels hold whatever state the commands were left in.
  if (to < 0 || to > 3) return;
  const double next = kZoomLevels[to];
  // Without the page drawn for the next level the page would show regions
  // at a scale its picture does not have: the zoom stays. A lesson without
  // a page of its own has an empty page at every level.
  if (app_.lesson.LessonHasPage && !LessonPage(next)) {
    if (app_.dialogs) app_.dialogs->Notice("本课没有这一缩放比例的页面图片：" + PageFile(next));
    return;
  }
  zoom = next;
  // Enlarge (menu item 0, label "+") and shrink (item 1, label "-") in step.
  auto set = [this](bool enlarge, bool on) {
    Step([&] { Need(c_.Label1, enlarge ? 275 : 274).SetEnabled(on); });
    if (app_.video.HasForm4()) app_.video.form4().PictureSize(enlarge ? 0 : 1).SetEnabled(on);
  };
  set(false, to > 0);
  set(true, to < 3);
  SetPictureZoom();
}

void Layout::PageZoomKey(int key_code) {
  const double z = SnapZoom(app_.state.display.PictureZoomIndex);
  // A timer already running is not started again: the keys of 200 ms make
  // one step.
  if (key_code == 38 && z < 1.3) Timer25_38.SetEnabled(true);
  if (key_code == 40 && z > 0.85) Timer25_37.SetEnabled(true);
}

void Layout::SetPictureZoom() {
  const double d = D();
  auto& st = app_.state;
  const double z = st.display.PictureZoomIndex;
  // 1. The page at its size, back at the frame's top left.
  Step([&] { Need(c_.Picture2).Move(0, 0, z * 14400 * d, z * 10185 * d); });
  // 2. The lesson again, its regions at the new scale; the loader shows the
  // key sentences again when only they were shown.
  if (st.sentence.f >= 1) st.lesson.CurrentSenIndex = st.sentence.f;
  Step([&] { app_.lesson.ReloadAtZoom(); });
  // 3, 4. The window fitted to the page, within the screen.
  const ui::Size screen = Screen();
  const double taskbar = GetTaskbarHeight() * 15 * d;
  Step([&] {
    ui::Form& form = Need(c_.Form1);
    const ui::PictureBox& view = Need(c_.ImageModePicture);
    const ui::PictureBox& page = Need(c_.Picture2);
    double w = view.Left() + page.Width() + 60 * d;
    double h = view.Top() + page.Height() + 875 * d;
    if (w > screen.width) w = screen.width;
    if (h > screen.height - taskbar) h = screen.height - taskbar;
    form.SetWidth(w);
    form.SetHeight(h);
  });
  // 5. The window laid out for its size.
  WinMax();
  // 6. The page drawn for the zoom.
  ShowLessonPage();
  // 7. Centred, never above or left of the screen.
  Step([&] {
    ui::Form& form = Need(c_.Form1);
    const double left = (screen.width - form.Width()) / 2;
    const double top = (screen.height - taskbar) / 2 - form.Height() / 2;
    form.Move(std::max(0.0, left), std::max(0.0, top));
  });
  // 8. The hint line at the panel's bottom.
  Step([&] {
    ui::Image& icon = Need(c_.IconImage, 60);
    icon.SetTop(Need(c_.ImageModePicture).Height() - 360 * d);
    Need(c_.Label1, 273).SetTop(icon.Top() + 30 * d);
  });
  // 9.
  dmc();
  mvs();
  // 10. The lesson buttons at the panel's bottom right.
  Step([&] {
    const ui::PictureBox& view = Need(c_.ImageModePicture);
    ui::CommandButton& back = Need(c_.Command12, 52);
    ui::CommandButton& next = Need(c_.Command12, 53);
    back.SetTop(view.Height() - back.Height() - 60 * d);
    next.Move(view.Width() - next.Width() - 15 * d, back.Top());
    back.SetLeft(next.Left() - back.Width() - 30 * d);
  });
  // 11. The rectangle kept.
  Step([&] { KeepNormalRectangle(true, true); });
  // 12, 13.
  cvl();
  Step([&] { app_.settings.SetDat(); });
}

void Layout::mvs() {
  Step([&] {
    const double d = D();
    const ui::PictureBox& view = Need(c_.ImageModePicture);
    const ui::PictureBox& page = Need(c_.Picture2);
    ui::Label& minus = Need(c_.Label1, 274);
    ui::Label& plus = Need(c_.Label1, 275);
    // The labels keep to the right end of what the window shows of the page,
    // in front of the page's regions, which a lesson's load brings forward:
    // a window narrowed by hand shows less of the page than the screen
    // could, and puts them over a region.
    const double shown = Need(c_.Form1).Width();
    double left = shown - minus.Width() - view.Left() - page.Left() - 165 * d;
    const double top = std::max(138 * d - page.Top(), 138 * d);
    if (left + minus.Width() > page.Width()) left = page.Width() - minus.Width() - 165 * d;
    minus.Move(left, top);
    plus.Move(left - 260 * d, top);
    minus.ZOrder(0);
    plus.ZOrder(0);
  });
  Step([&] { Call(calls.KeepRegionPanel); });
}

// ---- Focus and the start-up's timers -------------------------------------------

void Layout::FocusModeInput() {
  detail::Step([&] {
    const ui::Form& form = Need(c_.Form1);
    if (form.WindowState() == ui::WindowState::kMinimized) return;
    ui::Control* input = nullptr;
    switch (app_.state.mode.ModeIndex) {
      case 1:
        input = c_.Combo2;
        break;
      case 13:
        input = c_.Combo3;
        break;
      case 3:
        input = c_.Combo1;
        break;
      case 7:
        input = c_.WriteText;
        break;
      case 4:
        input = c_.WriteWordText && c_.WriteWordText->Visible() ? c_.WriteWordText : nullptr;
        break;
      case 9:
        input = c_.CurrentWordWriteText && c_.CurrentWordWriteText->Visible()
                    ? c_.CurrentWordWriteText
                    : nullptr;
        break;
      case 11:
        input = c_.BackText;
        break;
      case 6:
        input = c_.Text1 ? c_.Text1->Get(3) : nullptr;
        break;
      default:
        break;
    }
    // An input that is not on the screen cannot take the focus.
    if (input && input->ShownInWindow() && input->TakesInput()) input->SetFocus();
  });
}

void Layout::SetFocusTimerTick() {
  // A box the learner is typing into keeps the keyboard (the keyboard's
  // rule): an edit chosen in the mini bar lays the window out again just
  // before it opens its editor.
  Step([&] { FocusModeInput(); });
  Step([&] { app_.video.SetMovieSize(); });
}

void Layout::WinTimerTick() {
  const auto& st = app_.state;
  const double d = D();
  try {
    if (st.display.WindowsMode == "1" && calls.VideoSizeZoom) calls.VideoSizeZoom();
    app_.video.PlaceVideoWindow();
    // The icons of the full text's first row, when the lesson has one.
    if (c_.AllWordTextLabel && c_.AllVoiceImage && c_.AllWordTextLabel->Exists(1) &&
        c_.AllVoiceImage->Exists(1)) {
      const ui::Label& first = (*c_.AllWordTextLabel)[1];
      ui::Image& voice = (*c_.AllVoiceImage)[1];
      voice.SetTop(first.Top() + first.Height() / 2 - voice.Height() / 2 - 15 * d);
      if (ui::Image* horn = c_.HornImage ? c_.HornImage->Get(1) : nullptr)
        horn->SetTop(voice.Top());
      if (c_.SenNumLabel && c_.SenNumLabel->Exists(1)) {
        ui::Label& num = (*c_.SenNumLabel)[1];
        num.Move((*c_.SenNumLabel)[0].Left() - 75 * d, voice.Top() - 15 * d);
      }
    }
    app_.video.SetNoteVideo();
    // The sentence-timing panel, centred 400 right of the middle.
    if (c_.Picture7 && c_.Picture7->Exists(20)) {
      const ui::Form& form = Need(c_.Form1);
      ui::PictureBox& timing = (*c_.Picture7)[20];
      timing.Move(static_cast<double>(HalfOf(form.Width()) - HalfOf(timing.Width())) + 400 * d,
                  static_cast<double>(HalfOf(form.Height()) - HalfOf(timing.Height())));
    }
    if (st.mode.ModeIndex == 6) {
      ui::TextBox& spelling = Need(c_.Text1, 3);
      spelling.SetText("");
      spelling.SetFocus();
      app_.state.speech.NoteReadSen = false;
      app_.playback.VoicePause();
      app_.playback.StartTimer19();
    }
    if (st.mode.ModeIndex == 5) app_.video.SetMovieSize();
    if (st.lesson.CurrentBook == "我的笔记本") {
      app_.video.SetNoteVideo();
      app_.catalogue.SetNoteTreeView();
    }
  } catch (const std::exception&) {
  }
}

}  // namespace layout
