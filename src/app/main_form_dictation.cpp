// The design of the sentence dictation's panel (mode 7): its button row,
// the English line with its rich-text copy, the Chinese line, the two show
// switches, the typing box, the completion prompt and the help line.

#include "app/design.h"
#include "app/main_form.h"

namespace app {

namespace {

ui::Label& PanelCaption(ui::ControlArray<ui::Label>& labels, int index, ui::Control& in,
                        const char* text, ui::Twips left, ui::Twips top) {
  ui::Label& l = labels.Exists(index) ? labels[index] : labels.LoadIn(index, in);
  l.SetFontName("新宋体");
  l.SetFontSize(10.5);
  l.SetAutoSize(true);
  l.SetBackStyle(0);
  l.SetCaption(text);
  l.Move(left, top);
  l.SetVisible(true);
  return l;
}

}  // namespace

void MainForm::DesignDictationViews() {
  // The button row: back and next sentence, then "朗读", "重置", "删除",
  // "填写"; the look-alike "上一句" (2) and "下一课" (3) share the first two
  // places.
  const struct {
    ui::CommandButton* button;
    const char* caption;
    const char* tip;
    ui::Twips left;
  } row[] = {{&WriteSenBackCommand, "上一句", "快捷键：PageUp", 15},
             {&WriteSenNextCommand, "下一句", "快捷键：PageDown", 1290},
             {&WriteModeCommand[0], "朗读", "快捷键：F9", 2565},
             {&WriteModeCommand.Load(1), "重置", "快捷键：F12", 3840},
             {&WriteModeCommand.Load(4), "删除", "快捷键：F7", 5115},
             {&WriteModeCommand.Load(5), "填写", "快捷键：F8", 6390}};
  for (const auto& b : row) {
    b.button->SetCaption(b.caption);
    b.button->SetToolTipText(b.tip);
    b.button->Move(b.left, 30, 1260, 375);
    b.button->SetVisible(true);
  }
  WriteModeCommand[2].SetToolTipText("快捷键：PageUp");
  WriteModeCommand[3].SetToolTipText("快捷键：Home");

  // Three columns: the switches (and the typing box's caption), their
  // captions (and the box's "A:"), and the lines, which begin clear of the
  // captions. The English line's runs are measured from the template's
  // place, as far left of the window as the line stands in its panel, so
  // that the lines end where the wrap width lets them end.
  constexpr ui::Twips kSwitchLeft = 60, kCaptionLeft = 330, kLineLeft = 930,
                      kRunsLeft = kLineLeft - 630;

  // The English line: the label measures, its rich-text copy lies over it
  // and shows the masked model or the sentence.
  WriteSenEnglishLabel.SetAutoSize(false);
  WriteSenEnglishLabel.SetWordWrap(true);
  WriteSenEnglishLabel.Move(kLineLeft, 675, 7500, 450);
  WriteSenEnglishLabel.SetVisible(true);
  RichTextBox2.Move(kLineLeft, 675, 7560, 450);
  RichTextBox2.SetBorderStyle(0);
  RichTextBox2.SetBackColor(BackColor());
  RichTextBox2.SetLocked(true);
  RichTextBox2.SetVisible(true);
  RichTextBox2.ZOrder(0);
  Label4[0].Move(kRunsLeft, 9330);

  // The switches and their captions beside the English and Chinese lines.
  PanelCaption(Label1, 3, WriteModePicture, "英文：", kCaptionLeft, 720).SetFontSize(9);
  EnglishCheckImage.Move(kSwitchLeft, 720, 240, 240);
  EnglishCheckImage.SetStretch(true);
  EnglishCheckImage.SetMousePointer(ui::MousePointer::kHand);
  EnglishCheckImage.SetVisible(true);
  PanelCaption(Label1, 4, WriteModePicture, "中文：", kCaptionLeft, 1800).SetFontSize(9);
  ChineseCheckImage.Move(kSwitchLeft, 1800, 240, 240);
  ChineseCheckImage.SetStretch(true);
  ChineseCheckImage.SetMousePointer(ui::MousePointer::kHand);
  ChineseCheckImage.SetVisible(true);
  WriteSenChineseLabel.Move(kLineLeft, 1800);
  WriteSenChineseLabel.SetVisible(true);
  WriteSenChineseLabel.SetMousePointer(ui::MousePointer::kHand);

  // The typing box and its captions.
  PanelCaption(Label1, 5, WriteModePicture, "拼写：", kSwitchLeft, 3360).SetFontSize(9);
  ui::Label& a = PanelCaption(Label1, 6, WriteModePicture, "A:", kCaptionLeft + 330, 3345);
  a.SetFontName("Arial");
  a.SetFontSize(10.5);
  WriteText.SetLeft(kLineLeft);
  WriteText.SetContextMenu(false);

  // The completion prompt under the box.
  ui::PictureBox& prompt =
      Picture7.Exists(31) ? Picture7[31] : Picture7.LoadIn(31, WriteModePicture);
  prompt.Move(kLineLeft, 4200, 6000, 420);
  prompt.SetBackColor(ui::Rgb(255, 255, 225));
  prompt.SetBorderStyle(0);
  prompt.SetVisible(false);
  ui::Shape& frame = Outline(ModeShape.Exists(25) ? ModeShape[25] : ModeShape.LoadIn(25, prompt));
  frame.Move(0, 0, 6000, 420);
  frame.SetBorderColor(ui::Rgb(0, 128, 0));
  frame.SetVisible(true);
  PanelCaption(Label1, 92, prompt, "", 90, 90).SetForeColor(ui::Rgb(0, 128, 0));

  // The help line and the two hints at the bottom.
  PanelCaption(Label1, 14, WriteModePicture, "F9复读，F10英文提示，F11中文提示，回车检查", 120,
               6600);
  CueEnglishCommand.SetCaption("提示英文");
  CueEnglishCommand.SetToolTipText("快捷键：F10");
  CueEnglishCommand.Move(5700, 6480, 1500, 375);
  CueChineseCommand.SetCaption("提示中文");
  CueChineseCommand.SetToolTipText("快捷键：F11");
  CueChineseCommand.Move(7260, 6480, 1500, 375);
  for (ui::CommandButton* b : {&CueEnglishCommand, &CueChineseCommand}) b->SetVisible(true);

  // The word dictation's settings link.
  WriteSetLabel.SetCaption("设置");
  WriteSetLabel.SetAutoSize(true);
  WriteSetLabel.SetBackStyle(0);
  WriteSetLabel.SetForeColor(ui::Rgb(0, 0, 255));
  WriteSetLabel.SetFontUnderline(true);
  WriteSetLabel.SetMousePointer(ui::MousePointer::kHand);
  WriteSetLabel.Move(8160, 120);
  WriteSetLabel.SetVisible(true);

  // Free spelling (mode 11): the answer panel Picture7(3), which holds the
  // input row (the pointer icon, the prompt, the answer box with its
  // underline strip and the pen at its right end, which rewrites a word
  // spelt right) and the word-correct tip under the box (the start-up and
  // 拼写后读词 give the tip its Top: 505 or 535 twips under the panel's top,
  // or above the panel, out of sight, while the word's pop-up shows the
  // right word instead); the relayout puts the panel under the Chinese
  // line, and the hint panel opens under it. Then the help line, the
  // pointer under the pointed word and the sentence-complete tip.
  ui::PictureBox& answer = Picture7[3];
  answer.Move(450, 2355, 8535, 960);
  answer.SetVisible(true);
  ui::Image& point = IconImage.LoadIn(14, answer);  // the start-up gives the icons their pictures
  point.Move(0, 120, 240, 240);
  point.SetVisible(true);
  PanelCaption(Label1, 62, answer, "在此输入听到的单词：", 300, 120);
  ui::PictureBox& strip = Picture7.LoadIn(44, answer);
  strip.SetBorderStyle(0);
  strip.SetBackColor(ui::Rgb(191, 208, 225));
  strip.Move(BackText.Left(), BackText.Top() + BackText.Height(), BackText.Width(), 30);
  strip.SetVisible(true);
  ui::Image& pen = IconImage.LoadIn(13, answer);
  pen.Move(BackText.Left() + BackText.Width() - 15, 120, 240, 240);
  pen.SetToolTipText("重写");
  pen.SetMousePointer(ui::MousePointer::kHand);
  pen.SetVisible(true);
  PanelCaption(Label1, 70, BackModePicture, "请输入听到的单词，无需按句子顺序，F6提示，F9复读", 450,
               6600);
  ui::PictureBox& pointer =
      Picture7.Exists(24) ? Picture7[24] : Picture7.LoadIn(24, BackModePicture);
  pointer.Move(0, 0, 60, 120);
  pointer.SetBackColor(ui::Rgb(255, 0, 0));
  pointer.SetBorderStyle(0);
  pointer.SetVisible(false);
  // The word-correct tip is lower than the 308 twips by which 拼写后读词
  // lifts it above its panel, so that nothing of it shows then.
  const struct {
    int panel, text, frame;
    ui::Twips left, top, height, text_top;
  } tips[] = {{6, 73, 22, 2550, 505, 300, 60}, {2, 64, 14, 450, 4000, 420, 90}};
  for (const auto& t : tips) {
    ui::PictureBox& tip = Picture7.LoadIn(t.panel, t.panel == 6 ? answer : BackModePicture);
    tip.Move(t.left, t.top, 3000, t.height);
    tip.SetBackColor(ui::Rgb(255, 255, 225));
    tip.SetBorderStyle(0);
    tip.SetVisible(false);
    ui::Shape& frame =
        Outline(ModeShape.Exists(t.frame) ? ModeShape[t.frame] : ModeShape.LoadIn(t.frame, tip));
    frame.Move(0, 0, 3000, t.height);
    frame.SetBorderColor(ui::Rgb(0, 128, 0));
    frame.SetVisible(true);
    PanelCaption(Label1, t.text, tip, "", 90, t.text_top).SetForeColor(ui::Rgb(0, 128, 0));
  }
  Label1[73].SetCaption("拼写正确，请按空格键继续，或按删除键重写");
  BackText.SetContextMenu(false);
  BackText.SetFontName("Arial");
  BackText.SetFontSize(15);
}

}  // namespace app
