#pragma once
// Reads a WAV file back for a test: its format, its frames and the loudness
// (RMS) of its samples. A file that cannot be read gives all zeros.

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace test_support {

struct WavRead {
  int rate = 0, channels = 0;
  long long frames = 0;
  double rms = 0;
};

inline WavRead ReadWav(const std::string& path) {
  WavRead r;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return r;
  r.rate = info.samplerate;
  r.channels = info.channels;
  r.frames = info.frames;
  std::vector<short> s(static_cast<std::size_t>(info.frames * info.channels));
  sf_read_short(f, s.data(), static_cast<sf_count_t>(s.size()));
  sf_close(f);
  double sum = 0;
  for (short v : s) sum += static_cast<double>(v) * v;
  r.rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
  return r;
}

}  // namespace test_support
