#include "audio.h"

#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace content {
namespace {

std::vector<int16_t>* g_sink = nullptr;

int Collect(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0 && g_sink) g_sink->insert(g_sink->end(), wav, wav + count);
  return 0;
}

void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// Cuts silence off both ends, keeping a few milliseconds of fade room.
void TrimSilence(std::vector<int16_t>& s, int rate) {
  const int threshold = 400;
  size_t first = 0, last = s.size();
  while (first < s.size() && std::abs(s[first]) < threshold) ++first;
  while (last > first && std::abs(s[last - 1]) < threshold) --last;
  size_t keep = static_cast<size_t>(rate / 100);  // 10 ms
  first = first > keep ? first - keep : 0;
  last = std::min(s.size(), last + keep);
  s = std::vector<int16_t>(s.begin() + static_cast<long>(first), s.begin() + static_cast<long>(last));
}

double Hundredths(double seconds) { return std::round(seconds * 100) / 100; }

}  // namespace

Speaker::Speaker() {
  int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) throw std::runtime_error("espeak-ng could not be started");
  rate_ = rate;
  espeak_SetSynthCallback(Collect);
}

Speaker::~Speaker() { espeak_Terminate(); }

std::string Speaker::version() const {
  const char* path = nullptr;
  const char* v = espeak_Info(&path);
  return v ? v : "";
}

Pcm Speaker::Speak(const std::string& text, const std::string& voice, int wpm) {
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) throw std::runtime_error("espeak-ng has no voice " + voice);
  espeak_SetParameter(espeakRATE, wpm, 0);
  espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_NONE, 0);
  Pcm pcm;
  pcm.rate = rate_;
  g_sink = &pcm.samples;
  espeak_ERROR e = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  espeak_Synchronize();
  g_sink = nullptr;
  if (e != EE_OK) throw std::runtime_error("espeak-ng could not speak: " + text);
  TrimSilence(pcm.samples, rate_);
  if (pcm.samples.empty()) throw std::runtime_error("espeak-ng gave no sound for: " + text);
  return pcm;
}

std::string WaveFile(const Pcm& pcm) {
  uint32_t bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::string s = "RIFF";
  Put32(s, 36 + bytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, static_cast<uint32_t>(pcm.rate));
  Put32(s, static_cast<uint32_t>(pcm.rate * 2));
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, bytes);
  for (int16_t v : pcm.samples) Put16(s, static_cast<uint16_t>(v));
  return s;
}

Timeline JoinSentences(const std::vector<Pcm>& sentences, int rate) {
  // The player looks for the end of a sentence every few milliseconds and
  // an MP3 decoder may shift the sound by a few tens; the margins around
  // each sentence keep its first and last sound inside its times.
  const double lead = 0.6, gap = 0.9, before = 0.12, after = 0.25;
  Timeline t;
  t.pcm.rate = rate;
  auto silence = [&](double seconds) {
    t.pcm.samples.insert(t.pcm.samples.end(), static_cast<size_t>(std::lround(seconds * rate)), 0);
  };
  silence(lead);
  for (const auto& s : sentences) {
    double start = static_cast<double>(t.pcm.samples.size()) / rate;
    t.pcm.samples.insert(t.pcm.samples.end(), s.samples.begin(), s.samples.end());
    double end = static_cast<double>(t.pcm.samples.size()) / rate;
    t.times.emplace_back(Hundredths(start - before), Hundredths(end + after));
    silence(gap);
  }
  return t;
}

uint64_t Fnv1a(const std::string& data, uint64_t h) {
  for (unsigned char c : data) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string Hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 0xF];
  return s;
}

}  // namespace content
