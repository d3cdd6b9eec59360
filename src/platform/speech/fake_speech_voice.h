#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/speech/speech_voice.h"
#include "ui/scheduler.h"

namespace platform {

// A voice on the scheduler's clock: each text takes its scripted time (or a
// default time per character, scaled by the rate), texts queue one after the
// other, and the log holds "Speak <text>", "Heard <text>", "Pause", "Resume",
// "Stop", "Purge".
class FakeSpeechVoice : public SpeechVoice {
 public:
  FakeSpeechVoice(ui::Scheduler& scheduler, std::vector<VoiceInfo> voices);
  ~FakeSpeechVoice() override { scheduler_.Cancel(end_); }

  void SetSpeakTime(const std::string& text, ui::Millis ms) { scripted_[text] = ms; }
  void SetMillisPerCharacter(ui::Millis ms) { per_char_ = ms; }

  std::vector<VoiceInfo> Voices() const override { return voices_; }
  int VoiceIndex() const override { return index_; }
  bool SetVoiceIndex(int index) override;
  int Rate() const override { return rate_; }
  bool SetRate(int rate) override;
  int Volume() const override { return volume_; }
  void SetVolume(int volume) override;
  bool Speak(const std::string& text, bool purge = false) override;
  void Pause() override;
  void Resume() override;
  void Stop() override;
  SpeechState State() const override;
  bool Paused() const override { return paused_; }
  SpeechError Error() const override { return error_; }

  const std::vector<std::string>& Log() const { return log_; }
  // Texts heard to their end, in order.
  const std::vector<std::string>& Heard() const { return heard_; }

 private:
  ui::Millis TimeOf(const std::string& text) const;
  void StartNext();
  void FinishCurrent();

  ui::Scheduler& scheduler_;
  std::vector<VoiceInfo> voices_;
  int index_ = -1;
  int rate_ = 0;
  int volume_ = 100;
  std::map<std::string, ui::Millis> scripted_;
  ui::Millis per_char_ = 50;
  std::deque<std::string> queue_;  // front: the text being spoken
  ui::Millis left_ = 0;            // time left of the front text while paused
  ui::Millis started_ = 0;
  bool paused_ = false;
  ui::Scheduler::Handle end_ = 0;
  SpeechError error_ = SpeechError::None;
  std::vector<std::string> log_;
  std::vector<std::string> heard_;
};

}  // namespace platform
