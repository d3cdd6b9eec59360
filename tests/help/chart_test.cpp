// The phonetics chart on both sound engines: the cells over the symbols,
// the highlight while a cell is pressed, the symbol's sound on the word
// player of the engine in use while the sentence plays on.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "help/help.h"
#include "help/windows.h"
#include "platform/windowing/window_system.h"
#include "playback/playback_fixture.h"

namespace help {
namespace {

using playback_test::Engine;

class Chart : public playback_test::OnEngine {
 protected:
  Chart() : word(clock) {
    app.playback.WordPlayer = &word;
    app.windows = &screen;
  }
  ~Chart() override { app.playback.WordPlayer = nullptr; }

  // The sound file of a cell, known to both engines' word players.
  std::string Sound(const std::string& name, double seconds = 0.4) {
    const std::string rel = "SETTING/Sound/pron/" + name + ".mp3";
    Touch(rel);
    const std::string path = Path(rel).string();
    word.AddMedia(path, seconds);
    wordMci.Media().AddMedia(path, seconds);
    return path;
  }
  platform::FakeMediaPlayer& WordMedia() { return Backup() ? wordMci.Media() : word; }
  platform::FakeMediaPlayer& OtherWordMedia() { return Backup() ? word : wordMci.Media(); }
  std::vector<std::string> Opened() {
    std::vector<std::string> out;
    for (const auto& c : WordMedia().Calls())
      if (c.rfind("Open ", 0) == 0 && c.size() > 5) out.push_back(c.substr(5));
    return out;
  }

  platform::FakeMediaPlayer word;
  platform::FakeWindowSystem screen;
};

TEST(Cells, TheTableOfTheChart) {
  const auto& cells = Cells();
  std::set<std::string> names;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].index, static_cast<int>(i) + 1);
    EXPECT_EQ(cells[i].width, cells[i].index <= 40 ? 570 : 585);
    EXPECT_EQ(cells[i].height, 525);
    names.insert(cells[i].sound);
  }
  // Every cell has a sound of its own: the schwa no longer sounds as "e".
  EXPECT_EQ(names.size(), 48u);
  EXPECT_STREQ(cells[34].sound, "e-sound");
  EXPECT_STREQ(cells[36].sound, "schwa");
  EXPECT_EQ(cells[20].top, 3165);
  EXPECT_EQ(cells[25].top, 3720);
  EXPECT_EQ(cells[28].top, 4605);
  EXPECT_EQ(cells[32].top, 4590);
}

TEST_P(Chart, APressHighlightsTheCellAndTheClickPlaysItsSymbol) {
  OpenLesson(2);
  app.help.ShowPhoneticsChart();
  Form19* chart = app.help.chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->Visible());
  EXPECT_FALSE(chart->Shape1.Visible());

  ui::Image& cell48 = chart->Image1[48];
  cell48.RaiseMouseDown(ui::kRightButton, 0, 10, 10);
  EXPECT_TRUE(chart->Shape1.Visible());
  EXPECT_EQ(chart->Shape1.Left(), 7035);
  EXPECT_EQ(chart->Shape1.Top(), 5865);
  EXPECT_EQ(chart->Shape1.Width(), 570);
  EXPECT_EQ(chart->Shape1.Height(), 540);
  cell48.RaiseMouseUp(ui::kRightButton, 0, 10, 10);
  EXPECT_FALSE(chart->Shape1.Visible());

  // A sentence plays; the symbols sound meanwhile on the word player.
  for (const char* name : {"p", "b", "i-sound2", "e-sound", "schwa", "uer"}) Sound(name);
  app.playback.SenPlayCommand_Click();
  clock.Advance(100);
  const std::size_t lessonCalls = LessonMedia().Calls().size();
  OtherWordMedia().ClearCalls();
  for (int i : {1, 12, 29, 35, 37, 48}) {
    chart->Image1[i].Click();
    clock.Advance(50);
  }
  EXPECT_EQ(Opened(), (std::vector<std::string>{Path("SETTING/Sound/pron/p.mp3").string(),
                                                Path("SETTING/Sound/pron/b.mp3").string(),
                                                Path("SETTING/Sound/pron/i-sound2.mp3").string(),
                                                Path("SETTING/Sound/pron/e-sound.mp3").string(),
                                                Path("SETTING/Sound/pron/schwa.mp3").string(),
                                                Path("SETTING/Sound/pron/uer.mp3").string()}));
  EXPECT_TRUE(OtherWordMedia().Calls().empty());
  if (Backup()) {
    // Each symbol closes the word device before it opens its file.
    const auto& c = wordMci.Commands();
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(c.end() - 3, c.end()),
              (std::vector<std::string>{"close", "open", "play"}));
    EXPECT_GE(std::count(c.begin(), c.end(), "close"), 6);
  }
  // The sentence was not stopped, sought or paused.
  const auto& calls = LessonMedia().Calls();
  for (std::size_t k = lessonCalls; k < calls.size(); ++k)
    EXPECT_TRUE(calls[k] != "Pause" && calls[k] != "Stop" && calls[k].rfind("SetPosition", 0) != 0)
        << calls[k];
}

TEST_P(Chart, TheEndOfASymbolIsNoWordsEnd) {
  OpenLesson(6);  // word browse: a word's end would start its pause timer
  app.state.word.CurrentWord = "apple";
  Sound("p", 0.2);
  app.help.ShowPhoneticsChart();
  app.help.chart()->Image1[1].Click();
  clock.Advance(1000);
  EXPECT_FALSE(app.playback.Timer25_11.Enabled());
  EXPECT_EQ(app.state.stats.TodayWordRead, 0);
  // Word fill-in plays no sentence after a symbol either.
  app.state.mode.ModeIndex = 9;
  const std::size_t before = LessonMedia().Calls().size();
  app.help.chart()->Image1[1].Click();
  clock.Advance(1000);
  EXPECT_EQ(LessonMedia().Calls().size(), before);
  EXPECT_EQ(app.state.stats.TodayWordRead, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Chart, ::testing::Values(Engine::Default, Engine::Backup),
                         [](const auto& info) { return playback_test::EngineName(info.param); });

class ChartWindow : public playback_test::Cycle {
 protected:
  ChartWindow() { app.windows = &screen; }
  platform::FakeWindowSystem screen;
};

TEST_F(ChartWindow, OneWindowThatComesBackCentredAfterItsClose) {
  app.help.ShowPhoneticsChart();
  Form19* chart = app.help.chart();
  ASSERT_NE(chart, nullptr);
  const ui::Twips centre = (screen.ScreenSize().width - chart->Width()) / 2;
  EXPECT_EQ(chart->Left(), centre);
  EXPECT_EQ(chart->Width(), 8160);
  chart->Move(30, 40);
  app.help.ShowPhoneticsChart();
  EXPECT_EQ(app.help.chart(), chart);
  EXPECT_EQ(chart->Left(), 30);
  chart->ExitCommand.Click();
  EXPECT_EQ(app.help.chart(), nullptr);
  app.help.ShowPhoneticsChart();
  EXPECT_EQ(app.help.chart()->Left(), centre);
  // A missing sound file plays nothing and says nothing.
  app.help.chart()->Image1[3].Click();
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace help
