// The sentence player on each real engine over every sentence of the sample
// lesson: how far past its end each sentence is stopped (the position at
// the pause minus the end time), and what the program costs with the lesson
// open and nothing playing.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/speech/espeak_voice.h"
#include "playback/real_session.h"

namespace {

// The benchmarks share one long-lived session per engine, so the app state one of them leaves
// behind is where the next one starts. The overshoot run picks each sentence by index, makes it
// current, clicks play and pumps events until the read timer goes off, then compares the position
// with the sentence's end. The two idle runs pause playback and set the CPU time of the process
// against the wall time of a pumped stretch. A session that cannot be opened skips the benchmark
// with an error instead of giving figures.
constexpr const char* kCourse = "ruzi8000v";

// Sums user and system time over the whole process, so the work of engine threads counts too. 1 s
// 250000 us of user time plus 0 s 500000 us of system time gives 1.75.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Returns null when the lesson does not open, after deleting the half-made session; otherwise the
// caller owns the result.
real_session::Session* Open(bool backup) {
  auto* session = new real_session::Session(ES_PROGRAM_DIR, backup);
  session->app.state.reading.SenReadCount = 1;
  if (!session->Open(kCourse, 1, 2)) {
    delete session;
    return nullptr;
  }
  return session;
}

// One session per engine, kept for the whole run.
real_session::Session* Shared(bool backup = false) {
  real_session::EnsureQt();
  static real_session::Session* onDefault = nullptr;
  static real_session::Session* onBackup = nullptr;
  real_session::Session*& s = backup ? onBackup : onDefault;
  // A failed open leaves the pointer null, so the next call tries again. An opened session is
  // never deleted and lives until the process ends.
  if (!s) s = Open(backup);
  return s;
}

void BM_SentenceEndOvershoot(benchmark::State& state) {
  std::string why;
  if (!platform::GstMediaAvailable(&why)) {
    state.SkipWithError(("GStreamer is not usable here: " + why).c_str());
    return;
  }
  const bool backup = state.range(0) == 1;
  real_session::Session* s = Shared(backup);
  if (!s) {
    state.SkipWithError("the sample lesson did not open");
    return;
  }
  auto& st = s->app.state;
  const double unit = s->UnitSeconds();
  auto& pb = s->app.playback;
  std::vector<double> overshoot;
  for (auto _ : state) {
    for (long i = 1; i <= st.lesson.AllSenCount; ++i) {
      st.sentence.f = i;
      s->app.sentence.GoToSentence();
      // A sentence without a positive length has no end to run past, so it is left out of the
      // figures.
      if (st.sentence.S2 <= st.sentence.S1) continue;
      pb.SenPlayCommand_Click();
      // The wait may last the sentence's own length plus five seconds, in milliseconds: from 10 to
      // 14 with a unit of 0.5 s that is 2000 + 5000 = 7000.
      const int budget = static_cast<int>((st.sentence.S2 - st.sentence.S1) * unit * 1000) + 5000;
      if (!real_session::WaitUntil([&] { return !pb.ReadTimer.Enabled(); }, budget)) {
        const std::string what = "sentence " + std::to_string(i) + " did not reach its end (at " +
                                 std::to_string(pb.GetCurrentPosition * unit) + " s, state " +
                                 platform::PlayStateName(s->LessonMedia().State()) + ")";
        state.SkipWithError(what.c_str());
        return;
      }
      // Negative when the pause came before the end, so min_ms can be below zero. A position of
      // 14.1 against an end of 14 with a unit of 0.5 s is 50 ms.
      overshoot.push_back((pb.GetCurrentPosition - st.sentence.S2) * unit * 1000);
      pb.CloseTimer();
    }
  }
  std::sort(overshoot.begin(), overshoot.end());
  // With every sentence left out there is no first or last element to read, so no counters are
  // set.
  if (overshoot.empty()) return;
  state.counters["sentences"] = static_cast<double>(overshoot.size());
  state.counters["median_ms"] = overshoot[overshoot.size() / 2];
  state.counters["max_ms"] = overshoot.back();
  state.counters["min_ms"] = overshoot.front();
}
// Argument 0: the default engine; 1: the backup engine.
BENCHMARK(BM_SentenceEndOvershoot)
    ->ArgName("backup")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_IdleCost(benchmark::State& state) {
  real_session::Session* s = Shared();
  if (!s) {
    state.SkipWithError("the sample lesson did not open");
    return;
  }
  // The overshoot run uses this same session, so whatever may still be playing is paused before
  // measuring.
  s->app.playback.VoicePause();
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const double c0 = CpuSeconds();
    real_session::Pump(3000);
    cpu += CpuSeconds() - c0;
    // The measured time is the divisor, not the nominal 3000 ms, so a pump that overruns does not
    // distort the percentage.
    wall += static_cast<double>(t.elapsed()) / 1000;
  }
  // 0.06 s of CPU over 3 s of wall time gives 2. Several busy threads can take it above 100.
  state.counters["cpu_percent_of_one_core"] = wall > 0 ? cpu / wall * 100 : 0;
}
BENCHMARK(BM_IdleCost)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The same with both voice windows loaded (hidden, as a lesson open leaves
// them): their watches tick every 100 ms on top of the lesson's own timers.
void BM_IdleCostWithVoiceWindows(benchmark::State& state) {
  real_session::Session* s = Shared();
  if (!s) {
    state.SkipWithError("the sample lesson did not open");
    return;
  }
  app::App& app = s->app;
  // The voice windows stay loaded in the shared session, so a repeated run skips this. Both
  // factories are set before Load is called.
  if (!app.english.Loaded()) {
    app.english.Make = [] {
      return std::unique_ptr<platform::SpeechVoice>(platform::MakeEnglishVoice());
    };
    app.chinese.Make = [] {
      return std::unique_ptr<platform::SpeechVoice>(platform::MakeChineseVoice());
    };
    app.english.Load();
    app.chinese.Load();
  }
  if (!app.english.Voice() || !app.chinese.Voice()) {
    state.SkipWithError("no voices here");
    return;
  }
  app.playback.VoicePause();
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const double c0 = CpuSeconds();
    real_session::Pump(3000);
    cpu += CpuSeconds() - c0;
    wall += static_cast<double>(t.elapsed()) / 1000;
  }
  state.counters["cpu_percent_of_one_core"] = wall > 0 ? cpu / wall * 100 : 0;
}
BENCHMARK(BM_IdleCostWithVoiceWindows)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
