#pragma once

// The wave recorder: a small recorder window, loaded hidden, that the main
// window uses as its second read-after recording engine. It records through
// its own capture device, opened under the alias "capture" of its own
// command service, and keeps its format and automatic-save choices in the
// per-user settings store (application "AudioRecorder", section "StartUp").

#include <memory>
#include <string>

#include "platform/capture/capture_commands.h"
#include "platform/clock/clock.h"
#include "ui/form.h"

namespace app {
class App;
}
namespace platform {
class FileQueries;
class SettingsStore;
}  // namespace platform

namespace recorder {

// What the recorder knows for the whole run, whether its window exists or
// not.
struct RecorderState {
  int Rate = 0;         // samples per second of the capture format
  int Channels = 0;     // 1 mono, 2 stereo
  int Resolution = 0;   // bits per sample, 8 or 16
  std::string WaveFileName;        // file name of an automatic save
  bool WaveAutomaticSave = false;  // save when a programmed recording ends
  bool ManualRecording = true;     // false: a programmed recording is armed
  platform::DateTime RecordStartTime, RecordStopTime;
  bool ProgrammedRunning = false;
  bool ProgrammedDone = false;
  bool CapturePlaying = false;
  std::string MidiFile;  // a file to play while recording; empty for none
  // A recording saved under a short name that still has to get its long one.
  bool RenamePending = false;
  std::string RenameSource, RenameTarget;
  std::string ModeCaption;
  std::string StatisticsText;
};

// The settings kept in the per-user store, and what a missing or unusable
// value gives.
inline constexpr const char* kStoreApp = "AudioRecorder";
inline constexpr const char* kStoreSection = "StartUp";
inline constexpr int kDefaultRate = 110025;
inline constexpr int kDefaultChannels = 1;
inline constexpr int kDefaultResolution = 16;
inline constexpr const char* kDefaultWaveFileName = "C:\\Radio.wav";

// The recorder window: never shown by the program; its unload closes the
// capture device and keeps the settings.
class AudioRecorder : public ui::Form {
 public:
  explicit AudioRecorder(ui::Desktop& desktop);
};

class Recorder {
 public:
  explicit Recorder(app::App& app);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Given by the program (tests give fakes): the capture devices the
  // recorder opens, the settings store, file moves for the pending rename,
  // and the clock of the programmed recording's times.
  platform::CaptureCommandService::DeviceFactory MakeCaptureDevice;
  platform::SettingsStore* store = nullptr;
  platform::FileQueries* files = nullptr;
  const platform::Clock* clock = nullptr;

  RecorderState state;

  // The window, created hidden with its load handler at the first call;
  // nullptr from Window() while it does not exist.
  AudioRecorder& Load();
  AudioRecorder* Window() const { return window_.get(); }
  // Closes the window: its unload handler runs, then it is destroyed.
  // Nothing when it does not exist.
  void Close();

  // The recorder's own command service (its devices and nothing else).
  platform::CaptureCommandService& Commands() { return commands_; }

  // The command steps of the window.
  void OpenCaptureDevice();
  void SetCaptureFormat();
  void CloseCaptureDevice();
  // The five settings from the store, and back.
  void ReadSettings();
  void SaveSettings();
  // Gives a recording saved under a short name its long name.
  void CompleteRename();

  // The window's load and unload handlers.
  void Form_Load();
  void Form_Unload();

 private:
  void Send(const std::string& command);

  app::App& app_;
  platform::CaptureCommandService commands_;
  std::unique_ptr<AudioRecorder> window_;
};

// A stored value as the recorder reads it: a whole number within
// [lo, hi] (rounded, halves to even), or `fallback` for anything else.
int StoredInteger(const std::string& text, int lo, int hi, int fallback);
// "True"/"False" in any case, or a number (not 0 is true); else `fallback`.
bool StoredSwitch(const std::string& text, bool fallback);

}  // namespace recorder
