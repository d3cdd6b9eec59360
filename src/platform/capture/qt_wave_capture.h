#pragma once

#include <memory>

#include "platform/capture/wave_capture.h"

namespace platform {

// Wave capture from the sound server's default source (PulseAudio's simple
// API on a worker thread), played back through Qt's audio output; WAV files
// are written with libsndfile. Needs the Qt event loop of the user-interface
// thread.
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

// Writes raw PCM (8-bit unsigned or 16-bit signed little-endian) as a WAV
// file: a temporary file beside the target, renamed over it. False, with the
// target untouched, when it cannot be written.
bool WriteWavAtomically(const std::string& path, const WaveFormat& format, const char* data,
                        std::int64_t bytes);

}  // namespace platform
