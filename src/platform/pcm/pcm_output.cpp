#include "platform/pcm/pcm_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

namespace platform {

namespace pcm_detail {

// One block on its way to the sound server: the samples, the device the
// sink reads them through, and the sink. The sink goes first, so it never
// reads from a buffer that is gone.
class Stream : public QObject {
 public:
  Stream(QByteArray pcm, qint64 from) : data(std::move(pcm)), buffer(&data) {
    from_byte = std::clamp<qint64>(from, 0, data.size());
  }
  ~Stream() override { sink.reset(); }

  QByteArray data;
  QBuffer buffer;
  std::unique_ptr<QAudioSink> sink;
  qint64 from_byte = 0;
  int bytes_per_second = 0;
  // False from the moment the output lets the stream go: a handler still
  // queued for it then does nothing (the output may be gone too).
  bool live = true;
};

}  // namespace pcm_detail

using pcm_detail::Stream;

PcmOutput::PcmOutput() = default;

PcmOutput::~PcmOutput() {
  OnFinished = nullptr;
  Release();
}

bool HaveAudioOutput() { return !QMediaDevices::defaultAudioOutput().isNull(); }
bool HaveAudioInput() { return !QMediaDevices::defaultAudioInput().isNull(); }

void PrepareAudioOutput() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  QTimer::singleShot(0, app, [] {
    auto* out = new PcmOutput;
    out->OnFinished = [out] { out->deleteLater(); };
    constexpr int kRate = 22050;
    QByteArray silence(kRate * 2 / 50, '\0');  // 20 ms of 16-bit mono
    if (!out->Start(std::move(silence), kRate, 1, 16)) out->deleteLater();
  });
}

void PcmOutput::Release() {
  // Repeated while a start nested in the stop below put a stream in place.
  while (Stream* s = std::exchange(stream_, nullptr)) {
    paused_ = false;
    s->live = false;
    s->sink->disconnect(s);
    s->sink->stop();  // silent from here on
    if (QCoreApplication::instance() != nullptr) {
      s->deleteLater();
    } else {
      delete s;  // no event loop left to run the deletion
    }
  }
  paused_ = false;
}

void PcmOutput::Finished(Stream* stream) {
  if (!stream->live || stream != stream_) return;
  Release();
  if (OnFinished) OnFinished();
}

bool PcmOutput::Start(QByteArray pcm, int rate, int channels, int bits, qint64 from) {
  Release();
  QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || rate <= 0 || channels <= 0 || (bits != 8 && bits != 16)) return false;
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(channels);
  format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  auto* s = new Stream(std::move(pcm), from);
  s->bytes_per_second = rate * channels * bits / 8;
  s->buffer.open(QIODevice::ReadOnly);
  s->buffer.seek(s->from_byte);
  s->sink = std::make_unique<QAudioSink>(device, format);
  s->sink->setVolume(volume_);
  // Handlers run with the stream as their context: once it is deleted they
  // no longer run, and once it is let go they return at once.
  QObject::connect(s->sink.get(), &QAudioSink::stateChanged, s, [this, s](QAudio::State state) {
    if (!s->live) return;
    // Idle: every sample has been handed over, so the block is done.
    if (state == QAudio::IdleState && s->buffer.atEnd()) {
      // Let the sink finish its own handler before it is let go.
      QTimer::singleShot(0, s, [this, s] {
        if (s->live && s->sink->state() == QAudio::IdleState) Finished(s);
      });
    } else if (state == QAudio::StoppedState && s->sink->error() != QAudio::NoError) {
      QTimer::singleShot(0, s, [this, s] {
        if (s->live) Finished(s);
      });
    }
  });
  // A start nested in the last stream's stop may have put one in place.
  Release();
  stream_ = s;
  s->sink->start(&s->buffer);
  if (s->sink->error() == QAudio::OpenError) {
    Release();
    return false;
  }
  return true;
}

void PcmOutput::Pause() {
  if (!stream_ || paused_) return;
  stream_->sink->suspend();
  paused_ = true;
}

void PcmOutput::Resume() {
  if (!stream_ || !paused_) return;
  stream_->sink->resume();
  paused_ = false;
}

void PcmOutput::Stop() { Release(); }

qint64 PcmOutput::PlayedBytes() const {
  if (!stream_) return 0;
  const Stream& s = *stream_;
  qint64 played = s.from_byte + s.sink->processedUSecs() * s.bytes_per_second / 1000000;
  return std::min<qint64>(played, s.data.size());
}

void PcmOutput::SetVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (stream_) stream_->sink->setVolume(volume_);
}

}  // namespace platform
