/*
 * Runs the learner's record, stop and play-back buttons over two engines: the MCI wave device, or
 * the recorder window. Starting a recording notes its engine in recording_engine_, and stopping
 * goes by that note, so a change of RecordMode cannot leave a recording running on the engine left
 * behind. Bind and BindMenus route the clicks here, and Bind has to run before the buttons can
 * follow the state.
 */
#include "recorder/read_after.h"

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "menus/form2.h"
#include "platform/mci/mci_device.h"
#include "ui/menu.h"

namespace recorder {

void ReadAfter::Bind(app::MainForm& form) {
  record_ = &form.RecordCommand;
  stop_ = &form.RecordStopCommand;
  voice_ = &form.UserVoiceCommand;
  record_->OnClick = [this] { RecordCommand_Click(); };
  stop_->OnClick = [this] { RecordStopCommand_Click(); };
  voice_->OnClick = [this] { UserVoiceCommand_Click(); };
}

void ReadAfter::BindMenus(menus::Form2& m) {
  for (int i : {0, 1}) {
    m.Item("SenRecSet", i).OnClick = [this, i] { SenRecSet_Click(i); };
    m.Item("RecordModeSet", i).OnClick = [this, i] { RecordModeSet_Click(i); };
  }
}

bool ReadAfter::Engine1() const { return app_.state.reading.RecordMode == 1; }

void ReadAfter::OpenDevice() {
  if (MMControl1 == nullptr) return;
  platform::MciDevice& d = *MMControl1;
  d.SetNotify(false);
  d.SetWait(true);
  d.SetShareable(false);
  d.SetDeviceType("WaveAudio");
  // Closing first lets a device left open by an earlier call start over with the file name set
  // below.
  d.Command("close");
  std::optional<std::filesystem::path> file = app_.folder.Resolve("Recorder.wav");
  // An unresolved path becomes an empty name and the open is still sent. Its result is not looked
  // at: a failure shows up when "record" is refused.
  d.SetFileName(file ? file->string() : std::string());
  d.Command("open");
}

void ReadAfter::PrepareDevice() { OpenDevice(); }

void ReadAfter::ResetButtons() {
  if (record_) record_->SetVisible(true);
  if (stop_) stop_->SetVisible(false);
  if (voice_) voice_->SetEnabled(false);
}

// RecordCommand_Click swaps the buttons before it tries the engine, so a failed start has to swap
// them back here.
void ReadAfter::NoDevice() {
  recording_engine_ = 0;
  if (record_) record_->SetVisible(true);
  if (stop_) stop_->SetVisible(false);
  if (app_.dialogs) app_.dialogs->Notice(kNoRecordingDevice);
}

void ReadAfter::RecordCommand_Click() {
  if (record_) record_->SetVisible(false);
  if (stop_) stop_->SetVisible(true);
  if (Engine1()) {
    // A fresh open discards whatever the device held, a recording still
    // under way included.
    OpenDevice();
    if (MMControl1 == nullptr || MMControl1->Command("record") != platform::MciError::None) {
      NoDevice();
      return;
    }
    recording_engine_ = 1;
  } else {
    Recorder& r = app_.recorder;
    r.Load();
    r.cmdReset_Click();
    r.cmdRecord_Click();
    // cmdRecord_Click returns no result, so the device is asked whether it really is recording.
    if (!r.CaptureRecording()) {
      NoDevice();
      return;
    }
    recording_engine_ = 2;
  }
}

void ReadAfter::RecordStopCommand_Click() {
  if (record_) record_->SetVisible(true);
  if (stop_) stop_->SetVisible(false);
  // The engine that records is stopped, whichever is chosen now.
  const int engine = recording_engine_ != 0 ? recording_engine_ : Engine1() ? 1 : 2;
  if (engine == 1) {
    if (MMControl1) MMControl1->Command("stop");
  } else {
    app_.recorder.Load();
    app_.recorder.cmdStop_Click();
  }
  recording_engine_ = 0;
  app_.playback.ReadTimer.SetEnabled(false);
  app_.playback.VoicePause();
  if (voice_) voice_->SetEnabled(true);
}

void ReadAfter::UserVoiceCommand_Click() {
  // A recording under way ends as by "停止", and what it holds is heard.
  EndRecordingUnderWay();
  if (Engine1()) {
    if (MMControl1 == nullptr) return;
    MMControl1->SetFrom(0);
    MMControl1->Command("play");
  } else {
    // The recorder plays from its slider, which nothing here moves: 0.
    app_.recorder.Load();
    app_.recorder.cmdPlay_Click();
  }
}

void ReadAfter::EndRecordingUnderWay() {
  if (recording_engine_ != 0) RecordStopCommand_Click();
}

// Unlike RecordStopCommand_Click, this leaves the buttons and the lesson's playback alone.
void ReadAfter::StopForSentenceChange() {
  if (recording_engine_ == 1) {
    if (MMControl1) MMControl1->Command("stop");
  } else if (recording_engine_ == 2) {
    app_.recorder.cmdStop_Click();
  }
  recording_engine_ = 0;
}

void ReadAfter::SenRecSet_Click(int index) {
  // No microphone stays open behind the other engine.
  EndRecordingUnderWay();
  // Loading comes before the mode is changed: if Load throws for want of a desktop, RecordMode
  // keeps its old value.
  if (index == 1) app_.recorder.Load();
  app_.state.reading.RecordMode = index == 0 ? 1 : 2;
  // The newly chosen engine does not hold what the other one recorded, so play-back waits for the
  // next stop.
  if (voice_) voice_->SetEnabled(false);
  menus::Form2& m = app_.form2();
  ui::CheckOneOf(m.Group("SenRecSet"), m.Item("SenRecSet", index));
}

void ReadAfter::RecordModeSet_Click(int index) {
  app_.state.reading.WordAutoMode = index == 0;
  if (index == 1) app_.recorder.Load();
  menus::Form2& m = app_.form2();
  ui::CheckOneOf(m.Group("RecordModeSet"), m.Item("RecordModeSet", index));
}

}  // namespace recorder
