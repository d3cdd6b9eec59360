// The media files the start-up opens before the event loop runs are read
// once the first window is up, not while the window system maps it; a run
// that shows no window reads them a little later all the same.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <string>

#include "platform/media/gst_media_player.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "platform/windowing/first_frame.h"
#include "platform_sound/test_media.h"
#include "qthost/qt_env.h"
#include "ui/form.h"

namespace {

using platform::PlayState;

class FirstWindow : public ::testing::Test, public HostedForm {
 protected:
  void SetUp() override {
    // The first frame is noted once a process: the test needs a process of
    // its own, as CTest runs each test.
    if (platform::FirstFrameNoted()) GTEST_SKIP() << "this process has shown a window already";
    std::string why;
    if (!platform::GstMediaAvailable(&why)) GTEST_SKIP() << "GStreamer is not usable here: " << why;
    sound = testmedia::MakeToneWav(dir, "tone.wav", 2.0);
    ASSERT_FALSE(sound.empty()) << "could not make the tone (sox)";
    player.SetAutoStart(false);
    form.SetBorderStyle(ui::BorderStyle::kNone);
    form.Move(0, 0, 6000, 4500);
  }

  // The file is opened as the start-up opens it, before the loop runs; for
  // a while the loop runs and no window is up: the player is loading and
  // has not begun its pipeline (which makes it ready within milliseconds).
  void OpenAndRunWithoutAWindow() {
    player.Open(sound);
    testmedia::Pump(250);
    EXPECT_FALSE(platform::FirstFrameNoted());
    EXPECT_EQ(player.State(), PlayState::Transitioning);
    EXPECT_EQ(player.Duration(), 0.0);
  }
  bool Ready(int timeout_ms) {
    return testmedia::WaitUntil([&] { return player.State() == PlayState::Ready; }, timeout_ms);
  }

  testmedia::TempDir dir;
  std::string sound;
  platform::GstMediaPlayer player;
};

TEST_F(FirstWindow, AFileOpenedBeforeTheLoopIsReadOnceTheFirstWindowIsUp) {
  OpenAndRunWithoutAWindow();
  form.Show();
  // Noted by the window's expose, well before the wait for a window ends.
  EXPECT_TRUE(testmedia::WaitUntil([] { return platform::FirstFrameNoted(); }, 150));
  EXPECT_TRUE(Ready(5000));
  EXPECT_GT(player.Duration(), 1.9);
}

TEST_F(FirstWindow, WithoutAWindowTheFileIsReadAfterAShortWait) {
  QElapsedTimer since_open;
  since_open.start();
  OpenAndRunWithoutAWindow();
  EXPECT_TRUE(Ready(5000));
  EXPECT_GE(since_open.elapsed(), 500);
  EXPECT_TRUE(platform::FirstFrameNoted());
}

}  // namespace
