// A bundled word sound on each real engine: heard from its file, and its
// end followed up once; without the file the English voice says the word.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/speech/espeak_voice.h"
#include "real_session.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class RealWord : public ::testing::TestWithParam<bool> {};

TEST_P(RealWord, RecordingIsHeardAndWithoutItTheWordIsSpoken) {
  real_session::EnsureQt();
  std::string why;
  if (!platform::GstMediaAvailable(&why)) GTEST_SKIP() << "GStreamer is not usable here: " << why;
  // A program folder of its own holding one bundled recording.
  test_support::TempFolder folder;
  const fs::path bundled = fs::path(ES_PROGRAM_DIR) / "Word" / "a" / "and.wav";
  ASSERT_TRUE(fs::exists(bundled));
  fs::create_directories(folder.path() / "Word" / "a");
  fs::copy_file(bundled, folder.path() / "Word" / "a" / "and.wav");

  real_session::Session s(folder.path().string(), GetParam());
  platform::GstMediaPlayer wordPlayer;
  std::unique_ptr<platform::MediaMciDevice> wordDevice = platform::MakeRealMciDevice(s.scheduler);
  auto& pb = s.app.playback;
  pb.WordPlayer = &wordPlayer;
  pb.MMControl3 = wordDevice.get();
  pb.VoiceSet();
  s.app.english.Make = [] {
    return std::unique_ptr<platform::SpeechVoice>(platform::MakeEnglishVoice());
  };
  auto& st = s.app.state;
  st.mode.ModeIndex = 6;  // word browse: the end of a word starts its pause
  platform::MediaPlayer& heard = s.Backup() ? wordDevice->Player() : wordPlayer;

  s.form->WordEnglishTextLabel.SetCaption("And");
  pb.ReadWord();
  ASSERT_TRUE(
      real_session::WaitUntil([&] { return heard.State() == platform::PlayState::Playing; }, 5000))
      << "the recording did not play";
  EXPECT_NE(heard.Path().find("and.wav"), std::string::npos);
  ASSERT_TRUE(real_session::WaitUntil([&] { return st.stats.TodayWordRead == 1; }, 5000))
      << "its end was not followed up";
  EXPECT_TRUE(pb.Timer25_11.Enabled());
  real_session::Pump(300);
  EXPECT_EQ(st.stats.TodayWordRead, 1);
  EXPECT_FALSE(s.app.english.Loaded());

  // The file removed: the English voice says the word.
  fs::remove(folder.path() / "Word" / "a" / "and.wav");
  pb.ReadWord();
  ASSERT_TRUE(real_session::WaitUntil([&] { return s.app.english.Voice() != nullptr; }, 2000));
  platform::SpeechVoice& voice = *s.app.english.Voice();
  if (voice.Error() == platform::SpeechError::NoVoice) GTEST_SKIP() << "no English voice installed";
  EXPECT_TRUE(real_session::WaitUntil(
      [&] { return voice.State() == platform::SpeechState::Speaking; }, 2000));
  EXPECT_TRUE(
      real_session::WaitUntil([&] { return voice.State() == platform::SpeechState::Done; }, 5000));
  pb.WordPlayer = nullptr;
  pb.MMControl3 = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Engines, RealWord, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Backup" : "Default"; });

}  // namespace
