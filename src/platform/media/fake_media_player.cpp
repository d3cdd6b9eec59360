/*
 * Acts out a player on the scheduler's clock, with media that are only table entries. Open waits
 * out a delay, then FinishOpen looks the path up; StartClock notes the time and schedules the end,
 * and Position is computed from the time passed since. A change of position or rate during play
 * first freezes the clock into base_position_, then starts it afresh from there.
 */
#include "platform/media/fake_media_player.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

// Gives the shortest text that reads back as the same value, 2.5 as "2.5" and 3.0 as "3", which
// keeps log entries predictable.
std::string FormatNumber(double value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Both timers capture this and must not fire after it is gone.
FakeMediaPlayer::~FakeMediaPlayer() { CancelTimers(); }

void FakeMediaPlayer::AddMedia(const std::string& path, double seconds, bool video) {
  media_[path] = Media{seconds, video, true};
}

void FakeMediaPlayer::AddUnplayable(const std::string& path) {
  media_[path] = Media{0, false, false};
}

void FakeMediaPlayer::CancelTimers() {
  scheduler_.Cancel(open_handle_);
  scheduler_.Cancel(end_handle_);
  open_handle_ = end_handle_ = 0;
}

// Stored before it is raised, so a handler that asks sees the new state; a repeated state raises
// nothing.
void FakeMediaPlayer::SetState(PlayState state) {
  if (state == state_) return;
  state_ = state;
  RaiseState(state);
}

void FakeMediaPlayer::Open(const std::string& path) {
  Log("Open " + path);
  CancelTimers();
  path_ = path;
  loaded_ = loading_ = pending_play_ = at_end_ = false;
  base_position_ = 0;
  duration_ = 0;
  video_ = false;
  error_ = MediaError::None;
  if (path.empty()) {
    SetState(PlayState::Undefined);
    return;
  }
  // Set before the state is raised, so a Play sent from the handler is remembered for FinishOpen.
  loading_ = true;
  SetState(PlayState::Transitioning);
  open_handle_ = scheduler_.ScheduleIn(open_delay_, [this] {
    open_handle_ = 0;
    FinishOpen();
  });
}

void FakeMediaPlayer::FinishOpen() {
  loading_ = false;
  auto it = media_.find(path_);
  if (it == media_.end() || !it->second.playable) {
    error_ = it == media_.end() ? MediaError::FileNotFound : MediaError::Unplayable;
    SetState(PlayState::Undefined);
    RaiseError(error_);
    return;
  }
  loaded_ = true;
  duration_ = it->second.seconds;
  video_ = it->second.video;
  // A position set during loading could not be bounded yet: 90 seconds in a medium of 60 becomes
  // 60 here.
  base_position_ = std::min(base_position_, duration_);
  SetState(PlayState::Ready);
  if (auto_start_ || pending_play_) {
    pending_play_ = false;
    StartClock();
  }
}

void FakeMediaPlayer::Play() {
  Log("Play");
  if (loading_) {
    pending_play_ = true;
    return;
  }
  if (!loaded_ || state_ == PlayState::Playing) return;
  // Playing again after the natural end starts over. SetPosition clears at_end_, so a position
  // chosen since then is kept.
  if (at_end_) base_position_ = 0;
  StartClock();
}

void FakeMediaPlayer::StartClock() {
  at_end_ = false;
  started_at_ = scheduler_.Now();
  SetState(PlayState::Playing);
  ScheduleEnd();
}

void FakeMediaPlayer::FreezeClock() {
  // Has to run while the state is still Playing; afterwards Position would return the old base and
  // the time played would be lost.
  base_position_ = Position();
  scheduler_.Cancel(end_handle_);
  end_handle_ = 0;
}

void FakeMediaPlayer::ScheduleEnd() {
  scheduler_.Cancel(end_handle_);
  // At 4 of 10 seconds and rate 2, (10 - 4) * 1000 / 2 leaves 3000 ms. Rounding up keeps the end
  // from coming before the position gets there.
  double left_ms = (duration_ - base_position_) * 1000.0 / rate_;
  auto delay = static_cast<ui::Millis>(std::ceil(std::max(0.0, left_ms)));
  end_handle_ = scheduler_.ScheduleIn(delay, [this] {
    end_handle_ = 0;
    ReachEnd();
  });
}

void FakeMediaPlayer::ReachEnd() {
  base_position_ = duration_;
  at_end_ = true;
  SetState(PlayState::MediaEnded);
  // MediaMciDevice finishes its play on this second state, not on MediaEnded.
  SetState(PlayState::Stopped);
}

void FakeMediaPlayer::Pause() {
  Log("Pause");
  pending_play_ = false;
  if (state_ != PlayState::Playing) return;
  FreezeClock();
  SetState(PlayState::Paused);
}

void FakeMediaPlayer::FailToSound() {
  if (state_ != PlayState::Playing) return;
  // The player is at rest, with its position kept, before the error handler runs.
  FreezeClock();
  SetState(PlayState::Paused);
  RaiseError(MediaError::NoSound);
}

void FakeMediaPlayer::Stop() {
  Log("Stop");
  pending_play_ = false;
  if (!loaded_) return;
  FreezeClock();
  base_position_ = 0;
  at_end_ = false;
  SetState(PlayState::Stopped);
}

double FakeMediaPlayer::Position() const {
  if (state_ != PlayState::Playing) return base_position_;
  // From base 3, 2000 ms at rate 1.5 gives 6 seconds.
  double p = base_position_ + static_cast<double>(scheduler_.Now() - started_at_) * rate_ / 1000.0;
  return std::min(p, duration_);
}

void FakeMediaPlayer::SetPosition(double seconds) {
  Log("SetPosition " + FormatNumber(seconds));
  // Written as a negation so that NaN also becomes 0.
  if (!(seconds >= 0)) seconds = 0;
  bool playing = state_ == PlayState::Playing;
  if (playing) FreezeClock();
  base_position_ = loaded_ ? std::min(seconds, duration_) : seconds;
  at_end_ = false;
  if (playing) {
    started_at_ = scheduler_.Now();
    ScheduleEnd();
  }
}

void FakeMediaPlayer::SetRate(double rate) {
  Log("SetRate " + FormatNumber(rate));
  // Turns away zero, by which ScheduleEnd would divide, and NaN too.
  if (!(rate > 0)) return;
  bool playing = state_ == PlayState::Playing;
  // The time played so far is counted at the old rate before the new one applies.
  if (playing) FreezeClock();
  rate_ = rate;
  if (playing) {
    started_at_ = scheduler_.Now();
    ScheduleEnd();
  }
}

void FakeMediaPlayer::SetVolume(int volume) {
  Log("SetVolume " + FormatNumber(volume));
  volume_ = ClampVolume(volume);
}

void FakeMediaPlayer::SetAutoStart(bool on) {
  Log(std::string("SetAutoStart ") + (on ? "1" : "0"));
  auto_start_ = on;
}

void FakeMediaPlayer::SetVideoWindow(std::uintptr_t native_window) {
  Log("SetVideoWindow " + FormatNumber(static_cast<double>(native_window)));
  video_window_ = native_window;
}

void FakeMediaPlayer::SetFullScreen(bool on) {
  Log(std::string("SetFullScreen ") + (on ? "1" : "0"));
  full_screen_ = on;
}

}  // namespace platform
