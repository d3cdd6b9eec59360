/*
 * Tells a callback when the X server's list of windows in stacking order changes, and reads that
 * list on request. Start looks up the property's atom, asks for the root window's property events
 * and installs the object as a native event filter on Qt's own connection. The callback carries no
 * list; BottomToTop fetches the current one.
 */
#include "platform/qt/x11_stacking.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>

namespace qthost {

struct X11Stacking::Impl {
  // Borrowed from Qt, so it is never closed here.
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t stacking = 0;
  std::function<void()> changed;
};

// Returns null when Qt does not run on X11 or a lookup fails, so the caller must be ready to go
// without a watch.
std::unique_ptr<X11Stacking> X11Stacking::Start(std::function<void()> changed) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->connection = x11->connection();
  impl->changed = std::move(changed);
  const xcb_setup_t* setup = xcb_get_setup(impl->connection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  if (screens.rem == 0) return nullptr;
  impl->root = screens.data->root;

  const char* name = "_NET_CLIENT_LIST_STACKING";
  // The 0 has the server create the atom if no one has yet, so the watch can start before a window
  // manager does.
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      impl->connection,
      xcb_intern_atom(impl->connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  if (atom == nullptr) return nullptr;
  impl->stacking = atom->atom;
  free(atom);

  // Property changes of the root window are added to what Qt listens for
  // there, not put in its place.
  xcb_get_window_attributes_reply_t* attrs = xcb_get_window_attributes_reply(
      impl->connection, xcb_get_window_attributes(impl->connection, impl->root), nullptr);
  if (attrs == nullptr) return nullptr;
  const uint32_t mask = attrs->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
  free(attrs);
  xcb_change_window_attributes(impl->connection, impl->root, XCB_CW_EVENT_MASK, &mask);
  // xcb only queues requests; the flush sends the new mask now.
  xcb_flush(impl->connection);

  std::unique_ptr<X11Stacking> watch(new X11Stacking(std::move(impl)));
  QCoreApplication::instance()->installNativeEventFilter(watch.get());
  return watch;
}

X11Stacking::X11Stacking(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Stacking::~X11Stacking() {
  // The watch may outlive the application object, and then there is nothing to unhook from.
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::vector<std::uintptr_t> X11Stacking::BottomToTop() const {
  std::vector<std::uintptr_t> out;
  // Waits for the server's answer on each call. The limit counts 32-bit units, so at most 16384
  // windows come back.
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(impl_->connection,
                             xcb_get_property(impl_->connection, 0, impl_->root, impl_->stacking,
                                              XCB_ATOM_WINDOW, 0, 16384),
                             nullptr);
  if (reply == nullptr) return out;
  // A missing property has format 0 and gives an empty list. The length is in bytes: 12 bytes make
  // 3 windows.
  if (reply->format == 32) {
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    const int n = xcb_get_property_value_length(reply) / 4;
    out.assign(ids, ids + n);
  }
  free(reply);
  return out;
}

bool X11Stacking::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client, so it is masked off: 0x9c and 0x1c both
  // count as a property notice.
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  if (notice->window == impl_->root && notice->atom == impl_->stacking && impl_->changed)
    impl_->changed();
  // False lets Qt handle the event as well.
  return false;
}

}  // namespace qthost
