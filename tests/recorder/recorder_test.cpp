// The wave recorder on fake capture devices and the virtual clock: the
// command strings of each step, the window's buttons, the poll with a
// programmed start and stop, saving and the pending rename, and the settings
// window with its time corrections.

#include "recorder/recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/capture/fake_wave_capture.h"
#include "platform/clock/clock.h"
#include "platform/desktop/fake_desktop.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/media/fake_media_player.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"

namespace {

namespace fs = std::filesystem;
using platform::DateTime;
using Strings = std::vector<std::string>;

// File queries whose short form of a path with blanks differs from it.
struct ShortNames : platform::FakeFileQueries {
  // When false, a path with blanks is its own short form, as in the last case of the save test;
  // names without a blank are returned unchanged either way.
  bool shortForm = true;
  // Each path with a blank gets the same short name, so a test may have only one such file in play
  // at a time.
  std::string ShortPath(const std::string& path) const override {
    return shortForm && HasBlank(path) ? "/short/RECORD~1.WAV" : path;
  }
  static bool HasBlank(const std::string& p) { return p.find(' ') != std::string::npos; }
};

// Runs the recorder without hardware. The virtual clock drives the poll, the fake devices and the
// wall clock together, so one Advance lengthens a recording, moves the date and lets the poll
// react. The fakes are held here and reached by the recorder through pointers, which lets a test
// change the device, the store or the dialog answers between two steps. A dialog's answer has to
// be queued before the click that opens it.
class RecorderTest : public ::testing::Test {
 protected:
  // The factory gives each new capture device the same world, so has_device, save_fails and the
  // list of saved files apply across a Close and a second Load. The day-first date format is fixed
  // here because the tests compare whole date strings.
  RecorderTest() : app(tmp.path(), clock), desktopServices(tmp.path().string()) {
    app.desktop = &desktop;
    app.dialogs = &dialogs;
    app.desktopServices = &desktopServices;
    rec.MakeCaptureDevice = [this] { return std::make_unique<platform::FakeWaveCapture>(world); };
    rec.store = &store;
    rec.files = &files;
    rec.clock = &today;
    rec.dateFormat = {"d/M/yyyy", "HH:mm:ss"};
  }
  // Loads the window with 16-bit mono at 11025 Hz stored.
  void Load(const std::string& rate = "11025") {
    // The rate has to be in the store before Load, which reads it from there.
    store.Set("AudioRecorder", "StartUp", "Rate", rate);
    rec.Load();
    // The log is attached after loading, so what Load itself sends stays out of it.
    rec.Commands().log = &sent;
  }
  // Clears the log, runs the step and returns the strings it sent. A step that does not advance
  // the clock gives the poll no chance to add strings of its own, so the result can be compared
  // exactly.
  Strings Sent(const std::function<void()>& step) {
    sent.clear();
    step();
    return sent;
  }
  // Dereferences the window, so it may be used only between Load and Close.
  recorder::AudioRecorder& W() { return *rec.Window(); }
  // Record, Stop, Play, Save enabled.
  std::vector<bool> Buttons() {
    return {W().cmdRecord.Enabled(), W().cmdStop.Enabled(), W().cmdPlay.Enabled(),
            W().cmdSave.Enabled()};
  }
  // Input, open and save dialogs land in the same list as message boxes; only the message boxes
  // are returned, in the order shown.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& s : dialogs.shown) {
      if (s.kind == platform::FakeDialogs::Kind::kMessage) out.push_back(s.text);
    }
    return out;
  }
  // A time on the day the fake wall clock starts on, so it can be compared with today.Now() and
  // with the recorder's start and stop times.
  DateTime At(int h, int m, int s = 0) const { return {2026, 12, 15, h, m, s, 0}; }

  test_support::TempFolder tmp;
  ui::VirtualClock clock;
  // Starts at 09:00:00 and moves on with the virtual clock: after Advance(2000) it reads 09:00:02.
  platform::FakeClock today{{2026, 12, 15, 9, 0, 0, 0}, &clock};
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  // The main window: the recorder's windows are never the last one.
  ui::Form main{desktop, "Form1"};
  platform::FakeDialogs dialogs;
  platform::FakeCaptureWorld world{clock};
  platform::FakeSettingsStore store;
  ShortNames files;
  // Must stay below tmp and clock, which its constructor takes, and above rec, which refers to a
  // member of it.
  app::App app;
  platform::FakeDesktop desktopServices;
  recorder::Recorder& rec = app.recorder;
  Strings sent;
};

