// A word sound on each real engine: from ReadWord until the word player's
// position moves (the sink has taken its first samples), over twenty
// bundled words.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "playback/real_session.h"

namespace {

namespace fs = std::filesystem;

// Times the bundled words one after another through a session of its own, made for the engine that
// the argument selects. Each word is put in the form's label, ReadWord is called, and events are
// pumped until the player in use reports sound; the word then plays out before the next begins.
// The median is taken on a sorted copy, so the caller's list keeps its order, and an empty list
// gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ReadWordToSound(benchmark::State& state) {
  real_session::EnsureQt();
  std::string why;
  if (!platform::GstMediaAvailable(&why)) {
    state.SkipWithError(("GStreamer is not usable here: " + why).c_str());
    return;
  }
  std::vector<std::string> words;
  for (const auto& letter : fs::directory_iterator(fs::path(ES_PROGRAM_DIR) / "Word")) {
    std::error_code ec;
    // With the error code, a plain file lying beside the letter folders gives an empty listing
    // instead of an exception.
    for (const auto& f : fs::directory_iterator(letter.path(), ec))
      if (f.path().extension() == ".wav" && words.size() < 20)
        words.push_back(f.path().stem().string());
  }
  if (words.empty()) {
    state.SkipWithError("no bundled word sounds");
    return;
  }
  const bool backup = state.range(0) == 1;
  real_session::Session s(ES_PROGRAM_DIR, backup);
  platform::GstMediaPlayer wordPlayer;
  auto wordDevice = platform::MakeRealMciDevice(s.scheduler);
  auto& pb = s.app.playback;
  pb.WordPlayer = &wordPlayer;
  pb.MMControl3 = wordDevice.get();
  pb.VoiceSet();
  // On the backup engine the word sounds through the device's own inner player, so that is the one
  // to watch.
  platform::MediaPlayer& heard = backup ? wordDevice->Player() : wordPlayer;
  std::vector<double> times;
  for (auto _ : state) {
    for (const std::string& w : words) {
      s.form->WordEnglishTextLabel.SetCaption(w);
      // Started after the caption is set, so updating the label is not part of the time.
      QElapsedTimer t;
      t.start();
      pb.ReadWord();
      // Both conditions are needed: a player can report Playing before its position has moved.
      if (!real_session::WaitUntil(
              [&] { return heard.State() == platform::PlayState::Playing && heard.Position() > 0; },
              5000)) {
        std::string message = "no sound for ";
        message.append(w);
        state.SkipWithError(message.c_str());
        return;
      }
      times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
      // Without this wait the previous word, still playing, would satisfy the next word's check at
      // once. The result is ignored, so a long sound does not fail the run.
      real_session::WaitUntil([&] { return heard.State() != platform::PlayState::Playing; }, 5000);
    }
  }
  pb.WordPlayer = nullptr;
  pb.MMControl3 = nullptr;
  state.counters["read_word_to_sound_median_ms"] = Median(times);
  state.counters["read_word_to_sound_max_ms"] = *std::max_element(times.begin(), times.end());
}

BENCHMARK(BM_ReadWordToSound)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
