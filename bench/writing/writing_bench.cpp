// The writing exercises' model work on a 200-sentence lesson of 3,000 word
// tokens, on fakes: the sentence dictation's Enter check and relayout (one
// sentence 60 tokens long), a key typed in free spelling and in the
// word-order dictation with their nested checks, the keystroke that passes
// a scored sentence with both saves (the lesson and the course results),
// and a step to the next new word that lies in another sentence. The checks
// and the keys should stay under 1 ms, the rest under a frame (16 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "test_support/bench_lesson.h"
#include "writing/current_word.h"
#include "writing/free_spelling.h"
#include "writing/scoring.h"
#include "writing/sentence_dictation.h"
#include "writing/word_dictation.h"

namespace {

constexpr int kLong = 100;  // the sentence of 60 tokens

struct World : test_support::BenchWorld {
  explicit World(int mode) {
    // The dictation tab shows the variant of the mode.
    app.state.mode.WriteMode = mode == 4 ? 2 : mode == 11 ? 5 : 1;
    std::string tokens = "^";
    for (int j = 0; j < 60; ++j)
      tokens += (j % 2 == 0) ? "longword" + std::to_string(j) + "$longword$$$$$^" : " ^";
    form->BasicLabel[kLong].SetCaption(tokens + "#一个很长的句子#99#100#############");
    app.state.mode.ModeIndex = mode;
    app.modes.ModeSelect();
    app.state.sentence.f = kLong;
    app.sentence.GoToSentence();
  }
};

// The word-order dictation's box lies over a hidden word of the sentence.
bool BoxOverAWord(World& world, benchmark::State& state) {
  const long k = world.app.state.word.DictationWordIndex;
  auto& F = *world.form;
  if (k >= 1 && F.WriteWordText.Visible() && F.WriteWordLine.Exists(static_cast<int>(k)) &&
      F.WriteWordLine[static_cast<int>(k)].Visible())
    return true;
  state.SkipWithError("the spelling box is not over a hidden word");
  return false;
}

void BM_EnterCheckOf60Words(benchmark::State& state) {
  World world(7);
  auto& F = *world.form;
  std::string typed;
  for (int j = 0; j < 60; j += 2) typed += "longword" + std::to_string(j) + " ";
  typed.back() = 'x';
  for (auto _ : state) {
    F.WriteText.SetText(typed);
    world.app.sentenceDictation.WriteText_KeyPress(13);
  }
}
BENCHMARK(BM_EnterCheckOf60Words)->Unit(benchmark::kMicrosecond);

void BM_LayoutSpellSentence(benchmark::State& state) {
  World world(7);
  bool narrow = false;
  for (auto _ : state) {
    narrow = !narrow;
    world.app.layout.WriteWrapWidth = narrow ? 3000 : 9000;
    world.app.sentenceDictation.LayoutSpellSentence();
  }
}
BENCHMARK(BM_LayoutSpellSentence)->Unit(benchmark::kMillisecond);

void BM_FreeSpellingKey(benchmark::State& state) {
  World world(11);
  auto& box = world.form->BackText;
  const std::string word = "longword58";
  std::size_t k = 0;
  for (auto _ : state) {
    if (k == word.size()) {
      box.SetText("");
      k = 0;
    }
    world.app.freeSpelling.BackText_KeyPress(word[k]);
    box.SetText(word.substr(0, ++k));
  }
}
BENCHMARK(BM_FreeSpellingKey)->Unit(benchmark::kMicrosecond);

// A key typed into the word-order dictation's spelling box: each letter of
// the word under the box, then the Space that reveals it and moves the box
// on (the box emptied by the rules runs them once more). A finished
// sentence starts again outside the measure.
void BM_WordOrderKey(benchmark::State& state) {
  World world(4);
  auto& F = *world.form;
  auto& dictation = world.app.dictation;
  dictation.WriteToRest();
  if (!BoxOverAWord(world, state)) return;
  std::size_t k = 0;
  for (auto _ : state) {
    if (!F.WriteWordText.Visible()) {
      state.PauseTiming();
      dictation.WriteToRest();
      k = 0;
      state.ResumeTiming();
    }
    const long i = world.app.state.word.DictationWordIndex;
    const std::string word = F.WriteWordLabel[static_cast<int>(i)].Caption() + " ";
    dictation.WriteWordText_KeyPress();
    F.WriteWordText.SetText(word.substr(0, ++k));
    if (k == word.size()) k = 0;
  }
}
BENCHMARK(BM_WordOrderKey)->Unit(benchmark::kMicrosecond);

// The Space that passes a scored sentence whose other 199 sentences have
// passed: the pass written into the lesson file and the lesson starred in
// the course results, both saved atomically. Outside the measure the
// sentence and the results file are set back and the last word typed.
void BM_KeyThatPassesATestSentence(benchmark::State& state) {
  World world(4);
  auto& app = world.app;
  auto& F = *world.form;
  app.state.mode.WriteTestMode = 1;
  app.state.reading.SetFraction = "90";
  for (long i = 1; i <= app.state.lesson.AllSenCount; ++i)
    if (i != kLong) app.lesson.SetRecord(i, writing::PassedRecord(app.lesson.Record(i), ""));
  F.Label1[7].SetCaption("第一课");
  const std::filesystem::path results = world.folder.path() / "SETTING" / "Results";
  std::filesystem::create_directories(results);
  const std::string unstarred = "^☆第一课^☆第二课^";
  const std::string record = app.lesson.Record(kLong);
  auto set_back = [&] {
    common::SaveTextDocument(results / "bench.dat", unstarred);
    app.state.lesson.LessonResultsData = unstarred;
    app.lesson.SetRecord(kLong, record);
    app.state.sentence.S4.clear();
    app.dictation.WriteToRest();
    // Every word but the last filled in, the last one typed.
    long last = 0;
    for (long k = 1; k <= app.state.sentence.SenWordCount; ++k)
      if (F.WriteWordLine[static_cast<int>(k)].Visible()) last = k;
    while (app.state.word.DictationWordIndex < last && F.WriteWordText.Visible())
      app.dictation.WritWordNext();
    const long i = app.state.word.DictationWordIndex;
    F.WriteWordText.SetText(F.WriteWordLabel[static_cast<int>(i)].Caption());
  };
  set_back();
  if (!BoxOverAWord(world, state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    set_back();
    state.ResumeTiming();
    app.dictation.WriteWordText_KeyPress();
    F.WriteWordText.SetText(F.WriteWordText.Text() + " ");
  }
  std::string now;
  common::LoadTextDocument(results / "bench.dat", now);
  if (app.state.sentence.S4 != "1" || now != "^★第一课^☆第二课^")
    state.SkipWithError("the keystroke did not pass the sentence and star the lesson");
}
BENCHMARK(BM_KeyThatPassesATestSentence)->Unit(benchmark::kMillisecond);

// The bench lesson with one new word at the start of every sentence.
std::string NewWordLesson() {
  std::string text = "*";
  for (int i = 0; i < 200; ++i) {
    std::string tokens = "^";
    for (int j = 0; j < 15; ++j) {
      if (j % 2 != 0)
        tokens += " ^";
      else
        tokens += "word" + std::to_string(j) + (j == 0 ? "$word$◆$$$$^" : "$word$$$$$^");
    }
    text += tokens + "#这是一个句子#" + std::to_string(i) + "#" + std::to_string(i + 1) +
            "#############*";
  }
  return text;
}

// The word fill-in's step to the next new word, which lies in the next
// sentence: the sentence change, the word chosen and shown, the counters
// and buttons. At the last new word the first one is taken outside the
// measure.
void BM_WordStepIntoAnotherSentence(benchmark::State& state) {
  test_support::BenchWorld world([](app::App& app) {
    if (auto file = app.folder.Resolve("Book\\bench\\1.dat"))
      common::SaveTextDocument(*file, NewWordLesson());
    app.state.mode.ModeIndex = 9;
  });
  auto& app = world.app;
  app.modes.ModeSelect();
  app.words.WordFrist();
  const long first = app.state.sentence.f;
  app.words.NextNewWord();
  if (app.state.sentence.f != first + 1) {
    state.SkipWithError("the next new word is not in the next sentence");
    return;
  }
  for (auto _ : state) {
    if (!world.form->Command1.Enabled()) {
      state.PauseTiming();
      app.words.WordFrist();
      state.ResumeTiming();
    }
    app.words.NextNewWord();
  }
}
BENCHMARK(BM_WordStepIntoAnotherSentence)->Unit(benchmark::kMillisecond);

}  // namespace
