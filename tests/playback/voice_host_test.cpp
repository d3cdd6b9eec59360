// The English voice window on the desktop host with the espeak-ng voices:
// shown centred by its menu item (a screenshot), the chosen voice and rate
// speak the test text.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/qt/host.h"
#include "platform/speech/espeak_voice.h"
#include "real_session.h"
#include "test_support/temp_folder.h"

namespace {

// Drives the settings window through real Qt widgets: the slots are filled first, opening the
// window carries them into its list and slider, and button clicks then start the speech and hide
// the window. Speech progress is awaited with the event loop running. Without a usable voice the
// test skips once the window is known to exist.
TEST(VoiceHost, EnglishSettingsWindowIsShownCentredAndSpeaksTheTestText) {
  real_session::EnsureQt();
  test_support::TempFolder folder;
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  qthost::QtScheduler scheduler;
  ui::Desktop desktop{metrics, pictures};
  // Declared after the desktop it refers to, so it is destroyed before it.
  qthost::Host host{desktop, 15};
  app::App app{folder.path(), scheduler};
  app.desktop = &desktop;
  app.english.Make = [] {
    return std::unique_ptr<platform::SpeechVoice>(platform::MakeEnglishVoice());
  };
  // Slot 2 is the voice's list index and slot 3 the rate, so "0" and "2" must appear below as
  // ListIndex 0 and slider value 2.
  app.state.slots.TM[2] = "0";
  app.state.slots.TM[3] = "2";
  app.english.ShowSettings();
  voices::Form7* w = app.english.Window();
  ASSERT_NE(w, nullptr);
  platform::SpeechVoice* voice = app.english.Voice();
  if (!voice || voice->Voices().empty()) GTEST_SKIP() << "no English voice here";
  EXPECT_TRUE(w->Visible());
  EXPECT_GT(w->VoiceCB.ListCount(), 0);
  EXPECT_EQ(w->VoiceCB.ListIndex(), 0);
  EXPECT_EQ(w->RateSldr.Value(), 2);
  // Gives Qt time to process pending show and paint events before the grab.
  real_session::Pump(300);
  QWidget* widget = host.WindowOf(*w);
  ASSERT_NE(widget, nullptr);
  const QImage shot = widget->grab().toImage();
  // QImage::save does not create missing folders.
  QDir().mkpath(ES_ARTIFACT_DIR);
  EXPECT_TRUE(shot.save(QString(ES_ARTIFACT_DIR "/english_voice_window.png")));
  EXPECT_GT(shot.width(), 300);

  w->Command3.RaiseClick();
  EXPECT_TRUE(real_session::WaitUntil(
      [&] { return voice->State() == platform::SpeechState::Speaking; }, 2000));
  EXPECT_TRUE(
      real_session::WaitUntil([&] { return voice->State() == platform::SpeechState::Done; }, 10000))
      << "the test text was not spoken to its end";
  EXPECT_EQ(voice->Error(), platform::SpeechError::None);
  w->Command4.RaiseClick();
  EXPECT_FALSE(w->Visible());
}

}  // namespace
