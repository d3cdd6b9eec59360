#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/capture/wave_capture.h"
#include "ui/scheduler.h"

namespace platform {

// What the fake capture devices of one test share: the clock, whether a
// recording device is there, and one log of every call of every device
// ("Open", "Format 11025 16 1", "Record", "Stop", "Play 0", "Save <path>", "Close").
struct FakeCaptureWorld {
  explicit FakeCaptureWorld(ui::Scheduler& s) : scheduler(s) {}
  ui::Scheduler& scheduler;
  bool has_device = true;
  bool save_fails = false;
  std::int64_t longest_ms = kLongestRecordingMs;  // where a recording ends by itself
  std::vector<std::string> log;
  std::vector<std::string> saved;  // paths saved to, in order
};

// A capture device on the virtual clock: recording grows the recording by
// the format's bytes per second up to the world's longest recording;
// playback moves the position and stops at the end.
class FakeWaveCapture : public WaveCapture {
 public:
  explicit FakeWaveCapture(FakeCaptureWorld& world) : world_(world) {}
  ~FakeWaveCapture() override { world_.scheduler.Cancel(end_); }

  CaptureError Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  CaptureError SetFormat(const WaveFormat& format) override;
  WaveFormat Format() const override { return format_; }
  CaptureError Record() override;
  void Stop() override;
  CaptureError PlayFrom(std::int64_t ms) override;
  void Seek(std::int64_t ms) override;
  CaptureMode Mode() const override;
  std::int64_t LengthBytes() const override;
  std::int64_t PositionBytes() const override;
  CaptureError Save(const std::string& path) override;

 private:
  std::int64_t Elapsed() const;
  void Freeze();

  FakeCaptureWorld& world_;
  bool open_ = false;
  WaveFormat format_;
  CaptureMode mode_ = CaptureMode::NotOpen;
  std::int64_t length_ = 0;    // bytes recorded
  std::int64_t position_ = 0;  // bytes, when not running
  ui::Millis since_ = 0;       // clock time the running mode started
  ui::Scheduler::Handle end_ = 0;
};

}  // namespace platform
