#pragma once
// The English and the Chinese voice. The English voice speaks a sentence
// that has no recording and watches for the end of the speech in place of
// the player's end detector; the Chinese voice reads the Chinese of the
// sentence a set number of times, a second apart, and then moves the
// reading on as the mode does.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "common/hook.h"
#include "platform/speech/speech_voice.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace voices {

// What both voices share: the speech object, made at first use from the
// voice and rate the settings hold, dropped by Unload.
class VoiceWindow {
 public:
  // Makes the speech object (the program gives espeak-ng voices, tests fakes).
  explicit VoiceWindow(std::string name) : Make(std::move(name)) {}
  common::Hook<std::unique_ptr<platform::SpeechVoice>()> Make;

  bool Loaded() const { return loaded_; }
  // The speech object, nullptr while not loaded or when none could be made.
  platform::SpeechVoice* Voice() const { return voice_.get(); }
  void Unload();

 protected:
  // Makes the voice (once) with the voice position and rate the settings
  // slots hold, at full volume.
  void LoadWith(const std::string& voiceSlot, const std::string& rateSlot);
  // Done when there is no voice to ask: the reading goes on without sound.
  bool Done() const;

  std::unique_ptr<platform::SpeechVoice> voice_;
  bool loaded_ = false;
};

class EnglishVoice : public VoiceWindow {
 public:
  explicit EnglishVoice(app::App& app);

  // Takes the main window.
  void Bind(app::MainForm& form);
  void Load();
  // Speaks the English of the current sentence (not while the main window
  // is minimised) and starts the sentence watch.
  void Command2_Click();
  void TsPause();
  // What the sentence player asks for a sentence without times: a speech in
  // progress cut off, then the sentence spoken.
  void SpeakSentence();
  // Says a word that has no recording (queued behind what is being said).
  void SpeakWord(const std::string& word);

  // TsRead from the voice's state (100 ms, while loaded) and the sentence
  // watch (100 ms): once the speech is done the sentence counts as read
  // and the mode's pause timer starts.
  ui::Timer Timer2, Timer3;

 private:
  void SentenceDone();
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

class ChineseVoice : public VoiceWindow {
 public:
  explicit ChineseVoice(app::App& app);

  // Takes the main window.
  void Bind(app::MainForm& form);
  void Load();
  // What the sentence player asks: the voice loaded and the current
  // sentence's Chinese read; then it moves on as the mode does.
  void Read();
  // Its repeat and advance watches stop.
  void Silence();
  // Starts the reading of the current sentence's Chinese.
  void Command1_Click();

  long CurrentChineseReadCount = 0;
  // The end-of-reading watch (100 ms) and the second after each reading.
  ui::Timer Timer1, Timer4;

 private:
  void AfterPause();
  void SpeakChinese();
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace voices
