// Continuous playback in the video mode: the 10 ms follower of the running
// player, the six buttons of the transport bar, the sentence strip under the
// video picture with its tip, and the small handlers of the video panel.
//
// Positions are in the unit of the engine in use (seconds on the default
// engine, milliseconds on the backup engine), and so are S1, S2 and the
// lesson-end values the loader computes: nothing here converts units.

#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/raised_flag.h"
#include "common/text.h"
#include "platform/mci/mci_device.h"
#include "platform/media/media_player.h"
#include "ui/step.h"
#include "video/video.h"

namespace video {

namespace {

using ui::Step;

}  // namespace

void Video::BindTransport(app::MainForm& f) {
  f.VideoBegainCommand.OnClick = [this] { VideoBegainCommand_Click(); };
  f.VideoBackCommand.OnClick = [this] { VideoBackCommand_Click(); };
  f.VideoPlayCommand.OnClick = [this] { VideoPlayCommand_Click(); };
  f.VideoReadCommand.OnClick = [this] { VideoReadCommand_Click(); };
  f.VideoPauseCommand.OnClick = [this] { VideoPauseCommand_Click(); };
  f.VideoNextCommand.OnClick = [this] { VideoNextCommand_Click(); };
  f.VideoPlayCommand.OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
    VideoPlayCommand_MouseDown(button);
  };
  f.VideoNextCommand.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) {
    VideoNextCommand_MouseMove();
  };
  f.Label3.On(&ui::Label::OnClick, [this](int i) { Label3_Click(i); });
  f.Label3.On(&ui::Label::OnMouseMove,
              [this](int i, int, int, ui::Twips, ui::Twips) { Label3_MouseMove(i); });
  f.Picture9.OnClick = [this] { Picture9_Click(); };
  f.Image12.OnMouseUp = [this](int, int, ui::Twips, ui::Twips) { Image12_MouseUp(); };
  f.Image13.OnMouseUp = [this](int, int, ui::Twips, ui::Twips) { Image13_MouseUp(); };
  f.Picture4.OnMouseDown = [this](int, int, ui::Twips, ui::Twips) {
    Step([&] {
      if (app_.modes.calls.HideWordPicture) app_.modes.calls.HideWordPicture();
    });
    Step([&] {
      if (app_.modes.calls.HideWordTip) app_.modes.calls.HideWordTip();
    });
  };
  f.VideoModePicture.OnClick = [this] {
    if (app_.modes.calls.HideWordTip) app_.modes.calls.HideWordTip();
  };
  f.VideoModePicture.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) {
    if (main_ && main_->Picture7.Exists(36)) main_->Picture7[36].SetVisible(false);
  };
  f.Picture8.OnMouseUp = [this](int, int shift, ui::Twips, ui::Twips) { Picture8_MouseUp(shift); };
  f.Picture8.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) { Picture8_MouseMove(); };
  f.FlashImage.On(&ui::Image::OnMouseDown,
                  [this](int i, int, int, ui::Twips, ui::Twips) { FlashImage_MouseDown(i); });
  f.FlashImage.On(&ui::Image::OnMouseUp, [this](int i, int button, int, ui::Twips, ui::Twips) {
    FlashImage_MouseUp(i, button);
  });
  f.Picture13.OnMouseDown = [this](int, int, ui::Twips x, ui::Twips y) {
    Picture13_MouseDown(x, y);
  };
  f.Picture13.OnMouseMove = [this](int buttons, int, ui::Twips x, ui::Twips y) {
    Picture13_MouseMove(buttons, x, y);
  };
}

long Video::SentenceCount() const {
  if (!main_) return app_.state.lesson.AllSenCount;
  return static_cast<long>(common::Val(main_->SenCountLabel.Caption()));
}

bool Video::PastLessonEnd(double P) const {
  const app::LessonState& l = app_.state.lesson;
  // The loader leaves base + span at the last sentence's end time; a lesson
  // without times (end 0) never ends by the position.
  if (!(l.LessonEndBase + l.LessonEndSpan > 0)) return false;
  return P - l.LessonEndBase > l.LessonEndSpan;
}

bool Video::PlayerStoppedByItself() const {
  const playback::Playback& p = app_.playback;
  // Only the media running out counts: a pause by another command (a word
  // taken into the notebook, a menu) leaves the follower waiting as before.
  // The backup engine's device reads stopped after every pause too, so it
  // has stopped by itself only at the end of its media. (A device that is
  // not open is between two lessons of a load, not stopped.)
  if (BackupEngine()) {
    const platform::MciDevice* device = p.MMControl2;
    return device && device->Mode() == platform::MciMode::Stopped && device->Length() > 0 &&
           device->Position() >= device->Length();
  }
  if (!p.LessonPlayer) return false;
  const platform::PlayState state = p.LessonPlayer->State();
  return state == platform::PlayState::MediaEnded || state == platform::PlayState::Stopped;
}

