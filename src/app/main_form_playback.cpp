// The main window's controls of playback: the A-B button of sentence study
// with its tip, the look-up headword the word sound reads, and the pictures
// the backup engine draws a video course into.

#include "app/main_form.h"

namespace app {

void MainForm::DesignPlaybackControls() {
  // Beside "朗读"; grey text while nothing plays.
  ABReadCommand.SetCaption("A-B");
  ABReadCommand.SetForeColor(ui::Rgb(10, 10, 10));
  ABReadCommand.Move(3840, 30, 1260, 375);
  ABReadCommand.SetVisible(true);
  ui::PictureBox& tip = Picture7.LoadIn(39, SenModePicture);
  tip.SetBorderStyle(1);
  tip.SetBackColor(ui::Rgb(255, 255, 225));
  tip.Move(3840, 420, 2400, 330);
  tip.SetVisible(false);
  ui::Label& text = Label1.LoadIn(84, tip);
  text.SetFontSize(9);
  text.SetAutoSize(true);
  text.SetBackStyle(0);
  text.SetCaption("点击选取朗读开始点");
  text.Move(75, 45);
  text.SetVisible(true);

  WordEnglishTextLabel.SetAutoSize(true);
  WordEnglishTextLabel.SetVisible(false);

  Picture9.SetBorderStyle(0);
  Picture9.SetBackColor(0);
  Picture9.Move(0, 0, Picture8.Width(), Picture8.Height());
  Picture9.SetVisible(true);
  Picture13.SetBorderStyle(0);
  Picture13.SetBackColor(0);
  Picture13.Move(30, 1020, 2955, 2310);
  Picture13.SetVisible(false);
  Picture12.SetBorderStyle(0);
  Picture12.SetBackColor(0);
  Picture12.Move(0, 0, 2955, 2310);
  Picture12.SetVisible(true);
}

}  // namespace app
