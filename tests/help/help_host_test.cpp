// The tutorial windows on the bundled program folder, drawn by the desktop
// host (screenshots in the test artifacts), and the chart's symbols played
// by the real word player of both engines.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "help/help.h"
#include "help/windows.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/mci/real_mci_device.h"
#include "platform/media/gst_media_player.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "test_media.h"

namespace {

using testmedia::Pump;
using testmedia::WaitUntil;

// Runs the help windows on the Qt desktop host with the bundled program folder instead of a
// temporary one. One test opens the chart, the grammar tutorial and the viewer in turn and saves a
// picture of each; the other clicks chart cells and waits until a real player reports that it is
// playing. SetUp binds the App to the desktop, the dialogs and the main form before either test
// opens a window. The dialogs stay fake, so a notice is recorded and does not wait for an answer.
class HelpHost : public ::testing::Test {
 protected:
  // Runs before the fixture is constructed, since the Qt members below need the application
  // object.
  static void SetUpTestSuite() { testmedia::EnsureQtApp(); }
  void SetUp() override {
    app.desktop = &desktop;
    app.dialogs = &dialogs;
    app.BindMainForm(form);
    form.Show();
  }
  void Shot(ui::Form& window, const char* name) {
    QWidget* w = host.WindowOf(window);
    ASSERT_NE(w, nullptr);
    const QImage shot = w->grab().toImage();
    QDir().mkpath(ES_ARTIFACT_DIR);
    EXPECT_TRUE(shot.save(QString(ES_ARTIFACT_DIR "/") + name));
    EXPECT_GT(shot.width(), 300);
  }

  // The order of the members matters: the desktop is built on the metrics and the picture probe,
  // and the host and the form on the desktop.
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  qthost::QtScheduler scheduler;
  platform::FakeDialogs dialogs;
  app::App app{ES_PROGRAM_DIR, scheduler};
  app::MainForm form{desktop};
};

TEST_F(HelpHost, TheWindowsShowTheirContent) {
  app.help.ShowPhoneticsChart();
  help::Form19& chart = *app.help.chart();
  // The button is released only after the shot, so that the picture catches the cell while it is
  // pressed.
  chart.Image1[48].RaiseMouseDown(ui::kLeftButton, 0, 10, 10);
  Pump(200);
  Shot(chart, "help_chart_cell48_pressed.png");
  chart.Image1[48].RaiseMouseUp(ui::kLeftButton, 0, 10, 10);

  app.help.ShowGrammar();
  help::Form5& grammar = *app.help.grammar();
  ui::TreeNode* topic = nullptr;
  for (ui::TreeNode* n : grammar.TreeView1.Nodes())
    if (n->Text() == "现在完成时") topic = n;
  ASSERT_NE(topic, nullptr);
  grammar.TreeView1.RaiseNodeClick(*topic);
  Pump(200);
  EXPECT_NE(grammar.RichTextBox1.Text().find("【例句】"), std::string::npos);
  Shot(grammar, "help_grammar.png");

  app.help.DownLoadLesson_Click();
  ASSERT_NE(app.help.viewer(), nullptr);
  Pump(200);
  EXPECT_TRUE(app.help.viewer()->RichTextBox1.Formats()[0].bold);
  Shot(*app.help.viewer(), "help_viewer_download.png");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(HelpHost, EachSymbolPlaysOnTheRealWordPlayerOfBothEngines) {
  std::string why;
  if (!platform::GstMediaAvailable(&why)) GTEST_SKIP() << "GStreamer is not usable here: " << why;
  platform::GstMediaPlayer word;
  std::unique_ptr<platform::MediaMciDevice> device = platform::MakeRealMciDevice(scheduler);
  // Both players are locals of this test and go before the fixture's App does, so the App's
  // pointers to them are cleared at the end.
  app.playback.WordPlayer = &word;
  app.playback.MMControl3 = device.get();
  app.help.ShowPhoneticsChart();
  help::Form19& chart = *app.help.chart();
  for (const char* engine : {"2", "1"}) {
    app.state.view.SoundEngineIndex = engine;
    for (int cell : {1, 12, 29, 35, 37, 48}) {
      chart.Image1[cell].Click();
      // The sound starts some time after the click, so the state is polled for a limited time.
      // Engine "2" is judged by the media player, "1" by the MCI device.
      const bool playing = WaitUntil(
          [&] {
            return engine[0] == '2' ? word.State() == platform::PlayState::Playing
                                    : device->Mode() == platform::MciMode::Playing;
          },
          3000);
      // An EXPECT, so that one silent cell neither stops the others nor skips the clearing of the
      // pointers below.
      EXPECT_TRUE(playing) << "engine " << engine << " cell " << cell;
      Pump(500);
    }
  }
  app.playback.WordPlayer = nullptr;
  app.playback.MMControl3 = nullptr;
}

}  // namespace
