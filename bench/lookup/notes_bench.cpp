// The look-up's writes on the 200-sentence, 3,000-token bench lesson: a
// note typed into its sentence and written as the box is left (the lesson
// saved), a sentence imported
// into a notebook (the notebook saved), and the new-word colour given to
// every new word of the full text. Each should stay under a frame (16 ms);
// the saves include the sync of their atomic write.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/dialogs/fake_dialogs.h"
#include "test_support/bench_lesson.h"

namespace {

namespace fs = std::filesystem;

// Every colour dialog is answered at once, with a new blue each time.
struct ColourDialogs : platform::FakeDialogs {
  int n = 0;
  std::optional<ui::Color> ChooseColor(ui::Color) override {
    return ui::Rgb(0, 0, 100 + n++ % 100);
  }
};

struct World : test_support::BenchWorld {
  ColourDialogs dialogs;
  World() {
    app.dialogs = &dialogs;
    fs::create_directories(folder.path() / "Book" / "我的笔记本");
    app.state.sentence.f = 100;
    app.sentence.GoToSentence();
  }
};

// The learner's change of the note box, then the box left.
void BM_NoteWrite(benchmark::State& state) {
  World w;
  ui::TextBox& box = w.form->SenNoteText;
  long n = 0;
  for (auto _ : state) {
    box.HostTextEdited("注释 " + std::to_string(n++));
    box.RaiseLostFocus();
  }
}
BENCHMARK(BM_NoteWrite)->Unit(benchmark::kMillisecond);

// The notebook grows by one sentence at each import, from empty to 200
// sentences (each import reads and writes the whole notebook).
void BM_NotebookImport(benchmark::State& state) {
  World w;
  w.app.state.note.NoteBookIndex = 1;
  for (auto _ : state) {
    if (!w.app.lookup.notebooks.SetNote()) state.SkipWithError("the import was refused");
  }
}
BENCHMARK(BM_NotebookImport)->Unit(benchmark::kMillisecond)->Iterations(200);

// Every other word of the lesson wears the new-word colour; a choice gives
// it to all of them.
void BM_NewWordRecolour(benchmark::State& state) {
  World w;
  app::MainForm& f = *w.form;
  for (int i = 1; i <= f.AllWordTextLabel.UBound(); i += 2)
    if (ui::Label* l = f.AllWordTextLabel.Get(i)) l->SetForeColor(ui::Rgb(200, 0, 0));
  for (auto _ : state) w.app.lookup.ChooseWordColor();
}
BENCHMARK(BM_NewWordRecolour)->Unit(benchmark::kMillisecond);

}  // namespace
