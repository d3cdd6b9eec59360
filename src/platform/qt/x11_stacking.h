#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qthost {

// The window manager's stacking of the managed windows on X11, read from
// the root window's _NET_CLIENT_LIST_STACKING list, with a call whenever
// that list changes: the window manager restacks windows the program is
// never told of (a click in a native child window raises its top-level
// window without activating it anew).
class X11Stacking : public QAbstractNativeEventFilter {
 public:
  // nullptr when the program does not run on X11.
  static std::unique_ptr<X11Stacking> Start(std::function<void()> changed);
  ~X11Stacking() override;
  X11Stacking(const X11Stacking&) = delete;
  X11Stacking& operator=(const X11Stacking&) = delete;

  // The managed windows from the bottom to the top (empty when the window
  // manager keeps no such list).
  std::vector<std::uintptr_t> BottomToTop() const;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  struct Impl;
  explicit X11Stacking(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace qthost