bool Video::AutoNextLesson() {
  if (!app_.HasForm2() && !app_.desktop) return false;
  return app_.form2().Item("AutoNextLesson").Checked();
}

void Video::HideSubtitleTip() {
  if (main_ && main_->Picture7.Exists(18)) main_->Picture7[18].SetVisible(false);
}

// ---- The follower -----------------------------------------------------------

void Video::StartVideoTimer() { VideoTimer.SetEnabled(true); }

void Video::VideoTimer_Timer() {
  // A tick that is still running (a message box of the next lesson's load)
  // is not entered again.
  if (ticking_) return;
  common::RaisedFlag busy(ticking_);
  playback::Playback& p = app_.playback;
  auto& st = app_.state;
  p.VoiceGetPosition();
  const double P = p.GetCurrentPosition;
  // At most one sentence a tick; the media runs on untouched.
  if (st.sentence.f < SentenceCount() && P > st.sentence.S2) {
    st.sentence.f += 1;
    Step([&] { app_.sentence.GoToSentence(); });
    Step([&] { app_.words.GetWord(); });
  }
  // A player that stopped by itself before the lesson's end (media shorter
  // than its last sentence) has ended the lesson too: the bar does not go on
  // offering pause over a video that no longer plays.
  if (!PastLessonEnd(P) && !PlayerStoppedByItself()) return;
  if (AutoNextLesson()) {
    // The loader starts continuous playback in the next lesson by itself.
    Step([&] { app_.catalogue.IntoNextLesson(); });
    return;
  }
  p.VoicePause();
  VideoTimer.SetEnabled(false);
  ShowPauseButton(false);
}

// ---- The six buttons --------------------------------------------------------

// The bar shows pause while the video plays, continue while it does not.
void Video::ShowPauseButton(bool playing) {
  if (!main_) return;
  main_->VideoReadCommand.SetVisible(!playing);
  main_->VideoPauseCommand.SetVisible(playing);
}

// A button of the bar takes over from continuous playback: the sentence's
// timer and the video's stop, the player pauses, the bar shows pause for the
// sentence the button plays.
void Video::StopFollowing() {
  app_.playback.ReadTimer.SetEnabled(false);
  VideoTimer.SetEnabled(false);
  app_.playback.VoicePause();
  ShowPauseButton(true);
}

void Video::VideoReadCommand_Click() {
  playback::Playback& p = app_.playback;
  auto& st = app_.state;
  ShowPauseButton(true);
  p.ReadTimer.SetEnabled(false);
  // Played to its end: the lesson starts again at sentence 1. The position
  // is the one read last, by the follower or a pause; media that ran out
  // before the last sentence's end has ended the lesson too (the player
  // would start again at 0 under the last sentence).
  if (PastLessonEnd(p.GetCurrentPosition) || PlayerStoppedByItself()) {
    st.sentence.f = 1;
    Step([&] { app_.sentence.GoToSentence(); });
    Step([&] { app_.words.GetWord(); });
    p.VoiceSetPosition();
  }
  Step([&] { app_.sentence.GoToSentence(); });
  Step([&] { app_.words.GetWord(); });
  p.VoicePlay();
  VideoTimer.SetEnabled(true);
  HideSubtitleTip();
}

void Video::VideoPauseCommand_Click() {
  if (main_) {
    main_->VideoReadCommand.SetVisible(true);
    main_->VideoPauseCommand.SetVisible(false);
  }
  app_.playback.VoicePause();
  VideoTimer.SetEnabled(false);
  HideSubtitleTip();
}

void Video::VideoBegainCommand_Click() {
  playback::Playback& p = app_.playback;
  StopFollowing();
  Step([&] { p.SenFrist(); });
  p.VoicePause();
  ShowPauseButton(false);
  HideSubtitleTip();
}

void Video::VideoBackCommand_Click() {
  playback::Playback& p = app_.playback;
  StopFollowing();
  if (main_ && main_->SenBackCommand.Enabled()) {
    p.SenBackCommand_Click();
  } else if (main_) {
    // On sentence 1 nothing plays: the bar offers continue again.
    main_->VideoPauseCommand.SetVisible(false);
    main_->VideoReadCommand.SetVisible(true);
  }
  HideSubtitleTip();
}

void Video::VideoNextCommand_Click() {
  playback::Playback& p = app_.playback;
  StopFollowing();
  Step([&] {
    if (main_ && main_->SenNextCommand.Enabled()) {
      p.SenNextCommand_Click();
    } else if (AutoNextLesson()) {
      app_.catalogue.IntoNextLesson();
    } else {
      p.SenFrist();
    }
  });
  HideSubtitleTip();
}

