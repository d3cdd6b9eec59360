// The listen-and-pick and word-browse panels as designed; src/exercises
// fills and moves them.

#include "app/design.h"
#include "app/main_form.h"

namespace app {

namespace {

// "标准读音" on the sentence-study panel: right of the read-after buttons.
constexpr ui::Twips kStandardReadingLeft = 7665, kStandardReadingTop = 30;

ui::CommandButton& Button(ui::CommandButton& b, const char* caption, const char* tip,
                          ui::Twips left) {
  b.SetCaption(caption);
  if (tip) b.SetToolTipText(tip);
  b.Move(left, 30, 1260, 375);
  b.SetVisible(true);
  return b;
}

ui::Label& Text(ui::Label& l, const char* caption, ui::Twips left, ui::Twips top) {
  l.SetAutoSize(true);
  l.SetBackStyle(0);
  l.SetCaption(caption);
  l.Move(left, top);
  l.SetVisible(true);
  return l;
}

// A tip box: light yellow, its text and a frame as wide as the box.
ui::PictureBox& TipBox(ui::ControlArray<ui::PictureBox>& boxes, ui::ControlArray<ui::Label>& labels,
                       ui::ControlArray<ui::Shape>& shapes, int box, int label, int shape,
                       ui::Control& in) {
  ui::PictureBox& tip = boxes.Exists(box) ? boxes[box] : boxes.LoadIn(box, in);
  tip.SetBorderStyle(0);
  tip.SetBackColor(ui::Rgb(255, 255, 225));
  tip.Move(tip.Left(), tip.Top(), 3000, 330);
  tip.SetVisible(false);
  ui::Shape& frame = Outline(shapes.Exists(shape) ? shapes[shape] : shapes.LoadIn(shape, tip));
  frame.SetBorderColor(ui::Rgb(191, 208, 225));
  frame.Move(0, 0, 3000, 330);
  frame.SetVisible(true);
  ui::Label& text = labels.Exists(label) ? labels[label] : labels.LoadIn(label, tip);
  Text(text, "", 75, 60).SetForeColor(ui::Rgb(0, 128, 0));
  return tip;
}

}  // namespace

void MainForm::DesignListenAndBrowse() {
  // ---- Listen and pick --------------------------------------------------------
  ui::PictureBox& pick = ClickWordModePicture;
  // The first-sentence stand-in (element 1) and the view's back button
  // share the first place, the next-lesson and next buttons the second.
  Button(WordBackCommand, "上一句", "快捷键：PageUp或方向键上", 15).SetVisible(false);
  Button(WordNextCommand, "下一句", "快捷键：PageDown或方向键下", 1290);
  const struct {
    int index;
    const char* caption;
    const char* tip;
    ui::Twips left;
  } pick_buttons[] = {{0, "朗读", "快捷键：F9", 2565},
                      {2, "全显", nullptr, 3840},
                      {3, "中文", "快捷键：F11", 5115},
                      {4, "重置", "快捷键：F12", 6390}};
  for (const auto& b : pick_buttons) {
    ui::CommandButton& button =
        b.index == 0 ? ClickWordModeCommand[0] : ClickWordModeCommand.Load(b.index);
    Button(button, b.caption, b.tip, b.left);
  }
  ui::Label& help = Label1.Exists(41) ? Label1[41] : Label1.LoadIn(41, pick);
  Text(help, "", 7800, 120).SetForeColor(ui::Rgb(128, 128, 128));
  help.SetFontSize(9);
  // The hover frame around the pointed word, and the tip under the Chinese.
  ui::Shape& hover = Outline(ModeShape.Exists(31) ? ModeShape[31] : ModeShape.LoadIn(31, pick));
  hover.SetBorderColor(ui::Rgb(255, 102, 0));
  hover.SetVisible(false);
  ui::PictureBox& tip = TipBox(Picture7, Label1, ModeShape, 57, 261, 32, pick);
  tip.Move(450, 2400);

  // ---- Word browsing ---------------------------------------------------------
  ui::PictureBox& browse = VoiceModePicture;
  // The whole English line only carries the sentence's text and size; the
  // row of word labels shows the sentence, so the line is never drawn over
  // the word.
  VoiceEnglishTextLabel.SetVisible(false);
  Button(VoiceModeCommand.Load(4), "读词", "快捷键：F3", 2565);
  Button(VoiceModeCommand.Load(6), "读句", "快捷键：F9", 3840);
  // "标准读音" stands on the sentence-study panel, beside the learner's own
  // recording, and plays the sentence from its start.
  Button(VoiceModeCommand.LoadIn(3, SenModePicture), "标准读音", nullptr, kStandardReadingLeft)
      .SetTop(kStandardReadingTop);
  for (int i : {142, 143, 144}) Label1[i].SetVisible(true);
  Label1[142].SetForeColor(ui::Rgb(0, 0, 160));
  Label1[143].Move(450, 1500);
  Label1[144].Move(450, 1800);
  // The kind of word with its help icon (the relayout puts this line at
  // the panel's foot); the place among the new words stands at the right.
  ui::Label& caption =
      Text(Label1.Exists(11) ? Label1[11] : Label1.LoadIn(11, browse), "当前单词：", 450, 540);
  caption.SetForeColor(ui::Rgb(128, 128, 128));
  ui::Label& kind = Text(Label1.Exists(150) ? Label1[150] : Label1.LoadIn(150, browse), "系统指定",
                         caption.Left() + caption.Width() + 60, 540);
  kind.SetMousePointer(ui::MousePointer::kCustom);
  ui::Image& helpIcon = IconImage.Exists(2) ? IconImage[2] : IconImage.LoadIn(2, browse);
  helpIcon.Move(kind.Left() + kind.Width() + 45, 540, 240, 240);
  helpIcon.SetMousePointer(ui::MousePointer::kCustom);
  helpIcon.SetVisible(true);
  // The speaker beside the word; the word's view puts it after the word.
  ui::Image& speaker = IconImage.Exists(33) ? IconImage[33] : IconImage.LoadIn(33, browse);
  speaker.Move(Label1[142].Left() + Label1[142].Width() + 45, Label1[142].Top(), 240, 240);
  speaker.SetMousePointer(ui::MousePointer::kCustom);
  speaker.SetVisible(true);
  // The spelling area: the pointer icon, its caption, the box with the
  // bar under it and the pen at its right end, and the success tip right
  // of the pen.
  ui::PictureBox& area = Picture7[11];
  area.Move(450, 3600, 9000, 480);
  area.SetVisible(true);
  ui::Image& point = IconImage.Exists(31) ? IconImage[31] : IconImage.LoadIn(31, area);
  point.Move(0, 60, 240, 240);
  point.SetVisible(true);
  Text(Label1.Exists(146) ? Label1[146] : Label1.LoadIn(146, area), "拼写单词：", 300, 90);
  ui::TextBox& box = Text1[3];
  box.Move(1350, 0, 1245, 360);
  box.SetVisible(true);
  ui::PictureBox& bar = Picture7.Exists(40) ? Picture7[40] : Picture7.LoadIn(40, area);
  bar.SetBorderStyle(0);
  bar.SetBackColor(ui::Rgb(191, 208, 225));
  bar.Move(box.Left(), 375, box.Width(), 30);
  bar.SetVisible(true);
  ui::Image& pen = IconImage.Exists(32) ? IconImage[32] : IconImage.LoadIn(32, area);
  pen.Move(box.Left() + box.Width() - 15, 60, 240, 240);
  pen.SetVisible(true);
  ui::PictureBox& done = TipBox(Picture7, Label1, ModeShape, 10, 148, 26, area);
  done.Move(pen.Left() + pen.Width() + 120, 0);
}

}  // namespace app
