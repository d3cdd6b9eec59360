#pragma once

#include <functional>

namespace platform {

// The first frame of the program's first window, once a run: the host
// notes it when that window's first expose has been painted. Start-up work
// that would take the processors from the window system while it maps the
// window (the media files the start-up opens) waits for it. Whoever waits
// may also note it after a wait of its own, when no window may ever come (a
// run without windows). Everything here belongs to the user-interface
// thread.
void NoteFirstFrame();
bool FirstFrameNoted();
// Runs `then` once the first frame is noted; at once when it has been.
void AfterFirstFrame(std::function<void()> then);

}  // namespace platform