// The cases run in order on one recorder, and state passes from one to the next, so moving a case
// can change what others send. In the format string the alignment is channels x bits / 8, here 1 x
// 16 / 8 = 2, and bytespersec is alignment x rate, 2 x 11025 = 22050.
TEST_F(RecorderTest, EachStepSendsItsCommandStrings) {
  Load();
  rec.state.Rate = 11025;
  rec.state.Channels = 1;
  rec.state.Resolution = 16;
  const struct {
    const char* step;
    std::function<void()> run;
    Strings strings;
  } cases[] = {
      {"open",
       [&] { rec.OpenCaptureDevice(); },
       {"close capture", "close midi", "open new type waveaudio alias capture"}},
      {"format",
       [&] { rec.SetCaptureFormat(); },
       {"seek capture to start",
        "set capture alignment 2 bitspersample 16 samplespersec 11025 channels 1 bytespersec "
        "22050"}},
      {"format of the stored default",
       [&] {
         // The rate goes into the string without a range check: 2 x 110025 = 220050 bytes a
         // second. Turning it down is left to the device. The usual rate is put back for the cases
         // that follow.
         rec.state.Rate = 110025;
         rec.SetCaptureFormat();
         rec.state.Rate = 11025;
       },
       {"seek capture to start",
        "set capture alignment 2 bitspersample 16 samplespersec 110025 channels 1 bytespersec "
        "220050"}},
      {"record", [&] { rec.StartRecording(); }, {"record capture"}},
      {"stop", [&] { rec.StopRecording(); }, {"stop capture"}},
      {"record with midi",
       [&] {
         // With a file name set, StartRecording opens and starts the MIDI file before it records.
         // The strings are logged although this test gives no sequencer factory.
         rec.state.MidiFile = "/m/tune.mid";
         rec.StartRecording();
       },
       {"open /m/tune.mid type sequencer alias midi", "play midi", "record capture"}},
      {"stop with midi",
       [&] {
         // The name is cleared only after the stop, so that the stop runs with a MIDI file set and
         // the later cases run without one.
         rec.StopRecording();
         rec.state.MidiFile.clear();
       },
       {"stop capture", "stop midi"}},
      {"save", [&] { rec.SaveRecording("/r/a.wav"); }, {"save capture /r/a.wav"}},
      {"mode", [&] { rec.ReadCaptureMode(); }, {"status capture mode"}},
      {"statistics",
       [&] { rec.ReadCaptureStatistics(); },
       {"set capture time format ms", "status capture length", "set capture time format bytes",
        "status capture length", "status capture channels", "status capture bitspersample",
        "status capture samplespersec"}},
      {"position",
       [&] { rec.GetCapturePosition(); },
       {"set capture time format ms", "status capture position"}},
      {"play",
       [&] { rec.PlayCaptureFrom(250); },
       {"set capture time format ms", "play capture from 250"}},
      {"close", [&] { rec.CloseCaptureDevice(); }, {"close capture"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(Sent(c.run), c.strings);
  }
}

// Two seconds at 11025 samples of 2 bytes are 44100 bytes. After the stop the position stands at
// the end of the recording, so it equals the length in either unit.
TEST_F(RecorderTest, StatisticsModeAndPositionOfARecording) {
  Load();
  rec.cmdRecord_Click();
  EXPECT_EQ(rec.ReadCaptureMode(), "AudioRecorder: recording");
  clock.Advance(2000);
  rec.cmdStop_Click();
  EXPECT_EQ(rec.ReadCaptureMode(), "AudioRecorder: stopped");
  EXPECT_EQ(rec.ReadCaptureStatistics(),
            "Length recording 2 s (44100 bytes)\nMono - 16 bits - 11025 samples per second \n\n");
  // The statistics leave the device counting in bytes; the position sets
  // milliseconds again.
  EXPECT_EQ(rec.Commands().Send("status capture position"), "44100");
  EXPECT_EQ(rec.GetCapturePosition(), 2000);
}

TEST_F(RecorderTest, WithoutADeviceEveryStepDoesNothing) {
  // Set before Load, which already tries to open the device.
  world.has_device = false;
  Load();
  rec.cmdRecord_Click();
  clock.Advance(1000);
  rec.cmdStop_Click();
  rec.cmdPlay_Click();
  EXPECT_EQ(rec.GetCapturePosition(), 0);
  EXPECT_FALSE(rec.CaptureRecording());
  EXPECT_EQ(rec.ReadCaptureStatistics(), "");
  // 10 is the slider's maximum while there is no recording; Reset goes back to it as well.
  EXPECT_EQ(W().Slider1.Max(), 10);
  clock.Advance(1000);  // the poll runs on without a device
  // The caption is the fixed prefix and the mode the device answers; without a device the answer
  // is empty.
  EXPECT_EQ(W().Caption(), "AudioRecorder: ");
}

TEST_F(RecorderTest, ButtonsAndSliderAcrossRecordStopPlayAndReset) {
  Load();
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false}));
  // Moves the time off the fixture's start, so a start time set while loading could not pass for
  // the one Record sets.
  clock.Advance(100);
  rec.cmdRecord_Click();
  EXPECT_EQ(rec.state.RecordStartTime, today.Now());
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false}));
  clock.Advance(1500);
  rec.cmdStop_Click();
  EXPECT_EQ(rec.state.RecordStopTime, today.Now());
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(W().Slider1.Max(), 1500);
  // Play starts at the slider's value; a stop while playing keeps the
  // slider's maximum.
  W().Slider1.SetValue(1000);
  EXPECT_EQ(Sent([&] { rec.cmdPlay_Click(); }),
            (Strings{"set capture time format ms", "play capture from 1000"}));
  EXPECT_TRUE(rec.state.CapturePlaying);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, true}));
  // Play began at 1000 of 1500 ms, so after 200 ms it is still running and the stop really
  // interrupts it.
  clock.Advance(200);
  rec.cmdStop_Click();
  EXPECT_FALSE(rec.state.CapturePlaying);
  EXPECT_EQ(W().Slider1.Max(), 1500);
  // The poll shows the end of a play-back.
  rec.cmdPlay_Click();
  // No button is pressed here: the play-back runs out within this second, and the caption and the
  // buttons change through the poll alone.
  clock.Advance(1000);
  EXPECT_EQ(W().Caption(), "AudioRecorder: stopped");
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, true, true}));

  // The stored rate and the MIDI file are changed behind the recorder's back to show what Reset
  // does: it reads the format from the store again, applies it to the device and drops the file.
  store.Set("AudioRecorder", "StartUp", "Rate", "22050");
  rec.state.MidiFile = "/m/x.mid";
  rec.cmdReset_Click();
  EXPECT_EQ(W().Slider1.Max(), 10);
  EXPECT_EQ(W().Slider1.Value(), 0);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(rec.state.Rate, 22050);
  EXPECT_EQ(rec.state.MidiFile, "");
  EXPECT_EQ(rec.Commands().Device("capture")->Format(), (platform::WaveFormat{22050, 1, 16}));
  EXPECT_EQ(rec.GetCapturePosition(), 0);  // the recording is gone
}

