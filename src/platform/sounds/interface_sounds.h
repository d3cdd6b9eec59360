#pragma once

#include <string>

namespace platform {

// Short interface sounds (clicks, right and wrong answers) played without
// waiting. One sound at a time: a new sound cuts off the one still playing.
class InterfaceSounds {
 public:
  virtual ~InterfaceSounds() = default;
  // Starts the WAV file at `path`. A missing or unreadable file plays nothing
  // and leaves a sound that is playing alone; returns whether it started.
  virtual bool Play(const std::string& path) = 0;
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
};

}  // namespace platform
