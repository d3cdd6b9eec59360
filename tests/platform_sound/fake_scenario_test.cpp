// The fakes of the media, sound and speech layers driven together on the
// virtual clock, the way the playback code will use them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/media/fake_media_player.h"
#include "platform/sounds/fake_interface_sounds.h"
#include "platform/speech/fake_speech_voice.h"
#include "ui/scheduler.h"
#include "ui/timer.h"

namespace {

using platform::PlayState;

TEST(FakeScenario, SentenceWordSoundAndVoiceQueue) {
  ui::VirtualClock clock;
  platform::FakeMediaPlayer sentence(clock);
  sentence.AddMedia("Sound/c/1.mp3", 30.0);
  std::vector<PlayState> states;
  sentence.OnPlayStateChange = [&](PlayState s) { states.push_back(s); };

  // Open without automatic start, seek to the sentence, play.
  sentence.SetAutoStart(false);
  sentence.Open("Sound/c/1.mp3");
  sentence.SetPosition(12.5);
  clock.Advance(0);
  EXPECT_EQ(sentence.State(), PlayState::Ready);
  EXPECT_DOUBLE_EQ(sentence.Position(), 12.5);
  sentence.Play();

  // A 10 ms poll pauses at the first position past the end of the sentence.
  ui::Timer read_timer(clock);
  read_timer.SetInterval(10);
  double end = 14.004;
  ui::Millis paused_at = -1;
  read_timer.OnTimer = [&] {
    if (sentence.Position() > end) {
      sentence.Pause();
      read_timer.SetEnabled(false);
      paused_at = clock.Now();
    }
  };
  read_timer.SetEnabled(true);
  clock.Advance(3000);
  EXPECT_EQ(paused_at, 1510);  // 14.004 s is crossed between 1500 and 1510 ms
  EXPECT_DOUBLE_EQ(sentence.Position(), 14.01);
  EXPECT_EQ(sentence.State(), PlayState::Paused);
  EXPECT_EQ(states, (std::vector<PlayState>{PlayState::Transitioning, PlayState::Ready,
                                            PlayState::Playing, PlayState::Paused}));

  // A word sound cut off by the next one; the second plays to its end.
  platform::FakeInterfaceSounds sounds(clock);
  sounds.AddSound("MouDown.wav", 300);
  sounds.AddSound("WordRight.wav", 200);
  EXPECT_TRUE(sounds.Play("MouDown.wav"));
  clock.Advance(100);
  EXPECT_TRUE(sounds.Play("WordRight.wav"));
  EXPECT_FALSE(sounds.Play("Missing.wav"));
  clock.Advance(250);
  EXPECT_FALSE(sounds.Playing());
  EXPECT_EQ(sounds.Log(),
            (std::vector<std::string>{"Play MouDown.wav", "Cut MouDown.wav", "Play WordRight.wav",
                                      "Missing Missing.wav", "End WordRight.wav"}));

  // Two sentences queued on the voice: speaking until both are heard.
  platform::FakeSpeechVoice voice(clock, {{"en-us", "English (America)", "en-us"}});
  voice.SetSpeakTime("Hello there.", 800);
  voice.SetSpeakTime("How are you?", 700);
  ASSERT_TRUE(voice.Speak("Hello there."));
  EXPECT_EQ(voice.State(), platform::SpeechState::Speaking);
  clock.Advance(500);
  ASSERT_TRUE(voice.Speak("How are you?"));
  clock.Advance(900);  // 1400 ms: the first is heard, the second under way
  EXPECT_EQ(voice.State(), platform::SpeechState::Speaking);
  EXPECT_EQ(voice.Heard(), std::vector<std::string>{"Hello there."});
  clock.Advance(100);  // 1500 ms: both heard
  EXPECT_EQ(voice.State(), platform::SpeechState::Done);
  EXPECT_EQ(voice.Heard(), (std::vector<std::string>{"Hello there.", "How are you?"}));
}

TEST(FakeMediaPlayer, SlowRateEndAndReplay) {
  ui::VirtualClock clock;
  platform::FakeMediaPlayer player(clock);
  player.AddMedia("w.wav", 1.0);
  std::vector<PlayState> states;
  player.OnPlayStateChange = [&](PlayState s) { states.push_back(s); };
  player.SetRate(0.5);
  player.Open("w.wav");  // automatic start is on by default
  clock.Advance(1000);
  EXPECT_DOUBLE_EQ(player.Position(), 0.5);
  clock.Advance(1000);
  EXPECT_EQ(player.State(), PlayState::Stopped);
  EXPECT_DOUBLE_EQ(player.Position(), 1.0);  // stays at the end until played again
  EXPECT_EQ(states,
            (std::vector<PlayState>{PlayState::Transitioning, PlayState::Ready, PlayState::Playing,
                                    PlayState::MediaEnded, PlayState::Stopped}));
  player.Play();
  EXPECT_DOUBLE_EQ(player.Position(), 0.0);
  player.SetVolume(130);
  EXPECT_EQ(player.Volume(), 100);
}

TEST(FakeMediaPlayer, MissingAndUnplayableFilesReportErrors) {
  ui::VirtualClock clock;
  platform::FakeMediaPlayer player(clock);
  player.AddUnplayable("bad.wmv");
  std::vector<platform::MediaError> errors;
  player.OnError = [&](platform::MediaError e) { errors.push_back(e); };
  player.Open("none.mp3");
  player.Play();
  clock.Advance(10);
  player.Open("bad.wmv");
  clock.Advance(10);
  EXPECT_EQ(player.State(), PlayState::Undefined);
  EXPECT_EQ(errors, (std::vector<platform::MediaError>{platform::MediaError::FileNotFound,
                                                       platform::MediaError::Unplayable}));
  EXPECT_DOUBLE_EQ(player.Position(), 0.0);
}

TEST(FakeSpeechVoice, PauseHoldsTheQueueAndPurgeDropsIt) {
  ui::VirtualClock clock;
  platform::FakeSpeechVoice voice(clock, {{"a", "A", "en"}, {"b", "B", "en"}});
  EXPECT_FALSE(voice.SetVoiceIndex(2));
  EXPECT_FALSE(voice.SetRate(11));
  EXPECT_EQ(voice.Rate(), 0);
  voice.SetSpeakTime("one", 400);
  voice.SetSpeakTime("two", 400);
  voice.Speak("one");
  clock.Advance(100);
  voice.Pause();
  clock.Advance(5000);
  EXPECT_EQ(voice.State(), platform::SpeechState::Speaking);
  voice.Resume();
  clock.Advance(299);
  EXPECT_TRUE(voice.Heard().empty());
  clock.Advance(1);
  EXPECT_EQ(voice.Heard(), std::vector<std::string>{"one"});
  voice.Speak("one");
  voice.Speak("two", /*purge=*/true);
  clock.Advance(400);
  EXPECT_EQ(voice.Heard(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(voice.State(), platform::SpeechState::Done);

  platform::FakeSpeechVoice mute(clock, {});
  EXPECT_FALSE(mute.Speak("nothing"));
  EXPECT_EQ(mute.Error(), platform::SpeechError::NoVoice);
  EXPECT_EQ(mute.State(), platform::SpeechState::Done);
}

}  // namespace
