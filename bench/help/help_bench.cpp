// The grammar window's build with its 219 nodes, a node click that shows an
// article, and a click on a chart cell to the word player, on the model with
// fake services. Each should stay well under a frame (16 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/fileio.h"
#include "help/help.h"
#include "help/windows.h"
#include "platform/media/fake_media_player.h"
#include "test_support/temp_folder.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

namespace fs = std::filesystem;

// Measures window building and click handling in the help feature against a temporary program
// folder, where World writes two articles and a placeholder sound file. Each benchmark makes its
// own World; the click benchmarks open their window before the loop and time the click alone,
// while the grammar build times opening and closing together.
struct World {
  // Members are initialised in this order and destroyed in reverse. The desktop takes the metrics
  // and pictures, the player and the app take the clock, and the form takes the desktop, so each
  // must stay below what it is given.
  test_support::TempFolder folder;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::VirtualClock clock;
  platform::FakeMediaPlayer word{clock};
  app::App app{folder.path(), clock};
  app::MainForm form{desktop};
  World() {
    app.desktop = &desktop;
    app.playback.WordPlayer = &word;
    app.BindMainForm(form);
    const fs::path grammar = folder.path() / "SETTING" / "Grammar";
    fs::create_directories(grammar);
    std::string article = "\xEF\xBB\xBF";
    for (int i = 0; i < 40; ++i)
      article += "现在完成时表示过去的动作对现在的影响。I have finished it.\r\n";
    common::WriteFileAtomic(grammar / "现在完成时.txt", article);
    common::WriteFileAtomic(grammar / "过去完成时.txt", article);
    fs::create_directories(folder.path() / "SETTING" / "Sound" / "pron");
    common::WriteFileAtomic(folder.path() / "SETTING" / "Sound" / "pron" / "p.mp3", "x");
    app.state.view.GraLesson = "现在完成时";
  }
};

void BM_BuildGrammarWindow(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    world.app.help.ShowGrammar();
    world.app.help.CloseGrammar();
  }
}
BENCHMARK(BM_BuildGrammarWindow)->Unit(benchmark::kMillisecond);

void BM_GrammarNodeClick(benchmark::State& state) {
  World world;
  world.app.help.ShowGrammar();
  ui::TreeView& tree = world.app.help.grammar()->TreeView1;
  ui::TreeNode* a = nullptr;
  ui::TreeNode* b = nullptr;
  for (ui::TreeNode* n : tree.Nodes()) {
    if (n->Text() == "现在完成时") a = n;
    if (n->Text() == "过去完成时") b = n;
  }
  bool flip = false;
  // flip is inverted before it is tested, so the first click goes to a, the next to b, and no two
  // clicks in a row land on the same node.
  for (auto _ : state) tree.RaiseNodeClick(*((flip = !flip) ? a : b));
}
BENCHMARK(BM_GrammarNodeClick)->Unit(benchmark::kMillisecond);

void BM_ChartCellClick(benchmark::State& state) {
  World world;
  world.app.help.ShowPhoneticsChart();
  ui::Image& cell = world.app.help.chart()->Image1[1];
  for (auto _ : state) cell.Click();
}
BENCHMARK(BM_ChartCellClick)->Unit(benchmark::kMillisecond);

}  // namespace
