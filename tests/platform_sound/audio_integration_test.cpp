// The real speech, capture, interface-sound and multimedia-device backends on
// the test environment's sound server (a null sink, a steady tone as input).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/capture/capture_commands.h"
#include "platform/capture/qt_wave_capture.h"
#include "platform/mci/real_mci_device.h"
#include "platform/media/gst_media_player.h"
#include "platform/pcm/pcm_output.h"
#include "platform/sounds/qt_interface_sounds.h"
#include "platform/speech/espeak_voice.h"
#include "test_media.h"
#include "test_support/wav_read.h"
#include "wall_scheduler.h"

namespace {

using platform::SpeechState;
using testmedia::Pump;
using testmedia::WaitUntil;

class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testmedia::EnsureQtApp(); }
  void SetUp() override {
    if (!platform::HaveAudioOutput()) GTEST_SKIP() << "no sound server with an output here";
  }
  testmedia::TempDir dir_;
};

// Whole seconds of a spoken text, as a lower bound that real playback needs.
bool SpeakAndWait(platform::SpeechVoice& voice, const std::string& text, qint64* took) {
  QElapsedTimer t;
  t.start();
  if (!voice.Speak(text)) return false;
  EXPECT_EQ(voice.State(), SpeechState::Speaking);  // from the moment of the call
  bool done = WaitUntil([&] { return voice.State() == SpeechState::Done; }, 20000);
  *took = t.elapsed();
  return done;
}

TEST_F(AudioTest, EnglishVoiceSpeaksQueuesPausesAndStops) {
  auto voice = platform::MakeEnglishVoice();
  ASSERT_EQ(voice->Error(), platform::SpeechError::None);
  auto voices = voice->Voices();
  ASSERT_FALSE(voices.empty());
  EXPECT_EQ(voices[0].language, "en-us");
  EXPECT_EQ(voices[0].description, "English (America)");
  EXPECT_FALSE(voice->SetRate(11));
  EXPECT_TRUE(voice->SetRate(2));
  EXPECT_FALSE(voice->SetVoiceIndex(static_cast<int>(voices.size())));

  qint64 one = 0;
  ASSERT_TRUE(SpeakAndWait(*voice, "Good morning. How are you today?", &one));
  EXPECT_GT(one, 800);  // it was heard, not skipped

  // Two sentences queue: the second waits for the first, and the voice is
  // done only after both.
  voice->Speak("Good morning. How are you today?");
  voice->Speak("I am fine, thank you.");
  EXPECT_EQ(voice->Queued(), 2);
  ASSERT_TRUE(WaitUntil([&] { return voice->AudioStarted(); }, 10000));
  EXPECT_EQ(voice->Queued(), 2);  // the first is being heard, the second waits
  ASSERT_TRUE(WaitUntil([&] { return voice->Queued() == 1; }, 20000));
  EXPECT_EQ(voice->State(), SpeechState::Speaking);
  ASSERT_TRUE(WaitUntil([&] { return voice->State() == SpeechState::Done; }, 20000));
  EXPECT_EQ(voice->Queued(), 0);

  // Pause holds the speech; resume finishes it; stop drops everything.
  voice->Speak("This sentence is long enough to be paused in the middle of it, and then resumed.");
  ASSERT_TRUE(WaitUntil([&] { return voice->AudioStarted(); }, 10000));
  voice->Pause();
  EXPECT_TRUE(voice->Paused());
  Pump(1500);
  EXPECT_EQ(voice->State(), SpeechState::Speaking);
  voice->Resume();
  ASSERT_TRUE(WaitUntil([&] { return voice->State() == SpeechState::Done; }, 20000));
  voice->Speak("One more sentence to stop.");
  voice->Speak("And another one.");
  voice->Stop();
  EXPECT_EQ(voice->State(), SpeechState::Done);
  Pump(300);
  EXPECT_EQ(voice->State(), SpeechState::Done);
}

TEST_F(AudioTest, ChineseVoiceSpeaksAndAMissingLanguageReportsNoVoice) {
  auto voice = platform::MakeChineseVoice();
  ASSERT_EQ(voice->Error(), platform::SpeechError::None);
  ASSERT_FALSE(voice->Voices().empty());
  EXPECT_EQ(voice->Voices()[0].language, "cmn");
  qint64 took = 0;
  ASSERT_TRUE(SpeakAndWait(*voice, "你好，我们一起学习英语。", &took));
  EXPECT_GT(took, 800);

  platform::EspeakVoice none({"xx-nolanguage"});
  EXPECT_EQ(none.Error(), platform::SpeechError::NoVoice);
  EXPECT_FALSE(none.Speak("nothing"));
  EXPECT_EQ(none.State(), SpeechState::Done);
}

using test_support::ReadWav;
using test_support::WavRead;

