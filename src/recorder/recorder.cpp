/*
 * Records and plays sound by sending MCI command strings to a device opened under the alias
 * "capture", and runs the window, settings window and timer that steer it. Load builds the window
 * and opens the device; after that the buttons and the timer's poll use the same small command
 * steps and share one state: format, times, mode flags and a pending rename. The poll refreshes
 * the display and also starts and ends programmed recordings. Unloading the window stops the poll,
 * closes the device, stores the settings and completes the rename, in that order.
 */
#include "recorder/recorder.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/app.h"
#include "common/number.h"
#include "common/text.h"
#include "platform/desktop/desktop.h"

namespace recorder {

namespace {

// The default distance from now to a programmed start, and from that start to its stop.
constexpr std::int64_t kQuarterHourMs = std::int64_t{15} * 60 * 1000;

// Adding in milliseconds carries over midnight by itself: 23:50 plus a quarter of an hour is 00:05
// on the next day.
platform::DateTime Later(const platform::DateTime& t, std::int64_t ms) {
  return platform::FromMillis(platform::ToMillis(t) + ms);
}

}  // namespace

// The first range test keeps huge values away from the conversion to long; the second catches what
// rounding pushes over the edge. With hi = 32767, "32767.4" rounds to 32767 and is kept, while
// "32767.5" passes the first test, rounds half-even to 32768 and gives the fallback.
int StoredInteger(const std::string& text, int lo, int hi, int fallback) {
  std::optional<double> n = common::ParseNumber(common::Trim(text));
  if (!n || !std::isfinite(*n) || *n < lo - 0.5 || *n > hi + 0.5) return fallback;
  const long v = common::RoundHalfEven(*n);
  return v < lo || v > hi ? fallback : static_cast<int>(v);
}

// Accepts the words in any letter case and also numbers, where anything but zero is true: "-1" is
// true, "0" is false, and "yes" gives the fallback.
bool StoredSwitch(const std::string& text, bool fallback) {
  const std::string t = common::LCase(common::Trim(text));
  if (t == "true") return true;
  if (t == "false") return false;
  std::optional<double> n = common::ParseNumber(t);
  if (n && std::isfinite(*n)) return *n != 0;
  return fallback;
}

// Only builds and places the controls; Recorder::Load attaches the handlers. Members are
// initialised in the order of their declaration, so a frame must stay declared before the controls
// that take it as parent.
AudioRecorder::AudioRecorder(ui::Desktop& desktop)
    : ui::Form(desktop, "AudioRecorder"),
      cmdReset(Add<ui::CommandButton>("cmdReset")),
      cmdRecord(Add<ui::CommandButton>("cmdRecord")),
      cmdStop(Add<ui::CommandButton>("cmdStop")),
      cmdPlay(Add<ui::CommandButton>("cmdPlay")),
      cmdSave(Add<ui::CommandButton>("cmdSave")),
      cmdWeb(Add<ui::CommandButton>("cmdWeb")),
      cmdSettings(Add<ui::CommandButton>("cmdSettings")),
      SliderFrame(Add<ui::Frame>("SliderFrame")),
      Slider1(Add<ui::Slider>("Slider1", &SliderFrame)),
      StatisticsFrame(Add<ui::Frame>("StatisticsFrame")),
      StatisticsLabel(Add<ui::Label>("StatisticsLabel", &StatisticsFrame)) {
  SetCaption("AudioRecorder");
  SetBorderStyle(ui::BorderStyle::kFixedSingle);
  Move(0, 0, 7080, 3765);
  struct B {
    ui::CommandButton& b;
    const char* caption;
    const char* tip;
  } buttons[] = {
      {cmdReset, "Reset", "To start a new recording and adjusting all settings"},
      {cmdRecord, "Record", "Start recording immediate"},
      {cmdStop, "Stop", "Stop recording or playing"},
      {cmdPlay, "Play", "Play the recording"},
      {cmdSave, "Save", "Save the recording as as WAV file"},
      {cmdWeb, "Web", ""},
      {cmdSettings, "Settings",
       "Change rate, stereo/mono, 8/16 bits and program an automatic recording"},
  };
  // Seven buttons of width 900 at a step of 960 run from 120 to 5880, so the last one ends at
  // 6780, inside the window's width of 7080.
  ui::Twips left = 120;
  for (const B& b : buttons) {
    b.b.SetCaption(b.caption);
    b.b.SetToolTipText(b.tip);
    b.b.Move(left, 120, 900, 375);
    left += 960;
  }
  // Nothing has been recorded yet, so these three start disabled, the same state that StartAfresh
  // sets.
  cmdStop.SetEnabled(false);
  cmdPlay.SetEnabled(false);
  cmdSave.SetEnabled(false);
  SliderFrame.SetCaption("Starting position for play (in milliseconds)");
  SliderFrame.Move(120, 600, 6720, 780);
  Slider1.Move(120, 240, 6480, 450);
  // 0 to 10 is the stand-by range for an empty recording; StartAfresh and the stop paths return to
  // it when there is no length to show.
  Slider1.SetRange(0, 10);
  Slider1.SetSteps(100, 500);
  Slider1.SetToolTipText("You can choose a beginning for playing the recording");
  StatisticsFrame.SetCaption("Statistics");
  StatisticsFrame.Move(120, 1440, 6720, 1740);
  StatisticsLabel.Move(120, 240, 6480, 1380);
  StatisticsLabel.SetCaption(" ");
  StatisticsLabel.SetForeColor(ui::Rgb(0, 255, 0));
  StatisticsLabel.SetBackColor(ui::Rgb(0, 0, 0));
  StatisticsLabel.SetToolTipText("Information about the recording");
}

// Lays out the controls in manual mode, with the frames for programmed recording hidden until
// SelectRecordingMode(false) shows them. As in AudioRecorder, frames must be declared before the
// controls placed in them.
FrmSettings::FrmSettings(ui::Desktop& desktop)
    : ui::Form(desktop, "frmSettings"),
      RateFrame(Add<ui::Frame>("RateFrame")),
      optRate44100(Add<ui::OptionButton>("optRate44100", &RateFrame)),
      optRate22050(Add<ui::OptionButton>("optRate22050", &RateFrame)),
      optRate11025(Add<ui::OptionButton>("optRate11025", &RateFrame)),
      optRate8000(Add<ui::OptionButton>("optRate8000", &RateFrame)),
      optRate6000(Add<ui::OptionButton>("optRate6000", &RateFrame)),
      ChannelsFrame(Add<ui::Frame>("ChannelsFrame")),
      optStereo(Add<ui::OptionButton>("optStereo", &ChannelsFrame)),
      optMono(Add<ui::OptionButton>("optMono", &ChannelsFrame)),
      ResolutionFrame(Add<ui::Frame>("ResolutionFrame")),
      opt8bits(Add<ui::OptionButton>("opt8bits", &ResolutionFrame)),
      opt16bits(Add<ui::OptionButton>("opt16bits", &ResolutionFrame)),
      RecordingFrame(Add<ui::Frame>("RecordingFrame")),
      optRecordImmediate(Add<ui::OptionButton>("optRecordImmediate", &RecordingFrame)),
      optRecordProgrammed(Add<ui::OptionButton>("optRecordProgrammed", &RecordingFrame)),
      TimesFrame(Add<ui::Frame>("TimesFrame", &RecordingFrame)),
      cmdStartTime(Add<ui::CommandButton>("cmdStartTime", &TimesFrame)),
      cmdStopTime(Add<ui::CommandButton>("cmdStopTime", &TimesFrame)),
      SavingFrame(Add<ui::Frame>("SavingFrame", &RecordingFrame)),
      Option10(Add<ui::OptionButton>("Option10", &SavingFrame)),
      Option11(Add<ui::OptionButton>("Option11", &SavingFrame)),
      cmdFileName(Add<ui::CommandButton>("cmdFileName", &SavingFrame)),
      lblTimes(Add<ui::Label>("lblTimes")),
      cmdMidi(Add<ui::CommandButton>("cmdMidi")),
      cmdOke(Add<ui::CommandButton>("cmdOke")) {
  SetCaption("Settings");
  SetBorderStyle(ui::BorderStyle::kFixedSingle);
  Move(0, 0, 6855, 4920);
  RateFrame.SetCaption("Sample rate (Hz)");
  RateFrame.Move(120, 120, 1800, 2040);
  // The five options stand at 300, 630, 960, 1290 and 1620; the last ends at 1920, within the
  // frame's height of 2040.
  ui::Twips top = 300;
  for (auto [o, c] : {std::pair{&optRate44100, "44100"},
                      {&optRate22050, "22050"},
                      {&optRate11025, "11025"},
                      {&optRate8000, "8000"},
                      {&optRate6000, "6000"}}) {
    o->SetCaption(c);
    o->Move(120, top, 1500, 300);
    top += 330;
  }
  ChannelsFrame.SetCaption("Channels");
  ChannelsFrame.Move(2040, 120, 1200, 960);
  optStereo.SetCaption("stereo");
  optStereo.Move(120, 300, 1000, 300);
  optMono.SetCaption("mono");
  optMono.Move(120, 600, 1000, 300);
  ResolutionFrame.SetCaption("Resolution");
  ResolutionFrame.Move(2040, 1200, 1200, 960);
  opt8bits.SetCaption("8 bits");
  opt8bits.Move(120, 300, 1000, 300);
  opt16bits.SetCaption("16 bits");
  opt16bits.Move(120, 600, 1000, 300);
  RecordingFrame.SetCaption("Recoding options");
  RecordingFrame.Move(3360, 120, 3300, 3000);
  optRecordImmediate.SetCaption("Manual recording");
  optRecordImmediate.Move(120, 300, 2400, 300);
  optRecordProgrammed.SetCaption("Programmed recording");
  optRecordProgrammed.Move(120, 600, 2400, 300);
  TimesFrame.SetCaption("Enter times");
  TimesFrame.Move(120, 960, 3060, 780);
  cmdStartTime.SetCaption("Start time");
  cmdStartTime.Move(120, 300, 1320, 375);
  cmdStopTime.SetCaption("Stop time");
  cmdStopTime.Move(1560, 300, 1320, 375);
  TimesFrame.SetVisible(false);
  SavingFrame.SetCaption("Saving file");
  SavingFrame.Move(120, 1860, 3060, 1020);
  Option10.SetCaption("Manual");
  Option10.Move(120, 300, 1300, 300);
  Option11.SetCaption("Automatic");
  Option11.Move(1500, 300, 1400, 300);
  cmdFileName.SetCaption("Filename");
  cmdFileName.Move(120, 600, 1320, 375);
  SavingFrame.SetVisible(false);
  lblTimes.Move(120, 2280, 3120, 900);
  lblTimes.SetVisible(false);
  cmdMidi.SetCaption("Choose midi file to record");
  cmdMidi.Move(120, 3960, 3000, 375);
  cmdOke.SetCaption("Ok");
  cmdOke.Move(5400, 3960, 1200, 375);
  // No handler is attached yet, so these two selections touch the window alone; LoadSettingsWindow
  // later sets the options from the recorder's state.
  optRecordImmediate.SetValue(true);
  Option11.SetValue(true);
}

// The factories are looked up when a device is needed, not now, so MakeCaptureDevice and
// MakeSequencer may be assigned after construction; an unset one yields null. The timer gets its
// interval here but is first enabled by Form_Load.
Recorder::Recorder(app::App& app)
    : Timer2(app.scheduler),
      app_(app),
      commands_([this]() -> std::unique_ptr<platform::WaveCapture> {
        return MakeCaptureDevice ? MakeCaptureDevice() : nullptr;
      }) {
  Timer2.SetInterval(200);
  Timer2.OnTimer = [this] { Timer2_Timer(); };
  commands_.sequencers = [this]() -> std::unique_ptr<platform::MediaPlayer> {
    return MakeSequencer ? MakeSequencer() : nullptr;
  };
}

Recorder::~Recorder() = default;

// Builds the window once and returns the same one afterwards, so callers may call it before each
// use. The window is not shown here. Throws std::logic_error when there is no desktop.
AudioRecorder& Recorder::Load() {
  if (window_) return *window_;
  if (app_.desktop == nullptr) throw std::logic_error("the recorder window needs the desktop");
  window_ = std::make_unique<AudioRecorder>(*app_.desktop);
  AudioRecorder& w = *window_;
  w.OnUnload = [this](int&) { Form_Unload(); };
  w.cmdReset.OnClick = [this] { cmdReset_Click(); };
  w.cmdRecord.OnClick = [this] { cmdRecord_Click(); };
  w.cmdStop.OnClick = [this] { cmdStop_Click(); };
  w.cmdPlay.OnClick = [this] { cmdPlay_Click(); };
  w.cmdSave.OnClick = [this] { cmdSave_Click(); };
  w.cmdWeb.OnClick = [this] { cmdWeb_Click(); };
  w.cmdSettings.OnClick = [this] { cmdSettings_Click(); };
  // Comes last, since it enables the poll, which works on window_ and the state.
  Form_Load();
  return w;
}

// Each window is unloaded before it is destroyed, so the OnUnload handler can still run
// Form_Unload and close the device.
void Recorder::Close() {
  if (!window_) return;
  window_->Unload();
  window_.reset();
  if (settings_) {
    settings_->Unload();
    settings_.reset();
  }
}

FrmSettings& Recorder::Settings() {
  // A window closed by its "Ok" is made afresh at its next use.
  if (settings_ && settings_->Loaded()) return *settings_;
  if (app_.desktop == nullptr) throw std::logic_error("the settings window needs the desktop");
  // settings_ must be set before LoadSettingsWindow runs, because that calls SelectRecordingMode,
  // which calls Settings again; the nested call has to find this window and return it.
  settings_ = std::make_unique<FrmSettings>(*app_.desktop);
  LoadSettingsWindow();
  return *settings_;
}

// The reply is dropped and a failure goes unnoticed. Where the outcome matters, SaveRecording asks
// for the error and CaptureRecording asks for the mode.
void Recorder::Send(const std::string& command) { commands_.Send(command); }
std::string Recorder::Ask(const std::string& command) { return commands_.Send(command); }

// Without a clock every call gives the same default time, so programmed times are never reached by
// waiting.
platform::DateTime Recorder::Now() const { return clock ? clock->Now() : platform::DateTime{}; }

void Recorder::Message(const std::string& text) {
  if (app_.dialogs) {
    app_.dialogs->MessageBox(text, platform::MsgButtons::kOk, platform::MsgIcon::kNone,
                             "AudioRecorder");
  }
}

// Uses the same dateFormat with which the time dialogs parse their answers, so a proposed time can
// be confirmed unchanged.
std::string Recorder::TimeText(const platform::DateTime& t) const {
  return platform::FormatDateTime(t, dateFormat);
}

// ---- The command steps ----------------------------------------------------

bool Recorder::FileExists(const std::string& path) const {
  return files != nullptr && files->Exists(path);
}

std::string Recorder::GetShortName(const std::string& path) const {
  // Long paths are this system's own: the short form is the path itself,
  // and nothing is made at the path to ask for it.
  return files ? files->ShortPath(path) : path;
}

// Spaces separate the words of an MCI command string, so SaveRecording asks for the short name of
// a path that contains one.
bool Recorder::HasSpace(const std::string& text) { return text.find(' ') != std::string::npos; }

void Recorder::OpenCaptureDevice() {
  // Only the recorder's own devices are closed first: the lesson's media
  // and the read-after recorder stay open.
  Send("close capture");
  Send("close midi");
  // "open new" begins an empty recording under the alias that the other steps name. What the
  // previous one held is lost with the close above.
  Send("open new type waveaudio alias capture");
}

// Alignment is the bytes of one sample over all channels, and the byte rate follows from it: 16
// bits in stereo give 16 * 2 / 8 = 4, and at 44100 Hz 4 * 44100 = 176400 bytes per second. Both
// are computed here so that they always agree with the three stored figures.
void Recorder::SetCaptureFormat() {
  const long align = common::RoundHalfEven(static_cast<double>(state.Resolution) *
                                           static_cast<double>(state.Channels) / 8.0);
  const long long bytes = static_cast<long long>(align) * state.Rate;
  Send("seek capture to start");
  Send("set capture alignment " + common::IntText(align) + " bitspersample " +
       common::IntText(state.Resolution) + " samplespersec " + common::IntText(state.Rate) +
       " channels " + common::IntText(state.Channels) + " bytespersec " +
       common::IntText(static_cast<long>(bytes)));
}

// The MIDI file is started first so that it is already under way when the capture begins. The
// alias "midi" is free at this point because BeginRecording has gone through OpenCaptureDevice,
// which closes it.
void Recorder::StartRecording() {
  if (!state.MidiFile.empty()) {
    Send("open " + state.MidiFile + " type sequencer alias midi");
    Send("play midi");
  }
  Send("record capture");
}

// A path with a space is saved under its short name and the rename is only noted in the state.
// CompleteRename carries it out later, after the device that wrote the file has been closed. True
// therefore means that the device has saved, not that the file already bears its final name.
bool Recorder::SaveRecording(const std::string& path) {
  // Nothing is deleted first: the device writes a new file beside the old
  // one and renames it over it only once it is complete.
  platform::CommandError e = platform::CommandError::None;
  std::string target = path;
  const bool rename = HasSpace(path);
  if (rename) target = GetShortName(path);
  commands_.Send("save capture " + target, &e);
  // Leaves before the rename fields are touched, so a failed save registers no rename. The user is
  // told here, and callers need not report it again.
  if (e != platform::CommandError::None) {
    Message("Recording could not be saved\nFilename: " + path);
    return false;
  }
  if (rename) {
    state.RenameSource = target;
    state.RenameTarget = path;
    state.RenamePending = true;
  }
  return true;
}

// Serves playback as well as recording, since "stop" ends either. The MIDI device is stopped but
// stays open until the next OpenCaptureDevice.
void Recorder::StopRecording() {
  Send("stop capture");
  if (!state.MidiFile.empty()) Send("stop midi");
}

// The text is more than a caption: Timer2_Timer searches it for "stopped" to learn that the device
// is idle.
const std::string& Recorder::ReadCaptureMode() {
  state.ModeCaption = "AudioRecorder: " + Ask("status capture mode");
  return state.ModeCaption;
}

// The device answers "length" in the time format in force, so the format is switched between the
// two questions. 2500 ms of 16-bit mono at 22050 Hz read "Length recording 2.5 s (110250 bytes)".
// The format is left at bytes, which is why steps that count in milliseconds must set it again.
const std::string& Recorder::ReadCaptureStatistics() {
  // Each figure is shown only when the device answers it.
  auto number = [](const std::string& answer) -> std::optional<long long> {
    std::optional<double> n = common::ParseNumber(answer);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return static_cast<long long>(*n);
  };
  std::string& t = state.StatisticsText;
  t.clear();
  Send("set capture time format ms");
  if (auto ms = number(Ask("status capture length"))) {
    t = "Length recording " + common::NumberText(static_cast<double>(*ms) / 1000.0) + " s";
  }
  Send("set capture time format bytes");
  if (auto bytes = number(Ask("status capture length"))) {
    t += " (" + common::IntText(static_cast<long>(*bytes)) + " bytes)\n";
  }
  if (auto ch = number(Ask("status capture channels"))) {
    if (*ch == 1) t += "Mono - ";
    if (*ch == 2) t += "Stereo - ";
  }
  if (std::string bits = Ask("status capture bitspersample"); !bits.empty()) t += bits + " bits - ";
  if (std::string rate = Ask("status capture samplespersec"); !rate.empty()) {
    t += rate + " samples per second \n\n";
  }
  return t;
}

void Recorder::CloseCaptureDevice() { Send("close capture"); }

// Returns 0 for a missing, negative or oversized answer, and callers treat 0 as nothing recorded.
// The upper bound lets them narrow the result to int for the slider.
long Recorder::GetCapturePosition() {
  Send("set capture time format ms");
  std::optional<double> n = common::ParseNumber(Ask("status capture position"));
  if (!n || !std::isfinite(*n) || *n < 0 || *n > INT32_MAX) return 0;
  return static_cast<long>(*n);
}

// The poll leaves the device counting in bytes, so without the first command a start of 2000 would
// mean byte 2000 instead of two seconds.
void Recorder::PlayCaptureFrom(long ms) {
  Send("set capture time format ms");
  Send("play capture from " + common::IntText(ms));
}

// Asks the device instead of the flags, so it also tells whether a "record" just sent was
// accepted.
bool Recorder::CaptureRecording() { return Ask("status capture mode") == "recording"; }

// ---- Settings in the store ----------------------------------------------

void Recorder::ReadSettings() {
  // With no store, each setting takes its default.
  auto get = [this](const char* key, const std::string& fallback) {
    return store ? store->Get(kStoreApp, kStoreSection, key, fallback) : fallback;
  };
  // Values are checked for range only, not against the choices of the settings window, so an
  // unusual rate is kept and used. The limits are those of a 32-bit integer here and of 16-bit
  // integers for the next two.
  state.Rate =
      StoredInteger(get("Rate", common::IntText(kDefaultRate)), INT32_MIN, INT32_MAX, kDefaultRate);
  state.Channels = StoredInteger(get("Channels", common::IntText(kDefaultChannels)), INT16_MIN,
                                 INT16_MAX, kDefaultChannels);
  state.Resolution = StoredInteger(get("Resolution", common::IntText(kDefaultResolution)),
                                   INT16_MIN, INT16_MAX, kDefaultResolution);
  state.WaveFileName = get("WaveFileName", kDefaultWaveFileName);
  state.WaveAutomaticSave = StoredSwitch(get("WaveAutomaticSave", "True"), true);
}

void Recorder::SaveSettings() {
  if (store == nullptr) return;
  store->Set(kStoreApp, kStoreSection, "Rate", common::IntText(state.Rate));
  store->Set(kStoreApp, kStoreSection, "Channels", common::IntText(state.Channels));
  store->Set(kStoreApp, kStoreSection, "Resolution", common::IntText(state.Resolution));
  store->Set(kStoreApp, kStoreSection, "WaveFileName", state.WaveFileName);
  // StoredSwitch reads these two words back.
  store->Set(kStoreApp, kStoreSection, "WaveAutomaticSave",
             state.WaveAutomaticSave ? "True" : "False");
}

// Must run after the device has been closed or reopened, as both callers arrange. With nothing
// pending it does nothing, so it can be called at each reset and unload.
void Recorder::CompleteRename() {
  if (!state.RenamePending) return;
  // The short name is the path itself here: then the file stays in place.
  if (files && state.RenameSource != state.RenameTarget) {
    files->Move(state.RenameSource, state.RenameTarget);
  }
  state.RenamePending = false;
  state.RenameSource.clear();
}

// The order matters: the format commands need an open device and the settings just read, and the
// timer is enabled last so that the first poll finds the state complete. Loaded at 10:00, the
// programmed times are 10:15 and 10:30.
void Recorder::Form_Load() {
  OpenCaptureDevice();
  ReadSettings();
  state.ManualRecording = true;
  state.ProgrammedDone = false;
  state.ProgrammedRunning = false;
  state.CapturePlaying = false;
  SetCaptureFormat();
  state.RecordStartTime = Later(Now(), kQuarterHourMs);
  state.RecordStopTime = Later(state.RecordStartTime, kQuarterHourMs);
  state.MidiFile.clear();
  state.RenamePending = false;
  Timer2.SetEnabled(true);
}

void Recorder::Form_Unload() {
  // The program's exit goes on closing its other windows afterwards.
  Timer2.SetEnabled(false);
  CloseCaptureDevice();
  SaveSettings();
  CompleteRename();
}

// ---- The window's buttons -----------------------------------------------

void Recorder::SetButtons(bool record, bool stop, bool play, bool save) {
  // The recorder's steps also run when no window exists; then there is nothing to update.
  if (!window_) return;
  window_->cmdRecord.SetEnabled(record);
  window_->cmdStop.SetEnabled(stop);
  window_->cmdPlay.SetEnabled(play);
  window_->cmdSave.SetEnabled(save);
}

// Drops the current recording and returns to manual mode. ReadSettings replaces format choices
// that SaveSettings has not yet written with the stored ones. The programmed times and a pending
// rename are left alone. forgetMidi is true for Reset, while opening the settings keeps the chosen
// MIDI file.
void Recorder::StartAfresh(bool forgetMidi) {
  if (window_) {
    window_->Slider1.SetRange(0, 10);
    window_->Slider1.SetValue(0);
  }
  SetButtons(true, false, false, false);
  OpenCaptureDevice();
  ReadSettings();
  state.ManualRecording = true;
  state.ProgrammedDone = false;
  state.ProgrammedRunning = false;
  state.CapturePlaying = false;
  if (forgetMidi) state.MidiFile.clear();
  SetCaptureFormat();
}

void Recorder::cmdReset_Click() {
  StartAfresh(true);
  // StartAfresh has closed the device by now, so the file it saved can be moved.
  CompleteRename();
}

// Shared by the Record button and the programmed start. Reopening makes each recording begin empty
// and in the current format, which has to be set before "record" is sent.
void Recorder::BeginRecording() {
  OpenCaptureDevice();
  SetCaptureFormat();
  StartRecording();
}

void Recorder::cmdRecord_Click() {
  BeginRecording();
  // The actual start replaces the programmed one, because the proposed file name is built from
  // this time and the one noted by cmdStop_Click.
  state.RecordStartTime = Now();
  SetButtons(false, true, false, false);
}

// Ends a recording or a playback, whichever is running, and always returns to manual mode with
// Record enabled.
void Recorder::cmdStop_Click() {
  StopRecording();
  if (window_) {
    window_->cmdSave.SetEnabled(true);
    window_->cmdPlay.SetEnabled(true);
    window_->cmdStop.SetEnabled(false);
  }
  // Read after the stop, so that it no longer moves. After a recording it equals the length in
  // milliseconds.
  const long position = GetCapturePosition();
  if (window_) {
    ui::Slider& s = window_->Slider1;
    // In manual mode the range is left alone while CapturePlaying is set, since the position then
    // tells only where listening ended: an 8000 ms recording stopped at 3000 during playback keeps
    // its range of 0 to 8000. A programmed recording sets the range only if it was running.
    if (position == 0) {
      s.SetRange(0, 10);
    } else if (state.ManualRecording ? !state.CapturePlaying : state.ProgrammedRunning) {
      s.SetRange(0, static_cast<int>(position));
    }
  }
  // Must be tested before ProgrammedRunning is cleared below. Without ProgrammedDone the poll
  // would see a start time already past and could begin the recording again; the flag stays set
  // until StartAfresh or Form_Load.
  if (state.ProgrammedRunning) state.ProgrammedDone = true;
  state.RecordStopTime = Now();
  state.ProgrammedRunning = false;
  state.CapturePlaying = false;
  // Also creates the settings window if there is none, without showing it.
  SelectRecordingMode(true);
}

// The slider's value is the starting point in milliseconds; without a window the recording plays
// from 0.
void Recorder::cmdPlay_Click() {
  PlayCaptureFrom(window_ ? window_->Slider1.Value() : 0);
  state.CapturePlaying = true;
  if (window_) {
    window_->cmdStop.SetEnabled(true);
    window_->cmdPlay.SetEnabled(false);
  }
}

// Only a suggestion for the save dialog. A chosen MIDI file lends its name; otherwise the
// recording times do, with characters unsuited to file names replaced, so that 10:15 becomes
// 10-15.
std::string Recorder::ProposedSaveName() const {
  if (!state.MidiFile.empty()) return common::Replace(state.MidiFile, "MID", "wav");
  std::string name =
      "Radio_from_" + TimeText(state.RecordStartTime) + "_to_" + TimeText(state.RecordStopTime);
  name = common::Replace(name, ":", "-");
  name = common::Replace(name, " ", "_");
  return common::Replace(name, "/", "-");
}

std::string Recorder::AutomaticSaveName() const {
  // A bare file name: no separator of the date may make it a path.
  std::string name =
      "Radio_from_" + TimeText(state.RecordStartTime) + "_to_" + TimeText(state.RecordStopTime);
  // Colons become dots here, so 10:15 reads 10.15, unlike the dash in ProposedSaveName. The
  // backslash is replaced too and the extension added, since no dialog follows in which the user
  // could correct the name.
  name = common::Replace(name, ":", ".");
  name = common::Replace(name, " ", "_");
  name = common::Replace(name, "/", "-");
  name = common::Replace(name, "\\", "-");
  return name + ".wav";
}

void Recorder::cmdSave_Click() {
  if (app_.dialogs == nullptr) return;
  const std::string path = app_.dialogs->SaveFile("", {{"WAV file", "*.wav"}}, ProposedSaveName());
  // An empty path means that no file was chosen.
  if (path.empty()) return;
  SaveRecording(path);
}

// The question comes first because StartAfresh throws the recording away. Without dialogs it
// cannot be asked, and nothing happens.
void Recorder::cmdSettings_Click() {
  if (app_.dialogs == nullptr ||
      app_.dialogs->MessageBox("If you continue your data will be lost!",
                               platform::MsgButtons::kOkCancel, platform::MsgIcon::kNone,
                               "AudioRecorder") != platform::MsgResult::kOk) {
    return;
  }
  StartAfresh(false);
  FrmSettings& f = Settings();
  // Settings fills only a window it has just made. One that is still open needs this call to show
  // the values StartAfresh has read again.
  LoadSettingsWindow();
  SelectRecordingMode(true);
  f.Show();
}

void Recorder::cmdWeb_Click() {
  if (app_.desktopServices) app_.desktopServices->OpenUrl(webAddress);
}

// ---- The poll -------------------------------------------------------------

void Recorder::Timer2_Timer() {
  // Built once, since both the statistics label and the settings window show it.
  const std::string times = "Start time:  " + TimeText(state.RecordStartTime) + "\n" +
                            "Stop time:  " + TimeText(state.RecordStopTime);
  ReadCaptureStatistics();
  if (!state.ManualRecording) {
    state.StatisticsText += std::string("Programmed recording") +
                            (state.WaveAutomaticSave ? " (automatic save)" : " (manual save)") +
                            "\n\n" + times;
  }
  if (window_) window_->StatisticsLabel.SetCaption(state.StatisticsText);
  ReadCaptureMode();
  // Compared first, so that an unchanged caption is not set anew at every poll.
  if (window_ && window_->Caption() != state.ModeCaption) window_->SetCaption(state.ModeCaption);
  // Playback that reaches its end raises no click, so the buttons follow the mode the device
  // reports.
  if (state.ModeCaption.find("stopped") != std::string::npos && window_) {
    window_->cmdStop.SetEnabled(false);
    window_->cmdPlay.SetEnabled(true);
  }
  if (settings_ && settings_->Loaded() && settings_->lblTimes.Caption() != times) {
    settings_->lblTimes.SetCaption(times);
  }

  // One reading of the clock serves both tests below. The start time stays past on every later
  // poll, so the flags have to keep the recording from starting again: running while it lasts,
  // done afterwards.
  const std::int64_t now = platform::ToMillis(Now());
  if (now > platform::ToMillis(state.RecordStartTime) && !state.ProgrammedDone &&
      !state.ManualRecording && !state.ProgrammedRunning) {
    BeginRecording();
    state.ProgrammedRunning = true;
    SetButtons(false, true, false, false);
  }
  // A poll that comes late and finds both times past runs the start above and then this stop in
  // the same pass.
  if (now > platform::ToMillis(state.RecordStopTime) && !state.ProgrammedDone &&
      !state.ManualRecording) {
    StopRecording();
    if (window_) {
      window_->cmdSave.SetEnabled(true);
      window_->cmdPlay.SetEnabled(true);
      window_->cmdStop.SetEnabled(false);
      const long position = GetCapturePosition();
      // The stopped position is the length of the recording and becomes the slider's upper end; an
      // empty one gets the stand-by range of 10.
      window_->Slider1.SetRange(0, position < 1 ? 10 : static_cast<int>(position));
    }
    // Both flags are set before the saving and the message boxes, so that a poll arriving while a
    // box is open does not stop and save a second time.
    state.ProgrammedRunning = false;
    state.ProgrammedDone = true;
    if (state.WaveAutomaticSave) {
      state.WaveFileName = AutomaticSaveName();
      // The name is placed in the program folder. If that fails, the user is told here;
      // SaveRecording reports its own failures, so only success is announced below.
      std::optional<std::filesystem::path> file = app_.folder.Resolve(state.WaveFileName);
      if (!file) {
        Message("Recording could not be saved\nFilename: " + state.WaveFileName);
      } else if (SaveRecording(file->string())) {
        Message("Recording has been saved\nFilename: " + state.WaveFileName);
      }
    } else {
      Message("Recording is ready\nDon't forget to save recording...");
    }
    // The programme is finished, so manual mode returns and Record is enabled again.
    SelectRecordingMode(true);
  }
}

// ---- The settings window --------------------------------------------------

void Recorder::LoadSettingsWindow() {
  if (!settings_) return;
  FrmSettings& f = *settings_;
  const struct {
    ui::OptionButton* o;
    int rate;
  } rates[] = {{&f.optRate44100, 44100},
               {&f.optRate22050, 22050},
               {&f.optRate11025, 11025},
               {&f.optRate8000, 8000},
               {&f.optRate6000, 6000}};
  // The rate is captured by value because the table is local and gone by the time an option is
  // clicked.
  for (const auto& r : rates) r.o->OnClick = [this, v = r.rate] { state.Rate = v; };
  f.optMono.OnClick = [this] { state.Channels = 1; };
  f.optStereo.OnClick = [this] { state.Channels = 2; };
  f.opt8bits.OnClick = [this] { state.Resolution = 8; };
  f.opt16bits.OnClick = [this] { state.Resolution = 16; };
  f.Option10.OnClick = [this] { state.WaveAutomaticSave = false; };
  f.Option11.OnClick = [this] { state.WaveAutomaticSave = true; };
  f.optRecordImmediate.OnClick = [this] { SelectRecordingMode(true); };
  f.optRecordProgrammed.OnClick = [this] { SelectRecordingMode(false); };
  f.cmdStartTime.OnClick = [this] { cmdStartTime_Click(); };
  f.cmdStopTime.OnClick = [this] { cmdStopTime_Click(); };
  f.cmdFileName.OnClick = [this] { cmdFileName_Click(); };
  f.cmdMidi.OnClick = [this] { cmdMidi_Click(); };
  // The window is only unloaded, not destroyed: this handler belongs to one of its buttons and
  // must outlive its own call. Settings replaces the unloaded window at the next use.
  f.cmdOke.OnClick = [this] {
    if (settings_) settings_->Unload();
  };

  // A rate the window does not offer (the stored default 110025) selects
  // none of its options.
  for (const auto& r : rates) r.o->SetValue(false);
  // The handlers are attached already, but each option switched on here matches the value in the
  // state, so a handler that ran because of it would write back the same value.
  for (const auto& r : rates) {
    if (state.Rate == r.rate) r.o->SetValue(true);
  }
  f.optMono.SetValue(false);
  f.optStereo.SetValue(false);
  if (state.Channels == 1) f.optMono.SetValue(true);
  if (state.Channels == 2) f.optStereo.SetValue(true);
  f.opt8bits.SetValue(false);
  f.opt16bits.SetValue(false);
  if (state.Resolution == 8) f.opt8bits.SetValue(true);
  if (state.Resolution == 16) f.opt16bits.SetValue(true);
  (state.ManualRecording ? f.optRecordImmediate : f.optRecordProgrammed).SetValue(true);
  // Applies what the option alone does not: the visibility of the frames and whether Record is
  // enabled.
  SelectRecordingMode(state.ManualRecording);
  (state.WaveAutomaticSave ? f.Option11 : f.Option10).SetValue(true);
}

// The one place where the recording mode changes, for clicks as well as for the code. It goes
// through Settings, so it builds the settings window when needed and requires a desktop.
void Recorder::SelectRecordingMode(bool manual) {
  // Selecting the option that is already selected still applies it, so
  // Record is enabled again after every stop.
  FrmSettings& f = Settings();
  if (manual) {
    f.optRecordProgrammed.SetValue(false);
    f.optRecordImmediate.SetValue(true);
  } else {
    f.optRecordImmediate.SetValue(false);
    f.optRecordProgrammed.SetValue(true);
  }
  state.ManualRecording = manual;
  f.SavingFrame.SetVisible(!manual);
  f.TimesFrame.SetVisible(!manual);
  f.lblTimes.SetVisible(!manual);
  // In programmed mode the poll starts the recording, so the button is disabled.
  if (window_) window_->cmdRecord.SetEnabled(manual);
  // A start already past would let the next poll begin at once, so both times move on: with a
  // start of 10:00 chosen at 10:20, they become 10:35 and 10:50.
  if (!manual && platform::ToMillis(state.RecordStartTime) < platform::ToMillis(Now())) {
    state.RecordStartTime = Later(Now(), kQuarterHourMs);
    state.RecordStopTime = Later(state.RecordStartTime, kQuarterHourMs);
  }
}

void Recorder::cmdStartTime_Click() {
  if (app_.dialogs == nullptr) return;
  const std::string answer = app_.dialogs->InputBox("Enter start time recording", "Start time",
                                                    TimeText(state.RecordStartTime));
  // A blank answer leaves the times as they are.
  if (common::Trim(answer).empty()) return;
  // Taken once, so that parsing and the test for the past use the same moment.
  const platform::DateTime now = Now();
  std::optional<platform::DateTime> t = platform::ParseDateTime(answer, dateFormat, now);
  if (!t) {
    Message("The date/time you entered was not valid!");
    return;
  }
  if (platform::ToMillis(*t) < platform::ToMillis(now)) {
    Message("Recording events in the past is not possible...");
    state.RecordStartTime = Later(now, kQuarterHourMs);
  } else {
    state.RecordStartTime = *t;
  }
  // Keeps the stop from lying before the new start: with a stop of 10:30, a start moved to 11:00
  // makes it 11:15.
  if (platform::ToMillis(state.RecordStopTime) < platform::ToMillis(state.RecordStartTime)) {
    state.RecordStopTime = Later(state.RecordStartTime, kQuarterHourMs);
  }
}

void Recorder::cmdStopTime_Click() {
  if (app_.dialogs == nullptr) return;
  // The current stop is offered unless it lies before the start; then a quarter of an hour after
  // the start is proposed instead.
  const platform::DateTime proposal =
      platform::ToMillis(state.RecordStopTime) < platform::ToMillis(state.RecordStartTime)
          ? Later(state.RecordStartTime, kQuarterHourMs)
          : state.RecordStopTime;
  const std::string answer =
      app_.dialogs->InputBox("Enter stop time recording", "Stop time", TimeText(proposal));
  if (common::Trim(answer).empty()) return;
  std::optional<platform::DateTime> t = platform::ParseDateTime(answer, dateFormat, Now());
  if (!t) {
    Message("The time you entered was not valid!");
    return;
  }
  // A stop equal to the start is accepted. An earlier one is refused and replaced by five minutes
  // after the start, so 10:15 gives 10:20.
  if (platform::ToMillis(*t) >= platform::ToMillis(state.RecordStartTime)) {
    state.RecordStopTime = *t;
  } else {
    Message("The stop time has to be later then the start time!");
    state.RecordStopTime = Later(state.RecordStartTime, std::int64_t{5} * 60 * 1000);
  }
}

void Recorder::cmdFileName_Click() {
  if (app_.dialogs == nullptr) return;
  state.WaveFileName =
      app_.dialogs->InputBox("Filename: ", "Filename for automatic saving", state.WaveFileName);
}

void Recorder::cmdMidi_Click() {
  if (app_.dialogs == nullptr) return;
  const std::string path = app_.dialogs->OpenFile("", {{"Midi file", "*.mid"}}, "");
  // Leaving without a choice keeps the MIDI file selected before, and so does a missing decoder
  // below.
  if (path.empty()) return;
  // The factory finds out whether a decoder is installed when it is asked.
  if (!MakeSequencer || !MakeSequencer()) {
    // Recording goes on without the file.
    Message(kNoMidiDecoder);
    return;
  }
  // The short name is stored because StartRecording puts it into the command text. The file then
  // plays along with each recording until a reset or a fresh load clears it.
  state.MidiFile = GetShortName(path);
}

}  // namespace recorder
