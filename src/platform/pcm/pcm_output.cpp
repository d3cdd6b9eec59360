#include "platform/pcm/pcm_output.h"

#include <pulse/pulseaudio.h>

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

namespace platform {

namespace {

// The process's one connection to the sound server: a threaded main loop and
// a context on it, made on first use and kept for the life of the process.
// Everything of libpulse is touched with the loop's lock held; the loop's
// thread runs the callbacks with it held too.
class Server {
 public:
  static Server& Get() {
    static Server* server = new Server;  // never destroyed: its thread ends with the process
    return *server;
  }

  class Lock {
   public:
    Lock() : loop_(Get().loop_) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

  // Lock held. Starts connecting unless connected or connecting; a context
  // that failed (the server gone) is dropped and made anew.
  void Connect() {
    if (context_ != nullptr) {
      const pa_context_state_t state = pa_context_get_state(context_);
      if (PA_CONTEXT_IS_GOOD(state)) return;
      Drop();
    }
    pa_context* c = pa_context_new(pa_threaded_mainloop_get_api(loop_), "EnglishStudy");
    if (c == nullptr) return;
    pa_context_set_state_callback(c, &Server::Signal, this);
    if (pa_context_connect(c, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
      pa_context_set_state_callback(c, nullptr, nullptr);
      pa_context_unref(c);
      return;
    }
    context_ = c;
  }

  // Lock held. The connected context, waiting for the connection when it is
  // being made; null when the server cannot be reached.
  pa_context* Ready() {
    Connect();
    if (context_ == nullptr) return nullptr;
    pa_context_state_t state;
    while ((state = pa_context_get_state(context_)) != PA_CONTEXT_READY &&
           PA_CONTEXT_IS_GOOD(state)) {
      Wait();
    }
    if (state == PA_CONTEXT_READY) return context_;
    Drop();
    return nullptr;
  }

  // Lock held. Releases the lock until a callback signals.
  void Wait() { pa_threaded_mainloop_wait(loop_); }
  static void Signal(pa_context*, void* server) {
    pa_threaded_mainloop_signal(static_cast<Server*>(server)->loop_, 0);
  }
  void SignalAll() { pa_threaded_mainloop_signal(loop_, 0); }

 private:
  Server() : loop_(pa_threaded_mainloop_new()) { pa_threaded_mainloop_start(loop_); }

  void Drop() {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }

  pa_threaded_mainloop* loop_;
  pa_context* context_ = nullptr;
};

// Whether the server lists an output (`sinks`) or an input that is not an
// output's monitor.
bool HaveDevice(bool sinks) {
  Server& server = Server::Get();
  Server::Lock lock;
  pa_context* c = server.Ready();
  if (c == nullptr) return false;
  struct Query {
    Server* server;
    bool found = false;
  } query{&server};
  pa_operation* op = nullptr;
  if (sinks) {
    op = pa_context_get_sink_info_list(
        c,
        [](pa_context*, const pa_sink_info* info, int eol, void* q) {
          auto* query = static_cast<Query*>(q);
          if (eol == 0 && info != nullptr) query->found = true;
          if (eol != 0) query->server->SignalAll();
        },
        &query);
  } else {
    op = pa_context_get_source_info_list(
        c,
        [](pa_context*, const pa_source_info* info, int eol, void* q) {
          auto* query = static_cast<Query*>(q);
          if (eol == 0 && info != nullptr && info->monitor_of_sink == PA_INVALID_INDEX) {
            query->found = true;
          }
          if (eol != 0) query->server->SignalAll();
        },
        &query);
  }
  if (op == nullptr) return false;
  while (pa_operation_get_state(op) == PA_OPERATION_RUNNING &&
         pa_context_get_state(c) == PA_CONTEXT_READY) {
    server.Wait();
  }
  // A query cut short by the server going away calls back no more.
  if (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_operation_cancel(op);
  pa_operation_unref(op);
  return query.found;
}

// How far ahead of the listener the stream is fed: long enough that a busy
// machine does not leave it without samples, short enough that a volume
// change is soon heard. (A stop or a pause is heard at once either way.)
constexpr pa_usec_t kLatencyUsec = 100 * 1000;

}  // namespace

namespace pcm_detail {

// One block on its way to the sound server. The output owns it; the loop's
// thread feeds it from the stream's callbacks, all with the loop's lock held.
struct Stream {
  QByteArray data;
  qint64 from_byte = 0;  // where the block starts, a whole frame
  qint64 end_byte = 0;   // the end of the last whole frame
  qint64 next_byte = 0;  // the next byte to hand to the server
  qint64 bytes_per_second = 0;
  // The position heard when the block was last paused. While paused the
  // server reports what it has taken in, not what was heard, so the
  // position is held here, and it never goes back before it.
  qint64 held_byte = 0;
  int frame_bytes = 1;
  bool eight_bit = false;
  double volume = 1.0;
  PcmOutput* output = nullptr;
  std::uint64_t serial = 0;
  pa_stream* stream = nullptr;
  pa_operation* drain = nullptr;
  bool connected = false;  // Start has seen it ready
  bool ended = false;      // its end has been posted to the output

