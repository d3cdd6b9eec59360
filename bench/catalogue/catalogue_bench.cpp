// The video-course catalogue "VIP课程" appended to the course tree from 49
// book lists of 30 lessons each; the lesson it opens is recorded, not
// loaded, so the figure is the branch alone. It should stay under a frame
// (16 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "catalogue/catalogue.h"
#include "common/textdoc.h"
#include "platform/dialogs/fake_dialogs.h"
#include "test_support/temp_folder.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

namespace fs = std::filesystem;

struct CatalogueWorld {
  test_support::TempFolder folder;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::VirtualClock clock;
  platform::FakeDialogs dialogs;

  CatalogueWorld() {
    const fs::path lists = folder.path() / "SETTING" / "BookList";
    fs::create_directories(lists);
    std::string list = "^";
    for (int n = 1; n <= 30; ++n) list += "第" + std::to_string(n) + "课^";
    for (const auto& group : catalogue::Catalogue::VideoGroups())
      for (const std::string& course : group.courses)
        common::SaveTextDocument(lists / (course + ".dat"), list);
    common::SaveTextDocument(lists / "Orvina小学英语四年级下册.dat", "^Unit 1^Unit 2^");
    common::SaveTextDocument(lists / "我的笔记本.dat", "^笔记本1^");
  }
};

void BM_VideoCatalogueBranch(benchmark::State& state) {
  CatalogueWorld world;
  long courses = 0;
  for (const auto& group : catalogue::Catalogue::VideoGroups())
    courses += static_cast<long>(group.courses.size());
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh tree each round: the branch is added once a run.
    auto form = std::make_unique<ui::Form>(world.desktop, "Form1");
    catalogue::Controls controls;
    controls.Form1 = form.get();
    controls.TreeView1 = &form->Add<ui::TreeView>("TreeView1");
    auto app = std::make_unique<app::App>(world.folder.path(), world.clock);
    app->lesson.LoadStandIn = [] {};
    app->dialogs = &world.dialogs;
    app->desktop = &world.desktop;
    app->catalogue.Bind(controls);
    app->catalogue.bkw();
    state.ResumeTiming();
    app->catalogue.MoreLesson();
    benchmark::DoNotOptimize(controls.TreeView1->NodeCount());
    state.PauseTiming();
    app.reset();
    form.reset();
    state.ResumeTiming();
  }
  state.counters["courses"] = static_cast<double>(courses);
}
BENCHMARK(BM_VideoCatalogueBranch)->Unit(benchmark::kMillisecond);

}  // namespace
