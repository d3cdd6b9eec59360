#pragma once
// The composed program on the desktop host (offscreen): the real host,
// Qt's text metrics and pictures, and fakes for every other outside
// service on the virtual clock. What the model says against what the
// screen shows: containers, stacking, focus and window owners.

#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "program/headless.h"
#include "test_support/program_copy.h"

namespace host_test {

struct HostProgram : program::FakeServices {
  explicit HostProgram(const std::filesystem::path& folder)
      : FakeServices(folder, {2026, 12, 15, 9, 0, 0, 0}), program(folder, For(desktop)) {
    CheckEachStep(desktop);
  }
  ~HostProgram() { EndChecks(desktop); }

  // Time goes on for the program and the host handles what that posted.
  void Advance(long ms) {
    clock.Advance(ms);
    QApplication::processEvents();
  }

  // The point of the main window's widget at the middle of control c.
  QPoint MiddleOf(const ui::Control& c) const {
    QWidget* window = host.WindowOf(c.form());
    if (QWidget* w = host.WidgetOf(c)) return w->mapTo(window, w->rect().center());
    QWidget* surface = host.SurfaceOf(c);
    const QPoint in(host.ToPx(c.Left() + c.Width() / 2), host.ToPx(c.Top() + c.Height() / 2));
    return surface == window ? in : surface->mapTo(window, in);
  }
  // What the window system would hand a press at that point of the main
  // window: the front-most widget there.
  QWidget* WidgetAt(const ui::Form& form, QPoint at) const {
    QWidget* window = host.WindowOf(form);
    QWidget* hit = window->childAt(at);
    return hit ? hit : window;
  }
  // A left click of the learner at the middle of c, delivered to whatever
  // lies there on the screen.
  void ClickAt(const ui::Control& c, Qt::MouseButton button = Qt::LeftButton) {
    ClickAt(c.form(), MiddleOf(c), button);
  }
  // A click (left unless told) at a point of the window of `form`. It comes as the
  // window system's own, so Qt gives the keyboard to what takes it on a
  // click, as it does for the learner's, and the pointer is where it was
  // clicked for whatever the click places by the pointer.
  void ClickAt(const ui::Form& form, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* window = host.WindowOf(form);
    QWidget* target = WidgetAt(form, at);
    const QPointF local = target->mapFrom(window, at);
    const QPoint screen = window->mapToGlobal(at);
    windows.cursor = {screen.x() * host.TwipsPerPixel(), screen.y() * host.TwipsPerPixel()};
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, local, target->mapToGlobal(local), button,
                    type == QEvent::MouseButtonPress ? button : Qt::NoButton, {});
      e.setTimestamp(event_ms += 2000);  // never a double click
      // Sent as the window system's own (sendEvent would clear the mark).
      QSpontaneKeyEvent::setSpontaneous(&e);
      qApp->notify(target, &e);
    }
    QApplication::processEvents();
    ui::CheckState(desktop, folder);
  }
  // A key typed by the learner, sent where the keyboard focus is.
  void Type(Qt::Key key, const QString& text) {
    QWidget* to = QApplication::focusWidget();
    if (!to) to = host.WindowOf(program.form1);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
    QApplication::processEvents();
    ui::CheckState(desktop, folder);
  }

  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  program::Program program;
  quint64 event_ms = 100000;
};

// The bundled program copied into `folder` and started on the host, its
// main window active; `before_start` gives it its media and hooks first.
inline std::unique_ptr<HostProgram> StartBundled(
    const std::filesystem::path& folder, const std::function<void(HostProgram&)>& before_start) {
  test_support::CopyBundledProgram(ES_PROGRAM_DIR, folder);
  auto run = std::make_unique<HostProgram>(folder);
  before_start(*run);
  run->program.Start();
  run->Advance(2000);
  if (QWidget* window = run->host.WindowOf(run->program.form1)) {
    window->activateWindow();
    run->Advance(100);
  }
  return run;
}

// The share of a widget's pixels in `colour`, as drawn now.
inline double ShareInColour(QWidget& w, QRgb colour) {
  const QImage shot = w.grab().toImage();
  if (shot.isNull() || shot.width() * shot.height() == 0) return 0;
  long in = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((shot.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++in;
  return static_cast<double>(in) / (shot.width() * shot.height());
}

}  // namespace host_test
