// Lesson authoring: the sentence-time panel Picture7(20), the click-region
// editor's panel Picture7(58) and the panel buttons of this part, at their
// design places (twips; the window's scaling multiplies them by DpiRatio).

#include <string>

#include "app/main_form.h"

namespace app {

namespace {

// The click-region editor's panel Picture7(58) on the page picture (made
// with the page view), laid out with its labels and buttons: the placement
// counters, the sentence and the next one, the font of the chosen region,
// its size and its underline.
void DesignRegionEditor(MainForm& f) {
  // Get returns a pointer, so when the page view has not made element 58 the function leaves
  // quietly and nothing of the editor is built. DesignPageView therefore has to run before
  // DesignTimePanel, which calls this at its end.
  ui::PictureBox* found = f.Picture7.Get(58);
  if (!found) return;
  ui::PictureBox& panel = *found;
  const ui::Font plain{"新宋体", 9};
  // Left and top stay as the page view set them; only its smaller size, 3000 by 1200, is replaced
  // to make room for the button rows.
  panel.Move(panel.Left(), panel.Top(), 5160, 3420);
  panel.SetBackColor(ui::Rgb(240, 247, 255));
  panel.SetBorderStyle(1);
  // Numbers the control names, RegionEditCaption1 for the title and so on, so that each Add gets a
  // name of its own. The lambda captures it by reference to keep counting between calls.
  int captions = 0;
  auto caption = [&](const char* text, ui::Twips left, ui::Twips top, bool bold = false) {
    ui::Label& l = f.Add<ui::Label>("RegionEditCaption" + std::to_string(++captions), &panel);
    l.SetFont(plain);
    l.SetFontBold(bold);
    l.SetBackStyle(0);
    l.SetAutoSize(true);
    l.SetCaption(text);
    l.Move(left, top);
    l.SetVisible(true);
  };
  // Places a label that shows a changing value. A width of 0 means the label sizes itself to its
  // text; any other width is fixed, as with 4320 for the two sentence lines, which end at 720 +
  // 4320 = 5040, 120 short of the panel's width.
  auto field = [&](int index, ui::Twips left, ui::Twips top, ui::Twips width) {
    // The page view has already loaded 264, 265, 267 and 271, which are reused and moved here; 269
    // and 270 are not among its labels and get loaded.
    ui::Label& l = f.Label1.Exists(index) ? f.Label1[index] : f.Label1.LoadIn(index, panel);
    l.SetFont(plain);
    l.SetBackStyle(0);
    l.SetForeColor(ui::Rgb(0, 0, 128));
    // The sentence lines keep their width and cut a long sentence off.
    l.SetAutoSize(width == 0);
    l.SetWordWrap(false);
    l.Move(left, top, width == 0 ? l.Width() : width, 180);
    l.SetVisible(true);
  };
  caption("点读区域编辑", 120, 90, true);
  caption("已放置：", 120, 450);
  field(264, 840, 450, 0);
  caption("/", 1380, 450);
  field(265, 1530, 450, 0);
  caption("上一个：", 2400, 450);
  field(267, 3120, 450, 0);
  caption("本句：", 120, 780);
  field(269, 720, 780, 4320);
  caption("下句：", 120, 1080);
  field(270, 720, 1080, 4320);
  caption("字号：", 2400, 1470);
  field(271, 3000, 1470, 0);
  caption("区域宽度", 120, 1860);
  caption("区域高度", 2400, 1860);
  caption("下划线起点", 120, 2250);
  caption("终点", 2400, 2250);
  caption("起点高低", 120, 2640);
  caption("终点高低", 2400, 2640);

  // Rows are 390 twips apart, and a caption beside a row stands 60 below the buttons' top, as 1860
  // against 1800. The indices come from the same Command12 array as the time panel's and the
  // lesson buttons, so a new button needs a number none of them uses.
  const struct {
    int index;
    const char* caption;
    const char* tip;
    ui::Twips left, top, width;
  } buttons[] = {
      {37, "放大字体", "区域字体加大1磅", 120, 1410, 1035},
      {39, "缩小字体", "区域字体减小1磅", 1215, 1410, 1035},
      {38, "+", "加宽区域", 1200, 1800, 420},
      {41, "-", "减窄区域", 1650, 1800, 420},
      {40, "+", "加高区域", 3480, 1800, 420},
      {42, "-", "减低区域", 3930, 1800, 420},
      {43, "+", "下划线起点右移", 1200, 2190, 420},
      {45, "-", "下划线起点左移", 1650, 2190, 420},
      {44, "+", "下划线终点右移", 3480, 2190, 420},
      {46, "-", "下划线终点左移", 3930, 2190, 420},
      {55, "+", "下划线终点大步右移", 4380, 2190, 660},
      {47, "+", "下划线起点下移", 1200, 2580, 420},
      {49, "-", "下划线起点上移", 1650, 2580, 420},
      {48, "+", "下划线终点下移", 3480, 2580, 420},
      {50, "-", "下划线终点上移", 3930, 2580, 420},
      {51, "隐藏", "隐藏下划线", 120, 2970, 1035},
  };
  for (const auto& b : buttons) {
    ui::CommandButton& button = f.Command12.LoadIn(b.index, panel);
    button.SetCaption(b.caption);
    button.SetToolTipText(b.tip);
    button.Move(b.left, b.top, b.width, 300);
    button.SetVisible(true);
  }
  // Bold sets the large step apart from button 44, which has the same "+" caption and moves the
  // same end of the underline.
  f.Command12[55].SetFontBold(true);
  ui::CommandButton& exit = f.Add<ui::CommandButton>("RegionEditExit", &panel);
  exit.SetCaption("退出编辑");
  exit.SetToolTipText("结束点读区域编辑");
  exit.Move(3900, 2970, 1140, 300);
  exit.SetVisible(true);
}

}  // namespace

// Builds the time panel inside the existing Picture7(20), then the lesson buttons, the video
// frame's close icon and the region editor. The panel starts hidden, and its children, though set
// visible, appear only with it.
void MainForm::DesignTimePanel() {
  const ui::Font plain{"新宋体", 9};
  const ui::Color frameColour = ui::Rgb(163, 186, 210);
  ui::PictureBox& panel = Picture7[20];  // made with the time boxes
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
  // The three labels that act on a click get the custom pointer. The loop reads Label1 by index,
  // so it must follow the label calls that load 124 and 123.
  for (ui::Label* l : {&Label1[124], &Label1[123], &more})
    l->SetMousePointer(ui::MousePointer::kCustom);
  // The batch row begins here, at 1980, below the panel's height of 1890, so its labels stay out
  // of view until the panel is made taller.
  label(232, "从当前句至末句每句调节：", 135, 1980, 2160, 180);
  label(233, "秒", 3900, 1965, 180, 180);

  // Draws the white, bordered field behind a text box. The box is borderless and slightly smaller:
  // box 0 spans 990 to 2355 inside frame 20, which spans 900 to 2415.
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
  // Works on an element that already exists, which is why Text1(7) is loaded just before its call.
  // ZOrder(0) brings the box to the front, so the frame's white fill cannot cover it.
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
  // The starting step of the batch adjustment, in seconds as the label 233 says, with its sign
  // written out.
  Text1[7].SetText("+0.5");

  // The "-" and "+" pairs stand one above the other, 45 twips right of their frame: 900 + 1515 =
  // 2415 for frame 20, and 2460 for buttons 16 and 17.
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

  // The close icon of the floating video frame, at its top right corner,
  // in front of the video picture.
  PanelCloseIcon(Command12.LoadIn(1, Picture13), Picture13.Width() - 315, 0, 315).ZOrder(0);

  // Comes last but depends on nothing built above; it needs only the panel from the page view.
  DesignRegionEditor(*this);
}

}  // namespace app
