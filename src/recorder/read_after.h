#pragma once
// Read-after recording in sentence study: the learner records their own
// reading of the current sentence and plays it back. Engine 1 is the main
// window's wave audio device MMControl1 on Recorder.wav in the program
// folder (opened, never written: the recording stays in the device); engine
// 2 is the wave recorder window, loaded hidden.

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}
namespace platform {
class MciDevice;
}
namespace ui {
class CommandButton;
}

namespace recorder {

class ReadAfter {
 public:
  explicit ReadAfter(app::App& app) : app_(app) {}
  ReadAfter(const ReadAfter&) = delete;
  ReadAfter& operator=(const ReadAfter&) = delete;

  // Given by the program: engine 1's device.
  platform::MciDevice* MMControl1 = nullptr;

  // The three buttons of the sentence-study panel and their handlers.
  void Bind(app::MainForm& form);
  // "录音引擎1"/"录音引擎2" and the word-browse "自动模式"/"手动模式".
  void BindMenus(menus::Form2& form2);

  // Start-up: engine 1's device set up and opened on Recorder.wav; a
  // failure leaves it unopened until the first recording opens it again.
  void PrepareDevice();

  void RecordCommand_Click();
  void RecordStopCommand_Click();
  // "您的读音": the recording heard from its start; one still under way ends
  // first, as by "停止", and the panel says so.
  void UserVoiceCommand_Click();

  // Sentence study left (another mode, the mini bar) or the engine changed
  // while recording: the recording ends as by "停止", keeping what it holds,
  // so that nothing records behind a panel that is not shown.
  void EndRecordingUnderWay();
  // A change of sentence while recording: the recording is stopped (engine
  // 1 "stop", engine 2 the recorder's Stop) so that none runs on unseen.
  // The buttons are set back by the sentence change itself.
  void StopForSentenceChange();
  // The idle state: "录音" shown, "停止" hidden, "您的读音" disabled.
  void ResetButtons();

  void SenRecSet_Click(int index);
  void RecordModeSet_Click(int index);

  // A recording is under way on engine `RecordingEngine()` (1 or 2; 0 none).
  int RecordingEngine() const { return recording_engine_; }

 private:
  bool Engine1() const;
  // Sets up and opens engine 1's device on Recorder.wav.
  void OpenDevice();
  void NoDevice();

  app::App& app_;
  ui::CommandButton* record_ = nullptr;
  ui::CommandButton* stop_ = nullptr;
  ui::CommandButton* voice_ = nullptr;
  int recording_engine_ = 0;
};

// The notice of a recording that found no recording device.
inline constexpr const char* kNoRecordingDevice = "没有找到录音设备，无法录音。";

}  // namespace recorder
