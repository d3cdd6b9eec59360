/*
 * Builds the two authoring windows entirely in their constructors. Each initialiser list adds the
 * controls to the form by name and binds the public references to them; the body then sets frame,
 * places, texts and fonts, largely through the shared editors::parts helpers. Apart from dragging,
 * no behaviour is attached here: click and tick handlers have to be set through those references.
 * Places are in twips and have to fit the window size passed to Frame.
 */
#include "authoring/windows.h"

#include "editors/window_parts.h"
#include "editors/windows.h"

namespace authoring {

namespace {

using editors::parts::Button;
using editors::parts::Close;
using editors::parts::Frame;
using editors::parts::Icon;
using editors::parts::kPlain;
using editors::parts::ShownText;
using editors::parts::Title;

}  // namespace

Form10::Form10(ui::Desktop& desktop, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form10"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(AddArray<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Label2(Add<ui::Label>("Label2")),
      Label7(Add<ui::Label>("Label7")),
      Line1(Add<ui::Line>("Line1")),
      Text1(Add<ui::TextBox>("Text1")),
      Label3(Add<ui::Label>("Label3")),
      Option1(Add<ui::OptionButton>("Option1")),
      Option2(Add<ui::OptionButton>("Option2")),
      Command1(Add<ui::CommandButton>("Command1")),
      Command2(Add<ui::CommandButton>("Command2")),
      SenCountLabel(Add<ui::Label>("SenCountLabel")) {
  Frame(*this, kTitle, 12000, 9000, backgroundPicture);
  drag_.Attach(*this);
  Icon(IconImage, 90, 135);
  // Element 0 is hidden, and its place lies beyond the 12000-wide window as well; the title text
  // goes to element 111, loaded below.
  Label1[0].Move(14145, 7380);
  Label1[0].SetVisible(false);
  Title(Label1.Load(111), kTitle, 390, 150);
  Close(ExitCommand, 11340);
  ShownText(Label2, kEnglishFirst, 180, 615);
  const ui::Color link = ui::Rgb(0, 0, 128);
  ShownText(Label7, "查看示例文本", 10635, 600);
  Label7.SetForeColor(link);
  Label7.SetMousePointer(ui::MousePointer::kCustom);
  // Serves as Label7's underline: same colour, 195 twips below the label's top, starting 15 twips
  // to its left.
  Line1.SetPoints(10620, 795, 11745, 795);
  Line1.SetBorderColor(link);
  Text1.SetMultiLine(true);
  Text1.SetScrollBars(2);
  Text1.SetFont(ui::Font{"新宋体", 10.5});
  Text1.Move(105, 930, 11775, 7485);
  ShownText(Label3, "格式选择：", 255, 8595);
  const ui::Color pale = ui::Rgb(240, 247, 255);
  Option1.SetCaption("英上中下");
  Option1.SetBackColor(pale);
  Option1.SetFont(kPlain);
  Option1.Move(1320, 8505, 1170, 390);
  Option2.SetCaption("中上英下");
  Option2.SetBackColor(pale);
  Option2.SetFont(kPlain);
  Option2.Move(2625, 8520, 1215, 345);
  Button(Command1, "确定", 9075, 8505, 1365, 390);
  Button(Command2, "取消", 10485, 8505, 1380, 390);
  // A top of 10365 lies below the 9000-high window, so the label stays out of sight at this place.
  SenCountLabel.SetBackStyle(0);
  SenCountLabel.Move(3390, 10365, 3690, 705);
}

Form14::Form14(ui::Desktop& desktop, ui::Scheduler& scheduler, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form14"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(AddArray<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Label2(AddArray<ui::Label>("Label2")),
      ModeShape(AddArray<ui::Shape>("ModeShape")),
      Text2(Add<ui::TextBox>("Text2")),
      Text1(Add<ui::TextBox>("Text1")),
      Command1(Add<ui::CommandButton>("Command1")),
      Command3(Add<ui::CommandButton>("Command3")),
      Timer1(scheduler) {
  Frame(*this, kTitle, 5670, 3165, backgroundPicture);
  drag_.Attach(*this);
  Icon(IconImage, 105, 165);
  Label1[0].SetVisible(false);
  Title(Label1.Load(111), kTitle, 405, 180);
  Close(ExitCommand, 5010);
  ShownText(Label2[0], "请输入当前课本名称：", 180, 645);
  ShownText(Label2.Load(1), "请输入当前课程名称：", 180, 1650);
  auto frame = [](ui::Shape& s, ui::Twips left, ui::Twips top) {
    s.SetFillStyle(0);
    s.SetFillColor(ui::kWhite);
    s.SetBorderColor(editors::kFrameBorder);
    s.Move(left, top, 5340, 480);
    s.SetVisible(true);
  };
  // Element 1 goes behind Text2 and element 0 behind Text1, so the indexes run against the
  // top-to-bottom order. Text2 starts at 270 and is 5085 wide, so it ends at 5355, inside its
  // frame from 180 to 5520.
  frame(ModeShape.Load(1), 180, 990);
  frame(ModeShape[0], 165, 1995);
  // The shapes behind draw the visible border, so the boxes carry none.
  for (ui::TextBox* t : {&Text2, &Text1}) {
    t->SetBorderStyle(0);
    t->SetFont(kPlain);
  }
  Text2.Move(270, 1095, 5085, 300);
  Text1.Move(255, 2100, 5145, 285);
  Button(Command1, "确定", 2790, 2655, 1365, 390);
  Button(Command3, "取消", 4185, 2655, 1320, 390);
  Timer1.SetInterval(100);
}

}  // namespace authoring
