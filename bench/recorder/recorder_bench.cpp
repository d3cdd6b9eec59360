// The wave recorder on the real capture device: what it costs loaded and
// idle (its poll running), and the time from a Record click to the first
// captured samples.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/app.h"
#include "platform/capture/qt_wave_capture.h"
#include "platform/clock/clock.h"
#include "platform/desktop/fake_desktop.h"
#include "platform/pcm/pcm_output.h"
#include "platform/qt/services.h"
#include "test_media.h"
#include "test_support/temp_folder.h"

namespace {

// Each benchmark builds a new recorder session on the real capture device and skips with an error
// when there is no audio input. The idle run lets the loaded recorder settle, then divides process
// CPU time by wall time while events are pumped. The click run presses Record, polls the device's
// length through the command interface until it leaves zero, presses Stop and repeats, keeping
// start and stop times apart.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Members are destroyed in reverse order, so the app goes first and the desktop, scheduler, store
// and clock it points to outlive it.
struct Session {
  test_support::TempFolder tmp;
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::QtScheduler scheduler;
  ui::Form main{desktop, "Form1"};
  platform::SystemClock clock;
  platform::FakeSettingsStore store;
  platform::LocalFileQueries files;
  app::App app{tmp.path(), scheduler};
  Session() {
    app.desktop = &desktop;
    recorder::Recorder& rec = app.recorder;
    rec.MakeCaptureDevice = [] { return std::make_unique<platform::QtWaveCapture>(); };
    rec.store = &store;
    rec.files = &files;
    rec.clock = &clock;
    // Stored before Load, as are the device factory and the services above, so that they are in
    // place when the recorder starts up.
    store.Set("AudioRecorder", "StartUp", "Rate", "22050");
    rec.Load();
  }
};

void BM_LoadedAndIdle(benchmark::State& state) {
  testmedia::EnsureQtApp();
  if (!platform::HaveAudioInput()) {
    state.SkipWithError("no recording source here");
    return;
  }
  Session s;
  // Half a second for start-up work to finish, so that it does not count as idle cost.
  testmedia::Pump(500);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double c0 = CpuSeconds();
    QElapsedTimer t;
    t.start();
    testmedia::Pump(3000);
    cpu += CpuSeconds() - c0;
    wall += static_cast<double>(t.elapsed()) / 1000.0;
  }
  state.counters["cpu_percent_of_one_core"] = wall > 0 ? cpu / wall * 100 : 0;
}
BENCHMARK(BM_LoadedAndIdle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_RecordClickToFirstSamples(benchmark::State& state) {
  testmedia::EnsureQtApp();
  if (!platform::HaveAudioInput()) {
    state.SkipWithError("no recording source here");
    return;
  }
  Session s;
  recorder::Recorder& rec = s.app.recorder;
  std::vector<double> ms, stops;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    rec.Window()->cmdRecord.RaiseClick();
    // Sets the unit of the length polled below; the reply is compared as text with "0".
    rec.Commands().Send("set capture time format bytes");
    const bool got = testmedia::WaitUntil(
        [&] { return rec.Commands().Send("status capture length") != "0"; }, 5000);
    // A timeout is entered as 5000 ms and the run goes on, so a max_ms of 5000 means that no
    // samples came in time.
    ms.push_back(got ? static_cast<double>(t.nsecsElapsed()) / 1e6 : 5000.0);
    // The stop click has its own timer. It lies inside the iteration, so the benchmark's own time
    // includes it, while median_ms and max_ms do not.
    QElapsedTimer stop;
    stop.start();
    rec.Window()->cmdStop.RaiseClick();
    stops.push_back(static_cast<double>(stop.nsecsElapsed()) / 1e6);
  }
  std::sort(stops.begin(), stops.end());
  state.counters["stop_click_max_ms"] = stops.back();
  std::sort(ms.begin(), ms.end());
  // With ten iterations this is index 5, the upper of the two middle values.
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_RecordClickToFirstSamples)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
