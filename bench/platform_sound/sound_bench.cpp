// The real media player and the English voice, timed on the machine's sound
// server: how far past a target the 10 ms end-of-sentence poll finds the
// player, how long a lesson MP3 takes to open until its position can be set
// (and until it plays in a player with a video window), and how long speech
// takes from the speak call to its first audio.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/media/gst_media_player.h"
#include "platform/speech/espeak_voice.h"
#include "test_media.h"

namespace {

using platform::PlayState;

struct Lesson {
  testmedia::TempDir dir;
  std::string mp3;
};

Lesson& TheLesson() {
  static Lesson* lesson = [] {
    testmedia::EnsureQtApp();
    auto* l = new Lesson;
    l->mp3 = testmedia::MakeMp3(l->dir, 12.0);
    return l;
  }();
  return *lesson;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Seeks, plays, polls the position every 10 ms and pauses at the first poll
// past the target, 20 times; reports how far past the target the poll found
// the player (median and maximum, ms).
void Overshoot(benchmark::State& state, double rate) {
  Lesson& lesson = TheLesson();
  std::string why;
  if (lesson.mp3.empty() || !platform::GstMediaAvailable(&why)) {
    state.SkipWithError(("no media here: " + why).c_str());
    return;
  }
  platform::GstMediaPlayer player;
  player.SetAutoStart(false);
  player.SetRate(rate);
  player.Open(lesson.mp3);
  if (!testmedia::WaitUntil([&] { return player.State() == PlayState::Ready; }, 10000)) {
    state.SkipWithError("the lesson did not open");
    return;
  }
  // The first playback of a sound server may start late; get it going.
  player.Play();
  testmedia::WaitUntil([&] { return player.Position() > 0.1; }, 5000);
  player.Pause();

  std::vector<double> over;
  for (auto _ : state) {
    over.clear();
    for (int trial = 0; trial < 20; ++trial) {
      double start = 0.5 + 0.37 * trial;  // targets fall anywhere between two polls
      double target = start + 0.25;
      player.SetPosition(start);
      testmedia::Pump(30);
      player.Play();
      QElapsedTimer clock;
      clock.start();
      qint64 next = 10;
      double found = -1;
      while (clock.elapsed() < 5000) {
        testmedia::WaitUntil([&] { return clock.elapsed() >= next; }, 100);
        next += 10;
        double p = player.Position();
        if (p > target) {
          player.Pause();
          found = p;
          break;
        }
      }
      if (found < 0) {
        state.SkipWithError("the position did not reach the target");
        return;
      }
      over.push_back((found - target) * 1000.0);
    }
  }
  state.counters["overshoot_median_ms"] = Median(over);
  state.counters["overshoot_max_ms"] = *std::max_element(over.begin(), over.end());
}

void BM_OvershootAtNormalRate(benchmark::State& state) { Overshoot(state, 1.0); }
void BM_OvershootAtHalfRate(benchmark::State& state) { Overshoot(state, 0.5); }

// Open until the first position can be set (the player is ready), 5 times.
void BM_OpenToSeekable(benchmark::State& state) {
  Lesson& lesson = TheLesson();
  if (lesson.mp3.empty() || !platform::GstMediaAvailable(nullptr)) {
    state.SkipWithError("no media here");
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) {
      platform::GstMediaPlayer player;
      player.SetAutoStart(false);
      QElapsedTimer t;
      t.start();
      player.Open(lesson.mp3);
      if (!testmedia::WaitUntil([&] { return player.State() == PlayState::Ready; }, 10000)) {
        state.SkipWithError("the lesson did not open");
        return;
      }
      times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
  }
  state.counters["open_to_seekable_median_ms"] = Median(times);
  state.counters["open_to_seekable_max_ms"] = *std::max_element(times.begin(), times.end());
}

// The open file opened again until it can be set (a lesson reloaded to
// redraw its views, as a colour theme does), 5 times on one player that
// was playing it.
void BM_ReopenToSeekable(benchmark::State& state) {
  Lesson& lesson = TheLesson();
  if (lesson.mp3.empty() || !platform::GstMediaAvailable(nullptr)) {
    state.SkipWithError("no media here");
    return;
  }
  std::vector<double> calls, times;
  for (auto _ : state) {
    platform::GstMediaPlayer player;
    player.Open(lesson.mp3);
    if (!testmedia::WaitUntil([&] { return player.State() == PlayState::Playing; }, 10000)) {
      state.SkipWithError("the lesson did not play");
      return;
    }
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer t;
      t.start();
      player.Open(lesson.mp3);
      calls.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
      if (!testmedia::WaitUntil([&] { return player.State() == PlayState::Playing; }, 10000)) {
        state.SkipWithError("the lesson did not open again");
        return;
      }
      times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
      testmedia::Pump(100);
    }
  }
  // The call itself is what the window waits for.
  state.counters["reopen_call_median_ms"] = Median(calls);
  state.counters["reopen_call_max_ms"] = *std::max_element(calls.begin(), calls.end());
  state.counters["reopen_to_playing_median_ms"] = Median(times);
}

// A lesson sound opened in a player that has a video window (the player
// window of the default engine holds one for every course), then played at
// once, as an engine switch and a lesson load do: from the open until the
// player plays, 5 times, each on a new player as after a switch.
void BM_OpenWithVideoWindowToPlaying(benchmark::State& state) {
  Lesson& lesson = TheLesson();
  if (lesson.mp3.empty() || !platform::GstMediaAvailable(nullptr) || !testmedia::HaveDisplay()) {
    state.SkipWithError("no media or no display here");
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) {
      QWidget window;
      window.resize(200, 150);
      window.show();
      platform::GstMediaPlayer player;
      player.SetVideoWidget(&window);
      player.SetAutoStart(false);
      QElapsedTimer t;
      t.start();
      player.Open(lesson.mp3);
      player.Play();
      if (!testmedia::WaitUntil([&] { return player.State() == PlayState::Playing; }, 20000)) {
        state.SkipWithError("the lesson did not play");
        return;
      }
      times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
      player.Stop();
    }
  }
  state.counters["open_to_playing_median_ms"] = Median(times);
  state.counters["open_to_playing_max_ms"] = *std::max_element(times.begin(), times.end());
}

