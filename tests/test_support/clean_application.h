#pragma once
// Tests on the desktop host share one QApplication in their process, so a
// test must leave it as it found it: its windows closed, no modal dialog or
// pop-up menu open, the active window and the keyboard focus where they
// were, and no timer of its own still to fire. Whatever a test leaves
// behind is named as that test's failure, and cleared, so the next test
// starts clean whatever order the tests run in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

namespace test_support {

// A one-shot action that belongs to the scope it is made in, such as a
// safety stop of a nested event loop: it is cancelled when the scope ends,
// so a stop the test did not need cannot end a loop of a later test.
class ScopedSingleShot {
 public:
  ScopedSingleShot(int ms, std::function<void()> action) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(action));
    timer_.start(ms);
  }

 private:
  QTimer timer_;
};

// Takes every end of the event loops asked for while no loop ran (the
// program's end called straight from a test): Qt keeps such a request
// until a main loop runs, and meanwhile every message box and menu a later
// program opens would return at once.
inline void TakeWaitingLoopEnds() {
  for (bool drained = false; !drained;) {
    QTimer last;
    last.setSingleShot(true);
    QObject::connect(&last, &QTimer::timeout, [&drained] {
      drained = true;
      QCoreApplication::exit(0);
    });
    last.start(0);
    QApplication::exec();
  }
}

class CleanApplication : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    if (qApp == nullptr) return;
    active_ = QApplication::activeWindow();
    focus_ = QApplication::focusWidget();
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    if (qApp == nullptr) return;
    // Deferred deletions and posted events of the test belong to it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    std::string left;
    if (QWidget* popup = QApplication::activePopupWidget()) {
      left += " a pop-up menu (" + Name(popup) + ");";
      while ((popup = QApplication::activePopupWidget())) popup->close();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
      left += " a modal dialog (" + Name(modal) + ");";
      while ((modal = QApplication::activeModalWidget())) modal->close();
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w->windowType() == Qt::Desktop) continue;
      left += " the window " + Name(w) + ";";
      w->hide();
    }
    QApplication::processEvents();
    TakeWaitingLoopEnds();
    if (QApplication::activeWindow() != active_)
      left += " the active window changed;";
    if (QApplication::focusWidget() != focus_) left += " the keyboard focus moved;";
    EXPECT_TRUE(left.empty()) << "the test left the application changed:" << left;
  }

  static std::string Name(QWidget* w) {
    const QString title = w->windowTitle();
    const QString name = w->objectName();
    return std::string(w->metaObject()->className()) +
           (title.isEmpty() ? "" : " \"" + title.toStdString() + "\"") +
           (name.isEmpty() ? "" : " " + name.toStdString());
  }

  QPointer<QWidget> active_;
  QPointer<QWidget> focus_;
};

// Appends the check once to the listeners of every test program that
// includes this header.
inline const bool kCleanApplicationChecked = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanApplication);
  return true;
}();

}  // namespace test_support
