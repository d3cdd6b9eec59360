#pragma once
// The composed program on the desktop host (offscreen): the real host,
// Qt's text metrics and pictures, and fakes for every other outside
// service on the virtual clock. What the model says against what the
// screen shows: containers, stacking, focus and window owners.

#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>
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

QT_BEGIN_NAMESPACE
// Qt's entries for events that come from the window system (QtGui exports
// them for tests): a learner's pointer and keys go through Qt's whole
// dispatch from there, to the widget under the pointer or an open menu,
// with the context-menu request of a right press, the keyboard a click
// gives, and keys to the active window.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods,
                                      int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers mods, const QString& text,
                                    bool autorep, ushort count);
QT_END_NAMESPACE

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

  // ---- The learner's own pointer and keys, as the window system gives them.
  // The pointer moves there in small steps from where it was (over what
  // lies between), presses and releases `button`. A menu the press or the
  // click opens takes the release, as the window system's grab gives it,
  // and the items ChooseInNextMenu named.
  void LearnerClick(const ui::Control& c, Qt::MouseButton button = Qt::LeftButton) {
    LearnerClickAt(c.form(), MiddleOf(c), button);
  }
  void LearnerClickAt(const ui::Form& form, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* window = host.WindowOf(form);
    PointerTo(window->mapToGlobal(at));
    event_ms += 2000;  // never a double click
    held_ = button;
    SendMouse(QEvent::MouseButtonPress, button);
    if (held_ != Qt::NoButton) {
      held_ = Qt::NoButton;
      SendMouse(QEvent::MouseButtonRelease, button);
    }
    QApplication::processEvents();
    ui::CheckState(desktop, folder);
  }
  // Two quick clicks of the learner at the middle of c, as quick as a
  // double click: the window system gives the second press as a double
  // click.
  void LearnerDoubleClick(const ui::Control& c) {
    PointerTo(host.WindowOf(c.form())->mapToGlobal(MiddleOf(c)));
    event_ms += 2000;
    for (int i = 0; i < 2; ++i) {
      SendMouse(QEvent::MouseButtonPress, Qt::LeftButton);
      SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton);
      event_ms += 150;
    }
    QApplication::processEvents();
    ui::CheckState(desktop, folder);
  }
  // The pointer over the middle of c, in steps.
  void PointerOver(const ui::Control& c) {
    PointerTo(host.WindowOf(c.form())->mapToGlobal(MiddleOf(c)));
  }
  // The pointer from where it is across the course tree and back.
  void CrossTheTree() {
    const QPoint from = pointer_;
    PointerOver(program.form1.TreeView1);
    PointerTo(from);
    QApplication::processEvents();
  }
  // The next menu that opens: its items chosen by their captions, a
  // submenu's header by the pointer resting on it. A menu still open after
  // five seconds is closed.
  void ChooseInNextMenu(const QStringList& path) {
    auto* driver = new QTimer(&menus_);
    auto step = std::make_shared<int>(0);
    driver->setInterval(20);
    QObject::connect(driver, &QTimer::timeout, driver, [this, driver, step, path] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible() || !menu->windowHandle()) return;
      if (held_ != Qt::NoButton) {
        // The release of the press that opened the menu goes to the menu.
        const Qt::MouseButton b = held_;
        held_ = Qt::NoButton;
        SendMouseTo(menu->windowHandle(), QEvent::MouseButtonRelease, b);
        return;
      }
      QAction* action = nullptr;
      for (QAction* a : menu->actions())
        if (a->text() == path[*step]) action = a;
      if (!action) return;  // its submenu is not open yet
      PointerTo(menu->mapToGlobal(menu->actionGeometry(action).center()));
      if (++*step < path.size()) return;
      driver->stop();
      driver->deleteLater();
      event_ms += 2000;
      SendMouseTo(menu->windowHandle(), QEvent::MouseButtonPress, Qt::LeftButton);
      SendMouseTo(menu->windowHandle(), QEvent::MouseButtonRelease, Qt::LeftButton);
    });
    driver->start();
    QTimer::singleShot(5000, driver, [driver] {
      driver->stop();
      while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
  }
  // Characters typed by the learner, to the active window.
  void LearnerTypes(const QString& text) {
    for (QChar c : text) {
      const int key = c.isLetter() ? Qt::Key_A + (c.toLower().unicode() - 'a') : c.unicode();
      LearnerKey(key, QString(c));
    }
  }
  void LearnerKey(int key, const QString& text = {}) {
    // With no window active the keys reach nothing.
    QWindow* to = QGuiApplication::focusWindow();
    if (to) qt_handleKeyEvent(to, QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
    if (to) qt_handleKeyEvent(to, QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1);
    QApplication::processEvents();
    ui::CheckState(desktop, folder);
  }
  // The point of tree node `index` in the main window (its course open).
  QPoint NodePoint(long index) {
    auto* tree = qobject_cast<QTreeWidget*>(host.WidgetOf(program.form1.TreeView1));
    const ui::TreeNode* node = program.form1.TreeView1.Node(static_cast<int>(index));
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      if ((*it)->data(0, Qt::UserRole).value<quintptr>() != reinterpret_cast<quintptr>(node))
        continue;
      tree->scrollToItem(*it);
      const QPoint in = tree->visualItemRect(*it).center();
      return tree->viewport()->mapTo(host.WindowOf(program.form1), in);
    }
    return {};
  }

  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  program::Program program;
  quint64 event_ms = 100000;

 private:
  // The pointer to a point of the screen, in steps of at most 20 pixels, to
  // the window under it.
  void PointerTo(QPoint to) {
    const QPoint from = pointer_;
    const int steps = std::max(1, (to - from).manhattanLength() / 20);
    for (int i = 1; i <= steps; ++i) {
      pointer_ = from + (to - from) * i / steps;
      SendMouse(QEvent::MouseMove, Qt::NoButton);
    }
    pointer_ = to;
  }
  // The top-level window under the pointer: an open menu, else the
  // topmost of the program's shown windows there.
  QWindow* WindowUnderPointer() const {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
    QWidget* under = QApplication::topLevelAt(pointer_);
    if (!under) under = host.WindowOf(program.form1);
    return under->windowHandle();
  }
  void SendMouse(QEvent::Type type, Qt::MouseButton button) {
    SendMouseTo(WindowUnderPointer(), type, button);
  }
  void SendMouseTo(QWindow* window, QEvent::Type type, Qt::MouseButton button) {
    windows.cursor = {pointer_.x() * host.TwipsPerPixel(), pointer_.y() * host.TwipsPerPixel()};
    const Qt::MouseButtons state =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    qt_handleMouseEvent(window, window->mapFromGlobal(QPointF(pointer_)), QPointF(pointer_), state,
                        button, type, Qt::NoModifier, static_cast<int>(event_ms));
  }

  QPoint pointer_{0, 0};
  Qt::MouseButton held_ = Qt::NoButton;
  // The owner of the menu drivers, which end with the program.
  QObject menus_;
};

// The bundled program copied into `folder` and started on the host, its
// main window active; `before_start` gives it its media and hooks first.
// The bundled textbook's six lesson sounds, a minute each, for the fake
// lesson player.
inline void AddTextbookSounds(HostProgram& r) {
  for (long n = 1; n <= 6; ++n)
    r.lessonPlayer.AddMedia(r.program.app.lesson.MediaPathFor(kTextbook, n), 60);
}

// The program started again on `folder`, as the learner starts it: its
// main window active.
inline std::unique_ptr<HostProgram> StartOn(
    const std::filesystem::path& folder,
    const std::function<void(HostProgram&)>& before_start = [](HostProgram&) {}) {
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

inline std::unique_ptr<HostProgram> StartBundled(
    const std::filesystem::path& folder, const std::function<void(HostProgram&)>& before_start) {
  test_support::CopyBundledProgram(ES_PROGRAM_DIR, folder);
  return StartOn(folder, before_start);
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
