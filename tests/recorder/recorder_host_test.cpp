// The wave recorder and its settings window on the real backends: the
// windows drawn by the desktop host (screenshots), two seconds recorded from
// the test environment's tone through the buttons, saved through a
// scripted dialog to a path with a blank and read back, played, and a
// programmed recording with automatic save into the program folder.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/app.h"
#include "platform/capture/qt_wave_capture.h"
#include "platform/clock/clock.h"
#include "platform/desktop/fake_desktop.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/mci/real_mci_device.h"
#include "platform/media/gst_media_player.h"
#include "platform/pcm/pcm_output.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "recorder/recorder.h"
#include "test_media.h"
#include "test_support/temp_folder.h"
#include "test_support/wav_read.h"

namespace {

using testmedia::Pump;
using testmedia::WaitUntil;

using test_support::ReadWav;
using test_support::WavRead;

class RecorderHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testmedia::EnsureQtApp(); }
  void SetUp() override {
    if (!platform::HaveAudioInput()) GTEST_SKIP() << "no recording source here";
    app.desktop = &desktop;
    app.dialogs = &dialogs;
    rec.MakeCaptureDevice = [] { return std::make_unique<platform::QtWaveCapture>(); };
    rec.store = &store;
    rec.files = &files;
    rec.clock = &clock;
    rec.dateFormat = qthost::SystemDateFormat();
    store.Set("AudioRecorder", "StartUp", "Rate", "22050");
    main.Show();
  }
  void Shot(ui::Form& form, const char* name) {
    QWidget* w = host.WindowOf(form);
    ASSERT_NE(w, nullptr);
    const QImage shot = w->grab().toImage();
    QDir().mkpath(ES_ARTIFACT_DIR);
    EXPECT_TRUE(shot.save(QString(ES_ARTIFACT_DIR "/") + name));
    EXPECT_GT(shot.width(), 300);
  }
  std::string Mode() { return rec.Commands().Send("status capture mode"); }

  test_support::TempFolder tmp;
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  qthost::QtScheduler scheduler;
  ui::Form main{desktop, "Form1"};
  platform::SystemClock clock;
  platform::FakeDialogs dialogs;
  platform::FakeSettingsStore store;
  platform::LocalFileQueries files;
  app::App app{tmp.path(), scheduler};
  recorder::Recorder& rec = app.recorder;
};

TEST_F(RecorderHost, RecordsSavesWithABlankInThePathAndPlaysBack) {
  recorder::AudioRecorder& w = rec.Load();
  w.Show();  // shown here only, to be seen
  rec.Settings().Show();
  Pump(300);
  Shot(w, "recorder_window.png");
  Shot(rec.Settings(), "recorder_settings.png");
  rec.Settings().cmdOke.RaiseClick();

  QElapsedTimer t;
  t.start();
  w.cmdRecord.RaiseClick();
  ASSERT_EQ(Mode(), "recording");
  rec.Commands().Send("set capture time format ms");
  ASSERT_TRUE(WaitUntil([&] { return rec.Commands().Send("status capture length") != "0"; }, 5000));
  const qint64 firstSamples = t.elapsed();
  RecordProperty("click_to_first_samples_ms", static_cast<int>(firstSamples));
  // Measured by bench/recorder (median about 25 ms); under the load of
  // parallel tests the test source may take longer.
  EXPECT_LT(firstSamples, 3000);
  Pump(2000);
  w.cmdStop.RaiseClick();
  EXPECT_EQ(Mode(), "stopped");
  Pump(400);  // the poll shows the statistics
  const std::string stats = w.StatisticsLabel.Caption();
  EXPECT_NE(stats.find("Mono - 16 bits - 22050 samples per second"), std::string::npos) << stats;
  // Two seconds of the test machine's steady tone, with some slack for a
  // loaded machine; the file must match the length exactly below.
  const long length = rec.GetCapturePosition();
  EXPECT_GT(length, 1800);
  EXPECT_LT(length, 3000);

  const std::string path = (tmp.path() / "my takes" / "take one.wav").string();
  std::filesystem::create_directories(tmp.path() / "my takes");
  dialogs.AnswerSave(path);
  w.cmdSave.RaiseClick();
  const WavRead wav = ReadWav(path);
  EXPECT_EQ(wav.rate, 22050);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_NEAR(static_cast<double>(wav.frames) / 22050.0 * 1000.0, static_cast<double>(length), 1.0);
  EXPECT_GT(wav.rms, 1000.0) << "the tone should have been recorded";
  w.cmdPlay.RaiseClick();  // heard on the sound server's monitor
  EXPECT_EQ(Mode(), "playing");
  EXPECT_TRUE(WaitUntil([&] { return Mode() == "stopped"; }, 5000));
  // The long name is kept: the short name is the path itself.
  rec.cmdReset_Click();
  EXPECT_TRUE(std::filesystem::exists(path));

  // A save into a folder that cannot be written is reported and keeps the
  // old file (the permission does not bind the superuser).
  if (geteuid() != 0) {
    w.cmdRecord.RaiseClick();
    Pump(500);
    w.cmdStop.RaiseClick();
    std::filesystem::permissions(tmp.path() / "my takes", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
    dialogs.AnswerSave(path);
    w.cmdSave.RaiseClick();
    std::filesystem::permissions(tmp.path() / "my takes", std::filesystem::perms::owner_all);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text.rfind("Recording could not be saved", 0), 0u);
    EXPECT_EQ(ReadWav(path).frames, wav.frames);
    EXPECT_TRUE(w.cmdSave.Enabled());
  }

  rec.Close();
}

