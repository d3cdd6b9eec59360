#pragma once

#include <string>
#include <vector>

namespace platform {

struct VoiceInfo {
  std::string name;         // the engine's own name of the voice
  std::string description;  // shown in the voice lists
  std::string language;     // language code, such as "en-gb" or "cmn"
};

// Running state as the voice windows read it.
enum class SpeechState : int { Done = 1, Speaking = 2 };

enum class SpeechError {
  None,
  NoEngine,  // the speech engine could not be started
  NoVoice,   // no voice installed for the language asked for
  NoOutput,  // no audio output
  SynthesisFailed,
};

// A speech voice: speaks texts asynchronously, one after the other. Speaking
// while speaking queues the new text behind the others unless told to purge.
// The state reads Speaking from the moment Speak is called until the last
// queued text has been heard (also while paused), then Done.
class SpeechVoice {
 public:
  virtual ~SpeechVoice() = default;

  // The installed voices this voice object offers, in a fixed order.
  virtual std::vector<VoiceInfo> Voices() const = 0;
  // The current voice's position in Voices(), -1 when there is none.
  virtual int VoiceIndex() const = 0;
  // Makes the voice at `index` current; false (and nothing changed) when the
  // index is outside the list.
  virtual bool SetVoiceIndex(int index) = 0;

  // Rate -10 (slowest) to 10 (fastest), 0 normal; a value outside that range
  // is refused and the rate kept.
  virtual int Rate() const = 0;
  virtual bool SetRate(int rate) = 0;
  // Volume 0 to 100 (clamped).
  virtual int Volume() const = 0;
  virtual void SetVolume(int volume) = 0;

  // Queues `text` and returns at once; with `purge` what is queued or being
  // spoken is dropped first. False when nothing can be spoken (see Error()).
  virtual bool Speak(const std::string& text, bool purge = false) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Drops everything queued and stops speaking.
  virtual void Stop() = 0;

  virtual SpeechState State() const = 0;
  virtual bool Paused() const = 0;
  virtual SpeechError Error() const = 0;
};

// Rate -10..10 as a factor of the normal speed: 3 at 10, 1/3 at -10, as the
// desktop speech engines scale it.
double SpeechRateFactor(int rate);

}  // namespace platform
