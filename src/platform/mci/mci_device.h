#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// How a play or record sent with notification ended.
enum class MciNotify : int { Successful = 1, Superseded = 2, Aborted = 4, Failure = 8 };

// Device modes as the lesson code reads them.
enum class MciMode : int {
  NotOpen = 524,
  Stopped = 525,
  Playing = 526,
  Recording = 527,
  Seeking = 528,
  Paused = 529,
  Ready = 530,
};

enum class MciError {
  None,
  UnknownCommand,
  NotOpen,  // the device is not open
  FileNotFound,
  CannotPlay,     // the file could not be played
  NoSound,        // the sound output did not start a play, also from a fresh stream
  CannotRecord,   // not a wave audio device, or no recording device
  BadTimeFormat,  // only milliseconds (0) are offered
  NothingToSave,
  WriteFailed,
};

// A multimedia device with the properties and commands of a classic MCI
// control: set the properties, then send a command by name ("Open", "Play",
// "Pause", "Stop", "Close", "Record", "Save", "Seek", "Prev"; case does not
// matter). Times are whole milliseconds. From and To apply to the next play
// or record only. With Notify on, a play or record that ends raises OnDone:
// Successful at its end (or at To), Aborted when stopped, paused or closed,
// Superseded when a new play, record or open replaces it, Failure when the
// media fails (Error() then says why: NoSound when the sound output did not
// start the play). Commands return at once; OnDone comes from the event
// loop.
// A device closes only itself.
class MciDevice {
 public:
  virtual ~MciDevice() = default;

  virtual void SetDeviceType(const std::string& type) = 0;
  virtual const std::string& DeviceType() const = 0;
  virtual void SetFileName(const std::string& path) = 0;
  virtual const std::string& FileName() const = 0;
  virtual void SetNotify(bool on) = 0;
  virtual bool Notify() const = 0;
  // Kept for the callers; no command blocks the user-interface thread.
  virtual void SetWait(bool on) = 0;
  virtual bool Wait() const = 0;
  virtual void SetShareable(bool on) = 0;
  virtual bool Shareable() const = 0;
  virtual void SetFrom(std::int64_t ms) = 0;
  virtual void SetTo(std::int64_t ms) = 0;
  // 0 is milliseconds, the one format offered; false for any other.
  virtual bool SetTimeFormat(int format) = 0;
  virtual int TimeFormat() const = 0;
  // Native window that shows the video of the next open (0: none).
  virtual void SetDisplayWindow(std::uintptr_t native_window) = 0;

  virtual MciError Command(std::string_view name) = 0;

  virtual std::int64_t Length() const = 0;
  virtual std::int64_t Position() const = 0;
  virtual MciMode Mode() const = 0;
  // The error of the last command.
  virtual MciError Error() const = 0;

  std::function<void(MciNotify)> OnDone;
};

}  // namespace platform
