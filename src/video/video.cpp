#include "video/video.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "catalogue/course_names.h"
#include "lookup/notebook.h"
#include "platform/media/media_player.h"
#include "ui/close_button.h"
#include "ui/step.h"

namespace video {

ui::ControlSlots SlotsOf(const Controls& c) {
  static_assert(sizeof(Controls) == 4 * sizeof(void*), "every member of Controls is listed here");
  return {ES_SLOT(Form1), ES_SLOT(Picture8), ES_SLOT(VideoModePicture), ES_SLOT(Picture4)};
}

namespace {

using ui::Step;

}  // namespace

PlayerShape ShapeFor(const std::string& course, long lesson) {
  const bool volumes = course.ends_with("册视频版");
  if (volumes || (course == "实用英语情景会话" && lesson > 1)) return {-150, -90, 3300, 2475};
  if (course == "365天口语大全") return {-105, 0, 3170, 2355};
  return {-30, 0, 3120, 2350};
}

Video::Video(app::App& app)
    : Timer25_5(app.scheduler),
      Timer25_23(app.scheduler),
      Timer8(app.scheduler),
      VideoTimer(app.scheduler),
      app_(app) {
  Timer8.SetInterval(100);
  Timer8.SetEnabled(false);
  Timer8.OnTimer = [this] { Timer8_Timer(); };
  VideoTimer.SetInterval(10);
  VideoTimer.SetEnabled(false);
  VideoTimer.OnTimer = [this] { VideoTimer_Timer(); };
  Timer25_5.SetInterval(2000);
  Timer25_5.OnTimer = [this] {
    Timer25_5.SetEnabled(false);
    PlaceVideoWindow();
  };
  Timer25_23.SetInterval(850);
  Timer25_23.OnTimer = [this] {
    Timer25_23.SetEnabled(false);
    if (BackupEngine() || app_.state.mode.ModeIndex != 5 || !app_.HasForm2()) return;
    if (app_.form2().Item("AllScreen").Caption() != "退出全屏") return;
    const bool toolbar = video_form_ && video_form_->Text1.Text() == "显示工具栏";
    FullScreenLayout(toolbar);
    xdp();
  };
}
Video::~Video() = default;

void Video::Bind(app::MainForm& form) {
  main_ = &form;
  c_.Form1 = &form;
  c_.Picture8 = &form.Picture8;
  c_.VideoModePicture = &form.VideoModePicture;
  c_.Picture4 = &form.Picture4;
  if (video_form_ && video_form_->Owner() == nullptr) video_form_->SetOwner(&form);
  BindTransport(form);
}

ui::MenuItem* Video::Form4Item(std::string_view name, int index) {
  if (app_.desktop == nullptr) return nullptr;
  return form4().VideoWin.Find(std::string(name), index);
}

bool Video::BackupEngine() const { return app_.playback.BackupEngine(); }

bool Video::IsVideoCourse(const std::string& course, long lesson) const {
  return catalogue::IsVideoCourse(course, lesson);
}

bool Video::LoadVideoForm() {
  if (video_form_) return true;
  if (app_.desktop == nullptr) return false;
  platform::MediaPlayer* player = MediaComponent ? MediaComponent() : nullptr;
  if (player == nullptr) return false;
  video_form_ = std::make_unique<VideoForm>(*app_.desktop, *player);
  app_.state.view.WmpEnable = 1;
  // Shown for the main window, it stays above it; the subtitles stay above
  // the player window.
  video_form_->SetOwner(c_.Form1);
  if (form15_) form15_->SetOwner(video_form_.get());
  if (app_.playback.LessonPlayer == nullptr) app_.playback.LessonPlayer = player;
  VideoForm& v = *video_form_;
  v.ExitCommand.OnClick = [this] { ExitCommand_Click(); };
  // The player goes only with the program: the window manager's close
  // (Alt+F4) would leave the main window black, in full screen with every
  // way out on the closed window. In full screen it leaves full screen.
  ui::RefuseClose(v, [this] {
    if (FullScreen()) xxcc();
  });
  v.Text1.OnChange = [this] { Text1_Change(); };
  player->OnPlayStateChange = [this](platform::PlayState state) { SentencePlayStateChange(state); };
  player->OnError = [this](platform::MediaError error) { app_.playback.SentencePlayerError(error); };
  player->OnClick = [this](const platform::PointerEvent& e) { PlayerClick(e); };
  player->OnDoubleClick = [this](const platform::PointerEvent&) { PlayerDoubleClick(); };
  player->OnMouseMove = [this](const platform::PointerEvent&) { PlayerMouseMove(); };
  player->OnMouseUp = [this](const platform::PointerEvent& e) { PlayerMouseUp(e); };
  // The word player starts each sound by itself once it is open.
  if (platform::MediaPlayer* word = app_.playback.WordPlayer) {
    word->SetAutoStart(true);
    word->OnPlayStateChange = [this](platform::PlayState state) {
      app_.playback.WordPlayStateChange(state);
    };
  }
  Step([&] { ScaleVideoForm(v); });
  v.OnResize = [this] { VideoForm_Resize(); };
  v.OnResizedFromOutside = [this] { LaidOutAgain(); };
  // The lesson player draws its video into WindowsMediaPlayer1, which the
  // window clips; the host hands out that box's native window.
  Step([&] {
    ui::HostObserver* host = app_.desktop->host();
    const std::uintptr_t window = host ? host->NativeWindow(v.WindowsMediaPlayer1) : 0;
    if (window != 0) player->SetVideoWindow(window);
  });
  catalogue::Controls c = app_.catalogue.controls();
  c.VideoForm = video_form_.get();
  app_.catalogue.Bind(c);
  return true;
}

VideoForm* Video::EnsureVideoForm() { return LoadVideoForm() ? video_form_.get() : nullptr; }

void Video::CloseVideoForm() {
  if (!video_form_) return;
  platform::MediaPlayer& player = video_form_->Player();
  // The lesson player goes with its window: the media is closed and nothing
  // reaches the player through the window any more.
  Step([&] {
    player.Stop();
    player.Open("");
  });
  if (app_.playback.LessonPlayer == &player) app_.playback.LessonPlayer = nullptr;
  catalogue::Controls c = app_.catalogue.controls();
  if (c.VideoForm == video_form_.get()) {
    c.VideoForm = nullptr;
    app_.catalogue.Bind(c);
  }
  if (form15_ && form15_->Owner() == video_form_.get()) form15_->SetOwner(c_.Form1);
  video_form_->Unload();
  video_form_.reset();
}

Form15& Video::form15() {
  if (!form15_) {
    if (app_.desktop == nullptr) throw std::logic_error("the subtitle window needs the desktop");
    form15_ = std::make_unique<Form15>(*app_.desktop);
    // Over the player window on the default engine, over the main window's
    // video picture on the backup engine.
    form15_->SetOwner(video_form_ ? static_cast<ui::Form*>(video_form_.get()) : c_.Form1);
    // The subtitles are the video's, as the player is: a click on a word
    // makes them the active window, and the window manager's close there
    // would take them away until the program starts again.
    ui::RefuseClose(*form15_);
    form15_->OnResizedFromOutside = [this] { LaidOutAgain(); };
    // A press keeps the click's Ctrl and Shift for the look-up.
    form15_->Label1.On(&ui::Label::OnMouseDown,
                       [this](int, int, int shift, ui::Twips, ui::Twips) { label_shift_ = shift; });
    form15_->Label1.On(&ui::Label::OnClick, [this](int i) { Form15Label_Click(i, label_shift_); });
    form15_->Label1.On(&ui::Label::OnMouseMove,
                       [this](int i, int, int, ui::Twips, ui::Twips) { Form15Label_MouseMove(i); });
  }
  return *form15_;
}

void Video::CloseForm15() {
  if (!form15_) return;
  form15_->Unload();
  form15_.reset();
}

Form4& Video::form4() {
  if (!form4_) {
    if (app_.desktop == nullptr) throw std::logic_error("the menu window needs the desktop");
    form4_ = std::make_unique<Form4>(*app_.desktop);
    form4_->VideoSize(0).OnClick = [this] { VideoSize_Click(0); };
    form4_->VideoSize(1).OnClick = [this] { VideoSize_Click(1); };
  }
  return *form4_;
}

void Video::CloseForm4() {
  if (!form4_) return;
  form4_->Unload();
  form4_.reset();
}

void Video::EnableVideoSizeMenu() {
  const long size = app_.state.view.VideoSizeIndex;
  if (size == 1) form4().VideoSize(1).SetEnabled(false);
  if (size == 4) form4().VideoSize(0).SetEnabled(false);
}

void Video::tly() {
  if (BackupEngine()) return;
  VideoForm* form = EnsureVideoForm();
  if (form == nullptr) return;
  VideoForm& v = *form;
  v.Player().SetAutoStart(false);
  const app::LessonState& l = app_.state.lesson;
  const PlayerShape s = ShapeFor(l.CurrentBook, l.LessonIndex);
  const double r = app_.state.display.DpiRatio;
  v.WindowsMediaPlayer1.SetLeft(s.left * r);
  v.WindowsMediaPlayer1.SetTop(s.top * r);
  v.WindowsMediaPlayer1.SetHeight(s.height * r);
  v.WindowsMediaPlayer1.SetWidth(s.width * r);
}

void Video::PlaceVideoWindow() {
  if (BackupEngine()) return;
  VideoForm* form = EnsureVideoForm();
  if (form == nullptr) return;
  VideoForm& v = *form;
  const int mode = app_.state.mode.ModeIndex;
  const double r = app_.state.display.DpiRatio;
  if (mode == 12) {
    v.Hide();
    return;
  }
  if (c_.Form1 == nullptr) return;
  const ui::Form& f = *c_.Form1;
  // Outside the video mode the window lies at the preview's corner; its
  // size and visibility are the preview's business.
  if (mode != 5) {
    v.Move(f.Left() + 30 * r, f.Top() + 1020 * r);
    return;
  }
  // In full screen the window stays where full screen put it.
  Step([&] {
    if (app_.form2().Item("AllScreen").Caption() != "全屏播放") return;
    if (c_.VideoModePicture == nullptr || c_.Picture8 == nullptr) return;
    v.Move(f.Left() + c_.VideoModePicture->Left() + 75 * r, f.Top() + 1385 * r,
           c_.Picture8->Width(), c_.Picture8->Height());
    v.FillWithPlayer();
  });
}

void Video::SetMovieSize() {
  const app::State& s = app_.state;
  if (s.lesson.CurrentBook == lookup::kNotebookCourse) return;
  const double r = s.display.DpiRatio;
  if (s.mode.ModeIndex != 5) {
    Step([&] {
      if (form15_) form15_->Hide();
    });
    Step([&] { PlaceVideoWindow(); });
    Step([&] { VideoSizeZoom(); });
    Step([&] { app_.catalogue.SetTreeView(); });
    return;
  }
  // In full screen the video keeps the whole screen: a relayout or the
  // focus timer after it (entering full screen from a normal window
  // maximises it first) lays the full screen out again, with the toolbar as
  // it stands, instead of the normal video layout.
  if (!BackupEngine() && FullScreen()) {
    Step([&] {
      VideoForm* v = EnsureVideoForm();
      if (v == nullptr) return;
      v->Show();
      form15().SetOwner(v);
      form15().Show();
    });
    Step([&] {
      if (video_form_ && video_form_->Text1.Text() == "显示工具栏") {
        AllBar();
      } else {
        AllScr();
      }
    });
    Step([&] { xdp(); });
    app_.layout.VideoLayoutMode = 5;
    return;
  }
  if (!c_.Form1 || !c_.VideoModePicture || !c_.Picture8 || !c_.Picture4) return;
  const ui::Form& f = *c_.Form1;
  ui::PictureBox& panel = *c_.VideoModePicture;
  ui::PictureBox& picture = *c_.Picture8;
  // The transport bar at the panel's bottom, centred.
  Step([&] {
    ui::PictureBox& bar = *c_.Picture4;
    bar.SetTop(panel.Height() - bar.Height() - 45 * r);
    CentreTransportBar();
  });
  Step([&] { picture.SetHeight(panel.Height() - c_.Picture4->Height() - 520 * r); });
  Step([&] { picture.SetWidth(panel.Width() - 120 * r); });
  Step([&] {
    Form15& sub = form15();
    if (BackupEngine()) {
      sub.SetOwner(c_.Form1);
      sub.Show();
      sub.SetTop(f.Top() + panel.Top() + picture.Top() + picture.Height() - sub.Height());
      sub.SetLeft(f.Left() + panel.Left() + picture.Left());
      sub.SetWidth(picture.Width());
      return;
    }
    VideoForm* form = EnsureVideoForm();
    if (form == nullptr) return;
    VideoForm& v = *form;
    v.Show();
    v.Move(f.Left() + panel.Left() + 75 * r, f.Top() + 1385 * r, picture.Width(), picture.Height());
    v.FillWithPlayer();
    sub.SetOwner(&v);
    sub.Show();
    sub.SetTop(v.Top() + v.Height() - sub.Height());
    sub.SetLeft(v.Left());
    sub.SetWidth(v.Width());
  });
  // The subtitles in the window just placed.
  Step([&] { xdp(); });
  // The window is laid out for the video mode now, however it was entered:
  // leaving the mode lays it out again, which gives the player window back
  // the preview's size.
  app_.layout.VideoLayoutMode = 5;
}

void Video::LaidOutAgain() {
  Step([&] { SetMovieSize(); });
  Step([&] { SetNoteVideo(); });
}

void Video::SetNoteVideo() {
  const app::State& s = app_.state;
  if (s.lesson.CurrentBook != lookup::kNotebookCourse || BackupEngine()) return;
  if (s.mode.ModeIndex == 12) {
    if (video_form_) video_form_->Hide();
    return;
  }
  if (!IsVideoCourse(s.note.NoteCurrentBook, s.note.NoteLessonIndex)) return;
  Step([&] {
    if (VideoForm* v = EnsureVideoForm()) v->Show();
  });
  Step([&] { VideoSizeZoom(); });
}

void Video::Timer8_Timer() {
  Timer8.SetEnabled(false);
  if (BackupEngine() || !video_form_) return;
  const app::State& s = app_.state;
  if (s.mode.ModeIndex == 12) {
    video_form_->Hide();
    return;
  }
  if (IsVideoCourse(s.lesson.CurrentBook, s.lesson.LessonIndex)) {
    video_form_->Show();
  } else if (s.lesson.CurrentBook != lookup::kNotebookCourse) {
    video_form_->Hide();
  }
}

}  // namespace video
