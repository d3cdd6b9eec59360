#include "platform/capture/wave_capture.h"

namespace platform {

bool IsSupportedFormat(const WaveFormat& f) {
  return (f.bits == 8 || f.bits == 16) && (f.channels == 1 || f.channels == 2) && f.rate >= 4000 &&
         f.rate <= 96000;
}

std::int64_t BytesToMs(const WaveFormat& f, std::int64_t bytes) {
  std::int64_t bps = f.BytesPerSecond();
  return bps > 0 ? (bytes * 1000 + bps / 2) / bps : 0;
}

std::int64_t MsToBytes(const WaveFormat& f, std::int64_t ms) {
  std::int64_t align = f.BlockAlign() > 0 ? f.BlockAlign() : 1;
  std::int64_t frames = (ms * f.rate + 500) / 1000;
  return frames * align;
}

}  // namespace platform
