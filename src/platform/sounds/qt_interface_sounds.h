#pragma once

#include <memory>
#include <string>

#include "platform/sounds/interface_sounds.h"

namespace platform {

class PcmOutput;

// Interface sounds read with libsndfile and played through Qt's audio output.
class QtInterfaceSounds : public InterfaceSounds {
 public:
  QtInterfaceSounds();
  ~QtInterfaceSounds() override;
  bool Play(const std::string& path) override;
  void Stop() override;
  bool Playing() const override;

 private:
  std::unique_ptr<PcmOutput> output_;
};

// Reads a sound file (WAV and the other formats libsndfile reads) as 16-bit
// interleaved samples; false when it cannot be read.
bool ReadSoundFile(const std::string& path, std::string* pcm, int* rate, int* channels);

}  // namespace platform
