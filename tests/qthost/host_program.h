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
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "program/headless.h"
#include "test_support/clean_application.h"
#include "test_support/program_copy.h"

namespace host_test {

// The bundled textbook course, which most host tests open.
inline constexpr const char* kTextbook = "Orvina小学英语四年级下册";
// The bundled video course.
inline constexpr const char* kVideoCourse = "实用英语情景会话";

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
  // A click of the learner (left unless told) at the middle of c,
  // delivered to whatever lies there on the screen.
  void ClickAt(const ui::Control& c, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = {}) {
    ClickAt(c.form(), MiddleOf(c), button, keys);
  }
  // A click at a point of the window of `form`. It comes as the
  // window system's own, so Qt gives the keyboard to what takes it on a
  // click, as it does for the learner's, and the pointer is where it was
  // clicked for whatever the click places by the pointer. `keys` are held
  // through it (Ctrl for a mark).
  void ClickAt(const ui::Form& form, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = {}) {
    QWidget* window = host.WindowOf(form);
    QWidget* target = WidgetAt(form, at);
    const QPointF local = target->mapFrom(window, at);
    const QPoint screen = window->mapToGlobal(at);
    windows.cursor = {screen.x() * host.TwipsPerPixel(), screen.y() * host.TwipsPerPixel()};
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, local, target->mapToGlobal(local), button,
                    type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton,
                    keys);
      e.setTimestamp(event_ms += 2000);  // never a double click
      // Sent as the window system's own (sendEvent would clear the mark).
      QSpontaneKeyEvent::setSpontaneous(&e);
      qApp->notify(target, &e);
    }
    QApplication::processEvents();
    ui::CheckState(desktop, folder);
  }
  // A drag of the learner with the left button from the middle of c by
  // (dx, dy) pixels, in steps of at most 20 pixels: the widget pressed
  // keeps the pointer until the release, as the window system's grab does.
  void DragBy(const ui::Control& c, int dx, int dy) {
    const ui::Form& form = c.form();
    QWidget* window = host.WindowOf(form);
    const QPoint from = MiddleOf(c);
    QWidget* target = WidgetAt(form, from);
    const QPointF start = target->mapFrom(window, from);
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
      QMouseEvent e(type, at, target->mapToGlobal(at),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
      e.setTimestamp(event_ms += 2000);
      QSpontaneKeyEvent::setSpontaneous(&e);
      qApp->notify(target, &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The pointer goes on over the screen; the pressed widget, which may
    // move with what it resizes, reads it in its own coordinates.
    const QPointF screen_from = target->mapToGlobal(start);
    const int steps = std::max(1, std::max(std::abs(dx), std::abs(dy)) / 20);
    QPointF at = start;
    for (int i = 1; i <= steps; ++i) {
      at = target->mapFromGlobal(screen_from + QPointF(static_cast<double>(dx) * i / steps,
                                                       static_cast<double>(dy) * i / steps));
      send(QEvent::MouseMove, at, Qt::LeftButton);
      QApplication::processEvents();
    }
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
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
// The bundled textbook's six lesson sounds, a minute each, for the fake
// lesson player.
inline void AddTextbookSounds(HostProgram& r) {
  for (long n = 1; n <= 6; ++n)
    r.lessonPlayer.AddMedia(r.program.app.lesson.MediaPathFor(kTextbook, n), 60);
}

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
