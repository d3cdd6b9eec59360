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
#include "platform/clock/date_format.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"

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
  int Rate = 0;                    // samples per second of the capture format
  int Channels = 0;                // 1 mono, 2 stereo
  int Resolution = 0;              // bits per sample, 8 or 16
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
inline constexpr const char* kNoMidiDecoder =
    "No MIDI decoder is installed: the file cannot be played while recording.";
inline constexpr const char* kDefaultWebAddress = "https://en.wikipedia.org/wiki/WAV";

// The recorder window: never shown by the program; its unload closes the
// capture device and keeps the settings. The seven buttons stand in one row
// along the top; the slider picks where Play starts; the statistics label
// and the caption follow the device through the 200 ms poll.
class AudioRecorder : public ui::Form {
 public:
  explicit AudioRecorder(ui::Desktop& desktop);
  ui::CommandButton& cmdReset;
  ui::CommandButton& cmdRecord;
  ui::CommandButton& cmdStop;
  ui::CommandButton& cmdPlay;
  ui::CommandButton& cmdSave;
  ui::CommandButton& cmdWeb;
  ui::CommandButton& cmdSettings;
  ui::Frame& SliderFrame;
  ui::Slider& Slider1;
  ui::Frame& StatisticsFrame;
  ui::Label& StatisticsLabel;
};

// The recorder's settings window: rate, channels, bits, manual or
// programmed recording with its times, automatic saving with its file name,
// and a MIDI file to play while recording.
class FrmSettings : public ui::Form {
 public:
  explicit FrmSettings(ui::Desktop& desktop);
  ui::Frame& RateFrame;
  ui::OptionButton& optRate44100;
  ui::OptionButton& optRate22050;
  ui::OptionButton& optRate11025;
  ui::OptionButton& optRate8000;
  ui::OptionButton& optRate6000;
  ui::Frame& ChannelsFrame;
  ui::OptionButton& optStereo;
  ui::OptionButton& optMono;
  ui::Frame& ResolutionFrame;
  ui::OptionButton& opt8bits;
  ui::OptionButton& opt16bits;
  ui::Frame& RecordingFrame;
  ui::OptionButton& optRecordImmediate;
  ui::OptionButton& optRecordProgrammed;
  ui::Frame& TimesFrame;
  ui::CommandButton& cmdStartTime;
  ui::CommandButton& cmdStopTime;
  ui::Frame& SavingFrame;
  ui::OptionButton& Option10;
  ui::OptionButton& Option11;
  ui::CommandButton& cmdFileName;
  ui::Label& lblTimes;
  ui::CommandButton& cmdMidi;
  ui::CommandButton& cmdOke;
};

class Recorder {
 public:
  explicit Recorder(app::App& app);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Given by the program (tests give fakes): the capture devices the
  // recorder opens, the settings store, file queries and moves, the clock
  // of the programmed recording's times and how dates and times are
  // written and read.
  platform::CaptureCommandService::DeviceFactory MakeCaptureDevice;
  // Players of the MIDI files played while recording; not given, or giving
  // none, when no MIDI decoder is installed.
  platform::CaptureCommandService::SequencerFactory MakeSequencer;
  platform::SettingsStore* store = nullptr;
  platform::FileQueries* files = nullptr;
  const platform::Clock* clock = nullptr;
  platform::DateFormat dateFormat;
  // The page the Web button opens.
  std::string webAddress = kDefaultWebAddress;

  RecorderState state;

  // The window, created hidden with its load handler at the first call;
  // nullptr from Window() while it does not exist.
  AudioRecorder& Load();
  AudioRecorder* Window() const { return window_.get(); }
  // Closes the window: its unload handler runs, then it is destroyed.
  // Nothing when it does not exist.
  void Close();

  // The settings window, created hidden at the first call.
  FrmSettings& Settings();
  FrmSettings* SettingsWindow() const { return settings_.get(); }

  // The recorder's own command service (its devices and nothing else).
  platform::CaptureCommandService& Commands() { return commands_; }

  // The command steps.
  bool FileExists(const std::string& path) const;
  std::string GetShortName(const std::string& path) const;
  static bool HasSpace(const std::string& text);
  void OpenCaptureDevice();
  void SetCaptureFormat();
  void StartRecording();
  // False, with the message shown and the recording kept, when the file
  // could not be written.
  bool SaveRecording(const std::string& path);
  void StopRecording();
  const std::string& ReadCaptureMode();
  const std::string& ReadCaptureStatistics();
  void CloseCaptureDevice();
  long GetCapturePosition();
  void PlayCaptureFrom(long ms);
  // Whether the capture device is recording (false without a device).
  bool CaptureRecording();

  // The five settings from the store, and back.
  void ReadSettings();
  void SaveSettings();
  // Gives a recording saved under a short name its long name.
  void CompleteRename();

  // The window's buttons and poll.
  void cmdReset_Click();
  void cmdRecord_Click();
  void cmdStop_Click();
  void cmdPlay_Click();
  void cmdSave_Click();
  void cmdSettings_Click();
  void cmdWeb_Click();
  void Timer2_Timer();
  ui::Timer Timer2;

  // The name the save dialog proposes.
  std::string ProposedSaveName() const;
  // The name an automatic save writes in the program folder.
  std::string AutomaticSaveName() const;
  std::string TimeText(const platform::DateTime& t) const;

  // The settings window's options and buttons.
  void LoadSettingsWindow();
  void SelectRecordingMode(bool manual);
  void cmdStartTime_Click();
  void cmdStopTime_Click();
  void cmdFileName_Click();
  void cmdMidi_Click();

  // The window's load and unload handlers.
  void Form_Load();
  void Form_Unload();

 private:
  void Send(const std::string& command);
  std::string Ask(const std::string& command);
  platform::DateTime Now() const;
  void Message(const std::string& text);
  void SetButtons(bool record, bool stop, bool play, bool save);
  // The slider, the buttons, the capture device, the stored settings and
  // the recording state back to a new manual recording (the chosen MIDI
  // file forgotten too when `forgetMidi`).
  void StartAfresh(bool forgetMidi);
  // The start of a recording by hand or by the programmed start.
  void BeginRecording();

  app::App& app_;
  platform::CaptureCommandService commands_;
  std::unique_ptr<AudioRecorder> window_;
  std::unique_ptr<FrmSettings> settings_;
};

// A stored value as the recorder reads it: a whole number within
// [lo, hi] (rounded, halves to even), or `fallback` for anything else.
int StoredInteger(const std::string& text, int lo, int hi, int fallback);
// "True"/"False" in any case, or a number (not 0 is true); else `fallback`.
bool StoredSwitch(const std::string& text, bool fallback);

}  // namespace recorder
