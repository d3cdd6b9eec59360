// The batch import ("批量添加") of 100 English and Chinese pairs into an
// empty lesson of the learner's first own course, on the program composed
// on fakes over a copy of the bundled program folder: every pair appended
// and saved, the lesson reloaded on its new last sentence, the settings
// saved, as the add-sentence window does for each (budget: 100 pairs
// under 10 s, drawing included, in the running program). The fake host
// records every property change as text, and each save is flushed to the
// disk, so the wall time here includes both.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "authoring/authoring.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string HundredPairs() {
  std::string text;
  for (int i = 1; i <= 100; ++i)
    text += "This is practice sentence number " + std::to_string(i) + ".\r\n这是第" +
            std::to_string(i) + "个练习句子。\r\n";
  return text;
}

void BM_BatchImportOf100Pairs(benchmark::State& state) {
  const test_support::TempFolder scratch;
  const fs::path& folder = scratch.path();
  std::error_code ec;
  for (const char* dir : {"Book", "SETTING", "Bitmap"})
    fs::copy(fs::path(ES_PROGRAM_DIR) / dir, folder / dir, fs::copy_options::recursive, ec);
  fs::remove(folder / "SETTING" / "SetFile.dat", ec);
  auto run = std::make_unique<program::Headless>(folder);
  run->program.Start();
  run->clock.Advance(2000);
  app::App& app = run->program.app;
  const std::string text = HundredPairs();
  for (auto _ : state) {
    state.PauseTiming();
    auto& u = app.state.user;
    u.PickBook = u.NewBook1;
    u.PickIndex = 7;
    fs::remove(folder / "Book" / u.NewBook1 / "7.dat", ec);
    run->host.changes.clear();  // the fake host's record of every property change
    app.editors.ShowForm8().Command2.Click();  // "批量添加"
    app.authoring.form10()->Option1.SetValue(true);
    app.authoring.form10()->Text1.SetText(text);
    state.ResumeTiming();
    app.authoring.Form10_Run();
    state.PauseTiming();
    if (app.state.lesson.AllSenCount != 100) state.SkipWithError("not every pair was added");
    state.ResumeTiming();
  }
  run.reset();
}
BENCHMARK(BM_BatchImportOf100Pairs)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
