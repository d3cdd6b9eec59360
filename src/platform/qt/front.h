#pragma once
// Bringing the running program to the front from a later start on the same
// program folder. The program that holds the folder listens on a local
// socket named for the folder; a later start connects, asks, and ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qthost {

// The holder's side: answers every request by running `bring`, which puts
// the program's main window in front and returns its native window (0 on
// none). Listens from its making to its end.
class FrontRequests {
 public:
  FrontRequests(const std::string& identity, std::function<std::uintptr_t()> bring);
  ~FrontRequests();
  FrontRequests(const FrontRequests&) = delete;
  FrontRequests& operator=(const FrontRequests&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The later start's side: asks the holder of the folder to come to the
// front and, being the learner's own action, asks the window manager to
// activate the holder's window too. False when no holder answers within
// `timeoutMs` (one still starting up answers once its start has run; one
// that holds the folder but does not listen yet is asked again).
bool AskHolderToFront(const std::string& identity, int timeoutMs);

}  // namespace qthost
