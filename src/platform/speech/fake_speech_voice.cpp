/*
 * Imitates a speech voice with timers instead of audio. The front of the queue is the text being
 * spoken, and at most one scheduled end belongs to it; when it fires, the text is recorded as
 * heard and the next one starts. A pause cancels that end and keeps the time left, from which
 * Resume schedules a new one.
 */
#include "platform/speech/fake_speech_voice.h"

#include <algorithm>
#include <cmath>

namespace platform {

FakeSpeechVoice::FakeSpeechVoice(ui::Scheduler& scheduler, std::vector<VoiceInfo> voices)
    : scheduler_(scheduler), voices_(std::move(voices)) {
  index_ = voices_.empty() ? -1 : 0;
  if (voices_.empty()) error_ = SpeechError::NoVoice;
}

bool FakeSpeechVoice::SetVoiceIndex(int index) {
  if (index < 0 || index >= static_cast<int>(voices_.size())) return false;
  index_ = index;
  return true;
}

bool FakeSpeechVoice::SetRate(int rate) {
  if (rate < -10 || rate > 10) return false;
  rate_ = rate;
  return true;
}

void FakeSpeechVoice::SetVolume(int volume) { volume_ = std::clamp(volume, 0, 100); }

// The length counts bytes, not characters. By default "hello" takes 5 * 50 = 250 ms, and 83 ms at
// rate 10, where the factor is 3. Scripted times are scaled by the rate as well.
ui::Millis FakeSpeechVoice::TimeOf(const std::string& text) const {
  auto it = scripted_.find(text);
  double ms = it != scripted_.end()
                  ? static_cast<double>(it->second)
                  : static_cast<double>(per_char_ * static_cast<ui::Millis>(text.size()));
  return static_cast<ui::Millis>(std::llround(ms / SpeechRateFactor(rate_)));
}

bool FakeSpeechVoice::Speak(const std::string& text, bool purge) {
  if (index_ < 0) return false;
  if (purge) {
    log_.push_back("Purge");
    scheduler_.Cancel(end_);
    end_ = 0;
    queue_.clear();
  }
  log_.push_back("Speak " + text);
  queue_.push_back(text);
  // With more than one text queued, FinishCurrent starts the new one in its turn.
  if (queue_.size() == 1) StartNext();
  return true;
}

void FakeSpeechVoice::StartNext() {
  if (queue_.empty()) return;
  // Set before the pause check, so that Resume can give a text queued during a pause its full
  // time. The rate is read here, so a later change leaves this text alone.
  left_ = TimeOf(queue_.front());
  if (paused_) return;
  started_ = scheduler_.Now();
  end_ = scheduler_.ScheduleIn(left_, [this] {
    end_ = 0;
    FinishCurrent();
  });
}

void FakeSpeechVoice::FinishCurrent() {
  log_.push_back("Heard " + queue_.front());
  heard_.push_back(queue_.front());
  queue_.pop_front();
  StartNext();
}

void FakeSpeechVoice::Pause() {
  log_.push_back("Pause");
  if (paused_) return;
  paused_ = true;
  if (end_) {
    // A 250 ms text paused after 100 ms keeps 150 ms. Repeated pauses add up, because Resume sets
    // started_ anew.
    left_ -= scheduler_.Now() - started_;
    scheduler_.Cancel(end_);
    end_ = 0;
  }
}

void FakeSpeechVoice::Resume() {
  log_.push_back("Resume");
  if (!paused_) return;
  paused_ = false;
  if (queue_.empty()) return;
  started_ = scheduler_.Now();
  end_ = scheduler_.ScheduleIn(left_, [this] {
    end_ = 0;
    FinishCurrent();
  });
}

void FakeSpeechVoice::Stop() {
  log_.push_back("Stop");
  scheduler_.Cancel(end_);
  end_ = 0;
  queue_.clear();
}

SpeechState FakeSpeechVoice::State() const {
  return queue_.empty() ? SpeechState::Done : SpeechState::Speaking;
}

}  // namespace platform
