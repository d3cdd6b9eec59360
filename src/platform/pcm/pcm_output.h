#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class QAudioSink;
class QBuffer;

namespace platform {

// Plays a block of PCM samples through Qt's audio output (the sound server's
// default sink): start, pause, resume, stop, and the end reported through
// OnFinished. The samples are 8-bit unsigned or 16-bit signed, interleaved.
// Lives on the user-interface thread and needs its event loop.
class PcmOutput : public QObject {
 public:
  PcmOutput();
  ~PcmOutput() override;

  // Starts `pcm` from byte `from`; false when no output could be opened.
  bool Start(QByteArray pcm, int rate, int channels, int bits, qint64 from = 0);
  void Pause();
  void Resume();
  void Stop();
  bool Active() const { return sink_ != nullptr; }
  bool Paused() const { return paused_; }
  // Bytes handed to the sound server so far, counted from the start of the block.
  qint64 PlayedBytes() const;
  // 0.0 to 1.0.
  void SetVolume(double volume);

  std::function<void()> OnFinished;

 private:
  void Release();

  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<QBuffer> buffer_;
  QByteArray data_;
  qint64 from_ = 0;
  int bytes_per_second_ = 0;
  double volume_ = 1.0;
  bool paused_ = false;
};

// Whether the sound server offers an output device.
bool HaveAudioOutput();
bool HaveAudioInput();

}  // namespace platform
