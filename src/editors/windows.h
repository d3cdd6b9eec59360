#pragma once
// The sentence editors' windows: the edit window Form6 "句子修改", the
// add-sentence window Form8 "添加句子", the split window Form12 "句子拆分"
// and the add-phrase window Form13 "添加词组". Each is a borderless tool
// window without a task-bar entry, drawn on its background picture with a
// white title beside a small icon and a close button in the top right
// corner, and dragged by its bare surface. The windows only hold controls;
// editors::Editors gives them their behaviour.

#include <string>

#include "ui/controls.h"
#include "ui/drag.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace editors {

// The frames' border colour behind every text box.
inline constexpr ui::Color kFrameBorder = ui::Rgb(152, 179, 205);

class Form6 : public ui::Form {
 public:
  // Where the window waits, out of sight (screen twips, not scaled).
  static constexpr ui::Twips kParkedTop = -8560;

  // Builds the window as designed, scaled for a screen of `dpi`, hidden.
  Form6(ui::Desktop& desktop, int dpi, const std::string& backgroundPicture);

  ui::ControlArray<ui::Image>& IconImage;  // element 24
  ui::ControlArray<ui::Label>& Label1;     // element 111: the title
  ui::CommandButton& ExitCommand;
  ui::Label& Label2;
  ui::ControlArray<ui::Shape>& ModeShape;  // frames 0 and 1
  ui::TextBox& Text2;  // the English
  ui::Label& Label3;
  ui::TextBox& Text3;  // the Chinese
  ui::CommandButton& Command1;  // "确定"
  ui::CommandButton& Command2;  // "取消"
  ui::Label& Label4;            // "正在生成句子文件，请稍候..."

 private:
  ui::WindowDrag drag_;  // moved by its bare surface
};

class Form8 : public ui::Form {
 public:
  Form8(ui::Desktop& desktop, ui::Scheduler& scheduler, const std::string& backgroundPicture);

  static constexpr const char* kTitle = "添加句子";
  static constexpr const char* kBusy = "正在生成句子文件，请稍候...";

  ui::ControlArray<ui::Image>& IconImage;  // element 24
  ui::Label& Label1;                       // the title, or the busy text
  ui::CommandButton& ExitCommand;
  ui::Label& Label2;
  ui::Label& Label7;  // "设置语音"
  ui::Line& Line1;    // its underline
  ui::ControlArray<ui::Shape>& ModeShape;
  ui::TextBox& Text2;  // the English
  ui::Label& Label3;
  ui::TextBox& Text3;  // the Chinese
  ui::Label& Label5;
  ui::ComboBox& Combo2;  // the course
  ui::ComboBox& Combo1;  // the lesson
  ui::CommandButton& Command1;  // "确定"
  ui::CommandButton& Command2;  // "批量添加"
  ui::Timer Timer1;             // 100 ms: gives the English box the focus

 private:
  ui::WindowDrag drag_;
};

class Form12 : public ui::Form {
 public:
  Form12(ui::Desktop& desktop, const std::string& backgroundPicture);

  ui::ControlArray<ui::Image>& IconImage;
  ui::ControlArray<ui::Label>& Label1;  // element 111: the title
  ui::Label& Label4;                    // the busy text
  ui::CommandButton& ExitCommand;
  ui::Label& Label2;
  ui::ControlArray<ui::Shape>& ModeShape;  // frames 0 to 2
  ui::TextBox& Text7;                      // the English
  ui::Label& Label3;
  ui::TextBox& Text9;  // the Chinese
  ui::Label& Label5;
  ui::CommandButton& Command4;  // "朗读"
  ui::CommandButton& Command5;  // "语音截取"
  ui::TextBox& Text10;          // the cut time
  ui::CommandButton& Command3;  // "拆分"
  ui::CommandButton& Command2;  // "取消"

 private:
  ui::WindowDrag drag_;
};

class Form13 : public ui::Form {
 public:
  Form13(ui::Desktop& desktop, const std::string& backgroundPicture);

  ui::ControlArray<ui::Image>& IconImage;
  ui::ControlArray<ui::Label>& Label1;  // element 111: the title
  ui::Label& Label2;
  ui::ControlArray<ui::Shape>& ModeShape;  // frame 1
  ui::TextBox& Text4;                      // the English with its marks
  ui::CommandButton& Command3;             // "确定"
  ui::CommandButton& Command2;             // "取消"
  ui::CommandButton& ExitCommand;
  ui::Label& Label4;  // the busy text

 private:
  ui::WindowDrag drag_;
};

}  // namespace editors
