#pragma once

#include <functional>
#include <memory>

namespace qthost {

// Routes every request to end the program from outside its windows to one
// handler: a termination signal (SIGTERM, SIGHUP, SIGINT) and the event loop
// about to quit by any other way (a logout that goes on ends it). The
// session's request to commit its data is no end and is not routed.
// The handler runs on the user-interface thread, from whichever event loop
// runs (a message box's too); it may run more than once and must ignore the
// calls after the first, and put off an end that comes before the program
// is ready for it.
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
