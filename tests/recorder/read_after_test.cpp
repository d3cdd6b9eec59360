// Read-after recording in sentence study on both recording engines: the
// buttons' three states, the recording running beside the sentence, the stop
// pausing the sentence and cancelling its end detection, the play-back, a
// missing recording device and a change of sentence while recording.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/main_form.h"
#include "menus/form2.h"
#include "platform/desktop/fake_desktop.h"
#include "playback/playback_fixture.h"

namespace {

using playback_test::Cycle;
using playback_test::Record;
using playback_test::Word;

// The bundled Recorder.wav: an empty wave file of 22050 Hz, 16 bits, mono.
void WriteRecorderWav(const std::filesystem::path& file) {
  auto le = [](std::string& s, unsigned v, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string s = "RIFF";
  le(s, 36, 4);
  s += "WAVEfmt ";
  le(s, 16, 4);
  le(s, 1, 2);
  le(s, 1, 2);
  le(s, 22050, 4);
  le(s, 44100, 4);
  le(s, 2, 2);
  le(s, 16, 2);
  s += "data";
  le(s, 0, 4);
  std::ofstream(file, std::ios::binary) << s;
}

// The read-after recorder on fakes: the engine's device with the file it
// plays back, the capture device, the settings store and the files.
class RecorderCycle : public Cycle {
 protected:
  RecorderCycle() : rec(clock, capture) {
    WriteRecorderWav(Path("Recorder.wav"));
    rec.Media().AddMedia(Path("Recorder.wav").string(), 0);
    app.readAfter.MMControl1 = &rec;
    app.recorder.MakeCaptureDevice = [this] {
      return std::make_unique<platform::FakeWaveCapture>(capture);
    };
    app.recorder.store = &store;
    app.recorder.files = &files;
    app.readAfter.BindMenus(app.form2());
  }

  platform::FakeMciDevice rec;
  platform::FakeSettingsStore store;
  platform::FakeFileQueries files;
};

class ReadAfterTest : public RecorderCycle, public ::testing::WithParamInterface<int> {
 protected:
  ReadAfterTest() {
    app.state.reading.RecordMode = GetParam();
    app.readAfter.PrepareDevice();
    // Sentence 1 plays from 1 s to 6 s.
    OpenLesson(2, {Record({Word("one")}, "一", "1", "6"), Record({Word("two")}, "二", "7", "8")});
    app.state.reading.SenReadCount = 3;
    capture.log.clear();
  }
  bool Engine1() const { return GetParam() == 1; }

  // The mode of the engine's device: "recording", "playing" or "stopped".
  std::string Mode() {
    if (Engine1()) {
      switch (rec.Mode()) {
        case platform::MciMode::Recording:
          return "recording";
        case platform::MciMode::Playing:
          return "playing";
        default:
          return "stopped";
      }
    }
    return app.recorder.Commands().Send("status capture mode");
  }
  // "录音" shown, "停止" shown, "您的读音" enabled.
  std::tuple<bool, bool, bool> Buttons() const {
    return {form->RecordCommand.Visible(), form->RecordStopCommand.Visible(),
            form->UserVoiceCommand.Enabled()};
  }

};

TEST_P(ReadAfterTest, RecordStopAndPlayBackBesideTheSentence) {
  EXPECT_EQ(Buttons(), std::make_tuple(true, false, false));
  app.playback.SenPlayCommand_Click();
  clock.Advance(500);
  const long plays = Plays();
  form->RecordCommand.RaiseClick();
  EXPECT_EQ(Buttons(), std::make_tuple(false, true, false));
  EXPECT_EQ(Mode(), "recording");
  // Recording does not stop the sentence.
  EXPECT_EQ(LessonMedia().State(), platform::PlayState::Playing);
  clock.Advance(2000);
  form->RecordStopCommand.RaiseClick();
  EXPECT_EQ(Buttons(), std::make_tuple(true, false, true));
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_NE(LessonMedia().State(), platform::PlayState::Playing);
  EXPECT_FALSE(app.playback.ReadTimer.Enabled());
  // No end is found and no repeat follows.
  clock.Advance(10000);
  EXPECT_EQ(Plays(), plays);
  EXPECT_EQ(app.state.sentence.CurrentReadCount, 0);

  form->UserVoiceCommand.RaiseClick();
  EXPECT_EQ(Mode(), "playing");
  clock.Advance(1990);
  EXPECT_EQ(Mode(), "playing");
  clock.Advance(30);
  EXPECT_EQ(Mode(), "stopped");
  if (Engine1()) {
    // The device recorded in Recorder.wav's format and never wrote the file.
    EXPECT_EQ(std::count(capture.log.begin(), capture.log.end(), "Format 22050 16 1"), 1);
    EXPECT_TRUE(capture.saved.empty());
    EXPECT_EQ(rec.Length(), 2000);
  } else {
    EXPECT_FALSE(app.recorder.Window()->Visible());
    app.recorder.Commands().Send("set capture time format ms");
    EXPECT_EQ(app.recorder.Commands().Send("status capture length"), "2000");
  }
}

TEST_P(ReadAfterTest, ANewRecordingReplacesTheOldOne) {
  form->RecordCommand.RaiseClick();
  clock.Advance(3000);
  // A sentence change set the buttons back while recording went on; the
  // next "录音" discards it and records afresh.
  app.readAfter.ResetButtons();
  form->RecordCommand.RaiseClick();
  clock.Advance(700);
  form->RecordStopCommand.RaiseClick();
  form->UserVoiceCommand.RaiseClick();
  clock.Advance(720);
  EXPECT_EQ(Mode(), "stopped");
  if (Engine1()) {
    EXPECT_EQ(rec.Length(), 700);
  }
}

// "您的读音" while a second recording is under way: the recording ends as
// by "停止", the panel shows "录音" again, and what was just recorded is
// heard from its start.
TEST_P(ReadAfterTest, PlayBackDuringASecondRecordingEndsItAsStopDoes) {
  app.playback.SenPlayCommand_Click();
  form->RecordCommand.Click();
  clock.Advance(1000);
  form->RecordStopCommand.Click();
  form->RecordCommand.Click();
  clock.Advance(700);
  ASSERT_TRUE(form->UserVoiceCommand.Enabled());
  form->UserVoiceCommand.Click();
  EXPECT_EQ(Buttons(), std::make_tuple(true, false, true));
  EXPECT_EQ(app.readAfter.RecordingEngine(), 0);
  EXPECT_EQ(Mode(), "playing");
  EXPECT_NE(LessonMedia().State(), platform::PlayState::Playing);
  clock.Advance(680);
  EXPECT_EQ(Mode(), "playing");
  clock.Advance(40);
  EXPECT_EQ(Mode(), "stopped") << "the second recording, 700 ms, was heard";
  if (Engine1()) {
    EXPECT_EQ(rec.Length(), 700);
  } else {
    app.recorder.Commands().Send("set capture time format ms");
    EXPECT_EQ(app.recorder.Commands().Send("status capture length"), "700");
  }
}

TEST_P(ReadAfterTest, NoRecordingDeviceGivesOneNoticeAndLeavesTheSentenceAlone) {
  capture.has_device = false;
  app.playback.SenPlayCommand_Click();
  clock.Advance(200);
  dialogs.shown.clear();
  form->RecordCommand.RaiseClick();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, recorder::kNoRecordingDevice);
  EXPECT_EQ(dialogs.shown[0].title, "提示");
  EXPECT_EQ(Buttons(), std::make_tuple(true, false, false));
  EXPECT_EQ(LessonMedia().State(), platform::PlayState::Playing);
  EXPECT_TRUE(app.playback.ReadTimer.Enabled());
  EXPECT_EQ(app.readAfter.RecordingEngine(), 0);
  if (!Engine1()) {
    EXPECT_EQ(app.recorder.GetCapturePosition(), 0);
  }
}

TEST_P(ReadAfterTest, SentenceChangeStopsARecordingUnderWay) {
  form->RecordCommand.RaiseClick();
  clock.Advance(1000);
  rec.ClearCommands();
  app.readAfter.StopForSentenceChange();
  EXPECT_EQ(Mode(), "stopped");
  if (Engine1()) {
    EXPECT_EQ(rec.Commands(), std::vector<std::string>{"stop"});
  }
  clock.Advance(1000);
  EXPECT_EQ(app.readAfter.RecordingEngine(), 0);
  // Nothing is sent when nothing records.
  rec.ClearCommands();
  app.readAfter.StopForSentenceChange();
  EXPECT_TRUE(rec.Commands().empty());
}

// Changing the recording engine while recording: the recording that runs
// ends there, keeping what it holds, and neither "停止" nor a change of
// sentence afterwards leaves a device recording.
TEST_P(ReadAfterTest, EngineChangeWhileRecordingStopsTheEngineThatRecords) {
  menus::Form2& m = app.form2();
  form->RecordCommand.RaiseClick();
  clock.Advance(1200);
  m.Item("SenRecSet", Engine1() ? 1 : 0).RaiseClick();  // the other engine
  EXPECT_EQ(app.state.reading.RecordMode, Engine1() ? 2 : 1);
  const auto stopped = [&] {
    if (rec.Mode() == platform::MciMode::Recording) return false;
    return app.recorder.Commands().Send("status capture mode") != "recording";
  };
  EXPECT_TRUE(stopped());
  EXPECT_EQ(Buttons(), std::make_tuple(true, false, false));
  EXPECT_EQ(app.readAfter.RecordingEngine(), 0);
  clock.Advance(5000);
  if (Engine1()) {
    EXPECT_EQ(rec.Length(), 1200);
  } else {
    app.recorder.Commands().Send("set capture time format ms");
    EXPECT_EQ(app.recorder.Commands().Send("status capture length"), "1200");
  }
  // A recording on the new engine, stopped by "停止" after another change,
  // ends on the engine that made it.
  form->RecordCommand.RaiseClick();
  clock.Advance(300);
  app.state.reading.RecordMode = GetParam();
  form->RecordStopCommand.RaiseClick();
  EXPECT_TRUE(stopped());
  app.sentence.GoToSentence();
  EXPECT_TRUE(stopped());
}

// A recording left running ends by itself at the longest a device holds,
// with what it recorded; "停止" then only sets the buttons back.
TEST_P(ReadAfterTest, ARecordingLeftRunningEndsAtTheLongestWithWhatItHolds) {
  capture.longest_ms = 4000;
  form->RecordCommand.RaiseClick();
  clock.Advance(60000);
  EXPECT_EQ(Mode(), "stopped");
  if (Engine1()) {
    EXPECT_EQ(rec.Length(), 4000);
  } else {
    app.recorder.Commands().Send("set capture time format ms");
    EXPECT_EQ(app.recorder.Commands().Send("status capture length"), "4000");
  }
  form->RecordStopCommand.RaiseClick();
  EXPECT_EQ(Buttons(), std::make_tuple(true, false, true));
  form->UserVoiceCommand.RaiseClick();
  EXPECT_EQ(Mode(), "playing");
}

INSTANTIATE_TEST_SUITE_P(Engines, ReadAfterTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Engine" + std::to_string(info.param); });

class ReadAfterSetUp : public Cycle {
 protected:
  ReadAfterSetUp() : rec(clock, capture) {
    app.readAfter.MMControl1 = &rec;
    app.recorder.MakeCaptureDevice = [this] {
      return std::make_unique<platform::FakeWaveCapture>(capture);
    };
    app.readAfter.BindMenus(app.form2());
  }
  platform::FakeMciDevice rec;
};

TEST_F(ReadAfterSetUp, StartUpOpensTheDeviceOnRecorderWav) {
  rec.SetNotify(true);
  rec.SetShareable(true);
  app.readAfter.PrepareDevice();
  EXPECT_EQ(rec.Commands(), (std::vector<std::string>{"close", "open"}));
  EXPECT_FALSE(rec.Notify());
  EXPECT_FALSE(rec.Shareable());
  EXPECT_EQ(rec.DeviceType(), "WaveAudio");
  EXPECT_EQ(rec.FileName(), (folder.path() / "Recorder.wav").string());
  EXPECT_EQ(rec.Mode(), platform::MciMode::Stopped);
}

TEST_F(ReadAfterSetUp, EngineMenusSetTheEngineAndDisableThePlayBack) {
  menus::Form2& m = app.form2();
  form->UserVoiceCommand.SetEnabled(true);
  m.Item("SenRecSet", 1).RaiseClick();
  EXPECT_EQ(app.state.reading.RecordMode, 2);
  EXPECT_NE(app.recorder.Window(), nullptr);
  EXPECT_FALSE(app.recorder.Window()->Visible());
  EXPECT_FALSE(form->UserVoiceCommand.Enabled());
  EXPECT_TRUE(m.Item("SenRecSet", 1).Checked());
  EXPECT_FALSE(m.Item("SenRecSet", 0).Checked());
  m.Item("SenRecSet", 0).RaiseClick();
  EXPECT_EQ(app.state.reading.RecordMode, 1);
  EXPECT_TRUE(m.Item("SenRecSet", 0).Checked());

  app.recorder.Close();
  m.Item("RecordModeSet", 1).RaiseClick();
  EXPECT_FALSE(app.state.reading.WordAutoMode);
  EXPECT_NE(app.recorder.Window(), nullptr);
  m.Item("RecordModeSet", 0).RaiseClick();
  EXPECT_TRUE(app.state.reading.WordAutoMode);
  EXPECT_TRUE(m.Item("RecordModeSet", 0).Checked());
  EXPECT_FALSE(m.Item("RecordModeSet", 1).Checked());
}

}  // namespace
