/*
 * Lays out the four editor windows by giving their controls captions, fonts, colours and places in
 * twips. Each constructor first registers its controls by name with the form and keeps the
 * references it gets back, then draws the frame, attaches dragging, and sets up the title, the
 * labels, the edit boxes and the buttons. The edit boxes get no border of their own; a white shape
 * placed behind them draws it. No click handlers are attached here, so a window does nothing but
 * show and drag until its owner wires it up.
 */
#include "editors/windows.h"

#include "editors/window_parts.h"
#include "ui/screen_scaling.h"

namespace editors {

namespace {

using parts::Bold;
using parts::Button;
using parts::Close;
using parts::Frame;
using parts::Icon;
using parts::kPlain;
using parts::Text;
using parts::Title;

// Draws the white, bordered panel that an edit box sits on. It also makes the shape visible, so a
// caller that wants a frame hidden must hide it after this call or not pass it here.
void Box(ui::Shape& s, ui::Twips left, ui::Twips top, ui::Twips width, ui::Twips height) {
  s.SetFillStyle(0);
  s.SetFillColor(ui::kWhite);
  s.SetBorderColor(kFrameBorder);
  s.Move(left, top, width, height);
  s.SetVisible(true);
}

// The box is borderless because the panel from Box supplies the edge, so the two rectangles must
// be changed together. In Form6 the English text at 210, 930 sized 6015 by 1020 ends at 6225,
// 1950, just inside its panel, which runs from 120, 855 to 6300, 1995. Visibility is left alone.
void Edit(ui::TextBox& t, const ui::Font& font, ui::Twips left, ui::Twips top, ui::Twips width,
          ui::Twips height, bool multiLine = true) {
  t.SetMultiLine(multiLine);
  t.SetBorderStyle(0);
  t.SetFont(font);
  t.Move(left, top, width, height);
}

}  // namespace

// Members are initialised in the order the class declares them, so a control added here needs the
// same place in the header.
Form6::Form6(ui::Desktop& desktop, int dpi, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form6"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(AddArray<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Label2(Add<ui::Label>("Label2")),
      ModeShape(AddArray<ui::Shape>("ModeShape")),
      Text2(Add<ui::TextBox>("Text2")),
      Label3(Add<ui::Label>("Label3")),
      Text3(Add<ui::TextBox>("Text3")),
      Command1(Add<ui::CommandButton>("Command1")),
      Command2(Add<ui::CommandButton>("Command2")),
      Label4(Add<ui::Label>("Label4")) {
  Frame(*this, "句子修改", 6450, 4005, backgroundPicture);
  drag_.Attach(*this);
  Icon(IconImage, 105, 150);
  // Element 0 of the label array is hidden and stays unused; the title is drawn on element 111,
  // which Load creates and returns.
  Label1[0].SetVisible(false);
  Title(Label1.Load(111), "句子修改", 420, 165);
  Close(ExitCommand, 5790);
  // Set by hand rather than through Text, since this label has a fixed size instead of growing
  // with its caption.
  Label2.SetCaption("英文：");
  Label2.SetFont(kPlain);
  Label2.SetBackStyle(0);
  Label2.Move(165, 600, 1185, 375);
  Box(ModeShape.Load(1), 120, 855, 6180, 1140);
  Box(ModeShape[0], 105, 2400, 6180, 960);
  Edit(Text2, ui::Font{"Arial", 10.5}, 210, 930, 6015, 1020);
  Label3.SetCaption("中文：");
  Label3.SetFont(kPlain);
  Label3.SetBackStyle(0);
  Label3.Move(135, 2115, 1020, 255);
  Edit(Text3, kPlain, 210, 2505, 6060, 795);
  Button(Command1, "确定", 3480, 3450, 1365, 390);
  Button(Command2, "取消", 4890, 3450, 1380, 390);
  Text(Label4, "正在生成句子文件，请稍候...", 195, 3555, Bold(kPlain));
  // Text does not touch visibility, so the busy line is hidden explicitly. It shares the bottom
  // row with the buttons, starting at 195 while the first button starts at 3480.
  Label4.SetVisible(false);

  // The window's own creation step: scaled for the screen, left hidden.
  ui::ScaleWindowForScreen(*this, dpi, false);
}

// The scheduler is needed for Timer1, which is a member held by value, unlike the controls, which
// are references. Sizes stay as written below; no screen scaling is applied in this constructor.
Form8::Form8(ui::Desktop& desktop, ui::Scheduler& scheduler, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form8"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(Add<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Label2(Add<ui::Label>("Label2")),
      Label7(Add<ui::Label>("Label7")),
      Line1(Add<ui::Line>("Line1")),
      ModeShape(AddArray<ui::Shape>("ModeShape")),
      Text2(Add<ui::TextBox>("Text2")),
      Label3(Add<ui::Label>("Label3")),
      Text3(Add<ui::TextBox>("Text3")),
      Label5(Add<ui::Label>("Label5")),
      Combo2(Add<ui::ComboBox>("Combo2")),
      Combo1(Add<ui::ComboBox>("Combo1")),
      Command1(Add<ui::CommandButton>("Command1")),
      Command2(Add<ui::CommandButton>("Command2")),
      Timer1(scheduler) {
  Frame(*this, kTitle, 7965, 5505, backgroundPicture);
  drag_.Attach(*this);
  Icon(IconImage, 120, 150);
  // The caption and the title label both take kTitle. The label sizes itself to its text, so it
  // can also hold the longer kBusy without being moved.
  Title(Label1, kTitle, 420, 165);
  Close(ExitCommand, 7305);
  Text(Label2, "请输入英文句子：", 180, 600);
  // One colour serves the label and the line under it, so the two read as a single link. The line
  // lies 195 twips below the label's top and runs from 6990 to 7710; moving the label means moving
  // the line too.
  const ui::Color link = ui::Rgb(0, 0, 128);
  Text(Label7, "设置语音", 7005, 600);
  Label7.SetForeColor(link);
  Label7.SetMousePointer(ui::MousePointer::kCustom);
  Line1.SetPoints(6990, 795, 7710, 795);
  Line1.SetBorderColor(link);
  Box(ModeShape.Load(1), 135, 915, 7695, 1755);
  Box(ModeShape[0], 135, 3120, 7680, 1515);
  Edit(Text2, ui::Font{"Arial", 14.25}, 225, 1020, 7515, 1530);
  Text(Label3, "请输入中文句子：", 195, 2820);
  Edit(Text3, ui::Font{"新宋体", 10.5}, 240, 3210, 7500, 1305);
  Text(Label5, "添加至：", 195, 4755);
  // The course and the lesson are chosen from their lists only: a box that
  // took typing could show a lesson other than the one the window adds to.
  for (ui::ComboBox* list : {&Combo2, &Combo1}) {
    list->SetFont(kPlain);
    list->SetStyle(2);
  }
  // The two lists and the buttons share one row: the first list ends at 1830, the second runs from
  // 1875 to 4875, and the first button starts at 4995.
  Combo2.Move(180, 5025, 1650, 300);
  Combo1.Move(1875, 5025, 3000, 300);
  Button(Command1, "确定", 4995, 4965, 1365, 390);
  Button(Command2, "批量添加", 6405, 4965, 1380, 390);
  // Just the interval is set; what a tick does is decided by whoever attaches a handler.
  Timer1.SetInterval(100);
}

Form12::Form12(ui::Desktop& desktop, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form12"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(AddArray<ui::Label>("Label1")),
      Label4(Add<ui::Label>("Label4")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Label2(Add<ui::Label>("Label2")),
      ModeShape(AddArray<ui::Shape>("ModeShape")),
      Text7(Add<ui::TextBox>("Text7")),
      Label3(Add<ui::Label>("Label3")),
      Text9(Add<ui::TextBox>("Text9")),
      Label5(Add<ui::Label>("Label5")),
      Command4(Add<ui::CommandButton>("Command4")),
      Command5(Add<ui::CommandButton>("Command5")),
      Text10(Add<ui::TextBox>("Text10")),
      Command3(Add<ui::CommandButton>("Command3")),
      Command2(Add<ui::CommandButton>("Command2")) {
  Frame(*this, "句子拆分", 7950, 5490, backgroundPicture);
  drag_.Attach(*this);
  Icon(IconImage, 90, 150);
  Label1[0].SetVisible(false);
  Title(Label1.Load(111), "句子拆分", 375, 165);
  // Title makes its label visible, so the hiding line must come after it. The busy text stands to
  // the right of the window's title, at the same height.
  Title(Label4, "（正在生成句子文件，请稍候...）", 1275, 165);
  Label4.SetVisible(false);
  Close(ExitCommand, 7290);
  Text(Label2, "请在英文句子中需要拆分的位置插入分隔符*", 180, 630);
  Box(ModeShape.Load(1), 135, 960, 7620, 1560);
  Edit(Text7, ui::Font{"Arial", 12}, 225, 1050, 7395, 1290);
  Text(Label3, "请在中文句子中需要拆分的位置插入分隔符*", 180, 2640);
  Box(ModeShape[0], 150, 2955, 7605, 1560);
  Edit(Text9, ui::Font{"新宋体", 10.5}, 255, 3060, 7320, 1365);
  Text(Label5, "请点击“朗读”按钮，当朗读至分隔符时点击“语音截取”按钮，然后点击拆分按钮：", 210,
       4650, ui::Font{"宋体", 9});
  Button(Command4, "朗读", 150, 4965, 1380, 390);
  Button(Command5, "语音截取", 1545, 4965, 1380, 390);
  // A third panel, for the small cut time box. It has the same top and height as the buttons
  // beside it, so the row lines up.
  Box(ModeShape.Load(2), 2970, 4965, 1965, 390);
  // The one edit box in these windows built as a single line; the others take the multi-line
  // default.
  Edit(Text10, ui::Font{"宋体", 9}, 3075, 5025, 1515, 285, false);
  // The box starts with a number in it, so reading it before any cut time is set gives "0" and not
  // an empty text.
  Text10.SetText("0");
  Button(Command3, "拆分", 4980, 4965, 1380, 390);
  Button(Command2, "取消", 6390, 4965, 1380, 390);
}

Form13::Form13(ui::Desktop& desktop, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form13"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(AddArray<ui::Label>("Label1")),
      Label2(Add<ui::Label>("Label2")),
      ModeShape(AddArray<ui::Shape>("ModeShape")),
      Text4(Add<ui::TextBox>("Text4")),
      Command3(Add<ui::CommandButton>("Command3")),
      Command2(Add<ui::CommandButton>("Command2")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Label4(Add<ui::Label>("Label4")) {
  Frame(*this, "添加词组", 5685, 3165, backgroundPicture);
  drag_.Attach(*this);
  Icon(IconImage, 120, 150);
  Label1[0].SetVisible(false);
  Title(Label1.Load(111), "添加词组", 405, 165);
  Text(Label2, "请将需要添加的词组用[ ]号括起来：", 135, 615);
  // This window has one edit box and so needs one panel, element 1. Element 0 is never given a
  // place or colours, and is hidden.
  ModeShape[0].SetVisible(false);
  Box(ModeShape.Load(1), 60, 870, 5520, 1740);
  Edit(Text4, ui::Font{"Arial", 12}, 135, 930, 5370, 1590);
  Button(Command3, "确定", 2850, 2670, 1320, 390);
  Button(Command2, "取消", 4200, 2670, 1380, 390);
  Close(ExitCommand, 5025);
  // The busy text waits hidden to the left of the buttons, in the space before 2850. A longer
  // caption would grow towards them, because the label sizes itself.
  Text(Label4, "正在生成句子文件，请稍候...", 135, 2790, Bold(kPlain));
  Label4.SetVisible(false);
}

}  // namespace editors
