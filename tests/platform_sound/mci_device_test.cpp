// The multimedia device's millisecond semantics and done events, on fakes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/mci/fake_mci_device.h"

namespace {

using platform::MciError;
using platform::MciMode;
using platform::MciNotify;

// Drives a fake device by command strings on a virtual clock, so no test waits in real time. Each
// test sets properties, issues a command, advances the clock and then reads mode, position and the
// events collected in done. Advancing by 0 runs what is due at the current moment, which is why it
// comes before checks of events that a command has just caused.
class MciDeviceTest : public ::testing::Test {
 protected:
  MciDeviceTest() {
    device.Media().AddMedia("lesson.mp3", 10.0);
    device.Media().AddMedia("word.wav", 0.8);
    device.OnDone = [this](MciNotify n) { done.push_back(n); };
    // Notify stays on across commands: one call here yields an event for each of several plays,
    // while Wait falls back after one command.
    device.SetNotify(true);
    EXPECT_TRUE(device.SetTimeFormat(0));
  }
  // Members are built in declaration order, so the clock must stay ahead of world, and both ahead
  // of device.
  ui::VirtualClock clock;
  platform::FakeCaptureWorld world{clock};
  platform::FakeMciDevice device{clock, world};
  std::vector<MciNotify> done;
};

TEST_F(MciDeviceTest, PlaysFromToInMillisecondsAndReportsDone) {
  device.SetFileName("lesson.mp3");
  // Capitalised here and lower case below: the device takes either.
  ASSERT_EQ(device.Command("Open"), MciError::None);
  clock.Advance(0);
  EXPECT_EQ(device.Length(), 10000);
  device.SetFrom(2500);
  device.SetTo(4000);
  device.Command("play");
  EXPECT_EQ(device.Mode(), MciMode::Playing);
  clock.Advance(1000);
  EXPECT_EQ(device.Position(), 3500);
  EXPECT_TRUE(done.empty());  // not before its end
  // From 2500 to 4000 takes 1500 ms; 1000 + 600 overshoots by 100, yet the position must stop at
  // 4000, not 4100.
  clock.Advance(600);
  EXPECT_EQ(device.Mode(), MciMode::Stopped);
  EXPECT_EQ(device.Position(), 4000);
  EXPECT_EQ(done, std::vector<MciNotify>{MciNotify::Successful});
  // From and To applied to that play only: the next play goes on to the end.
  device.Command("play");
  // 6000 ms remain after 4000, so 7000 is enough to reach the end.
  clock.Advance(7000);
  EXPECT_EQ(device.Position(), 10000);
  EXPECT_EQ(done, (std::vector<MciNotify>{MciNotify::Successful, MciNotify::Successful}));
}

TEST_F(MciDeviceTest, StopKeepsThePositionAndAbortsReplacingSupersedes) {
  device.SetFileName("lesson.mp3");
  device.Command("open");
  clock.Advance(0);
  device.Command("play");
  clock.Advance(1200);
  device.Command("stop");
  EXPECT_EQ(device.Position(), 1200);
  clock.Advance(0);
  EXPECT_EQ(done, std::vector<MciNotify>{MciNotify::Aborted});
  device.Command("play");
  // Without this the replacing play would have no reason to go back from 1200 to 0.
  device.SetFrom(0);
  device.Command("play");  // a new play replaces the one under way
  clock.Advance(0);
  EXPECT_EQ(done.back(), MciNotify::Superseded);
  EXPECT_EQ(device.Position(), 0);
  device.Command("close");
  clock.Advance(0);
  EXPECT_EQ(done.back(), MciNotify::Aborted);
  EXPECT_EQ(device.Mode(), MciMode::NotOpen);
  EXPECT_EQ(device.Command("play"), MciError::NotOpen);
}

TEST_F(MciDeviceTest, WordSoundCloseOpenPlayAndMissingFiles) {
  device.SetFileName("word.wav");
  // Closing before anything is open must add no event: done holds just the play's one below.
  device.Command("close");
  device.Command("open");
  device.Command("play");
  clock.Advance(900);
  EXPECT_EQ(done, std::vector<MciNotify>{MciNotify::Successful});
  device.SetFileName("missing.wav");
  device.Command("close");
  EXPECT_EQ(device.Command("open"), MciError::FileNotFound);
  EXPECT_EQ(device.Error(), MciError::FileNotFound);
  EXPECT_EQ(device.Command("play"), MciError::NotOpen);
  // Refused commands are logged too, here the failed open and the play after it.
  EXPECT_EQ(device.Commands(),
            (std::vector<std::string>{"close", "open", "play", "close", "open", "play"}));
}

TEST_F(MciDeviceTest, WaveAudioRecordsIntoTheDeviceAndPlaysItBack) {
  // Off while recording, so the single event expected below can only come from the playback.
  device.SetNotify(false);
  device.SetWait(true);
  device.SetShareable(false);
  device.SetDeviceType("WaveAudio");
  device.Command("close");
  device.SetFileName("/nowhere/Recorder.wav");  // need not exist to record
  ASSERT_EQ(device.Command("open"), MciError::None);
  EXPECT_FALSE(device.Wait());  // applies to one command
  ASSERT_EQ(device.Command("record"), MciError::None);
  EXPECT_EQ(device.Mode(), MciMode::Recording);
  clock.Advance(1500);
  device.Command("stop");
  EXPECT_EQ(device.Length(), 1500);
  device.SetFrom(0);
  device.SetNotify(true);
  device.Command("play");
  clock.Advance(1000);
  EXPECT_EQ(device.Position(), 1000);
  // 1600 ms in all, past the 1500 ms recorded.
  clock.Advance(600);
  EXPECT_EQ(done, std::vector<MciNotify>{MciNotify::Successful});
  // A new recording replaces the old one.
  device.Command("close");
  device.Command("open");
  device.Command("record");
  clock.Advance(300);
  device.Command("stop");
  // Appending would have given 1500 + 300 = 1800.
  EXPECT_EQ(device.Length(), 300);
  EXPECT_FALSE(device.SetTimeFormat(8));
}

TEST_F(MciDeviceTest, RecordWithoutHardwareOrOnAPlayerFails) {
  device.SetFileName("lesson.mp3");
  device.Command("open");
  EXPECT_EQ(device.Command("record"), MciError::CannotRecord);
  world.has_device = false;
  device.SetDeviceType("WaveAudio");
  device.Command("close");
  // Opening works even without hardware; the mode ends as Stopped rather than NotOpen, and only
  // record fails.
  device.Command("open");
  EXPECT_EQ(device.Command("record"), MciError::CannotRecord);
  EXPECT_EQ(device.Mode(), MciMode::Stopped);
}

}  // namespace