TEST_F(RecorderTest, SaveProposesANameAndKeepsTheLongNameForLater) {
  Load();
  rec.cmdRecord_Click();
  clock.Advance(2000);
  rec.cmdStop_Click();
  // A cancelled dialog still records the name it proposed, and nothing may be saved.
  dialogs.Cancel();
  rec.cmdSave_Click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The name is built from the start and stop times of the recording, 09:00:00 and two seconds
  // later. Colons become dashes here, whereas the automatic save of a programmed recording uses
  // dots.
  EXPECT_EQ(dialogs.shown[0].initial, "Radio_from_15-12-2026_09-00-00_to_15-12-2026_09-00-02");
  EXPECT_TRUE(world.saved.empty());

  // savedAs is the path handed to the device, pending whether a rename to the chosen name is still
  // owed. The blank in the path decides about the rename, not whether the short name differs, so
  // the last case is pending although source and target are equal.
  const struct {
    const char* path;
    bool shortForm;
    std::string savedAs;
    bool pending;
  } cases[] = {
      {"/r/plain.wav", true, "/r/plain.wav", false},
      {"/r/my radio.wav", true, "/short/RECORD~1.WAV", true},
      // A short name that is the path itself names one file: the rename
      // leaves it in place.
      {"/r/my radio.wav", false, "/r/my radio.wav", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.shortForm ? " short" : ""));
    files.shortForm = c.shortForm;
    world.saved.clear();
    dialogs.AnswerSave(c.path);
    rec.cmdSave_Click();
    EXPECT_EQ(world.saved, Strings{c.savedAs});
    EXPECT_EQ(rec.state.RenamePending, c.pending);
    if (c.pending) {
      EXPECT_EQ(rec.state.RenameSource, c.savedAs);
      EXPECT_EQ(rec.state.RenameTarget, c.path);
      // The fake device only notes the path it was told to save to, so the file is put in place by
      // hand for CompleteRename to find.
      files.AddFile(c.savedAs);
      rec.CompleteRename();
      // Exactly one file may remain: the short name has gone, or was the target itself.
      EXPECT_EQ(files.Files(), (std::set<std::string>{c.path}));
      EXPECT_FALSE(rec.state.RenamePending);
      EXPECT_EQ(rec.state.RenameSource, "");
      // Removed again so that the next case starts empty and the check after the loop holds.
      files.Remove(c.path);
    }
  }
  EXPECT_TRUE(files.Files().empty());  // nothing made or removed at the user's path
}

