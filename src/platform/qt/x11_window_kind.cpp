/*
 * Puts the toolbar kind at the head of a window's _NET_WM_WINDOW_TYPE list over Qt's own xcb
 * connection. The list already set is read, rebuilt with the toolbar atom first and the other
 * kinds behind it in their old order, and written back unless the toolbar is in front already.
 */
#include "platform/qt/x11_window_kind.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qthost {

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

void NameWithoutMinimiseOrMaximise(std::uintptr_t window) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (window == 0 || x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window);
  const xcb_atom_t kinds = Atom(c, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t toolbar = Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR");
  if (kinds == XCB_ATOM_NONE || toolbar == XCB_ATOM_NONE) return;
  std::vector<xcb_atom_t> list{toolbar};
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
          c, xcb_get_property(c, 0, id, kinds, XCB_ATOM_ATOM, 0, 32), nullptr)) {
    const auto* given = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // Items of format 32 take four bytes each, so a 12-byte value gives 3 kinds. A property that
    // is not set has format 0 and gives none, which leaves the toolbar alone in the list.
    const int n = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
    for (int i = 0; i < n; ++i)
      if (given[i] != toolbar) list.push_back(given[i]);
    const bool named = n > 0 && given[0] == toolbar;
    std::free(reply);
    if (named) return;
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, kinds, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(list.size()), list.data());
  // xcb buffers requests, and no reply is awaited here that would push this one out.
  xcb_flush(c);
}

}  // namespace qthost
