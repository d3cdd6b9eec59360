// The whole start-up, in-process under the desktop host (offscreen): the
// main window's load on a copy of the bundled program folder whose
// dictionary holds 100,000 entries, to the window shown with its lesson.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "platform/clock/clock.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "startup/startup.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr long kEntries = 100000;

QApplication& Qt() { return qthost::SharedApplication("startup_bench"); }

// The bundled folder, its content linked, its settings folder copied, with
// the first `entries` entries of the full dictionary as its dictionary (all
// of them for -1).
std::optional<fs::path> ProgramFolder(std::string& error, long entries) {
  static test_support::TempFolder scratch;  // this run's own, removed at its end
  static std::map<long, fs::path> folders;
  if (auto it = folders.find(entries); it != folders.end()) return it->second;
  const fs::path bundled = ES_PROGRAM_DIR;
  const fs::path dir = scratch.path() / std::to_string(entries < 0 ? 0 : entries);
  std::error_code ec;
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
  if (entries < 0) {
    fs::copy_file(ES_BIG_DICTIONARY, dir / "SETTING" / "lib.dll",
                  fs::copy_options::overwrite_existing, ec);
    if (ec) {
      error = "cannot copy the full dictionary";
      return std::nullopt;
    }
    return folders[entries] = dir;
  }
  std::string full;
  if (!common::LoadTextDocument(ES_BIG_DICTIONARY, full)) {
    error = "cannot read the full dictionary";
    return std::nullopt;
  }
  std::size_t pos = full.find('$');
  for (long i = 0; i < entries && pos != std::string::npos; ++i) pos = full.find('$', pos + 1);
  if (pos == std::string::npos) {
    error = "the full dictionary holds fewer entries";
    return std::nullopt;
  }
  if (!common::SaveTextDocument(dir / "SETTING" / "lib.dll", full.substr(0, pos + 1))) {
    error = "cannot write the dictionary";
    return std::nullopt;
  }
  return folders[entries] = dir;
}

// One start-up; what it leaves (the dictionary still being read among it)
// is torn down outside the timing.
struct Session {
  Session(const fs::path& folder, ui::TextMetrics& metrics, ui::PictureProbe& pictures, double tpp,
          ui::Scheduler& scheduler, platform::Clock& clock)
      : desktop(metrics, pictures),
        host(desktop, tpp),
        program(folder, scheduler),
        // As the program's composition: the dictionary is read while the
        // main window is made.
        form1((program.desktop = &desktop, program.lookup.PrepareDictionary(), desktop)),
        start(program, form1, clock) {
    catalogue::Controls tree;
    tree.Form1 = &form1;
    tree.TreeView1 = &form1.TreeView1;
    program.catalogue.Bind(tree);
    program.catalogue.BindMenus(program.form2());
  }
  ~Session() { program.UnloadForm2(); }
  ui::Desktop desktop;
  qthost::Host host;
  app::App program;
  app::MainForm form1;
  startup::Startup start;
};

void StartUp(benchmark::State& state, long entries) {
  Qt();
  std::string error;
  std::optional<fs::path> folder = ProgramFolder(error, entries);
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
    auto s = std::make_unique<Session>(*folder, metrics, pictures, tpp, scheduler, clock);
    s->start.Form1_Load(windows.ScreenDpi(), windows.WorkArea());
    QCoreApplication::processEvents();
    if (!s->form1.Visible() || s->program.state.lesson.CurrentBook.empty()) {
      state.SkipWithError("the main window was not shown with a lesson");
    }
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}

void BM_StartUp(benchmark::State& state) { StartUp(state, kEntries); }
// The learner's own large dictionary as SETTING\lib.dll: the window does
// not wait for it to be read.
void BM_StartUpFullDictionary(benchmark::State& state) { StartUp(state, -1); }

BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartUpFullDictionary)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
