#include "authoring/timing_window.h"

#include <cmath>
#include <filesystem>

#include "app/app.h"
#include "app/main_form.h"
#include "authoring/authoring.h"
#include "common/number.h"
#include "common/text.h"
#include "editors/window_parts.h"
#include "editors/windows.h"
#include "lesson/format.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/dialogs.h"
#include "platform/mci/mci_device.h"
#include "platform/windowing/window_system.h"
#include "ui/screen_scaling.h"

namespace authoring {

namespace {

using editors::parts::Button;
using editors::parts::Close;
using editors::parts::Frame;
using editors::parts::Icon;
using editors::parts::kPlain;
using editors::parts::ShownText;
using editors::parts::Title;

void Panel(ui::Shape& s, ui::Twips left, ui::Twips top, ui::Twips width, ui::Twips height,
           ui::Color fill, ui::Color border) {
  s.SetFillStyle(0);
  s.SetFillColor(fill);
  s.SetBorderColor(border);
  s.Move(left, top, width, height);
  s.SetVisible(true);
}

// A step button of the frame: "-" or "+" in the labels' font.
void Step(ui::CommandButton& b, const char* caption, ui::Twips left, ui::Twips top) {
  b.SetCaption(caption);
  b.SetFont(kPlain);
  b.Move(Form9::kFrameLeft + left, Form9::kFrameTop + top, 420, 360);
}

// A time box's text as a number: its leading number, 0 when it has none.
double Seconds(const ui::TextBox& box) { return common::Val(box.Text()); }

// Seconds as the device's whole milliseconds (nearest, halves to even);
// nothing for a value no device time can hold.
bool Millis(double seconds, std::int64_t& ms) {
  const double v = seconds * 1000;
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return false;
  ms = common::RoundHalfEven(v);
  return true;
}

}  // namespace

Form9::Form9(ui::Desktop& desktop, ui::Scheduler& scheduler, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form9"),
      Shape1(AddArray<ui::Shape>("Shape1")),
      Frame1(Add<ui::Shape>("Frame1")),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(AddArray<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Label2(Add<ui::Label>("Label2")),
      Line1(Add<ui::Line>("Line1")),
      Text1(Add<ui::TextBox>("Text1")),
      Text2(Add<ui::TextBox>("Text2")),
      Command11(Add<ui::CommandButton>("Command11")),
      Text3(Add<ui::TextBox>("Text3")),
      Command10(Add<ui::CommandButton>("Command10")),
      Command13(Add<ui::CommandButton>("Command13")),
      Text4(Add<ui::TextBox>("Text4")),
      Command12(Add<ui::CommandButton>("Command12")),
      PlayButton(Add<ui::CommandButton>("MMControl1Play")),
      PauseButton(Add<ui::CommandButton>("MMControl1Pause")),
      Slider1(Add<ui::Slider>("Slider1")),
      Command8(Add<ui::CommandButton>("Command8")),
      Command3(Add<ui::CommandButton>("Command3")),
      Command2(Add<ui::CommandButton>("Command2")),
      Command4(Add<ui::CommandButton>("Command4")),
      Command5(Add<ui::CommandButton>("Command5")),
      Command1(Add<ui::CommandButton>("Command1")),
      Command6(Add<ui::CommandButton>("Command6")),
      Timer1(scheduler),
      Timer2(scheduler) {
  Frame(*this, kTitle, 9630, 6585, backgroundPicture);
  drag_.Attach(*this);
  Panel(Shape1[0], 135, 840, 9375, 1410, ui::kWhite, editors::kFrameBorder);
  Panel(Shape1.Load(1), 150, 2625, 9360, 1395, ui::kWhite, editors::kFrameBorder);
  Panel(Frame1, kFrameLeft, kFrameTop, 9375, 1155, ui::Rgb(240, 247, 255), editors::kFrameBorder);
  Icon(IconImage, 90, 150);
  Title(Label1.Load(111), kTitle, 390, 165);
  Close(ExitCommand, 8970);

  const ui::Color link = ui::Rgb(0, 0, 128);
  ShownText(Label2, "使用说明", 8625, 570);
  Label2.SetForeColor(link);
  Label2.SetMousePointer(ui::MousePointer::kHand);
  Line1.SetPoints(8625, 765, 9345, 765);
  Line1.SetBorderColor(link);

  ShownText(Label1.Load(2), "英文：", 180, 570);
  Text1.SetMultiLine(true);
  Text1.SetBorderStyle(0);
  Text1.SetFont(ui::Font{"Arial", 12});
  Text1.Move(270, 930, 9105, 1245);
  ShownText(Label1.Load(3), "中文：", 195, 2355);
  Text2.SetMultiLine(true);
  Text2.SetBorderStyle(0);
  Text2.SetFont(ui::Font{"新宋体", 10.5});
  Text2.Move(285, 2745, 9015, 1095);

  // The frame's row: its labels, the two boxes with their step buttons and
  // the device's own buttons.
  ShownText(Label1[0], "开始点：", kFrameLeft + 315, kFrameTop + 510);
  ShownText(Label1.Load(1), "结束点：", kFrameLeft + 3900, kFrameTop + 540);
  Step(Command11, "-", 1065, 450);
  Step(Command10, "+", 3105, 450);
  Step(Command13, "-", 4740, 435);
  Step(Command12, "+", 6780, 435);
  for (ui::TextBox* box : {&Text3, &Text4}) {
    box->SetFont(kPlain);
    box->SetText("0");
  }
  Text3.Move(kFrameLeft + 1530, kFrameTop + 435, 1530, 390);
  Text4.Move(kFrameLeft + 5205, kFrameTop + 420, 1545, 390);
  Button(PlayButton, "▶", kFrameLeft + 7455, kFrameTop + 435, 495, 360);
  Button(PauseButton, "❚❚", kFrameLeft + 7950, kFrameTop + 435, 495, 360);
  PlayButton.SetToolTipText("播放");
  PauseButton.SetToolTipText("暂停");
  PlayButton.SetEnabled(false);
  PauseButton.SetEnabled(false);

  Slider1.SetRange(0, 100);
  Slider1.SetTickFrequency(10);
  Slider1.Move(132, 5472, 9372, 438);
  Slider1.SetEnabled(false);

  Button(Command8, "添加MP3", 135, 6045, 1320, 390);
  Button(Command3, "打开", 1470, 6045, 1320, 390);
  Button(Command2, "上一句", 2805, 6045, 1320, 390);
  Button(Command4, "开始点", 4140, 6045, 1320, 390);
  Button(Command5, "结束点", 5475, 6045, 1320, 390);
  Button(Command1, "下一句", 6810, 6045, 1320, 390);
  Button(Command6, "朗读句子", 8145, 6045, 1320, 390);
  for (ui::CommandButton* b : {&Command3, &Command4, &Command5}) b->SetEnabled(false);

  Timer1.SetInterval(100);
  Timer2.SetInterval(1000);
}

// ---- The window's life ---------------------------------------------------------------

TimingWindow::TimingWindow(app::App& app) : app_(app) {}

TimingWindow::~TimingWindow() {
  if (MMControl1) MMControl1->OnDone = nullptr;
}

void TimingWindow::Bind(app::MainForm& form) { form_ = &form; }

std::string TimingWindow::RecordingFile() const {
  const auto& L = app_.state.lesson;
  const std::string& book = form9_ ? book_ : L.LoadedBook;
  const long lesson = form9_ ? lesson_ : L.LoadedLessonIndex;
  if (book.empty() || lesson < 1) return {};
  return "Sound\\" + book + "\\" + common::IntText(lesson) + ".mp3";
}

void TimingWindow::Show() {
  if (!app_.desktop) return;
  if (!form9_) Load();
  if (!form9_) return;
  if (form_) form9_->SetOwner(form_);
  form9_->Show();
  form9_->SetFocus();
}

void TimingWindow::Load() {
  const auto& L = app_.state.lesson;
  book_ = L.LoadedBook;
  lesson_ = L.LoadedLessonIndex;
  // 1. The window on its background picture.
  std::string background;
  {
    std::error_code ec;
    const auto p = app_.folder.Resolve("Bitmap\\face05.jpg");
    if (p && std::filesystem::is_regular_file(*p, ec)) background = p->string();
  }
  form9_ = std::make_unique<Form9>(*app_.desktop, app_.scheduler, background);
  Form9& w = *form9_;
  // 2. The English voice is held off while the window lives.
  app_.authoring.HoldInput();
  // 3. The main window's backup sentence device lets go of the lesson; the
  // window's own device opens the recording.
  if (app_.playback.BackupEngine() && app_.playback.MMControl2)
    app_.playback.MMControl2->Command("close");
  // 4. Scaled to the screen, centred on it.
  ui::ScaleWindowForScreen(w, static_cast<int>(app_.state.display.DPI));
  if (app_.windows) {
    const ui::Size screen = app_.windows->ScreenSize();
    w.Move((screen.width - w.Width()) / 2, (screen.height - w.Height()) / 2);
  }

  w.ExitCommand.OnClick = [this] { Close(); };
  w.Label2.OnClick = [this] { app_.help.ShowDocument("使用说明", "SETTING\\sound.rtf"); };
  w.Command1.OnClick = [this] { NextSentence(); };
  w.Command2.OnClick = [this] { PreviousSentence(); };
  w.Command3.OnClick = [this] { OpenRecording(); };
  w.Command4.OnClick = [this] { MarkStart(); };
  w.Command5.OnClick = [this] { MarkEnd(); };
  w.Command6.OnClick = [this] { TrySentence(); };
  w.Command8.OnClick = [this] { AddRecording(); };
  w.Command11.OnClick = [this] { StepBox(3, -0.1); };
  w.Command10.OnClick = [this] { StepBox(3, 0.1); };
  w.Command13.OnClick = [this] { StepBox(4, -0.1); };
  w.Command12.OnClick = [this] { StepBox(4, 0.1); };
  w.PlayButton.OnClick = [this] {
    if (MMControl1) MMControl1->Command("play");
  };
  w.PauseButton.OnClick = [this] {
    if (MMControl1) MMControl1->Command("pause");
  };
  w.Slider1.OnMouseDown = [this](int, int, ui::Twips, ui::Twips) { SliderDown(); };
  w.Slider1.OnMouseUp = [this](int, int, ui::Twips x, ui::Twips) { SliderUp(x); };
  w.Timer1.OnTimer = [this] { FollowPosition(); };
  w.Timer2.OnTimer = [this] { WatchFile(); };
  if (MMControl1) {
    // A play sent with notification that ends leaves the marks usable.
    MMControl1->OnDone = [this](platform::MciNotify) {
      if (form9_) EnableMarks(true);
    };
  }

  // 5. The recording opened without playing, when it is there.
  const std::string file = RecordingFile();
  if (!file.empty() && app_.folder.Exists(file) && OpenDevice()) {
    EnableMarks(true);
    w.Timer1.SetEnabled(true);
  }
  w.Command3.SetEnabled(!file.empty() && app_.folder.Exists(file));
  w.Timer2.SetEnabled(true);
  // 6, 7.
  kmd();
  if (form_) {
    w.Command1.SetEnabled(form_->SenNextCommand.Enabled());
    w.Command2.SetEnabled(form_->SenBackCommand.Enabled());
  }
}

void TimingWindow::Close() { Finish(true); }

void TimingWindow::CloseForExit() { Finish(false); }

void TimingWindow::LessonLoading() {
  if (!form9_) return;
  const auto& L = app_.state.lesson;
  if (L.CurrentBook == book_ && L.LessonIndex == lesson_) return;  // the same lesson again
  Finish(false);
}

void TimingWindow::LessonLeaving() { Finish(false); }

void TimingWindow::Finish(bool reopenMedia) {
  if (!form9_) return;
  if (MMControl1) {
    MMControl1->OnDone = nullptr;
    MMControl1->Command("close");
  }
  form9_->Timer1.SetEnabled(false);
  form9_->Timer2.SetEnabled(false);
  form9_->Unload();
  form9_.reset();
  app_.authoring.ReleaseInput();
  // The times stored meanwhile are in the lesson file, also when the last
  // store's save failed before (a lesson without sentences has none). Only
  // into the lesson the window worked on, and only while its file is
  // there: a deleted lesson is never written back.
  if (app_.lesson.Holds(book_, lesson_) && app_.state.lesson.AllSenCount >= 1)
    app_.lesson.SaveDataOrTell();
  if (!reopenMedia) return;
  // The lesson media opened again on the engine in use: a recording copied
  // in while the window was open plays from now on, and the current
  // sentence takes the times it was given.
  auto& L = app_.state.lesson;
  if (L.CurrentBook != "我的笔记本")
    L.GetCurrentPath = app_.lesson.MediaPathFor(L.CurrentBook, L.LessonIndex);
  app_.playback.VoiceOpen();
  if (HasSentence()) app_.sentence.GoToSentence();
}

// ---- Showing and storing the current sentence -------------------------------------------

bool TimingWindow::HasSentence() const {
  const long f = app_.state.sentence.f;
  return f >= 1 && f <= app_.state.lesson.AllSenCount && !app_.lesson.Record(f).empty();
}

void TimingWindow::SentenceBecameCurrent() {
  if (form9_) kmd();
}

void TimingWindow::kmd() {
  if (!form9_) return;
  Form9& w = *form9_;
  // 1. The sentence as the main window's sentence view shows it.
  w.Text1.SetText(form_ ? form_->SenEnglishTextLabel.Caption() : std::string());
  w.Text2.SetText(form_ ? form_->SenChineseLabel.Caption() : std::string());
  // 2. Its times as stored. Without a sentence both boxes read "0".
  if (HasSentence()) {
    const std::string record = app_.lesson.Record(app_.state.sentence.f);
    w.Text3.SetText(std::string(lesson::Field(record, lesson::field::StartTime)));
    w.Text4.SetText(std::string(lesson::Field(record, lesson::field::EndTime)));
  } else {
    w.Text3.SetText("0");
    w.Text4.SetText("0");
  }
  // 3.
  SetPlayEnabled();
}

void TimingWindow::SetPlayEnabled() {
  if (!form9_) return;
  Form9& w = *form9_;
  w.Command6.SetEnabled(w.Text4.Text() != "0" && Seconds(w.Text3) < Seconds(w.Text4));
}

void TimingWindow::SavePickSound() {
  if (!form9_ || !HasSentence()) return;
  Form9& w = *form9_;
  const long f = app_.state.sentence.f;
  // 1. The lesson's first sentence never starts at "0".
  if (f == 1 && w.Text3.Text() == "0") w.Text3.SetText("0.01");
  // 2. Fields 2 and 3 only; a record without the field after the end time
  // has no place for times.
  const std::string old = app_.lesson.Record(f);
  if (lesson::SeparatorPos(old, 4) == std::string::npos) return;
  std::string record =
      lesson::ReplaceField(old, lesson::field::StartTime, TimeText(w.Text3.Text()));
  record = lesson::ReplaceField(record, lesson::field::EndTime, TimeText(w.Text4.Text()));
  // 3.
  if (app_.lesson.SetRecord(f, record)) app_.lesson.SaveDataOrTell();
}

// ---- Moving between sentences ----------------------------------------------------------

void TimingWindow::NextSentence() {
  if (!form9_ || !form_) return;
  form9_->Command2.SetEnabled(true);
  app_.playback.SenNextCommand_Click();
  if (!form9_) return;
  form9_->Command1.SetEnabled(form_->SenNextCommand.Enabled());
  kmd();
  // A sentence without times starts its marks where playing has got to.
  Form9& w = *form9_;
  if (w.Text3.Text() == "0" && w.Text4.Text() == "0") {
    const std::string here = PositionText();
    w.Text3.SetText(here);
    w.Text4.SetText(here);
  }
  if (MMControl1) MMControl1->Command("play");
}

void TimingWindow::PreviousSentence() {
  if (!form9_ || !form_) return;
  form9_->Command1.SetEnabled(true);
  app_.playback.SenBackCommand_Click();
  if (!form9_) return;
  form9_->Command2.SetEnabled(form_->SenBackCommand.Enabled());
  kmd();
}

// ---- Marking --------------------------------------------------------------------------

std::string TimingWindow::PositionText() const {
  const double ms = MMControl1 ? static_cast<double>(MMControl1->Position()) : 0.0;
  return common::NumberText(ms / 1000.0);
}

void TimingWindow::MarkStart() {
  if (form9_) form9_->Text3.SetText(PositionText());
}

void TimingWindow::MarkEnd() {
  if (!form9_) return;
  form9_->Text4.SetText(PositionText());
  if (MMControl1) MMControl1->Command("stop");
  SetPlayEnabled();
  SavePickSound();
}

void TimingWindow::StepBox(int box, double by) {
  if (!form9_) return;
  ui::TextBox& b = box == 3 ? form9_->Text3 : form9_->Text4;
  b.SetText(common::NumberText(Seconds(b) + by));
}

void TimingWindow::TrySentence() {
  if (!form9_) return;
  std::int64_t from = 0, to = 0;
  if (MMControl1 && Millis(Seconds(form9_->Text3), from) && Millis(Seconds(form9_->Text4), to)) {
    MMControl1->SetFrom(from);
    MMControl1->SetTo(to);
    MMControl1->Command("play");
  }
  if (HasSentence()) app_.lesson.SaveDataOrTell();
}

// ---- The recording ----------------------------------------------------------------------

bool TimingWindow::OpenDevice() {
  if (!MMControl1) return false;
  const auto path = app_.folder.Resolve(RecordingFile());
  MMControl1->Command("close");
  MMControl1->SetNotify(true);
  MMControl1->SetShareable(false);
  MMControl1->SetTimeFormat(0);
  MMControl1->SetFileName(path ? path->string() : std::string());
  return MMControl1->Command("Open") == platform::MciError::None;
}

void TimingWindow::EnableMarks(bool on) {
  if (!form9_) return;
  Form9& w = *form9_;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&w.Command4, &w.Command5, &w.Slider1,
                                                            &w.PlayButton, &w.PauseButton})
    c->SetEnabled(on);
}

void TimingWindow::OpenRecording() {
  if (!form9_ || RecordingFile().empty()) return;
  if (!OpenDevice()) return;
  MMControl1->Command("play");
  form9_->Timer1.SetEnabled(true);
  EnableMarks(true);
}

void TimingWindow::WatchFile() {
  if (!form9_) return;
  const std::string file = RecordingFile();
  form9_->Command3.SetEnabled(!file.empty() && app_.folder.Exists(file));
}

void TimingWindow::AddRecording() {
  if (!form9_) return;
  if (app_.dialogs)
    app_.dialogs->MessageBox("请将与当前课文相对应的MP3文件命名为“" + common::IntText(lesson_) +
                                 ".mp3”并将其拷贝到弹出的目录中，然后点击“打开”按钮。",
                             platform::MsgButtons::kOk, platform::MsgIcon::kInformation,
                             platform::kNoticeTitle);
  // The course's sound folder in the file browser, where the file goes.
  app_.playback.SenSoundDir(book_);
}

// ---- The slider --------------------------------------------------------------------------

void TimingWindow::FollowPosition() {
  if (!form9_ || !MMControl1) return;
  const std::int64_t length = MMControl1->Length();
  if (length <= 0) return;  // nothing open: the slider stays
  const double share = static_cast<double>(MMControl1->Position()) / static_cast<double>(length);
  const long value = common::RoundHalfEven(share * 100);
  if (value >= 0 && value <= 100) form9_->Slider1.SetValue(static_cast<int>(value));
}

void TimingWindow::SliderDown() {
  if (form9_) form9_->Timer1.SetEnabled(false);
}

void TimingWindow::SliderUp(ui::Twips x) {
  if (!form9_) return;
  Form9& w = *form9_;
  // The track runs from 105 twips inside the slider's left edge to 105
  // inside its right edge; a release off the track keeps the dragged value.
  const double track = w.Slider1.Width() - 210;
  if (track > 0) {
    const double v = w.Slider1.Max() / track * (x - 105);
    if (std::isfinite(v)) {
      const long value = common::RoundHalfEven(v);
      if (value >= 0 && value <= 100) w.Slider1.SetValue(static_cast<int>(value));
    }
  }
  if (MMControl1) {
    MMControl1->Command("stop");
    const double at = w.Slider1.Value() / 100.0 * static_cast<double>(MMControl1->Length());
    MMControl1->SetFrom(common::RoundHalfEven(at));
    MMControl1->Command("play");
  }
  w.Timer1.SetEnabled(true);
}

}  // namespace authoring
