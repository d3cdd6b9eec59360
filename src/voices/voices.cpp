#include "voices/voices.h"

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "sentence/pause_interval.h"

namespace voices {

namespace {

int SlotNumber(const std::string& slot) {
  return static_cast<int>(sentence::RoundHalfEven(common::Val(slot)));
}

}  // namespace

// ---- Both voices ----------------------------------------------------------------

void VoiceWindow::LoadWith(const std::string& voiceSlot, const std::string& rateSlot) {
  if (loaded_) return;
  loaded_ = true;
  if (Make) voice_ = Make();
  if (!voice_) return;
  voice_->SetVolume(100);
  // A position outside the list leaves the default voice; a rate outside
  // -10..10 the default rate (the voice refuses both).
  voice_->SetVoiceIndex(SlotNumber(voiceSlot));
  voice_->SetRate(SlotNumber(rateSlot));
}

void VoiceWindow::Unload() {
  voice_.reset();
  loaded_ = false;
}

bool VoiceWindow::Done() const {
  return !voice_ || voice_->State() == platform::SpeechState::Done;
}

// ---- English ----------------------------------------------------------------------

EnglishVoice::EnglishVoice(app::App& app)
    : VoiceWindow("voices.english.Make"), Timer2(app.scheduler), Timer3(app.scheduler), app_(app) {
  Timer2.SetInterval(100);
  Timer2.OnTimer = [this] { app_.state.speech.TsRead = Done() ? 0 : 1; };
  Timer3.SetInterval(100);
  Timer3.OnTimer = [this] {
    if (!Done()) return;
    SentenceDone();
  };
}

void EnglishVoice::Bind(app::MainForm& form) { form_ = &form; }

void EnglishVoice::Load() {
  const auto& tm = app_.state.slots.TM;
  LoadWith(tm[2], tm[3]);
  Timer2.SetEnabled(true);
}

void EnglishVoice::TsPause() {
  if (voice_) voice_->Pause();
}

void EnglishVoice::SpeakSentence() {
  if (app_.state.speech.TsRead == 1) {
    TsPause();
    Unload();
  }
  Load();
  Command2_Click();
}

void EnglishVoice::SpeakWord(const std::string& word) {
  if (voice_ && voice_->Speak(word)) app_.state.speech.TsRead = 1;
}

void EnglishVoice::Command2_Click() {
  const bool minimised = form_ && form_->WindowState() == ui::WindowState::kMinimized;
  if (!minimised && voice_ && form_ && voice_->Speak(form_->SenEnglishTextLabel.Caption()))
    app_.state.speech.TsRead = 1;
  Timer3.SetEnabled(true);
}

void EnglishVoice::SentenceDone() {
  Timer3.SetEnabled(false);
  auto& st = app_.state;
  ++st.sentence.CurrentReadCount;
  auto& p = app_.playback;
  ui::Timer* pause = nullptr;
  switch (st.mode.ModeIndex) {
    case 2: pause = &p.Timer3; break;
    case 4: pause = &p.Timer4; break;
    case 1: pause = &p.Timer5; break;
    case 8: pause = &p.Timer6; break;
    case 7: pause = &p.Timer7; break;
    case 10: pause = &p.Timer9; break;
    case 11: pause = &p.Timer10; break;
    case 12: pause = &p.Timer12; break;
    case 6: pause = &p.Timer25_12; break;
    default: break;  // a spoken sentence starts no Chinese reading
  }
  if (pause) pause->SetEnabled(true);
  app_.study.SenStudyAdd();
}

// ---- Chinese ----------------------------------------------------------------------

ChineseVoice::ChineseVoice(app::App& app)
    : VoiceWindow("voices.chinese.Make"), Timer1(app.scheduler), Timer4(app.scheduler), app_(app) {
  Timer1.SetInterval(100);
  // Switching Timer4 on while it runs keeps its second going.
  Timer1.OnTimer = [this] {
    if (Done()) Timer4.SetEnabled(true);
  };
  Timer4.SetInterval(1000);
  Timer4.OnTimer = [this] { AfterPause(); };
}

void ChineseVoice::Bind(app::MainForm& form) { form_ = &form; }

void ChineseVoice::Read() {
  Load();
  Command1_Click();
}

void ChineseVoice::Silence() {
  Timer1.SetEnabled(false);
  Timer4.SetEnabled(false);
}

void ChineseVoice::Load() {
  const auto& tm = app_.state.slots.TM;
  LoadWith(tm[11], tm[12]);
}

void ChineseVoice::SpeakChinese() {
  if (voice_ && form_) voice_->Speak(form_->SenChineseLabel.Caption());
}

void ChineseVoice::Command1_Click() {
  Timer1.SetEnabled(true);
  Timer4.SetEnabled(false);
  CurrentChineseReadCount = 0;
  SpeakChinese();
}

void ChineseVoice::AfterPause() {
  Timer4.SetEnabled(false);
  ++CurrentChineseReadCount;
  const auto& st = app_.state;
  if (static_cast<double>(CurrentChineseReadCount) < common::Val(st.slots.TM[13])) {
    SpeakChinese();
    return;
  }
  Timer1.SetEnabled(false);
  auto& p = app_.playback;
  switch (st.mode.ModeIndex) {
    case 2: p.SenAutoRead(); break;
    case 12: p.MiniNextSen(); break;
    case 1: p.AllNextSen(); break;
    case 6: app_.words.WordNextSen(); break;
    default: break;  // the learner moves on by hand
  }
}

}  // namespace voices
