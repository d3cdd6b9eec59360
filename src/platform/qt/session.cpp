#include "platform/qt/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>

namespace qthost {

namespace {

// The write end of the pipe that turns a signal into an event of the loop.
int g_signal_pipe = -1;

void OnSignal(int) {
  if (g_signal_pipe >= 0) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a
    // pending request.
    [[maybe_unused]] ssize_t n = write(g_signal_pipe, &byte, 1);
  }
}

int g_nested_loops = 0;

// Closes the message box, dialog or pop-up menu that waits now, as the
// learner's escape would: the code that showed it goes on.
bool DismissWaiting() {
  bool any = false;
  if (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    any = true;
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
    any = true;
  } else if (modal != nullptr) {
    modal->close();
    any = true;
  }
  return any;
}

}  // namespace

NestedLoop::NestedLoop() { ++g_nested_loops; }
NestedLoop::~NestedLoop() { --g_nested_loops; }
int NestedLoop::Running() { return g_nested_loops; }

struct SessionEnd::Impl {
  std::function<void()> handler;
  int fds[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier;
  QMetaObject::Connection quit;
  // From the first request on: what waits is dismissed as it opens, and a
  // request not yet handled is handled once nothing waits.
  QTimer ending;
  bool pending = false;

  void Request() {
    pending = true;
    if (!ending.isActive()) ending.start();
    Try();
  }
  void Try() {
    if (DismissWaiting() || NestedLoop::Running() > 0 || !pending) return;
    pending = false;
    handler();
  }
};

SessionEnd::SessionEnd(std::function<void()> handler) : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
  Impl* impl = impl_.get();
  impl->ending.setInterval(10);
  QObject::connect(&impl->ending, &QTimer::timeout, [impl] { impl->Try(); });
  if (pipe2(impl->fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_signal_pipe = impl->fds[1];
    impl->notifier = std::make_unique<QSocketNotifier>(impl->fds[0], QSocketNotifier::Read);
    QObject::connect(impl->notifier.get(), &QSocketNotifier::activated, [impl] {
      char buf[64];
      while (read(impl->fds[0], buf, sizeof buf) > 0) {
      }
      impl->Request();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
  }
  // The session's request to commit data is not an end: it also comes with
  // a session save, and a logout may still be cancelled after it. A logout
  // that goes on ends the event loop, which the handler below hears (no
  // loop runs any more, so nothing waits).
  impl->quit = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                [impl] { impl->handler(); });
}

SessionEnd::~SessionEnd() {
  QObject::disconnect(impl_->quit);
  impl_->notifier.reset();
  if (impl_->fds[0] >= 0) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
    g_signal_pipe = -1;
    close(impl_->fds[0]);
    close(impl_->fds[1]);
  }
}

}  // namespace qthost
