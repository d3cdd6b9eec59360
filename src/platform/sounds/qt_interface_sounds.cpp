/*
 * Decodes a whole sound file into memory and hands the samples to a single PcmOutput, which
 * carries the playing state.
 */
#include "platform/sounds/qt_interface_sounds.h"

#include <sndfile.h>

#include <vector>

#include "platform/pcm/pcm_output.h"

namespace platform {

bool ReadSoundFile(const std::string& path, std::string* pcm, int* rate, int* channels) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return false;
  // Bounds the buffer before it is allocated: at most 8 channels and fewer than 28,800,000 frames,
  // which is ten minutes at 48 kHz.
  bool ok = info.channels > 0 && info.channels <= 8 && info.samplerate > 0 && info.frames >= 0 &&
            info.frames < 48000LL * 60 * 10;
  if (ok) {
    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t got = sf_readf_short(f, samples.data(), info.frames);
    // Only the frames really read are kept, which may be fewer than the header announced. The size
    // is in bytes: 100 stereo frames give 400.
    pcm->assign(reinterpret_cast<const char*>(samples.data()),
                static_cast<std::size_t>(got * info.channels) * sizeof(short));
    *rate = info.samplerate;
    *channels = info.channels;
  }
  sf_close(f);
  return ok;
}

QtInterfaceSounds::QtInterfaceSounds() : output_(std::make_unique<PcmOutput>()) {}
QtInterfaceSounds::~QtInterfaceSounds() = default;

bool QtInterfaceSounds::Play(const std::string& path) {
  std::string pcm;
  int rate = 0, channels = 0;
  // Reading comes before the stop, so that an unreadable file leaves the current sound playing.
  if (!ReadSoundFile(path, &pcm, &rate, &channels)) return false;
  output_->Stop();  // a new sound cuts the one still playing
  return output_->Start(QByteArray(pcm.data(), static_cast<qsizetype>(pcm.size())), rate, channels,
                        16);
}

void QtInterfaceSounds::Stop() { output_->Stop(); }
bool QtInterfaceSounds::Playing() const { return output_->Active(); }

}  // namespace platform
