#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/capture/wave_capture.h"
#include "platform/mci/mci_device.h"
#include "platform/media/media_player.h"
#include "ui/scheduler.h"
#include "ui/timer.h"

namespace platform {

// The multimedia device built on a media player (for playing files) and a
// wave capture device (for "Record" on a "WaveAudio" device: what is recorded
// stays in the device, "Play" then plays the recording and "Save" writes it to
// FileName; opened on a wave file, it records in that file's format). The same code runs on the
// real player and capture in the program and on their fakes in tests.
class MediaMciDevice : public MciDevice {
 public:
  using CaptureFactory = std::function<std::unique_ptr<WaveCapture>()>;
  using FileExists = std::function<bool(const std::string&)>;
  // `file_exists` answers whether FileName names a file (the local file
  // system when not given).
  MediaMciDevice(ui::Scheduler& scheduler, std::unique_ptr<MediaPlayer> player,
                 CaptureFactory capture_factory, FileExists file_exists = nullptr);
  ~MediaMciDevice() override;

  void SetDeviceType(const std::string& type) override { device_type_ = type; }
  const std::string& DeviceType() const override { return device_type_; }
  void SetFileName(const std::string& path) override { file_name_ = path; }
  const std::string& FileName() const override { return file_name_; }
  void SetNotify(bool on) override { notify_ = on; }
  bool Notify() const override { return notify_; }
  void SetWait(bool on) override { wait_ = on; }
  bool Wait() const override { return wait_; }
  void SetShareable(bool on) override { shareable_ = on; }
  bool Shareable() const override { return shareable_; }
  void SetFrom(std::int64_t ms) override { from_ = ms < 0 ? 0 : ms; }
  void SetTo(std::int64_t ms) override { to_ = ms < 0 ? 0 : ms; }
  bool SetTimeFormat(int format) override;
  int TimeFormat() const override { return 0; }
  void SetDisplayWindow(std::uintptr_t native_window) override;

  MciError Command(std::string_view name) override;

  std::int64_t Length() const override;
  std::int64_t Position() const override;
  MciMode Mode() const override;
  MciError Error() const override { return error_; }

  MediaPlayer& Player() { return *player_; }
  // Every command sent, in order, as given ("Open", "play", ...).
  const std::vector<std::string>& Commands() const { return commands_; }
  void ClearCommands() { commands_.clear(); }

 private:
  enum class Running { None, PlayingFile, PlayingRecording, Recording };
  MciError Open();
  void Close();
  MciError Play();
  MciError Record();
  void Halt(MciNotify why);
  void Finish(MciNotify how);
  void Poll();
  bool IsWaveAudio() const;
  void OnPlayerState(PlayState state);
  void OnPlayerError(MediaError error);

  ui::Scheduler& scheduler_;
  std::unique_ptr<MediaPlayer> player_;
  CaptureFactory capture_factory_;
  FileExists file_exists_;
  std::unique_ptr<WaveCapture> capture_;
  ui::Timer poll_;

  std::string device_type_;
  std::string file_name_;
  bool notify_ = false;
  bool wait_ = false;
  bool shareable_ = false;
  std::optional<std::int64_t> from_, to_;
  std::optional<std::int64_t> play_to_;  // the To of the play or record under way

  bool open_ = false;
  bool file_open_ = false;  // the player holds FileName
  bool has_recording_ = false;
  bool paused_ = false;
  Running running_ = Running::None;
  bool pending_notify_ = false;  // the running command was sent with Notify on
  MciError error_ = MciError::None;
  std::vector<std::string> commands_;
  std::vector<ui::Scheduler::Handle> done_events_;
};

}  // namespace platform
