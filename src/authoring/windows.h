#pragma once
// The windows of lesson authoring: the batch import Form10 "批量添加句子"
// and the naming window Form14 "课程编辑". Each is a borderless tool window
// without a task-bar entry, on its background picture, with a white title
// beside a small icon and a close button in the top right corner, dragged
// by its bare surface. The windows only hold controls; authoring::Authoring
// gives them their behaviour.

#include <string>

#include "ui/controls.h"
#include "ui/drag.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace authoring {

class Form10 : public ui::Form {
 public:
  Form10(ui::Desktop& desktop, const std::string& backgroundPicture);

  static constexpr const char* kTitle = "批量添加句子";
  static constexpr const char* kEnglishFirst = "文本格式：一行英文，一行中文，英文在上，中文在下";
  static constexpr const char* kChineseFirst = "文本格式：一行中文，一行英文，中文在上，英文在下";

  ui::ControlArray<ui::Image>& IconImage;  // element 24
  ui::ControlArray<ui::Label>& Label1;     // element 111: the title
  ui::CommandButton& ExitCommand;
  ui::Label& Label2;  // the format hint
  ui::Label& Label7;  // "查看示例文本"
  ui::Line& Line1;
  ui::TextBox& Text1;  // the text to import
  ui::Label& Label3;
  ui::OptionButton& Option1;    // "英上中下"
  ui::OptionButton& Option2;    // "中上英下"
  ui::CommandButton& Command1;  // "确定"
  ui::CommandButton& Command2;  // "取消"
  ui::Label& SenCountLabel;     // the line count of a run

 private:
  ui::WindowDrag drag_;
};

class Form14 : public ui::Form {
 public:
  Form14(ui::Desktop& desktop, ui::Scheduler& scheduler, const std::string& backgroundPicture);

  static constexpr const char* kTitle = "课程编辑";

  ui::ControlArray<ui::Image>& IconImage;  // element 24
  ui::ControlArray<ui::Label>& Label1;     // element 111: the title
  ui::CommandButton& ExitCommand;
  ui::ControlArray<ui::Label>& Label2;     // the two prompts
  ui::ControlArray<ui::Shape>& ModeShape;  // the frames behind the boxes
  ui::TextBox& Text2;                      // the course name after "[自建]"
  ui::TextBox& Text1;                      // the lesson title
  ui::CommandButton& Command1;             // "确定"
  ui::CommandButton& Command3;             // "取消"
  ui::Timer Timer1;                        // 100 ms: the title box takes the focus

 private:
  ui::WindowDrag drag_;
};

}  // namespace authoring
