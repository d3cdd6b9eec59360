// The recorder's command strings, parsed and run on fake capture devices.
#include "platform/capture/capture_commands.h"

#include <gtest/gtest.h>

#include "platform/capture/fake_wave_capture.h"

namespace {

using platform::CommandError;

// Keywords and the alias are matched without regard to case, while the case and blanks of a path
// must survive, since it names a real file.
TEST(CaptureCommandParse, PathsStayVerbatimAndKeywordsIgnoreCase) {
  CommandError e;
  auto save = platform::ParseCaptureCommand("SAVE Capture C:\\My Files\\a b.wav", &e);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->alias, "capture");
  EXPECT_EQ(save->element, "C:\\My Files\\a b.wav");
  // A path holding command words is still one path.
  auto tricky = platform::ParseCaptureCommand("save capture /tmp/x alias y type z.wav", &e);
  // For save, everything after the alias is the path, so "alias" and "type" inside it end nothing.
  ASSERT_TRUE(tricky);
  EXPECT_EQ(tricky->element, "/tmp/x alias y type z.wav");
  auto midi =
      platform::ParseCaptureCommand("open /music/my song.mid type sequencer alias midi", &e);
  ASSERT_TRUE(midi);
  // For open, the path does end at the type keyword, although it contains a blank itself.
  EXPECT_EQ(midi->element, "/music/my song.mid");
  EXPECT_EQ(midi->device_type, "sequencer");
  // An element was named, so this is not the "open new" form.
  EXPECT_FALSE(midi->open_new);
  auto set = platform::ParseCaptureCommand(
      "set capture alignment 2 bitspersample 16 samplespersec 11025 channels 1 bytespersec 22050",
      &e);
  ASSERT_TRUE(set);
  // The numbers are optional, holding a value only if the command gave one.
  EXPECT_EQ(*set->rate, 11025);
  EXPECT_EQ(*set->bytes_per_second, 22050);
}

TEST(CaptureCommandParse, RefusesMalformedCommands) {
  // Each text pairs with the error it must report: an unknown or absent verb is Unrecognized, a
  // known verb with missing or bad arguments is BadParameter. 99999999999 does not fit a 32-bit
  // integer.
  struct Case {
    const char* text;
    CommandError error;
  } cases[] = {
      {"", CommandError::Unrecognized},
      {"erase capture", CommandError::Unrecognized},
      {"open new type waveaudio", CommandError::BadParameter},
      {"play capture from -5", CommandError::BadParameter},
      {"play capture from 12x", CommandError::BadParameter},
      {"set capture channels", CommandError::BadParameter},
      {"set capture samplespersec 99999999999", CommandError::BadParameter},
      {"set capture time format hours", CommandError::BadParameter},
      {"seek capture to middle", CommandError::BadParameter},
      {"save capture", CommandError::BadParameter},
  };
  for (const auto& c : cases) {
    // Reset for each case, so an error left by the previous one cannot pass for this one's.
    CommandError e = CommandError::None;
    EXPECT_FALSE(platform::ParseCaptureCommand(c.text, &e)) << c.text;
    EXPECT_EQ(e, c.error) << c.text;
  }
}

class CaptureService : public ::testing::Test {
 protected:
  // Keeps the error of the latest command in last. Each call overwrites it, status queries
  // included, so check last before sending anything else.
  std::string Send(const std::string& command) {
    CommandError e = CommandError::None;
    std::string answer = service.Send(command, &e);
    last = e;
    return answer;
  }
  // Order matters: the world is built on the clock and the service's devices on the world, so
  // members are destroyed in reverse, devices before what they use.
  ui::VirtualClock clock;
  platform::FakeCaptureWorld world{clock};
  platform::CaptureCommandService service{
      [this] { return std::make_unique<platform::FakeWaveCapture>(world); }};
  CommandError last = CommandError::None;
};

