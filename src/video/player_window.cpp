// The media-player window's events: its creation for the screen, its size,
// the full-screen toolbar, and what the sentence player reports: its play
// state, and clicks, double clicks, moves and releases on the video.

#include <algorithm>
#include <exception>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "lookup/notebook.h"
#include "platform/media/media_player.h"
#include "platform/windowing/window_system.h"
#include "ui/step.h"
#include "video/video.h"

namespace video {

namespace {

using ui::Step;

}  // namespace

void Video::ScaleVideoForm(VideoForm& v) {
  const int dpi = app_.windows ? app_.windows->ScreenDpi() : 96;
  if (dpi <= 0) return;
  const double r = 1440.0 / dpi / 15.0;
  v.ratio = r;
  if (dpi == 96 || r == 1) return;
  v.Move(v.Left() * r, v.Top() * r, v.Width() * r, v.Height() * r);
  v.SetFontSize(v.Font().size * r);
  v.WindowsMediaPlayer1.Move(0, 0, v.WindowsMediaPlayer1.Width() * r,
                             v.WindowsMediaPlayer1.Height() * r);
  v.Show();
}

bool Video::FullScreen() const {
  if (!app_.HasForm2() && !app_.desktop) return false;
  return app_.form2().Item("AllScreen").Caption() != "全屏播放";
}

void Video::VideoForm_Resize() {
  if (!video_form_) return;
  VideoForm& v = *video_form_;
  Step([&] {
    if (FullScreen()) return;
    v.WindowsMediaPlayer1.SetWidth(v.Width());
    v.WindowsMediaPlayer1.SetHeight(v.Height());
  });
  v.ExitCommand.SetLeft(v.Width() - v.ExitCommand.Width() - 90 * app_.state.display.DpiRatio);
}

bool Video::OnExitButton(const ui::Point& p) const {
  if (!video_form_ || !video_form_->ExitCommand.Visible()) return false;
  const VideoForm& v = *video_form_;
  const ui::CommandButton& b = v.ExitCommand;
  const double left = v.Left() + b.Left(), top = v.Top() + b.Top();
  return p.x >= left && p.x < left + b.Width() && p.y >= top && p.y < top + b.Height();
}

void Video::ExitCommand_Click() {
  xxcc();
  VideoReadCommand_Click();
}

void Video::Text1_Change() {
  if (!video_form_) return;
  if (video_form_->Text1.Text() != "显示工具栏") {
    AllScr();
  } else {
    AllBar();
  }
  xdp();
}

void Video::SentencePlayStateChange(platform::PlayState state) {
  const app::State& s = app_.state;
  const int mode = s.mode.ModeIndex;
  // A sentence that was not asked for does not play in the notebook, word
  // fill-in and word browse.
  Step([&] {
    if (state == platform::PlayState::Playing && !s.speech.NoteReadSen &&
        (s.lesson.CurrentBook == lookup::kNotebookCourse || mode == 9 || mode == 6))
      app_.playback.VoicePause();
  });
  if (!video_form_ || !c_.Form1) return;
  VideoForm& v = *video_form_;
  const ui::Form& f = *c_.Form1;
  const double r = v.ratio;
  Step([&] {
    if (mode != 5) v.Move(f.Left() + 30 * r, f.Top() + 1020 * r);
  });
  Step([&] {
    if (mode != 5 || FullScreen() || !c_.VideoModePicture || !c_.Picture8) return;
    v.Move(f.Left() + c_.VideoModePicture->Left() + 75 * r, f.Top() + 1385 * r,
           c_.Picture8->Width(), c_.Picture8->Height());
    v.FillWithPlayer();
  });
}

bool Video::SubtitleBox(Box& box, long& count) const {
  if (!form15_) return false;
  const Form15& sub = *form15_;
  // Only the labels that are there: up to the lesser of the sentence's
  // words and the last label made.
  count = std::min<long>(app_.state.sentence.SenWordCount, sub.Label1.UBound());
  if (count < 1 || !sub.Label1.Exists(1) || !sub.Label1.Exists(static_cast<int>(count)))
    return false;
  const ui::Label& first = sub.Label1[1];
  const ui::Label& last = sub.Label1[static_cast<int>(count)];
  box = {sub.Left() + first.Left(), sub.Top() + first.Top(),
         sub.Left() + last.Left() + last.Width(), sub.Top() + last.Top() + last.Height()};
  return true;
}

void Video::PlayerClick(const platform::PointerEvent& e) {
  if (e.button != 1 || app_.state.mode.ModeIndex != 5 || !app_.windows) return;
  const ui::Point p = app_.windows->CursorPosition();
  Box box{};
  long n = 0;
  if (SubtitleBox(box, n) && p.x >= box.left && p.x <= box.right && p.y >= box.top &&
      p.y <= box.bottom) {
    const long i = SubtitleWordAt(p);
    if (i < 1) return;
    form15_->VideoIndex = i;
    VideoWord(e.shift);
    return;
  }
  // Elsewhere on the video the click pauses or continues it.
  Step([&] {
    if (main_ && main_->VideoReadCommand.Visible()) {
      VideoReadCommand_Click();
    } else {
      VideoPauseCommand_Click();
    }
  });
  xdp();
}

void Video::PlayerDoubleClick() {
  if (video_form_ && video_form_->Player().FullScreen()) video_form_->Player().SetFullScreen(false);
  xxcc();
  VideoReadCommand_Click();
}

void Video::PlayerMouseMove() {
  if (!app_.windows) return;
  const ui::Point p = app_.windows->CursorPosition();
  Box box{};
  long n = 0;
  const bool words = SubtitleBox(box, n);
  const auto inside = [&](double extra) {
    return words && p.x >= box.left && p.x <= box.right && p.y >= box.top &&
           p.y <= box.bottom + extra;
  };
  Step([&] {
    if (!video_form_ || !FullScreen() || inside(0)) return;
    VideoForm& v = *video_form_;
    // The toolbar shows while the pointer moves and goes at the next report
    // of the same place, except while the pointer rests on the exit button
    // it holds: the button stays until it is clicked or the pointer leaves.
    v.Text2.SetText(common::NumberText(p.x) + " " + common::NumberText(p.y));
    const bool resting = v.Text2.Text() == v.Text3.Text();
    v.Text1.SetText(resting && !OnExitButton(p) ? "全屏模式" : "显示工具栏");
    v.Text3.SetText(v.Text2.Text());
  });
  if (inside(90)) return;
  Step([&] { app_.lookup.HideWordTip(); });
  Step([&] {
    if (main_ && main_->Picture7.Exists(36)) main_->Picture7[36].SetVisible(false);
  });
}

void Video::PlayerMouseUp(const platform::PointerEvent& e) {
  if (app_.desktop == nullptr) return;
  if (app_.state.mode.ModeIndex == 5) {
    if (e.button == 2) app_.form2().PopupMenu(app_.form2().Item("VideoModeSet"));
    return;
  }
  form4().PopupMenu(form4().VideoWin);
}

// ---- The subtitle words clicked and hovered ----------------------------------

long Video::SubtitleWordAt(const ui::Point& p) const {
  Box box{};
  long n = 0;
  if (!SubtitleBox(box, n)) return 0;
  const Form15& sub = *form15_;
  // Only the right and bottom edges count: the words stand in reading
  // order, so the first that reaches past the pointer to the right and
  // below is the word under it, or the next one after a gap.
  const ui::MousePointer pointer = sub.Label1[0].MousePointer();
  for (long i = 1; i <= n; ++i) {
    const ui::Label* label = sub.Label1.Get(static_cast<int>(i));
    if (!label || label->MousePointer() != pointer) continue;
    if (p.x < sub.Left() + label->Left() + label->Width() &&
        p.y < sub.Top() + label->Top() + label->Height())
      return i;
  }
  return 0;
}

void Video::Form15Label_Click(int index, int shift) {
  if (!form15_) return;
  const ui::Label* label = form15_->Label1.Get(index);
  if (index < 1 || !label || label->MousePointer() != form15_->Label1[0].MousePointer()) return;
  form15_->VideoIndex = index;
  VideoWord(shift);
}

void Video::Form15Label_MouseMove(int index) {
  // The tip stays only while the pointer rests on the word it tells of.
  if (form15_ && index != form15_->VideoIndex) app_.lookup.HideWordTip();
}

void Video::Picture8_MouseUp(int shift) {
  if (!app_.windows || !form15_) return;
  const long i = SubtitleWordAt(app_.windows->CursorPosition());
  if (i < 1) return;
  form15_->VideoIndex = i;
  VideoWord(shift);
}

void Video::Picture8_MouseMove() {
  const auto hideStripTip = [&] {
    if (main_ && main_->Picture7.Exists(36)) main_->Picture7[36].SetVisible(false);
  };
  hideStripTip();
  if (!app_.windows) return;
  const ui::Point p = app_.windows->CursorPosition();
  Box box{};
  long n = 0;
  if (SubtitleBox(box, n) && p.x >= box.left && p.x <= box.right && p.y >= box.top &&
      p.y <= box.bottom + 90)
    return;
  app_.lookup.HideWordTip();
  hideStripTip();
}

void Video::VideoWord(int shift) {
  if (!form15_ || !main_) return;
  app::MainForm& form = *main_;
  app::State& st = app_.state;
  const long index = form15_->VideoIndex;
  st.word.SenCurrentWord = index;
  const ui::Label* label = form.SenWordLabel.Get(static_cast<int>(index));
  // Only a word is looked up; a blank or a punctuation mark shows the tip
  // again as it was.
  if (label && label->MousePointer() == ui::MousePointer::kCustom) {
    // Ctrl with the click marks the sentence as a key sentence.
    Step([&] {
      const bool held = st.keys.AllSetWord;
      st.keys.AllSetWord = (shift & ui::kCtrlMask) != 0;
      app_.reading.SetAllKeySen();
      st.keys.AllSetWord = held;
    });
    // Shift with the click takes the sentence into the open notebook.
    Step([&] {
      if (st.lesson.CurrentBook != lookup::kNotebookCourse && (shift & ui::kShiftMask) != 0)
        app_.lookup.notebooks.SetNote();
    });
    st.word.PickedWordIndex = index;
    Step([&] { app_.words.GetWord(); });
    Step([&] {
      st.word.SenWordPos = index;
      if (app_.lesson.ReadWordRecord()) st.word.CurrentWord = st.word.RecordHeadword;
    });
    Step([&] { app_.lookup.FindCurrentWord(); });
    Step([&] { app_.playback.ReadWord(); });
    Step([&] { app_.lookup.WordPictureSet(); });
    // The tip: the headword, its phonetic and meaning, beside the pointer.
    Step([&] { app_.lookup.ShowWordTip(); });
    Step([&] {
      if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
    });
  }
  Step([&] {
    if (app_.desktop) app_.lookup.form3().Show();
  });
}

}  // namespace video
