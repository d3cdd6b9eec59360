#pragma once

// The windows of the video: the media-player window that holds the lesson
// player, the subtitle window laid over the video, and the hidden window
// that holds the study-list readers and the video-size menu.

#include "ui/controls.h"
#include "ui/form.h"

namespace platform {
class MediaPlayer;
}

namespace video {

// The media-player window: borderless, no task-bar entry, 2955 × 2310
// twips. WindowsMediaPlayer1 is the area the lesson player draws its video
// into; it may be larger than the window and stand at negative coordinates,
// and the window clips it.
class VideoForm : public ui::Form {
 public:
  VideoForm(ui::Desktop& desktop, platform::MediaPlayer& player);

  platform::MediaPlayer& Player() const { return *player_; }
  // The player over the whole window, uncropped.
  void FillWithPlayer() { WindowsMediaPlayer1.Move(0, 0, Width(), Height()); }

  ui::PictureBox& WindowsMediaPlayer1;
  // The word player's place: hidden, above the window.
  ui::PictureBox& WindowsMediaPlayer2;
  ui::CommandButton& ExitCommand;  // "退出全屏": leaves full screen; shown with its toolbar
  ui::TextBox& Text1;              // the full-screen toolbar switch
  ui::TextBox& Text2;
  ui::TextBox& Text3;
  // The window's own scale ratio, 1440 / screen DPI / 15, set when it is
  // made.
  double ratio = 1;

 private:
  platform::MediaPlayer* player_;
};

// The subtitle window: borderless, no task-bar entry, a blue background that
// a colour key makes see-through, so only the white text stands over the
// video. Label1(0) is the pattern of the English words, Label2 the Chinese
// line.
class Form15 : public ui::Form {
 public:
  static constexpr ui::Color kKeyColour = ui::Rgb(0, 0, 255);
  explicit Form15(ui::Desktop& desktop);

  ui::ControlArray<ui::Label>& Label1;
  ui::Label& Label2;
  // The word label last clicked on the video.
  long VideoIndex = 0;
};

// Never shown: the two study-list readers and the video-size menu
// ("放大视频", "缩小视频").
class Form4 : public ui::Form {
 public:
  explicit Form4(ui::Desktop& desktop);

  ui::RichTextBox& RichTextBox1;  // the studied sentences
  ui::RichTextBox& RichTextBox2;  // the studied words
  ui::MenuItem& VideoWin;
  // Item 0 "放大视频", item 1 "缩小视频".
  ui::MenuItem& VideoSize(int index) const;
  // Page view: the page picture's menu "点读窗口", item 0 "放大页面", item 1
  // "缩小页面".
  ui::MenuItem& ClickWin;
  ui::MenuItem& PictureSize(int index) const;
};

// The courseware window "动画课件": a fixed single border, no maximise or
// minimise box. Frame1 is where an animation would play; this system has no
// Flash player of its own, so Label1 inside it tells, as plain text, which
// file was handed to the desktop's program for Flash files and whether it
// opened.
class Form18 : public ui::Form {
 public:
  explicit Form18(ui::Desktop& desktop);

  ui::Frame& Frame1;
  ui::Label& Label1;
};

}  // namespace video
