#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A capture format: samples per second, channels (1 or 2), bits per sample
// (8 or 16).
struct WaveFormat {
  int rate = 11025;
  int channels = 1;
  int bits = 8;
  int BlockAlign() const { return channels * bits / 8; }
  int BytesPerSecond() const { return BlockAlign() * rate; }
  bool operator==(const WaveFormat&) const = default;
};

// Whether a format can be recorded: 8 or 16 bits, 1 or 2 channels, 4000 to
// 96000 samples per second.
bool IsSupportedFormat(const WaveFormat& format);

enum class CaptureMode { NotOpen, Stopped, Recording, Playing };

// The longest recording a device holds: twice the quarter hour of the
// recorder's programmed recording, far beyond any sentence read after. A
// recording that reaches it ends by itself and keeps what it recorded, so a
// microphone left open cannot fill the memory.
inline constexpr std::int64_t kLongestRecordingMs = 30 * 60 * 1000;

enum class CaptureError {
  None,
  NotOpen,    // no device is open
  NoDevice,   // no recording (or playback) device
  BadFormat,  // the format is not supported; the device keeps its own
  Busy,       // not while recording or playing
  NothingRecorded,
  WriteFailed,  // the WAV file could not be written; an old file is kept
};

// One wave capture device: it records from the default input into memory,
// plays the recording back and saves it as a WAV file. It starts with the
// format 11025 Hz, 8 bits, mono. Every call returns at once.
class WaveCapture {
 public:
  virtual ~WaveCapture() = default;

  // Opens the device afresh: an earlier recording is dropped.
  virtual CaptureError Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // A refused format leaves the device's own format in force.
  virtual CaptureError SetFormat(const WaveFormat& format) = 0;
  virtual WaveFormat Format() const = 0;

  // Records from the current position on, replacing what lay after it,
  // until Stop or until the recording is kLongestRecordingMs long (the
  // device's own limit where it was given one); then Mode() is Stopped.
  virtual CaptureError Record() = 0;
  // Stops recording or playing; the position stays where it was.
  virtual void Stop() = 0;
  // Plays the recording from `ms` to its end.
  virtual CaptureError PlayFrom(std::int64_t ms) = 0;
  // Moves the position (clamped to the recording); 0 is the start.
  virtual void Seek(std::int64_t ms) = 0;

  virtual CaptureMode Mode() const = 0;
  // Length of the recording and the current position.
  virtual std::int64_t LengthBytes() const = 0;
  virtual std::int64_t PositionBytes() const = 0;

  // Writes the recording as a WAV file, atomically (a temporary file renamed
  // over the target).
  virtual CaptureError Save(const std::string& path) = 0;
};

// Bytes of `format` to milliseconds and back, to the nearest millisecond
// and whole frame.
std::int64_t BytesToMs(const WaveFormat& format, std::int64_t bytes);
std::int64_t MsToBytes(const WaveFormat& format, std::int64_t ms);

// The PCM format named by the header of a RIFF WAVE file; nullopt when the
// file cannot be read or is not PCM wave audio.
std::optional<WaveFormat> ReadWavFormat(const std::string& path);

}  // namespace platform
