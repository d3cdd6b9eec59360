// The main window's controls of the video mode: the video picture and the
// transport bar in the video panel, the sentence strip under the picture
// with its tip, the tips of the last sentence and of the subtitles, and the
// video preview of the left pane with its frame and divider.

#include "app/main_form.h"

namespace app {

namespace {
// A tip panel in the system's tooltip colour holding one auto-sized label.
ui::Label& TipLabel(ui::ControlArray<ui::Label>& labels, int index, ui::PictureBox& panel) {
  panel.SetBorderStyle(1);
  panel.SetBackColor(ui::Rgb(255, 255, 225));
  panel.SetVisible(false);
  ui::Label& text = labels.LoadIn(index, panel);
  text.SetFontName("新宋体");
  text.SetFontSize(10.5);
  text.SetAutoSize(true);
  text.SetBackStyle(0);
  text.Move(120, 30);
  text.SetVisible(true);
  return text;
}
}  // namespace

void MainForm::DesignVideoMode() {
  // The video picture and the transport bar under it; the relayout fits
  // both to the panel.
  Picture8.Move(75, 360, 8955, 5490);
  Picture8.SetBorderStyle(0);
  Picture8.SetBackColor(ui::kBlack);
  Picture8.SetVisible(true);
  Picture4.Move(1260, 6285, 6705, 730);
  Picture4.SetBorderStyle(0);
  Picture4.SetBackColor(BackColor());
  Picture4.SetVisible(true);
  const struct {
    ui::CommandButton* button;
    const char* caption;
    const char* tip;
    ui::Twips left;
  } buttons[] = {{&VideoBegainCommand, "■", "第一句", 120},
                 {&VideoBackCommand, "上一句", "上一句", 1140},
                 {&VideoPlayCommand, "本句", "播放本句（右键：播放速度）", 2160},
                 {&VideoReadCommand, "继续", "连续播放", 3180},
                 {&VideoPauseCommand, "暂停", "暂停", 3180},
                 {&VideoNextCommand, "下一句", "下一句", 4200}};
  for (const auto& b : buttons) {
    b.button->SetCaption(b.caption);
    b.button->SetToolTipText(b.tip);
    b.button->Move(b.left, 150, 960, 420);
    b.button->SetVisible(true);
  }
  VideoPauseCommand.SetVisible(false);
  // The subtitle switches at the bar's right end, before the volume icon.
  Image12.Move(5400, 210, 405, 300);
  Image13.Move(5880, 210, 405, 300);
  Image12.SetToolTipText("英文字幕");
  Image13.SetToolTipText("中文字幕");

  // The sentence strip: the track under the picture and the template of
  // the marks, one mark a sentence made by the lesson loader.
  ui::Label& track = Label1.LoadIn(50, VideoModePicture);
  track.SetAutoSize(false);
  track.SetBackStyle(1);
  track.SetBackColor(ui::Rgb(0xE8, 0xEC, 0xF2));
  track.SetCaption("");
  track.Move(75, 5850, 8955, 60);
  track.SetVisible(true);
  ui::Label& mark = Label3[0];
  mark.SetAutoSize(false);
  mark.SetBackStyle(1);
  mark.SetBackColor(ui::Rgb(0xAC, 0xC1, 0xDF));
  mark.SetCaption("");
  mark.SetMousePointer(ui::MousePointer::kHand);
  mark.Move(-45, 6240, 135, 60);
  mark.SetVisible(false);
  // The mark tip: the English line of the mark under the pointer.
  ui::PictureBox& markTip = Picture7.LoadIn(36, VideoModePicture);
  markTip.Move(0, 6470, 2400, 330);
  TipLabel(Label1, 56, markTip);
  // The last-sentence tip and the subtitle tip, on the window.
  ui::PictureBox& lastTip = Picture7.LoadOnWindow(15);
  lastTip.Move(-4160, 7700, 4160, 330);
  TipLabel(Label1, 131, lastTip).SetCaption("继续点击将进入下一课，点击“■”返回首句");
  ui::PictureBox& subtitleTip = Picture7.LoadOnWindow(18);
  subtitleTip.Move(3500, 7700, 8000, 330);
  TipLabel(Label1, 126, subtitleTip)
      .SetCaption("该功能为临时显示英文字幕，请点击右上角“设置”关闭英文字幕后使用");

  // The video preview at the top of the left pane, its frame and the
  // divider between the pane and the panels.
  ui::Label& frame = Label1.Load(51);
  frame.SetAutoSize(false);
  frame.SetBackStyle(1);
  frame.SetBackColor(ui::Rgb(0xC8, 0xD3, 0xE2));
  frame.SetCaption("");
  frame.Move(30, 1020, 2975, 2327);
  frame.SetVisible(false);
  Picture6.Move(30, 1020, 2955, 2310);
  Picture6.SetBorderStyle(0);
  Picture6.SetBackColor(ui::kBlack);
  Picture6.SetVisible(false);
  ui::Label& divider = Label1.Load(112);
  divider.SetAutoSize(false);
  divider.SetBackStyle(1);
  divider.SetBackColor(ui::Rgb(0xC8, 0xD3, 0xE2));
  divider.SetCaption("");
  divider.Move(2985, 1020, 15, 7095);
  divider.SetVisible(true);
}

}  // namespace app
