#pragma once

#include <future>
#include <memory>

#include "platform/capture/wave_capture.h"

namespace platform {

// Wave capture from the sound server's default source (PulseAudio's simple
// API on a worker thread), played back through its default output
// (PcmOutput); WAV files are written with libsndfile. An open without such a
// source, or without a sound server, fails with NoDevice. Needs the Qt event
// loop of the user-interface thread.
class QtWaveCapture : public WaveCapture {
 public:
  // `longest_ms`: the length at which a recording ends by itself.
  explicit QtWaveCapture(std::int64_t longest_ms = kLongestRecordingMs);
  ~QtWaveCapture() override;

  CaptureError Open() override;
  void Close() override;
  bool IsOpen() const override;
  CaptureError SetFormat(const WaveFormat& format) override;
  WaveFormat Format() const override;
  CaptureError Record() override;
  void Stop() override;
  CaptureError PlayFrom(std::int64_t ms) override;
  void Seek(std::int64_t ms) override;
  CaptureMode Mode() const override;
  std::int64_t LengthBytes() const override;
  std::int64_t PositionBytes() const override;
  CaptureError Save(const std::string& path) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Asks the sound server, on a thread of its own, whether it has a source to
// record from, and returns at once. The next capture opened within ten
// seconds takes that answer (waiting for it if need be) rather than asking
// on its own thread; later opens ask for themselves. The future is the
// answer, for whoever wants to wait for it.
std::shared_future<bool> PrepareCapture();

// Writes raw PCM (8-bit unsigned or 16-bit signed little-endian) as a WAV
// file: a temporary file beside the target, renamed over it. False, with the
// target untouched, when it cannot be written.
bool WriteWavAtomically(const std::string& path, const WaveFormat& format, const char* data,
                        std::int64_t bytes);

}  // namespace platform
