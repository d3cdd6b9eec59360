// Page click-reading: the page view's own controls at their design places.
// The page picture Picture2 lies in the frame Picture7(60), which clips it;
// the frame's border strips, the hint line and the lesson buttons lie below
// it on the panel ImageModePicture.

#include "app/main_form.h"

namespace app {

void MainForm::DesignPageView() {
  constexpr ui::Twips kPanelWidth = 9120, kPanelHeight = 7980;
  ui::PictureBox& frame = Picture7[60];
  frame.Move(0, 0, kPanelWidth, kPanelHeight - 470);
  frame.SetBorderStyle(0);
  frame.SetBackColor(ui::Rgb(128, 128, 128));
  frame.SetVisible(true);
  // The border strips: top, bottom, left, right.
  const struct {
    int index;
    ui::Rect box;
  } strips[] = {{61, {0, 0, kPanelWidth, 15}},
                {62, {0, kPanelHeight - 485, kPanelWidth, 15}},
                {63, {0, 0, 15, kPanelHeight - 470}},
                {64, {kPanelWidth - 15, 0, 15, kPanelHeight - 470}}};
  for (const auto& s : strips) {
    ui::PictureBox& strip = Picture7.LoadIn(s.index, frame);
    strip.SetBorderStyle(0);
    strip.SetBackColor(ui::Rgb(160, 160, 160));
    strip.Move(s.box.left, s.box.top, s.box.width, s.box.height);
    strip.SetVisible(true);
    strip.ZOrder(0);
  }
  Picture2.Move(0, 0, 14400, 10185);
  Picture2.SetBackColor(ui::kWhite);
  Picture2.SetVisible(true);

  // The zoom labels at the top right of the visible page.
  const struct {
    int index;
    const char* caption;
    const char* tip;
  } zoom[] = {{274, "-", "缩小页面"}, {275, "+", "放大页面"}};
  for (const auto& z : zoom) {
    ui::Label& l = Label1.LoadIn(z.index, Picture2);
    l.SetCaption(z.caption);
    l.SetToolTipText(z.tip);
    l.SetAutoSize(false);
    l.SetAlignment(ui::Alignment::kCenter);
    l.SetFontName("Arial");
    l.SetFontSize(12);
    l.SetFontBold(true);
    l.SetBackStyle(1);
    l.SetBackColor(ui::Rgb(255, 255, 255));
    l.SetForeColor(ui::Rgb(64, 64, 64));
    l.SetBorderStyle(1);
    l.SetMousePointer(ui::MousePointer::kHand);
    l.Move(0, 138, 240, 240);
    l.SetVisible(true);
  }

  // The Chinese tip of a double click.
  ui::PictureBox& tip = Picture7.LoadIn(59, Picture2);
  tip.SetBackColor(ui::Rgb(255, 255, 225));
  tip.SetBorderStyle(1);
  tip.SetVisible(false);
  ui::Label& chinese = Label1.LoadIn(272, tip);
  chinese.SetFontName("宋体");
  chinese.SetFontSize(12);
  chinese.SetAutoSize(true);
  chinese.SetBackStyle(0);
  chinese.Move(75, 45);
  chinese.SetCaption("");
  chinese.SetVisible(true);

  // The hint line at the bottom of the panel.
  ui::Image& icon = IconImage.LoadIn(60, ImageModePicture);
  icon.Move(120, kPanelHeight - 360, 240, 240);
  icon.SetVisible(true);
  ui::Label& hint = Label1.LoadIn(273, ImageModePicture);
  hint.SetCaption("双击句子显示中文，按住或点鼠标右键查词，鼠标滚轮缩放");
  hint.SetAutoSize(true);
  hint.SetBackStyle(0);
  hint.SetForeColor(ui::Rgb(80, 80, 80));
  hint.Move(420, kPanelHeight - 330);
  hint.SetVisible(true);

  // The lesson buttons at the bottom right.
  const struct {
    int index;
    const char* caption;
    ui::Twips left;
  } lessons[] = {{52, "上一课", kPanelWidth - 2085}, {53, "下一课", kPanelWidth - 1020}};
  for (const auto& b : lessons) {
    ui::CommandButton& button = Command12.LoadIn(b.index, ImageModePicture);
    button.SetCaption(b.caption);
    button.Move(b.left, kPanelHeight - 390, 1005, 330);
    button.SetVisible(true);
  }

  // The region editor: its panel (progress, word count, the word placed,
  // the font size) and the cursor label that shows the next word. Both
  // stay hidden while the editor is off.
  ui::PictureBox& editor = Picture7.LoadIn(58, Picture2);
  editor.Move(9000, 300, 3000, 1200);
  editor.SetBackColor(ui::Rgb(255, 255, 225));
  editor.SetBorderStyle(1);
  editor.SetVisible(false);
  const struct {
    int index;
    ui::Twips left, top;
  } fields[] = {{264, 120, 90}, {265, 1200, 90}, {267, 120, 450}, {271, 120, 810}};
  for (const auto& fl : fields) {
    ui::Label& l = Label1.LoadIn(fl.index, editor);
    l.SetAutoSize(true);
    l.SetBackStyle(0);
    l.SetCaption("");
    l.Move(fl.left, fl.top);
    l.SetVisible(true);
  }
  ui::Label& cursor = Label1.LoadIn(266, Picture2);
  cursor.SetAutoSize(true);
  cursor.SetBackStyle(1);
  cursor.SetBackColor(ui::Rgb(255, 255, 225));
  cursor.SetCaption("");
  // Disabled, it lets the pointer through: a click that lands on the tip
  // (a pointer moved faster than the tip followed) is a click on the page.
  cursor.SetEnabled(false);
  cursor.SetVisible(false);
}

}  // namespace app
