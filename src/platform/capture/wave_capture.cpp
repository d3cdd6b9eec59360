/*
 * Converts between time and bytes of PCM audio and reads the format from a WAV header.
 * ReadWavFormat steps over chunks until it meets the format chunk, and accepts what it finds there
 * only if IsSupportedFormat does.
 */
#include "platform/capture/wave_capture.h"

#include <fstream>

namespace platform {

bool IsSupportedFormat(const WaveFormat& f) {
  return (f.bits == 8 || f.bits == 16) && (f.channels == 1 || f.channels == 2) && f.rate >= 4000 &&
         f.rate <= 96000;
}

std::int64_t BytesToMs(const WaveFormat& f, std::int64_t bytes) {
  std::int64_t bps = f.BytesPerSecond();
  // Adding half the divisor rounds to nearest: 100 bytes at 11025 per second give 105512 / 11025 =
  // 9 ms. A byte rate of 0 gives 0 instead of a division by zero.
  return bps > 0 ? (bytes * 1000 + bps / 2) / bps : 0;
}

std::int64_t MsToBytes(const WaveFormat& f, std::int64_t ms) {
  std::int64_t align = f.BlockAlign() > 0 ? f.BlockAlign() : 1;
  // Rounds to whole frames before scaling, so the result never splits a frame; 1 ms at 11025 is 11
  // frames.
  std::int64_t frames = (ms * f.rate + 500) / 1000;
  return frames * align;
}

namespace {

std::uint32_t Le32(const unsigned char* p) {
  // The top byte is widened first, because 0x80 or more shifted by 24 does not fit in an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::optional<WaveFormat> ReadWavFormat(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE") {
    return std::nullopt;
  }
  // Walk the chunks to "fmt "; a handful is plenty for any wave file.
  for (int i = 0; i < 64; ++i) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) return std::nullopt;
    const std::uint32_t size = Le32(chunk + 4);
    if (std::string(reinterpret_cast<char*>(chunk), 4) == "fmt ") {
      if (size < 16) return std::nullopt;
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return std::nullopt;
      const std::uint16_t tag = Le16(fmt);
      if (tag != 1 && tag != 0xFFFE) return std::nullopt;  // PCM, or extensible PCM
      WaveFormat f;
      f.channels = Le16(fmt + 2);
      f.rate = static_cast<int>(Le32(fmt + 4));
      f.bits = Le16(fmt + 14);
      if (!IsSupportedFormat(f)) return std::nullopt;
      return f;
    }
    // Chunks are padded to an even length that the size field leaves out: a size of 5 skips 6
    // bytes.
    in.seekg(size + (size & 1), std::ios::cur);
  }
  return std::nullopt;
}

}  // namespace platform