TEST_F(RecorderTest, AFailedSaveSaysSoAndKeepsTheRecording) {
  Load();
  rec.cmdRecord_Click();
  clock.Advance(1000);
  rec.cmdStop_Click();
  world.save_fails = true;
  // The blank matters: had the save succeeded, a rename would be pending. The message names the
  // path the user chose, not the short one the device was given.
  dialogs.AnswerSave("/r/my radio.wav");
  rec.cmdSave_Click();
  EXPECT_EQ(Messages().back(), "Recording could not be saved\nFilename: /r/my radio.wav");
  EXPECT_FALSE(rec.state.RenamePending);
  EXPECT_TRUE(W().cmdSave.Enabled());
  EXPECT_EQ(rec.GetCapturePosition(), 1000);
  // Saving again without a new recording shows that the first one was kept. The failed attempt is
  // not in world.saved, so only the second path appears.
  world.save_fails = false;
  dialogs.AnswerSave("/r/again.wav");
  rec.cmdSave_Click();
  EXPECT_EQ(world.saved, Strings{"/r/again.wav"});
}

TEST_F(RecorderTest, AMidiProposalReplacesOnlyACapitalMid) {
  Load();
  const struct {
    const char *midi, *proposal;
  } cases[] = {{"/m/SONG.MID", "/m/SONG.wav"}, {"/m/song.mid", "/m/song.mid"}};
  // With a MIDI file set, the proposal comes from its name and not from the recording times. The
  // comparison of the ending is case-sensitive.
  for (const auto& c : cases) {
    rec.state.MidiFile = c.midi;
    EXPECT_EQ(rec.ProposedSaveName(), c.proposal);
  }
}

