/*
 * Maps each play state to a string literal, so the returned pointer stays valid and must not be
 * freed.
 */
#include "platform/media/media_player.h"

namespace platform {

const char* PlayStateName(PlayState state) {
  switch (state) {
    case PlayState::Undefined:
      return "undefined";
    case PlayState::Stopped:
      return "stopped";
    case PlayState::Paused:
      return "paused";
    case PlayState::Playing:
      return "playing";
    case PlayState::MediaEnded:
      return "ended";
    case PlayState::Buffering:
      return "buffering";
    case PlayState::Transitioning:
      return "transitioning";
    case PlayState::Ready:
      return "ready";
  }
  // Reached only by a number that names no enumerator, such as 4 cast to PlayState, so the result
  // is never null.
  return "?";
}

}  // namespace platform
