// The whole start-up, in-process under the desktop host (offscreen): the
// main window's load on a copy of the bundled program folder whose
// dictionary holds 100,000 entries, to the window shown with its lesson.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "platform/clock/clock.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "startup/startup.h"

namespace {

namespace fs = std::filesystem;

constexpr long kEntries = 100000;

QApplication& Qt() { return qthost::SharedApplication("startup_bench"); }

// The bundled folder, its content linked, its settings folder copied, with
// the first 100,000 entries of the full dictionary as its dictionary.
std::optional<fs::path> ProgramFolder(std::string& error) {
  static std::optional<fs::path> folder;
  if (folder) return folder;
  const fs::path bundled = ES_PROGRAM_DIR;
  const fs::path dir = fs::temp_directory_path() / "es-startup-bench";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  for (const fs::directory_entry& e : fs::directory_iterator(bundled)) {
    const std::string n = e.path().filename().string();
    if (n == "SETTING") {
      fs::copy(e.path(), dir / n, fs::copy_options::recursive);
    } else if (e.is_directory()) {
      fs::create_directory_symlink(e.path(), dir / n);
    } else if (n != "englishstudy") {
      fs::create_symlink(e.path(), dir / n);
    }
  }
  fs::remove(dir / "SETTING" / "SetFile.dat", ec);
  std::string full;
  if (!common::LoadTextDocument(ES_BIG_DICTIONARY, full)) {
    error = "cannot read the full dictionary";
    return std::nullopt;
  }
  std::size_t pos = full.find('$');
  for (long i = 0; i < kEntries && pos != std::string::npos; ++i) pos = full.find('$', pos + 1);
  if (pos == std::string::npos) {
    error = "the full dictionary holds fewer entries";
    return std::nullopt;
  }
  if (!common::SaveTextDocument(dir / "SETTING" / "lib.dll", full.substr(0, pos + 1))) {
    error = "cannot write the dictionary";
    return std::nullopt;
  }
  folder = dir;
  return folder;
}

void BM_StartUp(benchmark::State& state) {
  Qt();
  std::string error;
  std::optional<fs::path> folder = ProgramFolder(error);
  if (!folder) {
    state.SkipWithError(error.c_str());
    return;
  }
  qthost::QtWindowSystem windows;
  const double tpp = windows.TwipsPerPixel();
  qthost::QtTextMetrics metrics(tpp);
  qthost::QtPictureProbe pictures(tpp);
  qthost::QtScheduler scheduler;
  platform::SystemClock clock;
  for (auto _ : state) {
    ui::Desktop desktop(metrics, pictures);
    qthost::Host host(desktop, tpp);
    app::App program(*folder, scheduler);
    program.desktop = &desktop;
    app::MainForm form1(desktop);
    catalogue::Controls tree;
    tree.Form1 = &form1;
    tree.TreeView1 = &form1.TreeView1;
    program.catalogue.Bind(tree);
    program.catalogue.BindMenus(program.form2());
    startup::Startup start(program, form1, clock);
    start.Form1_Load(windows.ScreenDpi(), windows.WorkArea());
    QCoreApplication::processEvents();
    if (!form1.Visible() || program.state.lesson.CurrentBook.empty()) {
      state.SkipWithError("the main window was not shown with a lesson");
    }
    state.PauseTiming();
    program.UnloadForm2();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
