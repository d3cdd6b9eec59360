/*
 * Simulates a recording device without any audio data: it keeps byte counts derived from the
 * scheduler's clock. During a run position_ stays at its starting value, and the bytes since then
 * are worked out from since_ when asked for. Freeze folds them into the stored counts, so Record,
 * PlayFrom, Stop and Seek go through it before they change anything. A scheduled callback, held in
 * end_, finishes a run that reaches its limit. Calls that log do so before their checks, so
 * refused ones show up too.
 */
#include "platform/capture/fake_wave_capture.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {
std::string Num(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

CaptureError FakeWaveCapture::Open() {
  world_.log.push_back("Open");
  if (!world_.has_device) return CaptureError::NoDevice;
  open_ = true;
  format_ = WaveFormat{};
  mode_ = CaptureMode::Stopped;
  length_ = position_ = 0;
  return CaptureError::None;
}

void FakeWaveCapture::Close() {
  world_.log.push_back("Close");
  world_.scheduler.Cancel(end_);
  end_ = 0;
  open_ = false;
  mode_ = CaptureMode::NotOpen;
  length_ = position_ = 0;
}

CaptureError FakeWaveCapture::SetFormat(const WaveFormat& f) {
  world_.log.push_back("Format " + Num(f.rate) + " " + Num(f.bits) + " " + Num(f.channels));
  if (!open_) return CaptureError::NotOpen;
  if (mode_ != CaptureMode::Stopped) return CaptureError::Busy;
  if (!IsSupportedFormat(f)) return CaptureError::BadFormat;
  format_ = f;
  // Byte counts hold only for the format they were taken in, so an accepted format empties the
  // recording, even one equal to the current format.
  length_ = position_ = 0;
  return CaptureError::None;
}

std::int64_t FakeWaveCapture::Elapsed() const {
  return MsToBytes(format_, world_.scheduler.Now() - since_);
}

void FakeWaveCapture::Freeze() {
  if (mode_ == CaptureMode::Recording) {
    position_ += Elapsed();
    length_ = position_;
  } else if (mode_ == CaptureMode::Playing) {
    position_ = std::min(length_, position_ + Elapsed());
  }
  // Without this the old callback could still fire and move the position of a run started since.
  world_.scheduler.Cancel(end_);
  end_ = 0;
  if (open_) mode_ = CaptureMode::Stopped;
}

CaptureError FakeWaveCapture::Record() {
  world_.log.push_back("Record");
  if (!open_) return CaptureError::NotOpen;
  Freeze();
  // Recording replaces what follows: after a seek to byte 5000 of 11025, the last 6025 are
  // dropped.
  length_ = position_;
  const std::int64_t room = MsToBytes(format_, world_.longest_ms) - position_;
  if (room <= 0) return CaptureError::None;
  mode_ = CaptureMode::Recording;
  since_ = world_.scheduler.Now();
  end_ = world_.scheduler.ScheduleIn(BytesToMs(format_, room), [this, room] {
    end_ = 0;
    // Adds room rather than Elapsed(), since the delay was rounded to milliseconds: 6025 bytes at
    // 11025 per second schedule 546 ms, which would convert back to 6020 bytes.
    position_ += room;
    length_ = position_;
    mode_ = CaptureMode::Stopped;
  });
  return CaptureError::None;
}

void FakeWaveCapture::Stop() {
  world_.log.push_back("Stop");
  Freeze();
}

CaptureError FakeWaveCapture::PlayFrom(std::int64_t ms) {
  world_.log.push_back("Play " + Num(ms));
  if (!open_) return CaptureError::NotOpen;
  Freeze();
  if (length_ == 0) return CaptureError::NothingRecorded;
  position_ = std::clamp<std::int64_t>(MsToBytes(format_, ms), 0, length_);
  mode_ = CaptureMode::Playing;
  since_ = world_.scheduler.Now();
  end_ = world_.scheduler.ScheduleIn(BytesToMs(format_, length_ - position_), [this] {
    end_ = 0;
    position_ = length_;
    mode_ = CaptureMode::Stopped;
  });
  return CaptureError::None;
}

void FakeWaveCapture::Seek(std::int64_t ms) {
  Freeze();
  position_ = std::clamp<std::int64_t>(MsToBytes(format_, ms), 0, length_);
}

CaptureMode FakeWaveCapture::Mode() const { return mode_; }

std::int64_t FakeWaveCapture::LengthBytes() const {
  return mode_ == CaptureMode::Recording ? position_ + Elapsed() : length_;
}

std::int64_t FakeWaveCapture::PositionBytes() const {
  if (mode_ == CaptureMode::Recording) return position_ + Elapsed();
  if (mode_ == CaptureMode::Playing) return std::min(length_, position_ + Elapsed());
  return position_;
}

CaptureError FakeWaveCapture::Save(const std::string& path) {
  world_.log.push_back("Save " + path);
  if (!open_) return CaptureError::NotOpen;
  if (world_.save_fails) return CaptureError::WriteFailed;
  world_.saved.push_back(path);
  return CaptureError::None;
}

}  // namespace platform
