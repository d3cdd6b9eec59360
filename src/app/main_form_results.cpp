// The main window's statistics page and dictation results panel, as
// designed; src/statistics and src/results fill and show them.

#include <array>

#include "app/main_form.h"

namespace app {

namespace {

constexpr const char* kFace = "新宋体";

ui::Label& Labelled(ui::Label& l, const std::string& text, ui::Twips left, ui::Twips top,
                    bool bold = false) {
  l.SetFontName(kFace);
  l.SetFontSize(9);
  l.SetFontBold(bold);
  l.SetAutoSize(true);
  l.SetBackStyle(0);
  l.SetCaption(text);
  l.Move(left, top);
  l.SetVisible(true);
  return l;
}

ui::CommandButton& Button(ui::CommandButton& b, const std::string& text, ui::Twips left,
                          ui::Twips top, ui::Twips width, ui::Twips height) {
  b.SetCaption(text);
  b.SetFontSize(9);
  b.Move(left, top, width, height);
  b.SetVisible(true);
  return b;
}

}  // namespace

ui::PictureBox& MainForm::StatisticsPanel() {
  if (!Picture7.Exists(46)) Frame1.LoadIn(1, Picture7.LoadOnWindow(46));
  return Picture7[46];
}

// A frame draws over the labels of the page it stands on, so the table's
// cells live inside it, the six the settings file keeps among them.
ui::Frame& MainForm::StatisticsTable() {
  StatisticsPanel();
  return Frame1[1];
}

void MainForm::DesignStatisticsAndResults() {
  // ---- The statistics page ----
  ui::PictureBox& page = StatisticsPanel();
  page.Move(0, 0, 5250, 6420);
  page.SetBorderStyle(1);
  page.SetBackColor(ui::kWhite);
  page.SetVisible(false);
  Labelled(Label1.LoadIn(174, page), "统计信息", 180, 120, true).SetFontSize(10.5);
  PanelCloseIcon(Command12.LoadIn(27, page), 4890, 60).SetFontSize(9);

  ui::Frame& table = StatisticsTable();
  table.SetCaption("学习概况");
  table.Move(150, 480, 4950, 3240);
  table.SetVisible(true);
  // Headings, then one row per value: its caption and its three cells.
  constexpr ui::Twips kColumns[3] = {1500, 2670, 3840};
  const std::array<std::pair<int, const char*>, 3> headings = {
      {{197, "今天"}, {196, "平均每天"}, {195, "合计"}}};
  for (int c = 0; c < 3; ++c)
    Labelled(Label1.LoadIn(headings[c].first, table), headings[c].second, kColumns[c], 300, true);
  const struct {
    const char* caption;
    int today, average, total;
  } rows[] = {{"新学句子：", 201, 191, 167}, {"学习次数：", 202, 190, 164},
              {"新学单词：", 200, 192, 171}, {"学习次数：", 199, 193, 172},
              {"朗读时间：", 204, 189, 145}, {"学习时间：", 203, 188, 66},
              {"学习积分：", 198, 194, 173}};
  ui::Twips top = 690;
  int n = 0;
  for (const auto& r : rows) {
    Labelled(Add<ui::Label>("StatisticsRowLabel" + std::to_string(n++), &table), r.caption, 150,
             top);
    const int cells[3] = {r.today, r.average, r.total};
    for (int c = 0; c < 3; ++c) {
      // The cells the settings file keeps are already there (hidden).
      ui::Label& cell = Label1.Exists(cells[c]) ? Label1[cells[c]] : Label1.LoadIn(cells[c], table);
      const std::string text = cell.Caption().empty() ? "0" : cell.Caption();
      if (cell.Container() == &table) {
        Labelled(cell, text, kColumns[c], top);
      } else {
        // Made on the page itself: placed over the table, in front of it.
        Labelled(cell, text, table.Left() + kColumns[c], table.Top() + top);
        cell.ZOrder(0);
      }
    }
    top += 360;
  }

  ui::Frame& stars = Frame1.LoadIn(2, page);
  stars.SetCaption("积分评级");
  stars.Move(150, 3840, 4950, 1710);
  stars.SetVisible(true);
  const struct {
    const char* caption;
    int first;
  } starRows[] = {{"今日积分：", 44}, {"每日积分：", 39}, {"全部积分：", 49}};
  top = 330;
  for (const auto& r : starRows) {
    Labelled(Add<ui::Label>("StarRowLabel" + std::to_string(r.first), &stars), r.caption, 150,
             top + 45);
    for (int k = 0; k < 5; ++k) {
      ui::Image& star = IconImage.LoadIn(r.first + k, stars);
      star.SetStretch(true);
      star.Move(1500 + 375 * k, top, 300, 285);
      star.SetVisible(true);
    }
    top += 450;
  }
  Button(Command12.LoadIn(26, page), "关闭", 1200, 5760, 1200, 375);
  Button(Command12.LoadIn(28, page), "计分标准", 2850, 5760, 1200, 375);
  ui::PictureBox& tip = Picture7.LoadIn(21, page);
  tip.SetBorderStyle(1);
  tip.SetBackColor(ui::Rgb(255, 255, 225));
  tip.Move(0, 0, 1350, 300);
  tip.SetVisible(false);
  Labelled(Label1.LoadIn(225, tip), "", 60, 45);

  // ---- The dictation results panel ----
  ResultsPicture.Move(0, 0, 11145, 7500);
  ResultsPicture.SetBorderStyle(1);
  ResultsPicture.SetBackColor(ui::kWhite);
  ResultsPicture.SetVisible(false);
  Labelled(Label1.LoadIn(33, ResultsPicture), "听写成绩", 240, 150, true).SetFontSize(10.5);
  Button(ResultsSetCommand.LoadIn(1, ResultsPicture), "关闭", 9600, 6840, 1200, 375);
  PanelCloseIcon(ResultsSetCommand.LoadIn(2, ResultsPicture), 10740, 60, 330, 300).SetFontSize(9);
  Button(ResultsSetCommand.LoadIn(4, ResultsPicture), "清除本课成绩", 240, 6840, 1500, 375);
  Option1.SetCaption("本册成绩");
  Option1.Move(240, 540, 1200, 300);
  Option1.SetVisible(true);
  Option2.SetCaption("本课成绩");
  Option2.Move(1560, 540, 1200, 300);
  Option2.SetVisible(true);
  Option2.SetValue(true);
  // The lesson page: passed sentences on the left, the others on the right.
  Labelled(Label1.LoadIn(32, ResultsPicture), "本课已听写完成的句子：", 240, 960);
  Labelled(Label1.LoadIn(30, ResultsPicture), "本课未听写完成的句子：", 5640, 960);
  Labelled(Label1.LoadIn(31, ResultsPicture), "点击句子即可听写该句", 8700, 960)
      .SetForeColor(ui::Rgb(128, 128, 128));
  List2.Move(240, 1260, 5265, 5400);
  List2.SetVisible(true);
  List1.Move(5640, 1260, 5265, 5400);
  List1.SetForeColor(ui::Rgb(128, 128, 128));
  List1.SetVisible(true);

  // The course page covers the lesson page while Option1 is selected.
  ui::PictureBox& course = Picture7[9];
  course.Move(0, 900, 11115, 6570);
  course.SetBorderStyle(0);
  course.SetBackColor(ui::kWhite);
  course.SetVisible(false);
  Labelled(Label1.LoadIn(36, course), "本册已听写完成的课程：", 240, 60);
  Labelled(Label1.LoadIn(37, course), "本册未听写完成的课程：", 5640, 60);
  List3.Move(240, 360, 5265, 4800);
  List3.SetVisible(true);
  List4.Move(5640, 360, 5265, 4800);
  List4.SetForeColor(ui::Rgb(128, 128, 128));
  List4.SetVisible(true);
  Labelled(Label1.LoadIn(34, course), "", 240, 5340);
  BookProgressPicture.Move(240, 5640, 10665, 180);
  BookProgressPicture.SetBorderStyle(1);
  BookProgressPicture.SetVisible(true);
  BookWidthPicture.Move(-10665, 0, 10665, 180);
  BookWidthPicture.SetBackColor(ui::Rgb(80, 160, 80));
  BookWidthPicture.SetBorderStyle(0);
  BookWidthPicture.SetVisible(true);
  Button(ResultsSetCommand.Load(3), "清除本册成绩", 240, 5940, 1500, 375);
  Button(ResultsSetCommand[0], "关闭", 9600, 5940, 1200, 375);
  WriteLessonCountLabel.SetCaption("0");
  WriteLessonCountLabel.SetVisible(false);
  // In front of the lesson page's lists and buttons, which were made after it.
  course.ZOrder(0);
}

}  // namespace app