TEST_F(RecorderTest, ProgrammedRecordingStartsStopsAndSavesInTheProgramFolder) {
  for (bool automatic : {true, false}) {
    SCOPED_TRACE(automatic);
    // The first round has moved the wall clock past 09:01, so it is set back for the second;
    // otherwise the times entered below would lie in the past.
    today.Set(At(9, 0));
    // Written in each round before Load, because closing the recorder stores the settings it had.
    store.Set("AudioRecorder", "StartUp", "WaveAutomaticSave", automatic ? "True" : "False");
    Load();
    dialogs.shown.clear();
    recorder::FrmSettings& f = rec.Settings();
    f.optRecordProgrammed.RaiseClick();
    EXPECT_FALSE(rec.state.ManualRecording);
    EXPECT_FALSE(W().cmdRecord.Enabled());
    EXPECT_TRUE(f.TimesFrame.Visible());
    // The times can be entered once programmed recording is chosen, which shows their frame.
    dialogs.AnswerInput("15/12/2026 09:01:00");
    f.cmdStartTime.RaiseClick();
    dialogs.AnswerInput("15/12/2026 09:01:02");
    f.cmdStopTime.RaiseClick();
    EXPECT_EQ(rec.state.RecordStartTime, At(9, 1));
    EXPECT_EQ(rec.state.RecordStopTime, At(9, 1, 2));
    // Long enough for the poll to write the times into both windows.
    clock.Advance(400);
    EXPECT_EQ(f.lblTimes.Caption(),
              "Start time:  15/12/2026 09:01:00\nStop time:  15/12/2026 09:01:02");
    EXPECT_NE(W().StatisticsLabel.Caption().find(
                  automatic ? "Programmed recording (automatic save)\n\nStart time:  "
                            : "Programmed recording (manual save)\n\nStart time:  "),
              std::string::npos);
    clock.Advance(60000 - 400);  // 09:01:00, not yet later than the start
    EXPECT_FALSE(rec.state.ProgrammedRunning);
    // The poll starts the recording at its first run later than the start time, and 200 ms are
    // enough for one to come.
    clock.Advance(200);
    EXPECT_TRUE(rec.state.ProgrammedRunning);
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false}));
    // Now 09:01:02.2, just past the stop time. Start and stop are both noticed at the poll after
    // their time, so the delays cancel out and the recording is 2000 ms long.
    clock.Advance(2000);
    EXPECT_TRUE(rec.state.ProgrammedDone);
    EXPECT_FALSE(rec.state.ProgrammedRunning);
    EXPECT_EQ(W().Slider1.Max(), 2000);
    // When a programmed recording is done the recorder falls back to manual recording, and the
    // open settings window follows.
    EXPECT_TRUE(rec.state.ManualRecording);
    EXPECT_TRUE(f.optRecordImmediate.Value());
    EXPECT_FALSE(f.lblTimes.Visible());
    const std::string name = "Radio_from_15-12-2026_09.01.00_to_15-12-2026_09.01.02.wav";
    // An automatic save puts the file in the program folder, here tmp, under a name made from the
    // programmed times. A manual one saves nothing and only reminds the user.
    if (automatic) {
      EXPECT_EQ(rec.state.WaveFileName, name);
      EXPECT_EQ(world.saved, Strings{(tmp.path() / name).string()});
      EXPECT_EQ(Messages(), Strings{"Recording has been saved\nFilename: " + name});
    } else {
      EXPECT_TRUE(world.saved.empty());
      EXPECT_EQ(Messages(), Strings{"Recording is ready\nDon't forget to save recording..."});
    }
    // Done: no second start.
    f.optRecordProgrammed.RaiseClick();
    clock.Advance(5000);
    EXPECT_FALSE(rec.state.ProgrammedRunning);
    rec.Close();
    // The list belongs to the shared world and outlives the recorder, so it is emptied for the
    // next round.
    world.saved.clear();
  }
}

TEST_F(RecorderTest, AnAutomaticSaveThatFailsIsNotReportedAsSaved) {
  Load();
  world.save_fails = true;
  rec.Settings().optRecordProgrammed.RaiseClick();
  // Set directly in the state, past the corrections of the input dialogs, and after the click,
  // since choosing programmed recording moves a start that has passed to 15 minutes from now.
  rec.state.RecordStartTime = At(9, 0, 1);
  rec.state.RecordStopTime = At(9, 0, 2);
  clock.Advance(3000);
  // A single message: the failure takes the place of the report that the recording was saved.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("Recording could not be saved", 0), 0u);
}

