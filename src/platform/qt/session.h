#pragma once

#include <functional>
#include <memory>

namespace qthost {

// Routes every request to end the program from outside its windows to one
// handler: a termination signal (SIGTERM, SIGHUP, SIGINT), the desktop
// session ending (logout), and the event loop about to quit by any other way.
// The handler runs on the user-interface thread, from the event loop; it may
// run more than once and must ignore the calls after the first.
class SessionEnd {
 public:
  explicit SessionEnd(std::function<void()> handler);
  ~SessionEnd();
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qthost
