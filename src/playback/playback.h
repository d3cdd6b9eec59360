#pragma once
// Playing the lesson media: the engines prepared for the course, the lesson
// file opened, the current sentence played from its start, the player
// paused. The lesson player is the media-player engine; the backup engine
// comes with its own device layer and is left alone until then.

#include "ui/timer.h"

namespace app {
class App;
}
namespace platform {
class MediaPlayer;
}

namespace playback {

class Playback {
 public:
  explicit Playback(app::App& app);
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // The lesson player (bound by the program; tests bind a fake).
  platform::MediaPlayer* LessonPlayer = nullptr;

  // True while the backup engine is the chosen engine ("1").
  bool BackupEngine() const;

  // Prepares the engines for CurrentBook: no start on open, the volume by
  // course (TM15 "0") or as set (TM16).
  void VoiceSet();
  // Opens GetCurrentPath without playing it; the rate is normal speed.
  void VoiceOpen();
  // Seeks the sentence player to S1.
  void VoiceSetPosition();
  // Plays from the player's position.
  void VoicePlay();
  // Pauses the sentence player and stops the repeat timers.
  void VoicePause();
  // Stops the pause-after-sentence timers (none run yet).
  void CloseTimer();
  // Plays the current sentence from S1 when the current mode reads on entry.
  void SenPlaySound();
  // The sentence play button: from S1, whatever the mode.
  void SenPlayCommand();
  // True when the current mode reads its sentence when it is entered.
  bool ModeReadsOnEntry() const;

  // Polls every 800 ms for Sound\<CurrentBook>\<LessonIndex>.mp3 while a
  // lesson sound is being downloaded; once it is there it opens and plays.
  ui::Timer Timer25_30;

 private:
  void SoundPoll();
  app::App& app_;
};

}  // namespace playback
