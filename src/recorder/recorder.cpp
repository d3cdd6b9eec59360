#include "recorder/recorder.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "app/app.h"
#include "common/number.h"
#include "common/text.h"
#include "platform/desktop/desktop.h"

namespace recorder {

namespace {

constexpr std::int64_t kQuarterHourMs = 15 * 60 * 1000;

platform::DateTime Later(const platform::DateTime& t, std::int64_t ms) {
  return platform::FromMillis(platform::ToMillis(t) + ms);
}

}  // namespace

int StoredInteger(const std::string& text, int lo, int hi, int fallback) {
  std::optional<double> n = common::ParseNumber(common::Trim(text));
  if (!n || !std::isfinite(*n) || *n < lo - 0.5 || *n > hi + 0.5) return fallback;
  const long v = common::RoundHalfEven(*n);
  return v < lo || v > hi ? fallback : static_cast<int>(v);
}

bool StoredSwitch(const std::string& text, bool fallback) {
  const std::string t = common::LCase(common::Trim(text));
  if (t == "true") return true;
  if (t == "false") return false;
  std::optional<double> n = common::ParseNumber(t);
  if (n && std::isfinite(*n)) return *n != 0;
  return fallback;
}

AudioRecorder::AudioRecorder(ui::Desktop& desktop) : ui::Form(desktop, "AudioRecorder") {
  SetCaption("AudioRecorder");
  SetBorderStyle(ui::BorderStyle::kFixedSingle);
  Move(0, 0, 7080, 3765);
}

Recorder::Recorder(app::App& app)
    : app_(app), commands_([this]() -> std::unique_ptr<platform::WaveCapture> {
        return MakeCaptureDevice ? MakeCaptureDevice() : nullptr;
      }) {}

Recorder::~Recorder() = default;

AudioRecorder& Recorder::Load() {
  if (window_) return *window_;
  if (app_.desktop == nullptr) throw std::logic_error("the recorder window needs the desktop");
  window_ = std::make_unique<AudioRecorder>(*app_.desktop);
  window_->OnUnload = [this](int&) { Form_Unload(); };
  Form_Load();
  return *window_;
}

void Recorder::Close() {
  if (!window_) return;
  window_->Unload();
  window_.reset();
}

void Recorder::Send(const std::string& command) { commands_.Send(command); }

void Recorder::OpenCaptureDevice() {
  // Only the recorder's own devices are closed first: the lesson's media
  // and the other recorders stay open.
  Send("close capture");
  Send("close midi");
  Send("open new type waveaudio alias capture");
}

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

void Recorder::CloseCaptureDevice() { Send("close capture"); }

void Recorder::ReadSettings() {
  auto get = [this](const char* key, const std::string& fallback) {
    return store ? store->Get(kStoreApp, kStoreSection, key, fallback) : fallback;
  };
  state.Rate = StoredInteger(get("Rate", common::IntText(kDefaultRate)), INT32_MIN, INT32_MAX,
                             kDefaultRate);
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
  store->Set(kStoreApp, kStoreSection, "WaveAutomaticSave",
             state.WaveAutomaticSave ? "True" : "False");
}

void Recorder::CompleteRename() {
  if (!state.RenamePending) return;
  if (files) files->Move(state.RenameSource, state.RenameTarget);
  state.RenamePending = false;
  state.RenameSource.clear();
}

void Recorder::Form_Load() {
  OpenCaptureDevice();
  ReadSettings();
  state.ManualRecording = true;
  state.ProgrammedDone = false;
  state.ProgrammedRunning = false;
  state.CapturePlaying = false;
  SetCaptureFormat();
  const platform::DateTime now = clock ? clock->Now() : platform::DateTime{};
  state.RecordStartTime = Later(now, kQuarterHourMs);
  state.RecordStopTime = Later(state.RecordStartTime, kQuarterHourMs);
  state.MidiFile.clear();
  state.RenamePending = false;
}

void Recorder::Form_Unload() {
  // The program's exit goes on closing its other windows afterwards.
  CloseCaptureDevice();
  SaveSettings();
  CompleteRename();
}

}  // namespace recorder
