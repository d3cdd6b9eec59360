#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/media/media_player.h"
#include "ui/scheduler.h"

namespace platform {

// A media player on the scheduler's clock for tests: the position advances
// with the clock at the set rate while playing, the end of the media raises
// MediaEnded then Stopped, and every call is logged ("Open a.mp3", "Play",
// "SetPosition 1.5", ...).
class FakeMediaPlayer : public MediaPlayer {
 public:
  explicit FakeMediaPlayer(ui::Scheduler& scheduler) : scheduler_(scheduler) {}
  ~FakeMediaPlayer() override;

  // The files the fake knows: a length in seconds, and whether it is a video.
  // A path not added counts as missing; an unplayable one fails on open.
  void AddMedia(const std::string& path, double seconds, bool video = false);
  void AddUnplayable(const std::string& path);
  // Whether `path` was added (playable or not).
  bool Knows(const std::string& path) const { return media_.count(path) > 0; }
  // Time from Open to Ready (default 0: at the next dispatch of the clock).
  void SetOpenDelay(ui::Millis ms) { open_delay_ = ms; }

  void Open(const std::string& path) override;
  const std::string& Path() const override { return path_; }
  void Play() override;
  void Pause() override;
  void Stop() override;
  double Position() const override;
  void SetPosition(double seconds) override;
  double Duration() const override { return loaded_ ? duration_ : 0.0; }
  double Rate() const override { return rate_; }
  void SetRate(double rate) override;
  int Volume() const override { return volume_; }
  void SetVolume(int volume) override;
  bool AutoStart() const override { return auto_start_; }
  void SetAutoStart(bool on) override;
  void SetVideoWindow(std::uintptr_t native_window) override;
  std::uintptr_t VideoWindow() const { return video_window_; }
  bool FullScreen() const override { return full_screen_; }
  void SetFullScreen(bool on) override;
  PlayState State() const override { return state_; }
  MediaError Error() const override { return error_; }
  bool HasVideo() const override { return loaded_ && video_; }

  // The sound output does not start what plays, as the real player finds
  // it when a play did not start from a fresh stream either: it stands
  // paused and reports MediaError::NoSound.
  void FailToSound();

  // Pointer events as the video area would raise them.
  void RaiseClick(const PointerEvent& e) {
    if (OnClick) OnClick(e);
  }
  void RaiseDoubleClick(const PointerEvent& e) {
    if (OnDoubleClick) OnDoubleClick(e);
  }
  void RaiseMouseMove(const PointerEvent& e) {
    if (OnMouseMove) OnMouseMove(e);
  }
  void RaiseMouseUp(const PointerEvent& e) {
    if (OnMouseUp) OnMouseUp(e);
  }

  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  struct Media {
    double seconds = 0;
    bool video = false;
    bool playable = true;
  };
  void SetState(PlayState state);
  void FinishOpen();
  void StartClock();
  void FreezeClock();
  void ScheduleEnd();
  void ReachEnd();
  void CancelTimers();
  void Log(std::string call) { calls_.push_back(std::move(call)); }

  ui::Scheduler& scheduler_;
  std::map<std::string, Media> media_;
  ui::Millis open_delay_ = 0;

  std::string path_;
  bool loaded_ = false;
  bool loading_ = false;
  bool pending_play_ = false;
  bool at_end_ = false;
  double duration_ = 0;
  bool video_ = false;
  double base_position_ = 0;   // position when the clock last started or stopped
  ui::Millis started_at_ = 0;  // clock time of the last start, while playing
  double rate_ = 1.0;
  int volume_ = 100;
  bool auto_start_ = true;
  bool full_screen_ = false;
  std::uintptr_t video_window_ = 0;
  PlayState state_ = PlayState::Undefined;
  MediaError error_ = MediaError::None;
  ui::Scheduler::Handle open_handle_ = 0;
  ui::Scheduler::Handle end_handle_ = 0;
  std::vector<std::string> calls_;
};

// Formats a number for call logs in the C locale, shortest form ("1.5", "70").
std::string FormatNumber(double value);

}  // namespace platform
