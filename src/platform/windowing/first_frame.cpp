#include "platform/windowing/first_frame.h"

#include <utility>
#include <vector>

namespace platform {

namespace {

struct FirstFrame {
  bool noted = false;
  std::vector<std::function<void()>> waiting;
};

FirstFrame& TheFirstFrame() {
  static FirstFrame f;
  return f;
}

}  // namespace

void NoteFirstFrame() {
  FirstFrame& f = TheFirstFrame();
  if (f.noted) return;
  f.noted = true;
  // The waiters are taken out first: one that waits again runs at once.
  std::vector<std::function<void()>> waiting = std::move(f.waiting);
  f.waiting.clear();
  for (auto& then : waiting) then();
}

bool FirstFrameNoted() { return TheFirstFrame().noted; }

void AfterFirstFrame(std::function<void()> then) {
  FirstFrame& f = TheFirstFrame();
  if (f.noted) {
    then();
  } else {
    f.waiting.push_back(std::move(then));
  }
}

}  // namespace platform
