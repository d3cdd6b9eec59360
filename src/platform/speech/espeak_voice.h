#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/speech/speech_voice.h"

namespace platform {

// A speech voice on espeak-ng: each text is synthesised into a buffer on a
// worker thread and played through Qt's audio output, which gives pause,
// stop and the speaking state. The voice object offers the installed voices
// of the given languages ({"en"} for English, {"cmn", "zh"} for Chinese),
// those named in `preferred` first. Needs the Qt event loop.
class EspeakVoice : public SpeechVoice {
 public:
  EspeakVoice(const std::vector<std::string>& languages,
              const std::vector<std::string>& preferred = {});
  ~EspeakVoice() override;
  EspeakVoice(const EspeakVoice&) = delete;
  EspeakVoice& operator=(const EspeakVoice&) = delete;

  std::vector<VoiceInfo> Voices() const override;
  int VoiceIndex() const override;
  bool SetVoiceIndex(int index) override;
  int Rate() const override;
  bool SetRate(int rate) override;
  int Volume() const override;
  void SetVolume(int volume) override;
  bool Speak(const std::string& text, bool purge = false) override;
  void Pause() override;
  void Resume() override;
  void Stop() override;
  SpeechState State() const override;
  bool Paused() const override;
  SpeechError Error() const override;
  // True once samples of the text being spoken have reached the sound server.
  bool AudioStarted() const;
  // Texts queued and not yet heard, the one being spoken included.
  int Queued() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

// Gets speech ready while the program starts, so that the first sentence
// spoken is heard as soon as later ones: espeak-ng starts and reads the
// voices' data on its own thread, and the sound output connects to the
// sound server on another (see PrepareAudioOutput). Returns at once; needs
// the Qt application.
void PrepareSpeech();

// The English and the Chinese voice as the program uses them.
std::unique_ptr<EspeakVoice> MakeEnglishVoice();
std::unique_ptr<EspeakVoice> MakeChineseVoice();

}  // namespace platform
