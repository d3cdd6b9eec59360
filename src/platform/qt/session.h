#pragma once

#include <functional>
#include <memory>

namespace qthost {

// Routes every request to end the program from outside its windows to one
// handler: a termination signal (SIGTERM, SIGHUP, SIGINT) and the event loop
// about to quit by any other way (a logout that goes on ends it). The
// session's request to commit its data is no end and is not routed.
// The handler runs on the user-interface thread, from the main event loop
// only: a request that comes while a message box, a dialog or a pop-up menu
// of the program waits dismisses it (and every one that opens after it),
// and the handler runs once the code that opened it has returned, so the
// end never takes windows away from under a handler that is still running.
// It may run more than once (a request after the end ends the program
// again), and must put off an end that comes before the program is ready.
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

// Marks a dialog or pop-up menu of the program that runs an event loop of
// its own while the code that opened it waits below it.
class NestedLoop {
 public:
  NestedLoop();
  ~NestedLoop();
  NestedLoop(const NestedLoop&) = delete;
  NestedLoop& operator=(const NestedLoop&) = delete;
  // How many run now.
  static int Running();
};

}  // namespace qthost
