#pragma once
// The real-voice timing window Form9 "语音制作": the learner plays the
// recording of a lesson of their own course on the window's own multimedia
// device, marks where the main window's current sentence starts and ends,
// and the window writes both times into fields 2 and 3 of that sentence's
// record.
//
// The window works on the lesson that is loaded: its recording is
// Sound\<LoadedBook>\<LoadedLessonIndex>.mp3 and every store writes the
// main window's current sentence, which the window follows. While it is
// open it holds the English voice off (InputLoad) and the main window
// plays nothing; closing it saves the lesson and opens the lesson media
// again on the engine in use, so a recording added meanwhile plays at once.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls.h"
#include "ui/drag.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace platform {
class MciDevice;
}

namespace authoring {

// The window's controls, placed as designed (twips at 96 DPI). The frame
// that holds the two marks is drawn as its filled rectangle `Frame1`, with
// its controls on the window at the frame's place, so that its two labels
// are painted in front of it.
class Form9 : public ui::Form {
 public:
  Form9(ui::Desktop& desktop, ui::Scheduler& scheduler, const std::string& backgroundPicture);

  static constexpr const char* kTitle = "语音制作";
  // The frame's place on the window: its controls are designed relative to it.
  static constexpr ui::Twips kFrameLeft = 135, kFrameTop = 4095;

  ui::ControlArray<ui::Shape>& Shape1;     // 0, 1: the white panels behind the two text boxes
  ui::Shape& Frame1;                       // the pale frame of the two marks
  ui::ControlArray<ui::Image>& IconImage;  // element 24
  ui::ControlArray<ui::Label>& Label1;     // 111 the title, 2 "英文：", 3 "中文：", 0 and 1 in the frame
  ui::CommandButton& ExitCommand;
  ui::Label& Label2;  // "使用说明"
  ui::Line& Line1;
  ui::TextBox& Text1;  // the English of the current sentence
  ui::TextBox& Text2;  // its Chinese
  ui::CommandButton& Command11;  // start − 0.1
  ui::TextBox& Text3;            // the start box
  ui::CommandButton& Command10;  // start + 0.1
  ui::CommandButton& Command13;  // end − 0.1
  ui::TextBox& Text4;            // the end box
  ui::CommandButton& Command12;  // end + 0.1
  // The multimedia control's own play and pause buttons.
  ui::CommandButton& PlayButton;
  ui::CommandButton& PauseButton;
  ui::Slider& Slider1;
  ui::CommandButton& Command8;  // "添加MP3"
  ui::CommandButton& Command3;  // "打开"
  ui::CommandButton& Command2;  // "上一句"
  ui::CommandButton& Command4;  // "开始点"
  ui::CommandButton& Command5;  // "结束点"
  ui::CommandButton& Command1;  // "下一句"
  ui::CommandButton& Command6;  // "朗读句子"
  ui::Timer Timer1;             // 100 ms: the slider follows the playing position
  ui::Timer Timer2;             // 1000 ms: "打开" follows the recording file

 private:
  ui::WindowDrag drag_;
};

class TimingWindow {
 public:
  explicit TimingWindow(app::App& app);
  ~TimingWindow();
  TimingWindow(const TimingWindow&) = delete;
  TimingWindow& operator=(const TimingWindow&) = delete;

  // The main window whose sentence the window shows and moves.
  void Bind(app::MainForm& form);
  // The window's own multimedia device (MMControl1).
  platform::MciDevice* MMControl1 = nullptr;

  Form9* form9() const { return form9_.get(); }
  bool IsOpen() const { return form9_ != nullptr; }

  // "添加真人语音": the window loaded and shown, or brought to the front.
  void Show();
  // The close button: the device closed, the voice released, the lesson
  // saved, the lesson media opened again and the current sentence made
  // current again (it may have new times).
  void Close();
  // The exit, before the main window closes: the same without opening the
  // media again.
  void CloseForExit();
  // A lesson load: another lesson than the one the window works on closes
  // the window first (its times saved to the lesson they belong to).
  void LessonLoading();
  // The loaded lesson's file is about to be deleted or moved: the window
  // closes (its times saved while the file is still there) without
  // opening the media again.
  void LessonLeaving();
  // The main window made another sentence current: the window shows it.
  void SentenceBecameCurrent();

  // ---- The window's procedures and commands ----------------------------------------
  // Shows the current sentence: its texts and its stored times.
  void kmd();
  // The two boxes into fields 2 and 3 of the current sentence, then saved.
  void SavePickSound();
  void NextSentence();      // "下一句"
  void PreviousSentence();  // "上一句"
  void MarkStart();         // "开始点"
  void MarkEnd();           // "结束点"
  // "-" / "+": box 3 (start) or 4 (end) stepped by `by` seconds.
  void StepBox(int box, double by);
  void TrySentence();       // "朗读句子"
  void OpenRecording();     // "打开"
  void AddRecording();      // "添加MP3"
  void SliderDown();
  void SliderUp(ui::Twips x);

  // The recording of the loaded lesson, relative to the program folder
  // ("" when no lesson is loaded).
  std::string RecordingFile() const;

 private:
  void Load();
  void Finish(bool reopenMedia);
  // Sends the open steps of "打开" (1 to 5); true when the device opened.
  bool OpenDevice();
  void EnableMarks(bool on);
  void FollowPosition();
  void WatchFile();
  std::string PositionText() const;
  void SetPlayEnabled();
  bool HasSentence() const;

  app::App& app_;
  app::MainForm* form_ = nullptr;
  std::unique_ptr<Form9> form9_;
  // The lesson the window was opened on.
  std::string book_;
  long lesson_ = 0;
};

}  // namespace authoring
