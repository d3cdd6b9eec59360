#include "platform/pcm/pcm_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>

namespace platform {

PcmOutput::PcmOutput() = default;

PcmOutput::~PcmOutput() {
  OnFinished = nullptr;
  Release();
}

bool HaveAudioOutput() { return !QMediaDevices::defaultAudioOutput().isNull(); }
bool HaveAudioInput() { return !QMediaDevices::defaultAudioInput().isNull(); }

void PcmOutput::Release() {
  if (sink_) {
    sink_->disconnect(this);
    sink_->stop();
  }
  sink_.reset();
  buffer_.reset();
  paused_ = false;
}

bool PcmOutput::Start(QByteArray pcm, int rate, int channels, int bits, qint64 from) {
  Release();
  QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || rate <= 0 || channels <= 0 || (bits != 8 && bits != 16)) return false;
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(channels);
  format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  data_ = std::move(pcm);
  from_ = std::clamp<qint64>(from, 0, data_.size());
  bytes_per_second_ = rate * channels * bits / 8;
  buffer_ = std::make_unique<QBuffer>(&data_);
  buffer_->open(QIODevice::ReadOnly);
  buffer_->seek(from_);
  sink_ = std::make_unique<QAudioSink>(device, format);
  sink_->setVolume(volume_);
  QObject::connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State s) {
    // Idle: every sample has been handed over, so the block is done.
    if (s == QAudio::IdleState && buffer_ && buffer_->atEnd()) {
      // Let the sink finish its own handler before it is destroyed.
      QTimer::singleShot(0, this, [this] {
        if (!sink_ || sink_->state() != QAudio::IdleState) return;
        Release();
        if (OnFinished) OnFinished();
      });
    } else if (s == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError) {
      QTimer::singleShot(0, this, [this] {
        Release();
        if (OnFinished) OnFinished();
      });
    }
  });
  sink_->start(buffer_.get());
  if (sink_->error() == QAudio::OpenError) {
    Release();
    return false;
  }
  return true;
}

void PcmOutput::Pause() {
  if (!sink_ || paused_) return;
  sink_->suspend();
  paused_ = true;
}

void PcmOutput::Resume() {
  if (!sink_ || !paused_) return;
  sink_->resume();
  paused_ = false;
}

void PcmOutput::Stop() { Release(); }

qint64 PcmOutput::PlayedBytes() const {
  if (!sink_) return 0;
  qint64 played = from_ + sink_->processedUSecs() * bytes_per_second_ / 1000000;
  return std::min<qint64>(played, data_.size());
}

void PcmOutput::SetVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (sink_) sink_->setVolume(volume_);
}

}  // namespace platform