TEST_F(RecorderTest, TheSettingsWindowShowsAndSetsTheState) {
  // No option button stands for this rate, so none of the five may be chosen.
  Load("110025");
  recorder::FrmSettings& f = rec.Settings();
  EXPECT_FALSE(f.Visible());
  for (ui::OptionButton* o :
       {&f.optRate44100, &f.optRate22050, &f.optRate11025, &f.optRate8000, &f.optRate6000}) {
    EXPECT_FALSE(o->Value()) << o->Caption();
  }
  EXPECT_TRUE(f.optMono.Value());
  EXPECT_TRUE(f.opt16bits.Value());
  EXPECT_TRUE(f.optRecordImmediate.Value());
  EXPECT_TRUE(f.Option11.Value());
  f.optRecordProgrammed.RaiseClick();  // shows the saving options
  f.optRate22050.RaiseClick();
  f.optStereo.RaiseClick();
  f.opt8bits.RaiseClick();
  f.Option10.RaiseClick();
  EXPECT_EQ(rec.state.Rate, 22050);
  EXPECT_EQ(rec.state.Channels, 2);
  EXPECT_EQ(rec.state.Resolution, 8);
  EXPECT_FALSE(rec.state.WaveAutomaticSave);
  dialogs.AnswerInput("take.wav");
  f.cmdFileName.RaiseClick();
  EXPECT_EQ(rec.state.WaveFileName, "take.wav");
  EXPECT_EQ(dialogs.shown.back().initial, recorder::kDefaultWaveFileName);
  // Choosing a MIDI file needs a sequencer factory; without one the choice is refused with a
  // notice.
  rec.MakeSequencer = [this] { return std::make_unique<platform::FakeMediaPlayer>(clock); };
  dialogs.Cancel();
  f.cmdMidi.RaiseClick();
  EXPECT_EQ(rec.state.MidiFile, "");
  dialogs.AnswerOpen("/m/tune.mid");
  f.cmdMidi.RaiseClick();
  EXPECT_EQ(rec.state.MidiFile, "/m/tune.mid");
  f.cmdOke.RaiseClick();
  EXPECT_FALSE(f.Loaded());
  // Reopened, it shows what was chosen; the unload keeps it in the store.
  EXPECT_TRUE(rec.Settings().optRate22050.Value());
  EXPECT_TRUE(rec.Settings().Option10.Value());
  rec.Close();
  // Read after Close, which unloads the recorder's window and so writes the settings to the store.
  EXPECT_EQ(store.Get("AudioRecorder", "StartUp", "Rate", ""), "22050");
  EXPECT_EQ(store.Get("AudioRecorder", "StartUp", "WaveAutomaticSave", ""), "False");
  EXPECT_EQ(store.Get("AudioRecorder", "StartUp", "WaveFileName", ""), "take.wav");
}

