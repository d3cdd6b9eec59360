#include "playback/playback.h"

#include "app/app.h"
#include "common/number.h"
#include "common/text.h"
#include "platform/media/media_player.h"

namespace playback {

Playback::Playback(app::App& app) : Timer25_30(app.scheduler), app_(app) {
  Timer25_30.SetInterval(800);
  Timer25_30.OnTimer = [this] { SoundPoll(); };
}

bool Playback::BackupEngine() const { return app_.state.view.SoundEngineIndex == "1"; }

void Playback::VoiceSet() {
  if (BackupEngine() || !LessonPlayer) return;
  LessonPlayer->SetAutoStart(false);
  const auto& slots = app_.state.slots;
  if (slots.TM[15] == "0" || slots.TM[15].empty()) {
    LessonPlayer->SetVolume(70);
  } else {
    LessonPlayer->SetVolume(static_cast<int>(common::Val(slots.TM[16])));
  }
}

void Playback::VoiceOpen() {
  if (BackupEngine() || !LessonPlayer) return;
  LessonPlayer->Open(app_.state.lesson.GetCurrentPath);
  LessonPlayer->SetRate(1.0);
}

void Playback::VoiceSetPosition() {
  if (BackupEngine() || !LessonPlayer) return;
  LessonPlayer->SetPosition(app_.state.sentence.S1);
}

void Playback::VoicePlay() {
  if (BackupEngine() || !LessonPlayer) return;
  LessonPlayer->Play();
}

void Playback::VoicePause() {
  if (!BackupEngine() && LessonPlayer) LessonPlayer->Pause();
  CloseTimer();
}

void Playback::CloseTimer() {}

bool Playback::ModeReadsOnEntry() const {
  const auto& r = app_.state.reading;
  switch (app_.state.mode.ModeIndex) {
    case 1: return r.AllReadCount > 0;
    case 2: return r.SenReadCount > 0;
    case 4: return r.WriteReadCount > 0;
    case 6: return r.RecordReadCount > 0;
    case 7: return r.PenReadCount > 0;
    case 8: return r.ClickReadCount > 0;
    case 10: return r.OrderReadCount > 0;
    case 11: return r.BackReadCount > 0;
    case 12: return r.MiniReadCount > 0;
    case 3:
    case 5:
    case 13: return true;
    default: return false;
  }
}

void Playback::SenPlaySound() {
  app_.state.sentence.CurrentReadCount = 0;
  if (ModeReadsOnEntry()) {
    VoiceSetPosition();
    VoicePlay();
  }
  CloseTimer();
}

void Playback::SenPlayCommand() {
  app_.state.sentence.CurrentReadCount = 0;
  VoiceSetPosition();
  VoicePlay();
  CloseTimer();
}

void Playback::SoundPoll() {
  const auto& lesson = app_.state.lesson;
  const std::string rel =
      "Sound\\" + lesson.CurrentBook + "\\" + common::IntText(lesson.LessonIndex) + ".mp3";
  if (lesson.CurrentBook.find("自建") != std::string::npos || !app_.folder.Exists(rel)) return;
  Timer25_30.SetEnabled(false);
  VoiceOpen();
  SenPlayCommand();
}

}  // namespace playback
