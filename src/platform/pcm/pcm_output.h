#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

namespace platform {

namespace pcm_detail {
class Stream;
}

// Plays a block of PCM samples through Qt's audio output (the sound server's
// default sink): start, pause, resume, stop, and the end reported through
// OnFinished. The samples are 8-bit unsigned or 16-bit signed, interleaved.
// Lives on the user-interface thread and needs its event loop.
//
// Each block plays on a stream of its own (an audio sink and the samples it
// reads). A stop or a new start silences the old stream at once and lets it
// go from the event loop: Qt's audio sink runs the event loop inside its
// destructor, so destroying it in place would let a timer start the next
// block in the middle of the teardown of the last one.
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
  // Bytes handed to the sound server so far, counted from the start of the block.
  qint64 PlayedBytes() const;
  // 0.0 to 1.0.
  void SetVolume(double volume);

  std::function<void()> OnFinished;

 private:
  // Detaches the current stream, stops it and hands it to the event loop to
  // delete. Our state no longer refers to it before anything of Qt runs.
  void Release();
  // The stream ended by itself (all samples heard) or failed.
  void Finished(pcm_detail::Stream* stream);

  pcm_detail::Stream* stream_ = nullptr;
  double volume_ = 1.0;
  bool paused_ = false;
};

// Opens the sound output once from the event loop with a moment of silence.
// The first block a process plays waits for Qt to connect its audio engine
// to the sound server (about 100 ms); done at start-up, that wait is not
// added to the first sound the learner asks for. Qt's audio engine belongs to
// the user-interface thread, so this cannot move to another thread.
void PrepareAudioOutput();

// Whether the sound server offers an output device.
bool HaveAudioOutput();
bool HaveAudioInput();

}  // namespace platform