TEST_F(RecorderTest, TimesEnteredAreCorrected) {
  Load();
  recorder::FrmSettings& f = rec.Settings();
  f.optRecordProgrammed.RaiseClick();  // shows the time buttons
  const std::string invalidStart = "The date/time you entered was not valid!";
  const std::string invalidStop = "The time you entered was not valid!";
  // Each case sets both times, answers one dialog and compares both times afterwards. A start at
  // or after the stop pushes the stop to 15 minutes later, 10:00 giving 10:15. A stop before the
  // start becomes the start plus 5 minutes, 09:15 giving 09:20, while one equal to the start is
  // accepted. Rejected or empty input changes neither time. An empty message means no second
  // dialog.
  const struct {
    const char* what;
    bool start;
    const char* answer;
    DateTime before_start, before_stop;
    DateTime start_after, stop_after;
    std::string message;
  } cases[] = {
      {"start after the stop", true, "15/12/2026 10:00:00", At(9, 15), At(9, 30), At(10, 0),
       At(10, 15), ""},
      {"start in the past", true, "15/12/2026 08:00:00", At(9, 15), At(9, 30), At(9, 15), At(9, 30),
       "Recording events in the past is not possible..."},
      {"time alone means today", true, "11:30", At(9, 15), At(12, 0), At(11, 30), At(12, 0), ""},
      {"stop before the start", false, "15/12/2026 09:10:00", At(9, 15), At(9, 30), At(9, 15),
       At(9, 20), "The stop time has to be later then the start time!"},
      {"stop at the start", false, "15/12/2026 09:15:00", At(9, 15), At(9, 30), At(9, 15),
       At(9, 15), ""},
      {"impossible date", true, "31/31/2024", At(9, 15), At(9, 30), At(9, 15), At(9, 30),
       invalidStart},
      {"not a date", true, "x", At(9, 15), At(9, 30), At(9, 15), At(9, 30), invalidStart},
      {"empty start", true, "", At(9, 15), At(9, 30), At(9, 15), At(9, 30), ""},
      {"not a time", false, "x", At(9, 15), At(9, 30), At(9, 15), At(9, 30), invalidStop},
      {"empty stop", false, "", At(9, 15), At(9, 30), At(9, 15), At(9, 30), ""},
  };
  // The clock is not advanced, so now stays at 09:00 and "the past" means before that.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rec.state.RecordStartTime = c.before_start;
    rec.state.RecordStopTime = c.before_stop;
    dialogs.shown.clear();
    dialogs.AnswerInput(c.answer);
    (c.start ? f.cmdStartTime : f.cmdStopTime).RaiseClick();
    // The first dialog is the input itself, proposing the time held before; a correction or
    // refusal appears as the second.
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].text,
              c.start ? "Enter start time recording" : "Enter stop time recording");
    EXPECT_EQ(dialogs.shown[0].initial, c.start ? "15/12/2026 09:15:00" : "15/12/2026 09:30:00");
    EXPECT_EQ(rec.state.RecordStartTime, c.start_after);
    EXPECT_EQ(rec.state.RecordStopTime, c.stop_after);
    EXPECT_EQ(dialogs.shown.size() > 1 ? dialogs.shown[1].text : "", c.message);
  }
  // A stop before the start proposes the start + 15 minutes.
  rec.state.RecordStopTime = At(9, 0);
  dialogs.Cancel();
  f.cmdStopTime.RaiseClick();
  // The start is still 09:15 from the last case, so the proposal is 09:30.
  EXPECT_EQ(dialogs.shown.back().initial, "15/12/2026 09:30:00");
  // Programmed recording after the start has passed starts in 15 minutes.
  rec.state.RecordStartTime = At(8, 0);
  f.optRecordProgrammed.RaiseClick();
  // Counted from now, 09:00, and not from the old start of 08:00; the stop is set another 15
  // minutes later.
  EXPECT_EQ(rec.state.RecordStartTime, At(9, 15));
  EXPECT_EQ(rec.state.RecordStopTime, At(9, 30));
}

