#include "platform/capture/qt_wave_capture.h"

#include <pulse/pulseaudio.h>
#include <pulse/simple.h>
#include <sndfile.h>

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/pcm/pcm_output.h"

namespace platform {

bool WriteWavAtomically(const std::string& path, const WaveFormat& format, const char* data,
                        std::int64_t bytes) {
  if (!IsSupportedFormat(format) || path.empty()) return false;
  namespace fs = std::filesystem;
  fs::path target(path);
  std::random_device rd;
  fs::path temp = target;
  char suffix[24];
  auto r = std::to_chars(suffix, suffix + sizeof suffix, rd() % 1000000);
  temp += ".tmp" + std::string(suffix, r.ptr);
  SF_INFO info{};
  info.samplerate = format.rate;
  info.channels = format.channels;
  info.format = SF_FORMAT_WAV | (format.bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
  SNDFILE* f = sf_open(temp.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  std::int64_t whole = bytes - bytes % format.BlockAlign();
  bool ok = sf_write_raw(f, data, whole) == whole;
  ok = sf_close(f) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temp, target, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

namespace {

// Records from the sound server's default source on a worker thread with
// PulseAudio's simple API, into a buffer the user-interface thread takes
// from. (Qt 6.4's audio source on PulseAudio hands out some formats at twice
// their real length, so it is not used for recording.)
class PulseRecorder {
 public:
  ~PulseRecorder() { Stop(); }

  // Connects to the source and records at most `limit` bytes; false when
  // there is no source.
  bool Start(const WaveFormat& format, std::int64_t limit) {
    Stop();
    pa_sample_spec spec{};
    spec.format = format.bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.rate = static_cast<uint32_t>(format.rate);
    spec.channels = static_cast<uint8_t>(format.channels);
    // Reads of 20 ms keep stopping quick.
    const auto chunk =
        static_cast<std::size_t>(std::max(format.BlockAlign(), format.BytesPerSecond() / 50));
    pa_buffer_attr attr;
    attr.maxlength = attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(chunk);
    int err = 0;
    pa_simple* stream = pa_simple_new(nullptr, "EnglishStudy", PA_STREAM_RECORD, nullptr,
                                      "Recording", &spec, nullptr, &attr, &err);
    if (!stream) return false;
    session_ = std::make_shared<Session>();
    // The worker owns the stream and frees it when it ends.
    std::thread([s = session_, stream, chunk, limit] { Run(*s, stream, chunk, limit); }).detach();
    return true;
  }

  // The recording reached its limit: the worker has let go of the source.
  bool Full() const { return session_ && session_->full; }

  // Ends the recording at once. A source that hands out its samples in
  // blocks may keep the worker in its read for a while: it finishes on its
  // own and what it still reads is dropped, so the caller never waits.
  void Stop() {
    if (!session_) return;
    session_->quit = true;
    std::lock_guard lock(session_->mutex);
    stopped_.append(session_->pending);
    session_->pending.clear();
    session_.reset();
  }

  // Moves what has been recorded since the last call into `out`.
  void Take(QByteArray* out) {
    out->append(stopped_);
    stopped_.clear();
    if (!session_) return;
    std::lock_guard lock(session_->mutex);
    out->append(session_->pending);
    session_->pending.clear();
  }

 private:
  // What one recording's worker shares with the recorder.
  struct Session {
    std::atomic<bool> quit{false};
    std::atomic<bool> full{false};
    std::mutex mutex;
    QByteArray pending;
  };

  static void Run(Session& s, pa_simple* stream, std::size_t chunk, std::int64_t limit) {
    std::vector<char> buf(chunk);
    std::int64_t recorded = 0;
    while (!s.quit && recorded < limit) {
      int err = 0;
      if (pa_simple_read(stream, buf.data(), buf.size(), &err) < 0) break;
      const auto take = static_cast<qsizetype>(
          std::min<std::int64_t>(static_cast<std::int64_t>(buf.size()), limit - recorded));
      std::lock_guard lock(s.mutex);
      if (s.quit) break;
      s.pending.append(buf.data(), take);
      recorded += take;
    }
    // The source is let go before the recorder hears that it is full.
    pa_simple_free(stream);
    if (recorded >= limit) s.full = true;
  }

  std::shared_ptr<Session> session_;
  QByteArray stopped_;  // taken at the stop, not yet handed on
};

// Whether the sound server has a source to record from: its default source,
// asked for on a connection of our own (the server the environment names
// now), with a main loop run on the calling thread. A recording stream would
// give the same answer at several times the cost to us and to the server.
bool DefaultSourceAvailable() {
  pa_mainloop* loop = pa_mainloop_new();
  if (loop == nullptr) return false;
  pa_context* c = pa_context_new(pa_mainloop_get_api(loop), "EnglishStudy");
  bool found = false;
  if (c != nullptr && pa_context_connect(c, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
    pa_context_state_t state;
    while ((state = pa_context_get_state(c)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state)) {
      if (pa_mainloop_iterate(loop, 1, nullptr) < 0) break;
    }
    if (state == PA_CONTEXT_READY) {
      pa_operation* op = pa_context_get_source_info_by_name(
          c, "@DEFAULT_SOURCE@",
          [](pa_context*, const pa_source_info* info, int eol, void* f) {
            if (eol == 0 && info != nullptr) *static_cast<bool*>(f) = true;
          },
          &found);
      while (op != nullptr && pa_operation_get_state(op) == PA_OPERATION_RUNNING &&
             pa_context_get_state(c) == PA_CONTEXT_READY) {
        if (pa_mainloop_iterate(loop, 1, nullptr) < 0) break;
      }
      if (op != nullptr) {
        if (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_operation_cancel(op);
        pa_operation_unref(op);
      }
    }
    pa_context_disconnect(c);
  }
  if (c != nullptr) pa_context_unref(c);
  pa_mainloop_free(loop);
  return found;
}

// How long the answer PrepareCapture asked for stays good for an open.
constexpr std::chrono::seconds kPreparedAnswerLife{10};

// The answer PrepareCapture asked for, until an open takes it.
struct PreparedAnswer {
  std::mutex mutex;
  std::shared_future<bool> answer;
  std::chrono::steady_clock::time_point asked;

  static PreparedAnswer& Get() {
    static PreparedAnswer prepared;
    return prepared;
  }

  // The answer once it has come, when one was asked for recently enough and
  // no open has taken it yet.
  std::optional<bool> Take() {
    std::shared_future<bool> a;
    {
      std::lock_guard lock(mutex);
      if (!answer.valid()) return std::nullopt;
      a = std::exchange(answer, {});
      if (std::chrono::steady_clock::now() - asked > kPreparedAnswerLife) return std::nullopt;
    }
    return a.get();
  }
};

}  // namespace

std::shared_future<bool> PrepareCapture() {
  std::promise<bool> promise;
  std::shared_future<bool> answer = promise.get_future().share();
  {
    PreparedAnswer& p = PreparedAnswer::Get();
    std::lock_guard lock(p.mutex);
    p.answer = answer;
    p.asked = std::chrono::steady_clock::now();
  }
  std::thread([promise = std::move(promise)]() mutable {
    promise.set_value(DefaultSourceAvailable());
  }).detach();
  return answer;
}

struct QtWaveCapture::Impl {
  explicit Impl(std::int64_t longest) : longest_ms(longest) {}
  const std::int64_t longest_ms;
  bool open = false;
  WaveFormat format;
  QByteArray data;  // the recording
  std::int64_t position = 0;
  CaptureMode mode = CaptureMode::NotOpen;
  PulseRecorder recorder;
  PcmOutput output;

  void StopInput() {
    recorder.Stop();
    QByteArray rest;
    recorder.Take(&rest);
    Append(rest);
  }
  void Append(const QByteArray& bytes) {
    data.truncate(static_cast<qsizetype>(position));
    data.append(bytes);
    position = data.size();
  }
  // A recording that reached its limit ends as a stop would end it.
  void EndWhenFull() {
    if (mode == CaptureMode::Recording && recorder.Full()) {
      StopInput();
      mode = CaptureMode::Stopped;
    }
  }
  void Halt() {
    if (mode == CaptureMode::Recording) StopInput();
    if (mode == CaptureMode::Playing) {
      position = output.PlayedBytes();
      output.Stop();
    }
    if (open) mode = CaptureMode::Stopped;
  }
};

QtWaveCapture::QtWaveCapture(std::int64_t longest_ms) : impl_(std::make_unique<Impl>(longest_ms)) {
  impl_->output.OnFinished = [this] {
    if (impl_->mode == CaptureMode::Playing) {
      impl_->position = impl_->data.size();
      impl_->mode = CaptureMode::Stopped;
    }
  };
}

QtWaveCapture::~QtWaveCapture() {
  impl_->output.OnFinished = nullptr;
  impl_->StopInput();
}

CaptureError QtWaveCapture::Open() {
  Close();
  const std::optional<bool> prepared = PreparedAnswer::Get().Take();
  if (!(prepared ? *prepared : DefaultSourceAvailable())) return CaptureError::NoDevice;
  impl_->open = true;
  impl_->format = WaveFormat{};
  impl_->mode = CaptureMode::Stopped;
  return CaptureError::None;
}

void QtWaveCapture::Close() {
  impl_->StopInput();
  impl_->output.Stop();
  impl_->data.clear();
  impl_->position = 0;
  impl_->open = false;
  impl_->mode = CaptureMode::NotOpen;
}

bool QtWaveCapture::IsOpen() const { return impl_->open; }

CaptureError QtWaveCapture::SetFormat(const WaveFormat& format) {
  if (!impl_->open) return CaptureError::NotOpen;
  if (impl_->mode != CaptureMode::Stopped) return CaptureError::Busy;
  if (!IsSupportedFormat(format)) return CaptureError::BadFormat;
  if (format != impl_->format) {
    impl_->format = format;
    impl_->data.clear();
    impl_->position = 0;
  }
  return CaptureError::None;
}

WaveFormat QtWaveCapture::Format() const { return impl_->format; }

CaptureError QtWaveCapture::Record() {
  Impl& d = *impl_;
  if (!d.open) return CaptureError::NotOpen;
  d.Halt();
  d.data.truncate(static_cast<qsizetype>(d.position));
  const std::int64_t room = MsToBytes(d.format, d.longest_ms) - d.position;
  if (room <= 0) return CaptureError::None;  // full already: nothing more is recorded
  if (!d.recorder.Start(d.format, room)) return CaptureError::NoDevice;
  d.mode = CaptureMode::Recording;
  return CaptureError::None;
}

void QtWaveCapture::Stop() { impl_->Halt(); }

CaptureError QtWaveCapture::PlayFrom(std::int64_t ms) {
  Impl& d = *impl_;
  if (!d.open) return CaptureError::NotOpen;
  d.Halt();
  if (d.data.isEmpty()) return CaptureError::NothingRecorded;
  std::int64_t from = std::clamp<std::int64_t>(MsToBytes(d.format, ms), 0, d.data.size());
  if (!d.output.Start(d.data, d.format.rate, d.format.channels, d.format.bits, from)) {
    return CaptureError::NoDevice;
  }
  d.position = from;
  d.mode = CaptureMode::Playing;
  return CaptureError::None;
}

void QtWaveCapture::Seek(std::int64_t ms) {
  Impl& d = *impl_;
  d.Halt();
  d.position = std::clamp<std::int64_t>(MsToBytes(d.format, ms), 0, d.data.size());
}

CaptureMode QtWaveCapture::Mode() const {
  impl_->EndWhenFull();
  return impl_->mode;
}

std::int64_t QtWaveCapture::LengthBytes() const {
  Impl& d = *impl_;
  d.EndWhenFull();
  if (d.mode == CaptureMode::Recording) {
    d.recorder.Take(&d.data);
    d.position = d.data.size();
  }
  return d.data.size();
}

std::int64_t QtWaveCapture::PositionBytes() const {
  Impl& d = *impl_;
  if (d.mode == CaptureMode::Playing) return d.output.PlayedBytes();
  if (d.mode == CaptureMode::Recording) return LengthBytes();
  return d.position;
}

CaptureError QtWaveCapture::Save(const std::string& path) {
  Impl& d = *impl_;
  if (!d.open) return CaptureError::NotOpen;
  d.Halt();
  if (!WriteWavAtomically(path, d.format, d.data.constData(), d.data.size())) {
    return CaptureError::WriteFailed;
  }
  return CaptureError::None;
}

}  // namespace platform
