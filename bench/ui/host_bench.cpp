// The same 5,000 word labels rendered by the desktop host (offscreen): made,
// shown and painted once, then all moved and painted again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {

// A scene holds the model's desktop, the host that mirrors it in Qt widgets and one form full of
// labels. Build fills the model and Paint forces the host's window to draw, so a timed pass covers
// both sides. The creation run throws the form away untimed after each pass, while the move run
// keeps one form and shifts its controls back and forth.
constexpr int kLabels = 5000;

QApplication& App() { return qthost::SharedApplication("qthost_bench"); }

struct Scene {
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  std::unique_ptr<ui::Form> form;

  void Build() {
    form = std::make_unique<ui::Form>(desktop, "Form1");
    form->SetBorderStyle(ui::BorderStyle::kNone);
    form->Move(0, 0, 15000, 12000);
    form->Show();
    auto& words = form->AddArray<ui::Label>("AllWordTextLabel");
    words[0].SetAutoSize(true);
    words[0].SetBackStyle(0);
    for (int i = 1; i <= kLabels; ++i) {
      ui::Label& w = words.LoadOnce(i);
      w.SetCaption(i % 7 == 0 ? "，" : "word");
      // Twenty labels to a row: label 45 lands at 5 * 600 = 3000 across and 2 * 300 = 600 down.
      // From label 800 on, the rows start at or below the form's height of 12000.
      w.Move((i % 20) * 600.0, (i / 20) * 300.0);
      w.SetVisible(true);
    }
  }
  void Paint() {
    QWidget* w = host.WindowOf(*form);
    // repaint draws at once instead of queuing a paint, so the drawing falls inside the timed
    // pass.
    w->repaint();
    QCoreApplication::processEvents();
  }
};

void BM_HostCreate5000Labels(benchmark::State& state) {
  // The application object has to exist before the scene, since Qt fonts and widgets need it.
  App();
  Scene scene;
  for (auto _ : state) {
    scene.Build();
    scene.Paint();
    state.PauseTiming();
    scene.form.reset();
    // Deferred deletions wait in the event queue; delivering them here keeps old widgets from
    // piling up or being freed in timed code.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HostCreate5000Labels)->Unit(benchmark::kMillisecond);

void BM_HostMove5000Labels(benchmark::State& state) {
  App();
  Scene scene;
  scene.Build();
  scene.Paint();
  auto& words = *scene.form;
  double shift = 0;
  for (auto _ : state) {
    // Flips between 30 and 0, so the controls go right on one pass and back on the next and never
    // drift away.
    shift = shift == 0 ? 30 : 0;
    for (ui::Control* c : words.Controls()) c->Move(c->Left() + (shift ? 30 : -30), c->Top());
    scene.Paint();
  }
}
BENCHMARK(BM_HostMove5000Labels)->Unit(benchmark::kMillisecond);

}  // namespace
