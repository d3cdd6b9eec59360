// The word-ordering panel as designed; src/exercises fills and moves it.

#include "app/design.h"
#include "app/main_form.h"

namespace app {

namespace {

ui::Label& Designed(ui::Label& l, const char* text, ui::Twips left, ui::Twips top) {
  l.SetFontName("宋体");
  l.SetFontSize(9);
  l.SetAutoSize(true);
  l.SetBackStyle(0);
  l.SetForeColor(ui::Rgb(64, 64, 64));
  l.SetCaption(text);
  l.Move(left, top);
  l.SetVisible(true);
  return l;
}

}  // namespace

void MainForm::DesignWordOrdering() {
  ui::PictureBox& panel = OrderModePicture;
  // The buttons along the top, as in sentence study; 0, 1 and 5 stand in
  // for one another and are made with the other panels' stand-ins.
  const struct {
    int index;
    const char* caption;
    ui::Twips left;
  } buttons[] = {{2, "下一句", 1290}, {3, "朗读", 2565}, {4, "重置", 3840}};
  for (const auto& b : buttons) {
    ui::CommandButton& button = OrderModeCommand.Load(b.index);
    button.SetCaption(b.caption);
    button.Move(b.left, 30, 1260, 375);
    button.SetVisible(true);
  }
  // The first-sentence button lies in front of 下一句.
  if (OrderModeCommand.Exists(0)) OrderModeCommand[0].ZOrder(0);
  Designed(Label1.LoadIn(65, panel), "点击乱序的的单词，将其按句子顺序排列", 5250, 120)
      .SetForeColor(ui::Rgb(128, 128, 128));

  // The marker on the slot to be filled next.
  ui::Label& marker = Label1.LoadIn(68, panel);
  marker.SetAutoSize(false);
  marker.SetCaption("");
  marker.SetBackStyle(1);
  marker.SetBackColor(ui::Rgb(255, 102, 0));
  marker.Move(0, -300, 90, 105);
  marker.SetVisible(true);

  // The completion message, framed, under the sentence.
  ui::PictureBox& done = Picture7.LoadIn(1, panel);
  done.SetBorderStyle(0);
  done.SetBackColor(ui::Rgb(255, 255, 225));
  done.Move(450, 2400, 6000, 450);
  done.SetVisible(false);
  ui::Shape& frame = Outline(ModeShape.LoadIn(12, done));
  frame.SetBorderColor(ui::Rgb(151, 151, 151));
  frame.Move(0, 0, 6000, 450);
  frame.SetVisible(true);
  ui::Label& message = Designed(Label1.LoadIn(61, done), "", 130, 120);
  message.SetForeColor(ui::Rgb(0, 0, 160));
  message.SetFontSize(10.5);

  // The score panel: the sentence's line above, the lesson's below.
  ui::PictureBox& score = Picture7.LoadIn(55, panel);
  score.SetBorderStyle(0);
  score.SetBackColor(BackColor());
  score.Move(450, 3000, 8400, 780);
  score.SetVisible(true);
  const struct {
    int index;
    const char* text;
    ui::Twips left, top;
  } labels[] = {{242, "单词数：", 0, 60},
                {246, "0", 720, 60},
                {243, "点击数：", 1500, 60},
                {247, "0", 2220, 60},
                {244, "正确率：", 3000, 60},
                {248, "-", 3720, 60},
                {255, "（未完成）", 4200, 60},
                {245, "完成数：", 0, 450},
                {249, "0", 720, 450},
                {250, "/", 1000, 450},
                {251, "0", 1200, 450},
                {256, "句", 1500, 450},
                {252, "平均正确率：", 5400, 450},
                {253, "-", 6480, 450}};
  for (const auto& l : labels) Designed(Label1.LoadIn(l.index, score), l.text, l.left, l.top);
  for (int i : {246, 247, 248, 249, 251, 253}) Label1[i].SetForeColor(ui::Rgb(0, 0, 160));
  ui::PictureBox& bar = Picture7.LoadIn(56, score);
  bar.SetBorderStyle(0);
  bar.SetBackColor(ui::kWhite);
  bar.Move(1800, 480, 1800, 150);
  bar.SetVisible(true);
  ui::Label& fill = Label1.LoadIn(257, bar);
  fill.SetAutoSize(false);
  fill.SetCaption("");
  fill.SetBackStyle(1);
  fill.SetBackColor(ui::Rgb(80, 160, 80));
  fill.Move(0, 0, 0, 150);
  fill.SetVisible(false);
  ui::Shape& border = Outline(ModeShape.LoadIn(33, bar));
  border.SetBorderColor(ui::Rgb(151, 151, 151));
  border.Move(0, 0, 1800, 150);
  border.SetVisible(true);
  for (int i : {58, 59}) {
    ui::Image& mark = IconImage.LoadIn(i, score);
    mark.SetStretch(true);
    mark.Move(i == 58 ? 5100 : 3660, i == 58 ? 30 : 420, 240, 240);
    mark.SetVisible(false);
  }
}

}  // namespace app
