/*
 * Turns text into 16-bit mono samples by running the espeak-ng tool over scratch files, then lays
 * such samples out as one lesson track. Speaker::Speak writes the text, runs the tool, and passes
 * the resulting bytes through ReadWave and TrimSilence. JoinSentences puts the trimmed pieces in a
 * row and notes when each one sounds, and WaveFile turns samples back into file bytes. The hashing
 * and naming helpers at the end stand apart from the sound code.
 */
#include "audio.h"

#include <espeak-ng/speak_lib.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "common/fileio.h"
#include "process.h"

namespace content {
namespace {

// Low byte first, as RIFF wants: 0x1234 goes out as 34 12, whatever the host's byte order.
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}
// Going through unsigned char keeps bytes of 0x80 and up from sign-extending into the higher bits.
// There is no bounds check, so the caller must know that i + 3 is inside the string.
uint32_t Get32(const std::string& s, size_t i) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[i])) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[i + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[i + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[i + 3])) << 24;
}
uint16_t Get16(const std::string& s, size_t i) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[i]) |
                               static_cast<unsigned char>(s[i + 1]) << 8);
}

// Cuts silence off both ends, keeping a few milliseconds of fade room.
void TrimSilence(std::vector<int16_t>& s, int rate) {
  const int threshold = 400;
  size_t first = 0, last = s.size();
  while (first < s.size() && std::abs(s[first]) < threshold) ++first;
  while (last > first && std::abs(s[last - 1]) < threshold) --last;
  size_t keep = static_cast<size_t>(rate / 100);  // 10 ms
  // The sizes are unsigned, so a plain subtraction would wrap: at 22050 Hz keep is 220, and a
  // first of 100 has to become 0.
  first = first > keep ? first - keep : 0;
  last = std::min(s.size(), last + keep);
  s = std::vector<int16_t>(s.begin() + static_cast<long>(first),
                           s.begin() + static_cast<long>(last));
}

double Hundredths(double seconds) { return std::round(seconds * 100) / 100; }

}  // namespace

Speaker::Speaker(std::filesystem::path work) : work_(std::move(work)) {
  std::filesystem::create_directories(work_);
}

// Removes the whole work folder, so nothing else should be kept in it. The error_code overload
// keeps a failed removal from throwing out of the destructor.
Speaker::~Speaker() {
  std::error_code ec;
  std::filesystem::remove_all(work_, ec);
}

std::string Speaker::Version() {
  const char* path = nullptr;
  const char* v = espeak_Info(&path);
  return v ? v : "";
}

Pcm Speaker::Speak(const std::string& text, const std::string& voice, int wpm) {
  // The names are fixed, so calls overwrite each other's files and must not overlap on one folder.
  const auto txt = work_ / "say.txt", wav = work_ / "say.wav";
  common::WriteError error;
  if (!common::WriteFileAtomic(txt, text, &error)) {
    throw std::runtime_error(txt.string() + ": " + common::SystemText(error));
  }
  RunTool({"espeak-ng", "-v", voice, "-s", std::to_string(wpm), "-f", txt.string(), "-w",
           wav.string()});
  std::string bytes;
  if (!common::ReadFileBytes(wav, bytes)) {
    throw std::runtime_error("espeak-ng wrote no sound for: " + text);
  }
  Pcm pcm = ReadWave(bytes);
  TrimSilence(pcm.samples, pcm.rate);
  if (pcm.samples.empty()) throw std::runtime_error("espeak-ng gave no sound for: " + text);
  return pcm;
}

Pcm ReadWave(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    throw std::runtime_error("not a WAVE file");
  }
  Pcm pcm;
  bool format = false;
  // Walks the chunks, each an eight-byte header and a body; unknown ones are stepped over.
  for (size_t i = 12; i + 8 <= b.size();) {
    std::string id = b.substr(i, 4);
    size_t len = Get32(b, i + 4);
    size_t body = i + 8;
    // espeak-ng writes its data chunk's size as unknown when it streams
    if (id == "data") len = std::min(len, b.size() - body);
    if (body + len > b.size()) throw std::runtime_error("a cut WAVE file");
    if (id == "fmt " && len >= 16) {
      // Within the body, the format tag is at 0, the channel count at 2, the rate at 4 and the
      // bits per sample at 14.
      if (Get16(b, body) != 1 || Get16(b, body + 2) != 1 || Get16(b, body + 14) != 16) {
        throw std::runtime_error("not 16-bit mono PCM");
      }
      pcm.rate = static_cast<int>(Get32(b, body + 4));
      format = true;
    } else if (id == "data" && format) {
      // An odd last byte is dropped: a length of 5 gives two samples.
      for (size_t k = 0; k + 1 < len; k += 2) {
        pcm.samples.push_back(static_cast<int16_t>(Get16(b, body + k)));
      }
      return pcm;
    }
    // RIFF pads chunks to an even length, so a length of 5 moves on by 6.
    i = body + len + (len & 1);
  }
  throw std::runtime_error("a WAVE file without sound");
}

std::string WaveFile(const Pcm& pcm) {
  uint32_t bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::string s = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36. With 100 samples it is 236, in a file of 244 bytes.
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

// Samples are copied as they are, so each sentence must already be at `rate`. Two one-second
// sentences start at 0.6 and 2.5, giving times of 0.48 to 1.85 and 2.38 to 3.75. The gap must stay
// longer than before plus after, or neighbouring times would overlap, and the lead longer than
// before, or the first time would be negative.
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
    // Taken from the sample count and not from a running sum of seconds, so rounding errors don't
    // build up along the track.
    double start = static_cast<double>(t.pcm.samples.size()) / rate;
    t.pcm.samples.insert(t.pcm.samples.end(), s.samples.begin(), s.samples.end());
    double end = static_cast<double>(t.pcm.samples.size()) / rate;
    t.times.emplace_back(Hundredths(start - before), Hundredths(end + after));
    silence(gap);
  }
  return t;
}

// Passing an earlier result as h continues that hash: hashing "a" and then "b" gives the same
// value as "ab".
uint64_t Fnv1a(const std::string& data, uint64_t h) {
  for (unsigned char c : data) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string PartName(const std::string& key, const std::string& ending) {
  return key + "-" + std::to_string(static_cast<long>(getpid())) + ".part" + ending;
}

// Fills from the right and keeps the leading zeros, so the length is 16 for any value: 0x1f ends
// in "1f" after fourteen zeros.
std::string Hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 0xF];
  return s;
}

}  // namespace content
