#pragma once

#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

namespace pcm_detail {
struct Stream;
}

// Plays a block of PCM samples through the sound server's default sink
// (PulseAudio): start, pause, resume, stop, and the end reported through
// OnFinished once the last sample has been played. The samples are 8-bit
// unsigned or 16-bit signed, interleaved. Lives on the user-interface thread
// and needs its event loop: OnFinished runs from it, never inside a call.
//
// Each block plays on a stream of its own, fed from the sound server's own
// thread. A stop or a new start takes the old stream off the server at once
// (silent from then on), and nothing of it reaches the output afterwards.
class PcmOutput : public QObject {
 public:
  PcmOutput();
  ~PcmOutput() override;

  // Starts `pcm` from byte `from`; false when no output could be opened.
  bool Start(QByteArray pcm, int rate, int channels, int bits, qint64 from = 0);
  void Pause();
  void Resume();
  void Stop();
  bool Active() const { return stream_ != nullptr; }
  bool Paused() const { return paused_; }
  // Bytes played so far, counted from the start of the block.
  qint64 PlayedBytes() const;
  // 0.0 to 1.0.
  void SetVolume(double volume);

  std::function<void()> OnFinished;

 private:
  friend struct pcm_detail::Stream;
  // Takes the current stream off the sound server; our state no longer
  // refers to it.
  void Release();
  // The stream numbered `serial` ended by itself (all samples played) or
  // failed; a stream already let go is ignored.
  void Ended(std::uint64_t serial);

  std::unique_ptr<pcm_detail::Stream> stream_;
  std::uint64_t serials_ = 0;
  double volume_ = 1.0;
  bool paused_ = false;
};

// Starts connecting to the sound server on another thread, so that the first
// sound the learner asks for does not wait for the connection. Returns at
// once.
void PrepareAudioOutput();

// Whether the sound server offers an output device; an input device that is
// not the monitor of an output.
bool HaveAudioOutput();
bool HaveAudioInput();

}  // namespace platform
