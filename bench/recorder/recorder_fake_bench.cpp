// The wave recorder's 200 ms poll on a fake capture device: its own work
// (statistics, mode, caption, the programmed times) while recording.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "platform/capture/fake_wave_capture.h"
#include "platform/clock/clock.h"
#include "platform/desktop/fake_desktop.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"

namespace {

void BM_PollOnAFakeDevice(benchmark::State& state) {
  test_support::TempFolder tmp;
  ui::VirtualClock clock;
  platform::FakeClock today{{2026, 12, 15, 9, 0, 0, 0}, &clock};
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  ui::Form main{desktop, "Form1"};
  platform::FakeCaptureWorld world{clock};
  platform::FakeSettingsStore store;
  platform::FakeFileQueries files;
  app::App app(tmp.path(), clock);
  app.desktop = &desktop;
  recorder::Recorder& rec = app.recorder;
  rec.MakeCaptureDevice = [&world] { return std::make_unique<platform::FakeWaveCapture>(world); };
  rec.store = &store;
  rec.files = &files;
  rec.clock = &today;
  rec.Load();
  rec.Settings().optRecordProgrammed.RaiseClick();  // the fullest statistics text
  rec.cmdRecord_Click();
  for (auto _ : state) {
    rec.Timer2_Timer();
    benchmark::DoNotOptimize(rec.state.StatisticsText);
  }
}
BENCHMARK(BM_PollOnAFakeDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