TEST_F(AudioTest, RecordsTwoSecondsThroughTheCommandStringsAndReadsTheWavBack) {
  if (!platform::HaveAudioInput()) GTEST_SKIP() << "no recording source here";
  platform::CaptureCommandService service(
      [] { return std::make_unique<platform::QtWaveCapture>(); });
  platform::CommandError e;
  service.Send("close all", &e);
  service.Send("open new type waveaudio alias capture", &e);
  ASSERT_EQ(e, platform::CommandError::None);
  service.Send("seek capture to start", &e);
  service.Send(
      "set capture alignment 2 bitspersample 16 samplespersec 22050 channels 1 bytespersec 44100",
      &e);
  ASSERT_EQ(e, platform::CommandError::None);
  service.Send("record capture", &e);
  ASSERT_EQ(e, platform::CommandError::None);
  EXPECT_EQ(service.Send("status capture mode"), "recording");
  // Two seconds of recording, counted from the first samples that arrive.
  ASSERT_TRUE(WaitUntil([&] { return service.Send("status capture length") != "0"; }, 5000));
  Pump(2000);
  service.Send("stop capture", &e);
  EXPECT_EQ(service.Send("status capture mode"), "stopped");
  long long length_ms = std::stoll(service.Send("status capture length"));
  // Two seconds of the test machine's steady tone, with some slack for a
  // loaded machine; it must match the file exactly below.
  EXPECT_GT(length_ms, 1500);
  EXPECT_LT(length_ms, 3000);

  std::string path = dir_.File("my recording.wav");
  service.Send("save capture " + path, &e);
  ASSERT_EQ(e, platform::CommandError::None);
  WavRead wav = ReadWav(path);
  EXPECT_EQ(wav.rate, 22050);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_NEAR(static_cast<double>(wav.frames) / 22050.0 * 1000.0, static_cast<double>(length_ms),
              1.0);
  EXPECT_GT(wav.rms, 1000.0) << "the tone should have been recorded";

  // Playback of the recording from a position, to its end.
  service.Send("set capture time format ms", &e);
  service.Send("play capture from 1000", &e);
  ASSERT_EQ(e, platform::CommandError::None);
  EXPECT_EQ(service.Send("status capture mode"), "playing");
  ASSERT_TRUE(WaitUntil([&] { return service.Send("status capture mode") == "stopped"; }, 8000));
  service.Send("close capture", &e);
  EXPECT_FALSE(service.IsOpen("capture"));

  // Without a sound server there is no device to open.
  {
    QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    platform::QtWaveCapture none;
    EXPECT_EQ(none.Open(), platform::CaptureError::NoDevice);
    qputenv("PULSE_SERVER", server);
  }

  // Saving into a folder that does not exist fails and reports it.
  service.Send("open new type waveaudio alias capture", &e);
  service.Send("save capture " + dir_.File("no/such/folder.wav"), &e);
  EXPECT_EQ(e, platform::CommandError::DeviceError);
}

// The answer asked for ahead goes to the next open alone: one given while
// there was no sound server leaves that open without a device although the
// server is back, and the open after it asks anew.
TEST_F(AudioTest, TheNextOpenTakesTheAnswerAskedForAhead) {
  if (!platform::HaveAudioInput()) GTEST_SKIP() << "no recording source here";
  const QByteArray server = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
  const bool available = platform::PrepareCapture().get();
  qputenv("PULSE_SERVER", server);
  EXPECT_FALSE(available);
  platform::QtWaveCapture capture;
  EXPECT_EQ(capture.Open(), platform::CaptureError::NoDevice);
  EXPECT_EQ(capture.Open(), platform::CaptureError::None);
  ASSERT_TRUE(platform::PrepareCapture().get());
  EXPECT_EQ(capture.Open(), platform::CaptureError::None);
}

// A recording that nobody stops ends at the device's longest and keeps
// exactly that much; recording again at the limit adds nothing.
TEST_F(AudioTest, ARecordingEndsByItselfAtItsLongest) {
  if (!platform::HaveAudioInput()) GTEST_SKIP() << "no recording source here";
  platform::QtWaveCapture capture(400);
  ASSERT_EQ(capture.Open(), platform::CaptureError::None);
  ASSERT_EQ(capture.SetFormat({22050, 1, 16}), platform::CaptureError::None);
  ASSERT_EQ(capture.Record(), platform::CaptureError::None);
  ASSERT_TRUE(WaitUntil([&] { return capture.Mode() == platform::CaptureMode::Stopped; }, 5000));
  const std::int64_t limit = platform::MsToBytes(capture.Format(), 400);
  EXPECT_EQ(capture.LengthBytes(), limit);
  Pump(300);
  EXPECT_EQ(capture.LengthBytes(), limit);
  EXPECT_EQ(capture.Record(), platform::CaptureError::None);
  EXPECT_EQ(capture.Mode(), platform::CaptureMode::Stopped);
  EXPECT_EQ(capture.LengthBytes(), limit);
  EXPECT_EQ(capture.PlayFrom(0), platform::CaptureError::None);
}