  // Lock held. Takes the stream off the server; no callback refers to this
  // block afterwards.
  void Detach() {
    if (drain != nullptr) {
      if (pa_operation_get_state(drain) == PA_OPERATION_RUNNING) pa_operation_cancel(drain);
      pa_operation_unref(drain);
      drain = nullptr;
    }
    if (stream != nullptr) {
      pa_stream_set_state_callback(stream, nullptr, nullptr);
      pa_stream_set_write_callback(stream, nullptr, nullptr);
      pa_stream_disconnect(stream);
      pa_stream_unref(stream);
      stream = nullptr;
    }
  }

  // Loop thread. Hands the output its end on the user-interface thread, once.
  void PostEnd() {
    if (ended) return;
    ended = true;
    PcmOutput* out = output;
    const std::uint64_t n = serial;
    QMetaObject::invokeMethod(
        out, [out, n] { out->Ended(n); }, Qt::QueuedConnection);
  }

  // Copies `bytes` samples from `from` into `to` at the block's volume.
  void CopyScaled(const char* from, void* to, std::size_t bytes) const {
    if (volume >= 1.0) {
      std::memcpy(to, from, bytes);
    } else if (eight_bit) {
      const auto* in = reinterpret_cast<const unsigned char*>(from);
      auto* out = static_cast<unsigned char*>(to);
      for (std::size_t i = 0; i < bytes; ++i) {
        out[i] = static_cast<unsigned char>(std::lround(128.0 + (in[i] - 128.0) * volume));
      }
    } else {
      const std::size_t n = bytes / sizeof(std::int16_t);
      auto* out = static_cast<std::int16_t*>(to);
      for (std::size_t i = 0; i < n; ++i) {
        std::int16_t sample;
        std::memcpy(&sample, from + i * sizeof sample, sizeof sample);
        out[i] = static_cast<std::int16_t>(std::lround(sample * volume));
      }
    }
  }

