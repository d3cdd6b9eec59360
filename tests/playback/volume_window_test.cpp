// The volume window: volumes by course or by hand, applied to the players at
// once and kept in TM15 to TM17; refused on the backup engine.

#include "playback/volume_window.h"

#include "playback_fixture.h"

namespace playback_test {
namespace {

class VolumeWindow : public Cycle {
 protected:
  VolumeWindow() : word(clock) { app.playback.WordPlayer = &word; }
  ~VolumeWindow() override { app.playback.WordPlayer = nullptr; }
  playback::Form17& Open() {
    app.playback.BindMenus(app.form2());
    ui::MenuItem& item = Item("ytg", 1);
    EXPECT_EQ(item.Caption(), "音量调节");
    item.RaiseClick();
    playback::Form17* w = app.playback.VolumeWindow();
    if (!w) throw std::runtime_error("no volume window");
    return *w;
  }
  std::string* tm = app.state.slots.TM;
  platform::FakeMediaPlayer word;
};

TEST_F(VolumeWindow, AutomaticShowsThePlayersAndASliderMoveTurnsToManual) {
  tm[15] = "0";
  tm[17] = "80";
  OpenLesson(2);  // ruzi8000v: sentence volume 50 by course, words 70
  playback::Form17& w = Open();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Owner(), form.get()) << "owned by the main window, so it stays above it";
  EXPECT_TRUE(w.Option1.Value());
  EXPECT_EQ(w.Slider1.Value(), 50);
  EXPECT_EQ(w.Slider2.Value(), 70);
  EXPECT_TRUE(dialogs.shown.empty());
  w.Slider1.HostScrolled(30);
  EXPECT_EQ(player.Volume(), 30);
  EXPECT_TRUE(w.Option2.Value());
  EXPECT_EQ(tm[15], "1");
  EXPECT_EQ(tm[16], "30");
  EXPECT_EQ(tm[17], "80");
  EXPECT_EQ(word.Volume(), 70) << "the word player keeps its volume until the next preparation";
  // Back to automatic: the course's volumes again, on the sliders and players.
  w.Option1.SetValue(true);
  w.Option1.RaiseMouseUp(1, 0, 0, 0);
  EXPECT_EQ(tm[15], "0");
  EXPECT_EQ(w.Slider1.Value(), 50);
  EXPECT_EQ(player.Volume(), 50);
  // And manual again: the stored values come back to both.
  w.Option2.SetValue(true);
  w.Option2.RaiseMouseUp(1, 0, 0, 0);
  EXPECT_EQ(tm[15], "1");
  EXPECT_EQ(w.Slider1.Value(), 30);
  EXPECT_EQ(w.Slider2.Value(), 80);
  EXPECT_EQ(player.Volume(), 30);
  EXPECT_EQ(word.Volume(), 80);
  w.Slider2.HostScrolled(45);
  EXPECT_EQ(word.Volume(), 45);
  EXPECT_EQ(tm[17], "45");
  w.ExitCommand.Click();
  EXPECT_EQ(app.playback.VolumeWindow(), nullptr);
}

// The host reports a drag as Scroll and a click on the track, an arrow key
// or the wheel as Change: both set the volume and turn to manual.
TEST_F(VolumeWindow, EveryWayOfMovingASliderSetsItsVolume) {
  OpenLesson(2);
  for (bool drag : {true, false}) {
    for (bool sentence : {true, false}) {
      SCOPED_TRACE(std::string(drag ? "drag " : "change ") + (sentence ? "sentence" : "word"));
      tm[15] = "0";
      tm[16] = tm[17] = "60";
      playback::Form17& w = Open();
      ui::Slider& slider = sentence ? w.Slider1 : w.Slider2;
      if (drag) {
        slider.HostScrolled(35);
      } else {
        slider.HostChanged(35);
      }
      EXPECT_EQ((sentence ? player : word).Volume(), 35);
      EXPECT_TRUE(w.Option2.Value());
      EXPECT_EQ(tm[15], "1");
      EXPECT_EQ(tm[sentence ? 16 : 17], "35");
      EXPECT_EQ(tm[sentence ? 17 : 16], "60");
      app.playback.CloseVolumeWindow();
    }
  }
}

TEST_F(VolumeWindow, StoredManualVolumesAreHeldToTheSliderRange) {
  OpenLesson(2);
  const struct {
    const char* stored;
    int shown;
  } cases[] = {{"abc", 0}, {"150", 100}, {"-3", 0}, {"45.5", 46}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    tm[15] = "1";
    tm[16] = tm[17] = c.stored;
    playback::Form17& w = Open();
    EXPECT_TRUE(w.Option2.Value());
    EXPECT_EQ(w.Slider1.Value(), c.shown);
    EXPECT_EQ(w.Slider2.Value(), c.shown);
    w.Option2.RaiseMouseUp(1, 0, 0, 0);
    EXPECT_EQ(player.Volume(), c.shown);
    EXPECT_EQ(word.Volume(), c.shown);
    app.playback.CloseVolumeWindow();
  }
}

TEST_F(VolumeWindow, HintWithChineseReadingAndRefusalOnTheBackupEngine) {
  OpenLesson(2);
  tm[14] = "1";
  Open();
  app.playback.CloseVolumeWindow();
  Open();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_NE(dialogs.shown[1].text.find("提高中文朗读音量"), std::string::npos);
  app.playback.CloseVolumeWindow();
  UseEngine(Engine::Backup);
  app.playback.ShowVolumeWindow();
  EXPECT_EQ(app.playback.VolumeWindow(), nullptr);
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_NE(dialogs.shown[2].text.find("备用发音引擎不支持音量调节功能"), std::string::npos);
}

}  // namespace
}  // namespace playback_test