TEST_F(AudioTest, InterfaceSoundsCutEachOtherAndMissingFilesPlayNothing) {
  std::string a = testmedia::MakeToneWav(dir_, "MouDown.wav", 1.0);
  std::string b = testmedia::MakeToneWav(dir_, "WordRight.wav", 0.4);
  ASSERT_FALSE(a.empty());
  platform::QtInterfaceSounds sounds;
  ASSERT_TRUE(sounds.Play(a));
  EXPECT_TRUE(sounds.Playing());
  Pump(100);
  EXPECT_FALSE(sounds.Play(dir_.File("missing.wav")));
  EXPECT_TRUE(sounds.Playing());  // a missing file leaves the sound alone
  QElapsedTimer t;
  t.start();
  ASSERT_TRUE(sounds.Play(b));  // cuts the first
  ASSERT_TRUE(WaitUntil([&] { return !sounds.Playing(); }, 5000));
  EXPECT_LT(t.elapsed(), 3000);  // the second, short one ended; the first did not go on
}

// Fast typing plays interface sounds back to back from key handlers on the
// event loop: each new sound cuts the last one short, at every moment of its
// life (just started, mid-way, just ending, just ended). None of this may
// crash, and the last sound still plays to its end.
TEST_F(AudioTest, InterfaceSoundsCutEachOtherAtEveryMomentFromTheEventLoop) {
  std::vector<std::string> files = {testmedia::MakeToneWav(dir_, "a.wav", 0.02),
                                    testmedia::MakeToneWav(dir_, "b.wav", 0.06),
                                    testmedia::MakeToneWav(dir_, "c.wav", 0.15)};
  for (const auto& f : files) ASSERT_FALSE(f.empty());
  platform::QtInterfaceSounds sounds;
  int started = 0;
  // Straight calls, nothing run in between.
  for (int i = 0; i < 30; ++i) started += sounds.Play(files[i % 3]) ? 1 : 0;
  // From timers on the event loop, at gaps that land before, on and after
  // each sound's end.
  const int gaps[] = {0, 1, 3, 7, 15, 20, 25, 40, 60, 70, 150, 160};
  int fired = 0;
  int at = 0;
  for (int round = 0; round < 6; ++round) {
    for (int gap : gaps) {
      at += gap;
      const std::string& f = files[(round + gap) % 3];
      QTimer::singleShot(at, [&, f] {
        started += sounds.Play(f) ? 1 : 0;
        ++fired;
      });
    }
  }
  const int total = 6 * static_cast<int>(std::size(gaps));
  ASSERT_TRUE(WaitUntil([&] { return fired == total; }, at + 10000));
  EXPECT_EQ(started, 30 + total);
  // The last one plays out and ends by itself.
  EXPECT_TRUE(WaitUntil([&] { return !sounds.Playing(); }, 5000));
  // Stopping around the end of a sound, and the object going while a sound plays.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(sounds.Play(files[0]));
    Pump(i);
    sounds.Stop();
  }
  auto last = std::make_unique<platform::QtInterfaceSounds>();
  ASSERT_TRUE(last->Play(files[2]));
  Pump(20);
  last.reset();
  Pump(200);
}

TEST_F(AudioTest, MultimediaDevicePlaysARangeAndRecords) {
  std::string why;
  if (!platform::GstMediaAvailable(&why)) GTEST_SKIP() << why;
  std::string mp3 = testmedia::MakeMp3(dir_, 5.0);
  ASSERT_FALSE(mp3.empty());
  testmedia::WallScheduler scheduler;
  testmedia::DriveScheduler(&scheduler);
  auto device = platform::MakeRealMciDevice(scheduler);
  std::vector<platform::MciNotify> done;
  device->OnDone = [&](platform::MciNotify n) { done.push_back(n); };
  device->SetNotify(true);
  device->SetFileName(mp3);
  ASSERT_EQ(device->Command("Open"), platform::MciError::None);
  device->SetFrom(1000);
  device->SetTo(2000);
  ASSERT_EQ(device->Command("play"), platform::MciError::None);
  ASSERT_TRUE(WaitUntil([&] { return !done.empty(); }, 10000));
  EXPECT_EQ(done[0], platform::MciNotify::Successful);
  EXPECT_GE(device->Position(), 2000);
  EXPECT_LT(device->Position(), 2150);
  EXPECT_NEAR(static_cast<double>(device->Length()), 5000.0, 60.0);
  device->Command("close");

  if (platform::HaveAudioInput()) {
    device->SetDeviceType("WaveAudio");
    device->SetFileName(dir_.File("Recorder.wav"));
    ASSERT_EQ(device->Command("open"), platform::MciError::None);
    ASSERT_EQ(device->Command("record"), platform::MciError::None);
    // The test machine's source may be slow to deliver its first samples.
    ASSERT_TRUE(WaitUntil([&] { return device->Length() > 0; }, 5000));
    Pump(1000);
    device->Command("stop");
    EXPECT_GT(device->Length(), 200);
    Pump(50);  // the stopped recording reports itself aborted
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back(), platform::MciNotify::Aborted);
    device->SetFrom(0);
    done.clear();
    device->Command("play");
    ASSERT_TRUE(WaitUntil([&] { return !done.empty(); }, 8000));
    EXPECT_EQ(done[0], platform::MciNotify::Successful);
    device->Command("close");
  }
  testmedia::DriveScheduler(nullptr);
}

}  // namespace
