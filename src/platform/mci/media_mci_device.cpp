/*
 * Turns named commands into calls on a media player or a capture device, and the end of what they
 * started into a done event. Play and Record first end what runs through Halt, then set running_
 * and start a 10 ms poll, which watches for To and for the end of a capture. The natural end or
 * failure of a file comes through the player's callbacks instead. These paths meet in Finish,
 * which clears the run and has the scheduler raise OnDone later.
 */
#include "platform/mci/media_mci_device.h"

#include <cmath>
#include <filesystem>

namespace platform {

namespace {

// Changes A to Z alone, whatever the locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

MediaMciDevice::MediaMciDevice(ui::Scheduler& scheduler, std::unique_ptr<MediaPlayer> player,
                               CaptureFactory capture_factory, FileExists file_exists)
    : scheduler_(scheduler),
      player_(std::move(player)),
      capture_factory_(std::move(capture_factory)),
      file_exists_(std::move(file_exists)),
      poll_(scheduler) {
  if (!file_exists_) {
    file_exists_ = [](const std::string& path) {
      // With an error code, a path that cannot be examined gives false instead of an exception.
      std::error_code ec;
      return std::filesystem::is_regular_file(path, ec);
    };
  }
  // Opening a file must not start it; sound begins with the Play command.
  player_->SetAutoStart(false);
  player_->OnPlayStateChange = [this](PlayState s) { OnPlayerState(s); };
  player_->OnError = [this](MediaError e) { OnPlayerError(e); };
  poll_.SetInterval(10);
  poll_.OnTimer = [this] { Poll(); };
}

MediaMciDevice::~MediaMciDevice() {
  // Waiting done events capture this, so they must not outlive the device; their OnDone is then
  // not raised.
  for (auto h : done_events_) scheduler_.Cancel(h);
  // The player is destroyed after the members declared below it, so its callbacks are cut first to
  // keep it from reaching into them.
  player_->OnPlayStateChange = nullptr;
  player_->OnError = nullptr;
}

bool MediaMciDevice::SetTimeFormat(int format) { return format == 0; }

void MediaMciDevice::SetDisplayWindow(std::uintptr_t native_window) {
  player_->SetVideoWindow(native_window);
}

bool MediaMciDevice::IsWaveAudio() const { return Lower(device_type_) == "waveaudio"; }

MciError MediaMciDevice::Command(std::string_view name) {
  commands_.emplace_back(name);
  std::string cmd = Lower(name);
  MciError e = MciError::None;
  if (cmd == "open") {
    e = Open();
  } else if (cmd == "close") {
    Close();
  } else if (cmd == "play") {
    e = Play();
  } else if (cmd == "record") {
    e = Record();
  } else if (cmd == "stop" || cmd == "pause") {
    if (!open_) {
      e = MciError::NotOpen;
    } else {
      Halt(MciNotify::Aborted);
      // Set even when nothing was running, so a pause on an idle open device also reads as Paused.
      paused_ = cmd == "pause";
    }
  } else if (cmd == "seek" || cmd == "prev") {
    if (!open_) {
      e = MciError::NotOpen;
    } else {
      Halt(MciNotify::Aborted);
      // Seek takes its target from To, and goes to the start without one, as Prev does. A To of
      // 2500 puts the player at 2.5 seconds.
      std::int64_t to = cmd == "seek" && to_ ? *to_ : 0;
      if (has_recording_ && capture_) {
        capture_->Seek(to);
      } else if (file_open_) {
        player_->SetPosition(static_cast<double>(to) / 1000.0);
      }
    }
    // Used up even when the device was not open, so they do not carry over to a later play.
    from_.reset();
    to_.reset();
  } else if (cmd == "save") {
    if (!capture_ || !has_recording_) {
      e = MciError::NothingToSave;
    } else {
      // A recording still under way is ended first, so Save works on a capture at rest.
      Halt(MciNotify::Aborted);
      e = capture_->Save(file_name_) == CaptureError::None ? MciError::None : MciError::WriteFailed;
    }
  } else {
    e = MciError::UnknownCommand;
  }
  wait_ = false;  // applies to one command
  error_ = e;
  return e;
}

MciError MediaMciDevice::Open() {
  if (open_) Close();
  bool exists = !file_name_.empty() && file_exists_(file_name_);
  if (IsWaveAudio()) {
    // A wave audio device opens for recording even without a file to play.
    open_ = true;
  } else if (!exists) {
    return MciError::FileNotFound;
  }
  open_ = true;
  if (exists) {
    // Without a file a wave audio device is open but file_open_ stays false, and Play then fails
    // until something has been recorded.
    player_->Open(file_name_);
    file_open_ = true;
  }
  return MciError::None;
}

// Halt comes first, while the capture still exists to be stopped. The recording goes with the
// capture, so it has to be saved before this. On a closed device this changes nothing that matters
// and the command succeeds.
void MediaMciDevice::Close() {
  Halt(MciNotify::Aborted);
  if (file_open_) player_->Open("");
  if (capture_) capture_->Close();
  capture_.reset();
  has_recording_ = false;
  file_open_ = false;
  open_ = false;
  paused_ = false;
  from_.reset();
  to_.reset();
}

MciError MediaMciDevice::Play() {
  if (!open_) return MciError::NotOpen;
  // Must come before play_to_ and pending_notify_ are set: Finish clears both, and the new play
  // would lose its To and its done event.
  Halt(MciNotify::Superseded);
  paused_ = false;
  std::optional<std::int64_t> from = from_;
  play_to_ = to_;
  from_.reset();
  to_.reset();
  pending_notify_ = notify_;
  if (has_recording_ && capture_) {
    // Without From the recording plays on from where the capture stands. A start at or past the
    // end is done at once: From 3000 in a recording of 3000 ms reports Successful without a sound.
    std::int64_t start = from ? *from : BytesToMs(capture_->Format(), capture_->PositionBytes());
    if (start >= BytesToMs(capture_->Format(), capture_->LengthBytes())) {
      Finish(MciNotify::Successful);
      return MciError::None;
    }
    if (capture_->PlayFrom(start) != CaptureError::None) {
      // A play that did not start is reported by the returned error alone, with no done event.
      pending_notify_ = false;
      return MciError::CannotPlay;
    }
    running_ = Running::PlayingRecording;
  } else if (file_open_) {
    // The player can fail after the Open command has already returned None. OnPlayerError passes
    // over that while nothing runs, so it is picked up here.
    if (player_->Error() != MediaError::None) {
      pending_notify_ = false;
      return player_->Error() == MediaError::FileNotFound ? MciError::FileNotFound
                                                          : MciError::CannotPlay;
    }
    if (from) player_->SetPosition(static_cast<double>(*from) / 1000.0);
    std::int64_t length = Length();
    std::int64_t here = from ? *from : Position();
    // A length of 0 may mean that the player is still opening the file, so it does not count as
    // being at the end.
    if (length > 0 && here >= length) {
      // Playing from the end plays nothing and is done at once.
      Finish(MciNotify::Successful);
      return MciError::None;
    }
    player_->Play();
    running_ = Running::PlayingFile;
  } else {
    pending_notify_ = false;
    return MciError::CannotPlay;
  }
  poll_.SetEnabled(true);
  return MciError::None;
}

MciError MediaMciDevice::Record() {
  if (!open_) return MciError::NotOpen;
  if (!IsWaveAudio()) return MciError::CannotRecord;
  Halt(MciNotify::Superseded);
  paused_ = false;
  // The capture is kept from one Record to the next until Close; its format is chosen only when it
  // is made.
  if (!capture_) {
    capture_ = capture_factory_ ? capture_factory_() : nullptr;
    if (!capture_ || capture_->Open() != CaptureError::None) {
      // Dropped so that the next Record makes and opens a new one.
      capture_.reset();
      return MciError::CannotRecord;
    }
    // A device opened on a wave file records in that file's format.
    if (file_open_) {
      if (std::optional<WaveFormat> f = ReadWavFormat(file_name_)) capture_->SetFormat(*f);
    }
  }
  capture_->Seek(from_ ? *from_ : 0);
  play_to_ = to_;
  from_.reset();
  to_.reset();
  if (capture_->Record() != CaptureError::None) return MciError::CannotRecord;
  has_recording_ = true;
  running_ = Running::Recording;
  pending_notify_ = notify_;
  poll_.SetEnabled(true);
  return MciError::None;
}

// Ends what is running (playing keeps its position) and reports it.
void MediaMciDevice::Halt(MciNotify why) {
  if (running_ == Running::None) return;
  if (running_ == Running::PlayingFile) {
    player_->Pause();
  } else if (capture_) {
    capture_->Stop();
  }
  Finish(why);
}

// Ends the run and reports it at most once. The event holds its own copy of how, so a replaced
// play still reports Superseded while the next one is running.
void MediaMciDevice::Finish(MciNotify how) {
  running_ = Running::None;
  play_to_.reset();
  poll_.SetEnabled(false);
  if (!pending_notify_) return;
  pending_notify_ = false;
  // The done event comes from the event loop, after the command returned.
  std::erase_if(done_events_,
                [this](ui::Scheduler::Handle h) { return !scheduler_.IsScheduled(h); });
  // The handle is kept so that the destructor can cancel the event; handles of events already
  // delivered were swept out just before.
  done_events_.push_back(scheduler_.ScheduleIn(0, [this, how] {
    if (OnDone) OnDone(how);
  }));
}

void MediaMciDevice::Poll() {
  switch (running_) {
    case Running::PlayingFile:
      // To is met at the first poll at or past it, so a play to 1000 may run a few milliseconds
      // over.
      if (play_to_ && Position() >= *play_to_) {
        player_->Pause();
        Finish(MciNotify::Successful);
      }
      break;
    case Running::PlayingRecording:
      if (capture_->Mode() != CaptureMode::Playing || (play_to_ && Position() >= *play_to_)) {
        capture_->Stop();
        Finish(MciNotify::Successful);
      }
      break;
    case Running::Recording:
      // A recording also ends when the capture reached its longest.
      if (capture_->Mode() != CaptureMode::Recording || (play_to_ && Position() >= *play_to_)) {
        capture_->Stop();
        Finish(MciNotify::Successful);
      }
      break;
    case Running::None:
      poll_.SetEnabled(false);
      break;
  }
}

// Stopped is the one state that ends a play here. Paused also follows from this class's own Pause
// calls, which report through Finish themselves.
void MediaMciDevice::OnPlayerState(PlayState state) {
  if (running_ == Running::PlayingFile && state == PlayState::Stopped) {
    Finish(MciNotify::Successful);
  }
}

void MediaMciDevice::OnPlayerError(MediaError e) {
  if (running_ != Running::PlayingFile) return;
  // Set before Finish, so the reason is in place when the Failure event arrives.
  error_ = e == MediaError::NoSound ? MciError::NoSound : MciError::CannotPlay;
  Finish(MciNotify::Failure);
}

// Once something has been recorded, the recording is measured and not the opened file. Seconds are
// rounded, not cut off: 1.9996 reads as 2000 ms.
std::int64_t MediaMciDevice::Length() const {
  if (!open_) return 0;
  if (has_recording_ && capture_) return BytesToMs(capture_->Format(), capture_->LengthBytes());
  return file_open_ ? std::llround(player_->Duration() * 1000.0) : 0;
}

std::int64_t MediaMciDevice::Position() const {
  if (!open_) return 0;
  if (has_recording_ && capture_) return BytesToMs(capture_->Format(), capture_->PositionBytes());
  return file_open_ ? std::llround(player_->Position() * 1000.0) : 0;
}

// Derived from what runs, with paused_ consulted only when nothing does. A play that reached its
// end reads as Stopped, because Play cleared paused_.
MciMode MediaMciDevice::Mode() const {
  if (!open_) return MciMode::NotOpen;
  switch (running_) {
    case Running::PlayingFile:
    case Running::PlayingRecording:
      return MciMode::Playing;
    case Running::Recording:
      return MciMode::Recording;
    case Running::None:
      break;
  }
  return paused_ ? MciMode::Paused : MciMode::Stopped;
}

}  // namespace platform