  // Loop thread. Hands the server up to `wanted` bytes; once all are handed
  // over, asks to hear when the last of them has been played.
  void Feed(std::size_t wanted) {
    while (wanted > 0 && next_byte < end_byte) {
      std::size_t n = std::min<std::size_t>(wanted, static_cast<std::size_t>(end_byte - next_byte));
      void* buffer = nullptr;
      if (pa_stream_begin_write(stream, &buffer, &n) < 0 || buffer == nullptr) {
        PostEnd();  // the stream cannot take the rest: the block is over
        return;
      }
      n -= n % static_cast<std::size_t>(frame_bytes);
      if (n == 0) {
        pa_stream_cancel_write(stream);
        return;
      }
      CopyScaled(data.constData() + next_byte, buffer, n);
      if (pa_stream_write(stream, buffer, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        PostEnd();
        return;
      }
      next_byte += static_cast<qint64>(n);
      wanted -= n;
    }
    if (next_byte >= end_byte && drain == nullptr) {
      drain = pa_stream_drain(stream, &Stream::Drained, this);
      if (drain == nullptr) PostEnd();
    }
  }

  static void Writable(pa_stream*, std::size_t bytes, void* self) {
    static_cast<Stream*>(self)->Feed(bytes);
  }

  // The last sample has been played, or the drain failed (the stream or the
  // server gone): either way the block is over.
  static void Drained(pa_stream*, int, void* self) { static_cast<Stream*>(self)->PostEnd(); }

  static void StateChanged(pa_stream* s, void* self) {
    auto* stream = static_cast<Stream*>(self);
    Server::Get().SignalAll();  // Start may be waiting for the stream to be ready
    const pa_stream_state_t state = pa_stream_get_state(s);
    if (stream->connected && !PA_STREAM_IS_GOOD(state)) stream->PostEnd();
  }
};

}  // namespace pcm_detail

using pcm_detail::Stream;

PcmOutput::PcmOutput() = default;

PcmOutput::~PcmOutput() {
  OnFinished = nullptr;
  Release();
}

bool HaveAudioOutput() { return HaveDevice(true); }
bool HaveAudioInput() { return HaveDevice(false); }

void PrepareAudioOutput() {
  std::thread([] {
    Server::Get();
    Server::Lock lock;
    Server::Get().Connect();
  }).detach();
}

void PcmOutput::Release() {
  std::unique_ptr<Stream> s = std::move(stream_);
  paused_ = false;
  if (s == nullptr) return;
  Server::Lock lock;
  s->Detach();
}

void PcmOutput::Ended(std::uint64_t serial) {
  if (stream_ == nullptr || stream_->serial != serial) return;
  Release();
  if (OnFinished) OnFinished();
}

bool PcmOutput::Start(QByteArray pcm, int rate, int channels, int bits, qint64 from) {
  Release();
  if (rate <= 0 || channels <= 0 || (bits != 8 && bits != 16)) return false;
  pa_sample_spec spec{};
  spec.format = bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16NE;
  spec.rate = static_cast<std::uint32_t>(rate);
  spec.channels = static_cast<std::uint8_t>(std::min(channels, 255));
  if (channels > static_cast<int>(PA_CHANNELS_MAX) || !pa_sample_spec_valid(&spec)) return false;

  auto s = std::make_unique<Stream>();
  s->frame_bytes = channels * bits / 8;
  s->bytes_per_second = static_cast<qint64>(rate) * s->frame_bytes;
  s->eight_bit = bits == 8;
  s->volume = volume_;
  s->output = this;
  s->serial = ++serials_;
  s->data = std::move(pcm);
  const qint64 size = s->data.size();
  s->end_byte = size - size % s->frame_bytes;
  s->from_byte = std::clamp<qint64>(from, 0, s->end_byte);
  s->from_byte -= s->from_byte % s->frame_bytes;
  s->next_byte = s->from_byte;
  s->held_byte = s->from_byte;

  Server& server = Server::Get();
  Server::Lock lock;
  pa_context* c = server.Ready();
  if (c == nullptr) return false;
  s->stream = pa_stream_new(c, "Playback", &spec, nullptr);
  if (s->stream == nullptr) return false;
  pa_stream_set_state_callback(s->stream, &Stream::StateChanged, s.get());
  pa_stream_set_write_callback(s->stream, &Stream::Writable, s.get());
  pa_buffer_attr attr;
  attr.maxlength = attr.prebuf = attr.minreq = attr.fragsize = static_cast<std::uint32_t>(-1);
  attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kLatencyUsec, &spec));
  const auto flags = static_cast<pa_stream_flags_t>(
      PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
  if (pa_stream_connect_playback(s->stream, nullptr, &attr, flags, nullptr, nullptr) < 0) {
    s->Detach();
    return false;
  }
  pa_stream_state_t state;
  while ((state = pa_stream_get_state(s->stream)) == PA_STREAM_CREATING) server.Wait();
  if (state != PA_STREAM_READY) {
    s->Detach();
    return false;
  }
  s->connected = true;
  stream_ = std::move(s);
  return true;
}

void PcmOutput::Pause() {
  if (!stream_ || paused_) return;
  stream_->held_byte = PlayedBytes();
  Server::Lock lock;
  if (pa_operation* op = pa_stream_cork(stream_->stream, 1, nullptr, nullptr)) {
    pa_operation_unref(op);
  }
  paused_ = true;
}

void PcmOutput::Resume() {
  if (!stream_ || !paused_) return;
  Server::Lock lock;
  if (pa_operation* op = pa_stream_cork(stream_->stream, 0, nullptr, nullptr)) {
    pa_operation_unref(op);
  }
  paused_ = false;
}

void PcmOutput::Stop() { Release(); }

qint64 PcmOutput::PlayedBytes() const {
  if (!stream_) return 0;
  const Stream& s = *stream_;
  if (paused_) return s.held_byte;
  pa_usec_t played_usec = 0;
  {
    Server::Lock lock;
    if (pa_stream_get_time(s.stream, &played_usec) < 0) played_usec = 0;
  }
  const qint64 played =
      s.from_byte + static_cast<qint64>(played_usec) * s.bytes_per_second / 1000000;
  return std::clamp<qint64>(played, s.held_byte, s.data.size());
}

void PcmOutput::SetVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (!stream_) return;
  Server::Lock lock;
  stream_->volume = volume_;
}

}  // namespace platform