void Video::VideoPlayCommand_Click() {
  playback::Playback& p = app_.playback;
  p.ReadTimer.SetEnabled(false);
  VideoTimer.SetEnabled(false);
  Step([&] { p.SenPlayCommand_Click(); });
  HideSubtitleTip();
}

void Video::VideoPlayCommand_MouseDown(int button) {
  if (BackupEngine() || button != ui::kRightButton) return;
  if (!app_.HasForm2() && !app_.desktop) return;
  menus::Form2& menu = app_.form2();
  menu.PopupMenu(menu.Item("RightMenu"));
}

void Video::VideoNextCommand_MouseMove() {
  if (app_.state.sentence.f == SentenceCount()) ShowLastSentenceTip();
}

void Video::ShowLastSentenceTip() { app_.sentence.ShowLastSentenceTip(15); }

// ---- The sentence strip -----------------------------------------------------

void Video::SetPos() {
  HoverSenMark = 0;
  if (!main_) return;
  app::MainForm& f = *main_;
  const double d = app_.state.display.DpiRatio;
  const ui::PictureBox& picture = f.Picture8;
  ui::ControlArray<ui::Label>& marks = f.Label3;
  const long n = app_.state.lesson.AllSenCount;
  const double W = picture.Width();
  marks[0].SetTop(picture.Top() + picture.Height());
  // The strip's track lies under its marks, below the picture, whatever
  // height the window gives the picture.
  if (ui::Label* track = f.Label1.Get(50)) track->SetTop(marks[0].Top());
  for (long i = 1; i <= n; ++i) {
    ui::Label* mark = marks.Get(static_cast<int>(i));
    const ui::Label* before = marks.Get(static_cast<int>(i - 1));
    if (!mark || !before) break;
    mark->Move(before->Left() + before->Width() - 15 * d, before->Top(), W / n + 15 * d,
               before->Height());
    mark->SetVisible(true);
  }
  if (n >= 1 && marks.Exists(static_cast<int>(n))) {
    ui::Label& last = marks[static_cast<int>(n)];
    const double rest = picture.Left() + W - last.Left();
    if (rest >= 0) last.SetWidth(rest);
  }
  if (f.Picture7.Exists(36)) f.Picture7[36].SetTop(marks[0].Top() + 230 * d);
}

void Video::Label3_Click(int index) {
  if (index < 1 || index > app_.state.lesson.AllSenCount) return;
  playback::Playback& p = app_.playback;
  ShowPauseButton(true);
  p.ReadTimer.SetEnabled(false);
  app_.state.sentence.f = index;
  Step([&] { app_.sentence.GoToSentence(); });
  Step([&] { app_.words.GetWord(); });
  p.VoiceSetPosition();
  p.VoicePlay();
  VideoTimer.SetEnabled(true);
}

void Video::Label3_MouseMove(int index) {
  if (!main_ || !main_->Picture7.Exists(36) || !main_->Label1.Exists(56)) return;
  app::MainForm& f = *main_;
  ui::PictureBox& tip = f.Picture7[36];
  tip.SetVisible(true);
  if (index == HoverSenMark) return;
  HoverSenMark = index;
  const double d = app_.state.display.DpiRatio;
  ui::Label& text = f.Label1[56];
  const ui::Label* line = f.EnglishTextLabel.Get(index);
  text.SetCaption(line ? line->Caption() : "");
  tip.SetWidth(text.Width() + 210 * d);
  tip.SetHeight(text.Height() + 60 * d);
  ui::Twips left = f.Label3.Exists(index) ? f.Label3[index].Left() : 0;
  const ui::Twips panel = f.VideoModePicture.Width();
  if (left + tip.Width() > panel) left = panel - tip.Width() - 60 * d;
  if (left < 0) left = 0;
  tip.SetLeft(left);
  tip.ZOrder(0);
}

// ---- The panel's other handlers ---------------------------------------------

void Video::Picture9_Click() {
  if (main_ && main_->VideoReadCommand.Visible()) {
    VideoReadCommand_Click();
  } else {
    VideoPauseCommand_Click();
  }
  if (app_.modes.calls.HideWordPicture) app_.modes.calls.HideWordPicture();
}

// The floating video panel is dragged like every other handle of the main
// window, from the one press point they share.
void Video::Picture13_MouseDown(ui::Twips x, ui::Twips y) { app_.layout.DragStart(x, y); }

void Video::Picture13_MouseMove(int buttons, ui::Twips x, ui::Twips y) {
  if (buttons != ui::kLeftButton || !main_) return;
  app_.layout.DragTo(main_->Picture13, x, y);
}

}  // namespace video