// Speak until the first samples reach the sound server, 5 sentences, on the
// English voice (argument 0) and the Chinese voice (1).
void BM_SpeakToFirstAudio(benchmark::State& state) {
  testmedia::EnsureQtApp();
  const bool chinese = state.range(0) == 1;
  auto voice = chinese ? platform::MakeChineseVoice() : platform::MakeEnglishVoice();
  if (voice->Error() != platform::SpeechError::None) {
    state.SkipWithError(chinese ? "no Chinese voice here" : "no English voice here");
    return;
  }
  const char* text = chinese ? "请打开课本第十二页，读第一个句子。"
                             : "Please open your book to page twelve and read the first sentence.";
  std::vector<double> times;
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer t;
      t.start();
      voice->Speak(text);
      if (!testmedia::WaitUntil([&] { return voice->AudioStarted(); }, 10000)) {
        state.SkipWithError("no audio came");
        return;
      }
      times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
      voice->Stop();
      testmedia::Pump(50);
    }
  }
  state.counters["speak_to_audio_median_ms"] = Median(times);
  state.counters["speak_to_audio_max_ms"] = *std::max_element(times.begin(), times.end());
}

// The first sentence of a run, which meets an engine that has read no voice
// and a sound output not yet connected: each of 5 runs in a fresh process
// (first_speech_probe), without (argument 0) and with (1) the speech
// preparation of the program's start-up; from making the English voice, as
// the first sentence does, to its first samples at the sound server.
void BM_FirstSpeechOfARun(benchmark::State& state) {
  testmedia::EnsureQtApp();
  const QString probe = QCoreApplication::applicationDirPath() + "/first_speech_probe";
  const QStringList args{state.range(0) == 1 ? "warm" : "cold"};
  std::vector<double> times;
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) {
      QProcess p;
      p.start(probe, args);
      if (!p.waitForFinished(30000)) {
        state.SkipWithError("the probe did not finish");
        return;
      }
      const double ms = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toDouble();
      if (ms < 0) {
        state.SkipWithError("no English voice or no audio here");
        return;
      }
      times.push_back(ms);
    }
  }
  state.counters["first_speech_median_ms"] = Median(times);
  state.counters["first_speech_max_ms"] = *std::max_element(times.begin(), times.end());
}

BENCHMARK(BM_OvershootAtNormalRate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OvershootAtHalfRate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToSeekable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenToSeekable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWithVideoWindowToPlaying)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeakToFirstAudio)
    ->ArgName("chinese")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSpeechOfARun)
    ->ArgName("prepared")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