TEST_F(RecorderHost, AProgrammedRecordingSavesItselfInTheProgramFolder) {
  recorder::AudioRecorder& w = rec.Load();
  recorder::FrmSettings& f = rec.Settings();
  f.Show();
  f.optRecordProgrammed.RaiseClick();
  const std::int64_t now = platform::ToMillis(clock.Now());
  const platform::DateTime start = platform::FromMillis((now / 1000 + 2) * 1000);
  const platform::DateTime stop = platform::FromMillis(platform::ToMillis(start) + 2000);
  dialogs.AnswerInput(platform::FormatDateTime(start, rec.dateFormat));
  f.cmdStartTime.RaiseClick();
  dialogs.AnswerInput(platform::FormatDateTime(stop, rec.dateFormat));
  f.cmdStopTime.RaiseClick();
  ASSERT_EQ(rec.state.RecordStartTime, start);
  ASSERT_EQ(rec.state.RecordStopTime, stop);
  f.cmdOke.RaiseClick();
  ASSERT_TRUE(WaitUntil([&] { return rec.state.ProgrammedDone; }, 8000));
  EXPECT_FALSE(w.cmdStop.Enabled());
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().text,
            "Recording has been saved\nFilename: " + rec.state.WaveFileName);
  const WavRead wav = ReadWav((tmp.path() / rec.state.WaveFileName).string());
  EXPECT_GT(static_cast<double>(wav.frames) / 22050.0, 1.8);
  EXPECT_LT(static_cast<double>(wav.frames) / 22050.0, 3.0);
  EXPECT_GT(wav.rms, 1000.0);
  rec.Close();
}

// A General-MIDI file of one track: eight quarter notes at 120 beats a
// minute, about four seconds.
std::string SmallMidi() {
  std::string track;
  auto ev = [&track](std::initializer_list<int> bytes) {
    for (int b : bytes) track += static_cast<char>(b);
  };
  for (int n = 0; n < 8; ++n) {
    ev({0x00, 0x90, 60 + n, 100});      // note on at once
    ev({0x83, 0x60, 0x80, 60 + n, 0});  // note off 480 ticks later
  }
  ev({0x00, 0xFF, 0x2F, 0x00});
  std::string m = "MThd";
  for (int b : {0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0}) m += static_cast<char>(b);
  m += "MTrk";
  const auto n = track.size();
  for (int shift : {24, 16, 8, 0}) m += static_cast<char>((n >> shift) & 0xFF);
  return m + track;
}

TEST_F(RecorderHost, AMidiFilePlaysWhileRecording) {
  if (!platform::GstMidiAvailable()) GTEST_SKIP() << "no MIDI decoder here";
  const std::string midi = (tmp.path() / "tune.mid").string();
  {
    std::ofstream out(midi, std::ios::binary);
    out << SmallMidi();
  }
  platform::MediaPlayer* player = nullptr;
  rec.MakeSequencer = [&player]() -> std::unique_ptr<platform::MediaPlayer> {
    auto p = std::make_unique<platform::GstMediaPlayer>();
    player = p.get();
    return p;
  };
  recorder::AudioRecorder& w = rec.Load();
  dialogs.AnswerOpen(midi);
  rec.Settings().cmdMidi.RaiseClick();
  ASSERT_EQ(rec.state.MidiFile, midi);
  w.cmdRecord.RaiseClick();
  ASSERT_NE(player, nullptr);
  // A first use of GStreamer in a fresh environment builds its plugin list
  // and loads the sound font, which takes seconds on a loaded machine.
  EXPECT_TRUE(WaitUntil([&] { return player->Position() > 0.5; }, 15000))
      << "the MIDI file should be heard while recording";
  EXPECT_EQ(Mode(), "recording");
  w.cmdStop.RaiseClick();
  EXPECT_EQ(rec.Commands().Send("status midi mode"), "stopped");
  rec.Close();
}

TEST_F(RecorderHost, WithoutASoundServerNothingWaits) {
  const QByteArray server = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
  QElapsedTimer t;
  t.start();
  recorder::AudioRecorder& w = rec.Load();
  w.cmdRecord.RaiseClick();
  EXPECT_FALSE(rec.CaptureRecording());
  EXPECT_EQ(rec.GetCapturePosition(), 0);
  w.cmdStop.RaiseClick();
  w.cmdPlay.RaiseClick();
  Pump(400);  // the poll runs on
  // The read-after device of engine 1 refuses to record at once.
  const auto device = platform::MakeRealMciDevice(scheduler);
  device->SetDeviceType("WaveAudio");
  device->Command("open");
  EXPECT_EQ(device->Command("record"), platform::MciError::CannotRecord);
  EXPECT_LT(t.elapsed(), 1500);
  rec.Close();
  qputenv("PULSE_SERVER", server);
}

}  // namespace
