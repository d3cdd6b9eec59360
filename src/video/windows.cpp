/*
 * Builds the windows of the video and gives their controls places, looks and captions. Each
 * constructor adds its controls to the form in the initialiser list, keeps the returned references
 * as members and then sets their starting state in the body. No handler is attached here, so
 * whoever creates a window wires its events.
 */
#include "video/windows.h"

#include <stdexcept>

namespace video {

VideoForm::VideoForm(ui::Desktop& desktop, platform::MediaPlayer& player)
    : ui::Form(desktop, "VideoForm"),
      WindowsMediaPlayer1(Add<ui::PictureBox>("WindowsMediaPlayer1")),
      WindowsMediaPlayer2(Add<ui::PictureBox>("WindowsMediaPlayer2")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Text1(Add<ui::TextBox>("Text1")),
      Text2(Add<ui::TextBox>("Text2")),
      Text3(Add<ui::TextBox>("Text3")),
      player_(&player) {
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  SetBackColor(0);
  Move(0, 0, 2955, 2310);
  // Larger than the window of 2955 x 2310 just set: the picture runs from -15 to 3105 across and
  // down to 2355, so 15 twips are cut on the left, 150 on the right and 45 at the bottom.
  WindowsMediaPlayer1.Move(-15, 0, 3120, 2355);
  WindowsMediaPlayer1.SetBackColor(0);
  // The bottom edge is at -1999 + 1065 = -934, so the box stays outside the window even if it is
  // made visible.
  WindowsMediaPlayer2.Move(0, -1999, 1560, 1065);
  WindowsMediaPlayer2.SetVisible(false);
  // Named by its caption and tip, and wide enough for the caption: a bare
  // box of 375 x 225 told the learner nothing.
  ExitCommand.Move(0, 0, 1080, 330);
  ExitCommand.SetCaption("退出全屏");
  ExitCommand.SetFont(ui::Font{"新宋体", 9, false});
  ExitCommand.SetToolTipText("退出全屏（双击视频也可退出）");
  ExitCommand.SetVisible(false);
  for (ui::TextBox* t : {&Text1, &Text2, &Text3}) t->SetVisible(false);
}

Form15::Form15(ui::Desktop& desktop)
    : ui::Form(desktop, "Form15"),
      Label1(AddArray<ui::Label>("Label1")),
      Label2(Add<ui::Label>("Label2")) {
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  Move(0, 0, 14790, 1425);
  // Background and colour key must stay the same colour, or the background would show over the
  // video.
  SetBackColor(kKeyColour);
  SetColorKey(kKeyColour);

  ui::Label& word = Label1[0];
  word.SetCaption("w");
  word.Move(90, -15);
  word.SetForeColor(ui::kWhite);
  word.SetBackStyle(0);
  word.SetAutoSize(true);
  word.SetFont(ui::Font{"Arial", 36, true});
  word.SetMousePointer(ui::MousePointer::kHand);
  word.SetVisible(false);

  Label2.SetForeColor(ui::kWhite);
  Label2.SetBackStyle(0);
  Label2.SetAutoSize(true);
  Label2.SetFont(ui::Font{"新宋体", 24, true});
}

Form4::Form4(ui::Desktop& desktop)
    : ui::Form(desktop, "Form4"),
      RichTextBox1(Add<ui::RichTextBox>("RichTextBox1")),
      RichTextBox2(Add<ui::RichTextBox>("RichTextBox2")),
      VideoWin(AddMenu("VideoWin", "视频窗口")),
      ClickWin(AddMenu("ClickWin", "点读窗口")) {
  VideoWin.Add("VideoSize", "放大视频", 0);
  VideoWin.Add("VideoSize", "缩小视频", 1);
  ClickWin.Add("PictureSize", "放大页面", 0);
  ClickWin.Add("PictureSize", "缩小页面", 1);
  // Lesson authoring: the click-region editor's switch.
  ClickWin.Add("RegionEditLine", "-");
  ClickWin.Add("RegionEdit", "编辑点读区域");
}

// An index other than 0 or 1 throws, because a reference cannot stand for a missing item.
ui::MenuItem& Form4::PictureSize(int index) const {
  ui::MenuItem* item = ClickWin.Find("PictureSize", index);
  if (item == nullptr) throw std::out_of_range("PictureSize");
  return *item;
}

ui::MenuItem& Form4::VideoSize(int index) const {
  ui::MenuItem* item = VideoWin.Find("VideoSize", index);
  if (item == nullptr) throw std::out_of_range("VideoSize");
  return *item;
}

// Frame1 has to be declared before Label1, which takes its address as parent while the members are
// being initialised.
Form18::Form18(ui::Desktop& desktop)
    : ui::Form(desktop, "Form18"),
      Frame1(Add<ui::Frame>("Frame1")),
      Label1(Add<ui::Label>("Label1", &Frame1)) {
  SetCaption("动画课件");
  SetBorderStyle(ui::BorderStyle::kFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Frame1.SetCaption("");
  Frame1.SetBorderStyle(0);
  Frame1.SetBackColor(0x0080FFFF);
  Label1.SetBackStyle(0);
  Label1.SetWordWrap(true);
  Label1.SetFont(ui::Font{"宋体", 10.5, false});
}

}  // namespace video