TEST_F(CaptureService, RecordStopStatusPlayAndSave) {
  Send("close all");
  Send("open new type waveaudio alias capture");
  ASSERT_EQ(last, CommandError::None);
  Send("seek capture to start");
  // The numbers must agree: 1 channel of 16 bits is 2 bytes a sample, and 11025 x 2 = 22050 bytes
  // a second.
  Send("set capture alignment 2 bitspersample 16 samplespersec 11025 channels 1 bytespersec 22050");
  ASSERT_EQ(last, CommandError::None);
  Send("record capture");
  EXPECT_EQ(Send("status capture mode"), "recording");
  clock.Advance(2000);
  Send("stop capture");
  EXPECT_EQ(Send("status capture mode"), "stopped");
  Send("set capture time format ms");
  EXPECT_EQ(Send("status capture length"), "2000");
  Send("set capture time format bytes");
  // The same recording in the other unit: 2 s at 22050 bytes a second is 44100.
  EXPECT_EQ(Send("status capture length"), "44100");
  EXPECT_EQ(Send("status capture channels"), "1");
  EXPECT_EQ(Send("status capture bitspersample"), "16");
  EXPECT_EQ(Send("status capture samplespersec"), "11025");

  Send("set capture time format ms");
  Send("play capture from 500");
  EXPECT_EQ(Send("status capture mode"), "playing");
  // Position counts from the start of the recording, not of the playback: 500 + 1000 = 1500.
  clock.Advance(1000);
  EXPECT_EQ(Send("status capture position"), "1500");
  // Another 600 ms would reach 2100, past the 2000 ms recorded, so playback ends by itself.
  clock.Advance(600);
  EXPECT_EQ(Send("status capture mode"), "stopped");

  Send("save capture /tmp/with blank/Radio.wav");
  EXPECT_EQ(last, CommandError::None);
  EXPECT_EQ(world.saved, std::vector<std::string>{"/tmp/with blank/Radio.wav"});
  Send("close capture");
  EXPECT_FALSE(service.IsOpen("capture"));
}

TEST_F(CaptureService, RefusedFormatKeepsTheDevicesOwn) {
  Send("open new type waveaudio alias capture");
  // The stored default rate of the recorder, which no device offers.
  Send(
      "set capture alignment 2 bitspersample 16 samplespersec 110025 channels 1 bytespersec "
      "220050");
  // 110025 x 2 = 220050 is consistent, so it is the rate that is refused.
  EXPECT_EQ(last, CommandError::BadParameter);
  EXPECT_EQ(Send("status capture samplespersec"), "11025");
  // The command is refused whole: the 16 bits, acceptable with another rate, were not applied
  // either.
  EXPECT_EQ(Send("status capture bitspersample"), "8");
  // Inconsistent numbers are refused too.
  Send("set capture alignment 4 bitspersample 16 samplespersec 22050 channels 1 bytespersec 44100");
  // The byte rate is right for 16-bit mono here; only the alignment is wrong, 4 instead of 2.
  EXPECT_EQ(last, CommandError::BadParameter);
}

TEST_F(CaptureService, CloseAllClosesOnlyItsOwnDevicesAndMidiIsRefused) {
  Send("open new type waveaudio alias capture");
  Send("open new type waveaudio alias capture");
  // The second open fails and the first device keeps the alias until "close all".
  EXPECT_EQ(last, CommandError::AliasInUse);
  Send("open C:\\a.mid type sequencer alias midi");
  EXPECT_EQ(last, CommandError::UnsupportedDevice);
  Send("play midi");
  // The refused open left no alias behind, so playing it finds nothing.
  EXPECT_EQ(last, CommandError::UnknownAlias);
  Send("close all");
  EXPECT_FALSE(service.IsOpen("capture"));
  EXPECT_EQ(Send("status capture mode"), "");
  EXPECT_EQ(last, CommandError::UnknownAlias);
}

TEST_F(CaptureService, NoRecordingHardware) {
  world.has_device = false;
  Send("open new type waveaudio alias capture");
  EXPECT_EQ(last, CommandError::DeviceError);
  Send("record capture");
  // An alias exists only after a successful open, so later commands report the alias and not the
  // device.
  EXPECT_EQ(last, CommandError::UnknownAlias);
  EXPECT_EQ(Send("status capture position"), "");
}

}  // namespace