TEST_F(RecorderTest, SettingsAsksFirstThenResetsAndShowsTheWindow) {
  Load();
  rec.cmdRecord_Click();
  clock.Advance(1000);
  rec.cmdStop_Click();
  rec.state.MidiFile = "/m/tune.mid";
  dialogs.AnswerMessage(platform::MsgResult::kCancel);
  rec.cmdSettings_Click();
  EXPECT_EQ(dialogs.shown.back().text, "If you continue your data will be lost!");
  // Cancel leaves the recording and the window as they were.
  EXPECT_EQ(rec.GetCapturePosition(), 1000);
  EXPECT_FALSE(rec.Settings().Visible());
  dialogs.AnswerMessage(platform::MsgResult::kOk);
  rec.cmdSettings_Click();
  // Going on discards the recording as Reset does, but the chosen MIDI file is kept, which Reset
  // would drop.
  EXPECT_EQ(rec.GetCapturePosition(), 0);
  EXPECT_EQ(rec.state.MidiFile, "/m/tune.mid");
  EXPECT_TRUE(rec.Settings().Visible());
  EXPECT_TRUE(rec.Settings().optRecordImmediate.Value());
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(RecorderTest, WebOpensTheAddressOfItsSetting) {
  Load();
  rec.webAddress = "https://example.org/recording";
  rec.cmdWeb_Click();
  EXPECT_EQ(desktopServices.Log(), Strings{"OpenUrl https://example.org/recording"});
}

TEST_F(RecorderTest, StoredValuesThatCannotBeUsedStopNothing) {
  // Text that is no number, or one too large for an int, gives the default rate of 110025. A
  // number that can be read is taken as it stands, even -1, 0 or 7.
  const struct {
    const char *key, *value;
    int rate, channels, resolution;
  } cases[] = {
      {"Rate", "abc", 110025, 1, 16},         {"Rate", "-1", -1, 1, 16},
      {"Rate", "99999999999", 110025, 1, 16}, {"Channels", "0", 11025, 0, 16},
      {"Resolution", "7", 11025, 1, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    // All three values are written first because the Close of the round before stored its unusable
    // one; then the value under test replaces its own.
    store.Set("AudioRecorder", "StartUp", "Rate", "11025");
    store.Set("AudioRecorder", "StartUp", "Channels", "1");
    store.Set("AudioRecorder", "StartUp", "Resolution", "16");
    store.Set("AudioRecorder", "StartUp", c.key, c.value);
    rec.Load();
    EXPECT_EQ(rec.state.Rate, c.rate);
    EXPECT_EQ(rec.state.Channels, c.channels);
    EXPECT_EQ(rec.state.Resolution, c.resolution);
    // The device refuses the format and keeps its own; recording goes on.
    ASSERT_NE(rec.Commands().Device("capture"), nullptr);
    // A default-made WaveFormat is what the device has before any format is accepted.
    EXPECT_EQ(rec.Commands().Device("capture")->Format(), platform::WaveFormat{});
    rec.cmdRecord_Click();
    clock.Advance(500);
    rec.cmdStop_Click();
    EXPECT_EQ(rec.GetCapturePosition(), 500);
    rec.Close();
  }
}

TEST_F(RecorderTest, AMidiFilePlaysWhileRecordingWhenADecoderIsThere) {
  Load();
  recorder::FrmSettings& f = rec.Settings();
  // Without a decoder choosing a file says so and recording goes on alone,
  // whether no factory is given or the factory finds no decoder when asked
  // (the program's asks GStreamer, which starts after the first window).
  dialogs.AnswerOpen("/m/tune.mid");
  f.cmdMidi.RaiseClick();
  EXPECT_EQ(Messages(), Strings{recorder::kNoMidiDecoder});
  EXPECT_EQ(rec.state.MidiFile, "");
  rec.MakeSequencer = [] { return std::unique_ptr<platform::MediaPlayer>(); };
  dialogs.AnswerOpen("/m/tune.mid");
  f.cmdMidi.RaiseClick();
  // Two notices because the list is not cleared: one for the absent factory, one for the factory
  // that returned nothing.
  EXPECT_EQ(Messages(), Strings(2, recorder::kNoMidiDecoder));
  EXPECT_EQ(rec.state.MidiFile, "");
  rec.cmdRecord_Click();
  EXPECT_TRUE(rec.CaptureRecording());
  rec.cmdStop_Click();

  // Points to the player the factory made last. The factory gives its ownership away, so the
  // pointer is good only while the recorder keeps that player.
  platform::FakeMediaPlayer* midi = nullptr;
  rec.MakeSequencer = [&]() -> std::unique_ptr<platform::MediaPlayer> {
    auto p = std::make_unique<platform::FakeMediaPlayer>(clock);
    // The tune has to outlast the second advanced below, so that "stopped" comes from the Stop
    // button and not from its end.
    p->AddMedia("/m/tune.mid", 30);
    midi = p.get();
    return p;
  };
  dialogs.AnswerOpen("/m/tune.mid");
  f.cmdMidi.RaiseClick();
  EXPECT_EQ(rec.state.MidiFile, "/m/tune.mid");
  rec.cmdRecord_Click();
  ASSERT_NE(rec.Commands().Sequencer("midi"), nullptr);
  EXPECT_EQ(midi->Path(), "/m/tune.mid");
  clock.Advance(1000);
  EXPECT_EQ(rec.Commands().Send("status midi mode"), "playing");
  EXPECT_TRUE(rec.CaptureRecording());
  rec.cmdStop_Click();
  EXPECT_EQ(rec.Commands().Send("status midi mode"), "stopped");
  // The next opening of the capture device closes it; Reset forgets the file.
  rec.cmdReset_Click();
  // Reset opens the capture device anew, and that sends "close midi" first. From here on midi must
  // not be used.
  EXPECT_EQ(rec.Commands().Sequencer("midi"), nullptr);
  EXPECT_EQ(rec.state.MidiFile, "");
}

}  // namespace
