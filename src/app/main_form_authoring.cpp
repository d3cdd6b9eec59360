// Lesson authoring: the sentence-time panel Picture7(20), at its design
// places (twips; the window's scaling multiplies them by DpiRatio).

#include "app/main_form.h"

namespace app {

void MainForm::DesignTimePanel() {
  const ui::Font plain{"新宋体", 9};
  const ui::Color frameColour = ui::Rgb(163, 186, 210);
  ui::PictureBox& panel = Picture7.Load(20);
  panel.Move(0, 0, 5940, 1890);
  panel.SetBackColor(ui::Rgb(240, 247, 255));
  panel.SetBorderStyle(1);
  panel.SetVisible(false);

  ui::Image& icon = IconImage.LoadIn(30, panel);
  icon.Move(60, 150, 240, 240);
  icon.SetVisible(true);
  auto label = [&](int index, const char* caption, ui::Twips left, ui::Twips top, ui::Twips width,
                   ui::Twips height) -> ui::Label& {
    ui::Label& l = Label1.LoadIn(index, panel);
    l.SetAutoSize(false);
    l.SetBackStyle(0);
    l.SetFont(plain);
    l.SetForeColor(ui::kBlack);
    l.SetCaption(caption);
    l.Move(left, top, width, height);
    l.SetVisible(true);
    return l;
  };
  ui::Label& title = label(125, "语音调整", 360, 150, 780, 180);
  title.SetFontBold(true);
  title.SetForeColor(ui::Rgb(0, 0, 128));
  label(124, "开始点：", 165, 885, 720, 180).SetToolTipText("朗读状态下点击可以选取开始点");
  label(123, "结束点：", 3135, 885, 720, 180).SetToolTipText("朗读状态下点击可以选取结束点");
  ui::Label& more = label(234, "批量调节>>", 165, 1575, 900, 180);
  more.SetForeColor(ui::Rgb(0, 0, 128));
  for (ui::Label* l : {&Label1[124], &Label1[123], &more})
    l->SetMousePointer(ui::MousePointer::kCustom);
  label(232, "从当前句至末句每句调节：", 135, 1980, 2160, 180);
  label(233, "秒", 3900, 1965, 180, 180);

  auto frame = [&](int index, ui::Twips left, ui::Twips top, ui::Twips width) {
    ui::Shape& s = ModeShape.LoadIn(index, panel);
    s.SetBorderColor(frameColour);
    s.SetFillStyle(0);
    s.SetFillColor(ui::kWhite);
    s.Move(left, top, width, 360);
    s.SetVisible(true);
  };
  frame(20, 900, 810, 1515);
  frame(21, 3855, 810, 1515);
  frame(28, 2355, 1890, 1365);
  auto box = [&](int index, ui::Twips left, ui::Twips top, ui::Twips width, ui::Twips height) {
    ui::TextBox& t = Text1[index];
    t.SetBorderStyle(0);
    t.SetFont(plain);
    t.Move(left, top, width, height);
    t.SetVisible(true);
    t.ZOrder(0);
  };
  box(0, 990, 870, 1365, 240);
  box(1, 3960, 870, 1290, 255);
  Text1.LoadIn(7, panel);
  box(7, 2445, 1965, 810, 225);
  Text1[7].SetText("+0.5");

  const struct {
    int index;
    const char* caption;
    ui::Twips left, top, width, height;
  } buttons[] = {{22, "×", 5265, -15, 645, 315},      {16, "-", 2460, 600, 420, 360},
                 {17, "+", 2460, 978, 420, 360},      {18, "-", 5415, 600, 420, 360},
                 {19, "+", 5415, 975, 420, 360},      {20, "朗读", 3225, 1435, 1290, 360},
                 {21, "保存", 4545, 1440, 1290, 360}, {15, "修改", 4530, 1860, 1290, 360}};
  for (const auto& b : buttons) {
    ui::CommandButton& button = Command12.LoadIn(b.index, panel);
    button.SetCaption(b.caption);
    button.Move(b.left, b.top, b.width, b.height);
    button.SetVisible(true);
  }
  Command12[22].SetToolTipText("关闭");

  // The full text's lesson buttons, placed by the relayout at the bottom
  // right of the text.
  const struct {
    int index;
    const char* caption;
  } lessons[] = {{24, "上一课"}, {25, "下一课"}};
  for (const auto& b : lessons) {
    ui::CommandButton& button = Command12.LoadIn(b.index, AllWordModePicture);
    button.SetCaption(b.caption);
    button.Move(0, 0, 1005, 330);
    button.SetVisible(true);
  }
}

}  // namespace app
