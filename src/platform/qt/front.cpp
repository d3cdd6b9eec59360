#include "platform/qt/front.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace qthost {

namespace {

constexpr char kRequest[] = "front\n";
// The wait between two calls on a holder that does not listen yet.
constexpr int kRetryMs = 50;

// Asks the window manager to activate `window` as a pager or task bar does
// for a click of the learner's: a window manager that keeps programs from
// taking the focus on their own lets the learner's request through.
void ActivateForTheLearner(std::uintptr_t window) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (window == 0 || x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* c = x11->connection();
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  if (screens.rem == 0) return;
  const char* name = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (atom == nullptr) return;
  xcb_client_message_event_t ev;
  std::memset(&ev, 0, sizeof ev);
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = static_cast<xcb_window_t>(window);
  ev.type = atom->atom;
  ev.data.data32[0] = 2;  // the request comes from the learner
  ev.data.data32[1] = XCB_CURRENT_TIME;
  std::free(atom);
  xcb_send_event(c, 0, screens.data->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
}

// Where the holder of the folder named `identity` listens: in the user's
// runtime folder, so that only the user's own programs meet there.
QString FrontSocketPath(const std::string& identity) {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return QDir(dir).filePath(QStringLiteral("englishstudy-") + QString::fromStdString(identity));
}

}  // namespace

struct FrontRequests::Impl {
  QLocalServer server;
  std::function<std::uintptr_t()> bring;
};

FrontRequests::FrontRequests(const std::string& identity, std::function<std::uintptr_t()> bring)
    : impl_(std::make_unique<Impl>()) {
  impl_->bring = std::move(bring);
  if (identity.empty()) return;
  const QString path = FrontSocketPath(identity);
  // The folder is held, so a socket found there is a killed holder's.
  QLocalServer::removeServer(path);
  impl_->server.setSocketOptions(QLocalServer::UserAccessOption);
  if (!impl_->server.listen(path)) return;
  Impl* impl = impl_.get();
  QObject::connect(&impl->server, &QLocalServer::newConnection, &impl->server, [impl] {
    while (QLocalSocket* s = impl->server.nextPendingConnection()) {
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      QObject::connect(s, &QLocalSocket::readyRead, s, [impl, s] {
        if (!s->canReadLine()) return;
        const QByteArray line = s->readLine();
        if (line != kRequest) {
          s->disconnectFromServer();
          return;
        }
        const std::uintptr_t window = impl->bring ? impl->bring() : 0;
        s->write("ok " + QByteArray::number(static_cast<qulonglong>(window)) + "\n");
        s->flush();
        s->disconnectFromServer();
      });
    }
  });
}

FrontRequests::~FrontRequests() = default;

bool AskHolderToFront(const std::string& identity, int timeoutMs) {
  if (identity.empty()) return false;
  QDeadlineTimer deadline(timeoutMs);
  QLocalSocket s;
  // A holder takes the folder before it listens: one started at about the
  // same moment may not listen yet, so the call is repeated until it does.
  const QString path = FrontSocketPath(identity);
  for (;;) {
    s.connectToServer(path);
    if (s.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
    const QLocalSocket::LocalSocketError error = s.error();
    s.abort();
    if ((error != QLocalSocket::ServerNotFoundError &&
         error != QLocalSocket::ConnectionRefusedError) ||
        deadline.remainingTime() < kRetryMs)
      return false;
    QThread::msleep(kRetryMs);
  }
  s.write(kRequest);
  if (!s.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  while (!s.canReadLine()) {
    if (deadline.hasExpired() || !s.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
      return false;
  }
  const QByteArray line = s.readLine().trimmed();
  if (!line.startsWith("ok")) return false;
  std::uintptr_t window = 0;
  const QByteArray id = line.mid(2).trimmed();
  std::from_chars(id.constData(), id.constData() + id.size(), window);
  ActivateForTheLearner(window);
  return true;
}

}  // namespace qthost
