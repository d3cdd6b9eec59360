#pragma once
// Speech for the sample content: espeak-ng in the process, 16-bit mono PCM.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Pcm {
  int rate = 22050;
  std::vector<int16_t> samples;
};

// The espeak-ng synthesiser; one per process.
class Speaker {
 public:
  Speaker();  // throws std::runtime_error when espeak-ng cannot start
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  int rate() const { return rate_; }
  std::string version() const;
  // Speaks text with the voice ("en-us", "en-us+f3", ...) at words per
  // minute; the result has its leading and trailing silence cut off.
  Pcm Speak(const std::string& text, const std::string& voice, int wpm);

 private:
  int rate_ = 22050;
};

// A RIFF WAVE file of the samples.
std::string WaveFile(const Pcm& pcm);

// The lesson sound: the sentences one after another, with a lead-in and
// short gaps. Gives each sentence's start and end in seconds, rounded to
// hundredths, measured from the samples laid down.
struct Timeline {
  Pcm pcm;
  std::vector<std::pair<double, double>> times;
};
Timeline JoinSentences(const std::vector<Pcm>& sentences, int rate);

// 64-bit FNV-1a: names cached files by their inputs.
uint64_t Fnv1a(const std::string& data, uint64_t h = 0xcbf29ce484222325ull);
std::string Hex(uint64_t v);

}  // namespace content
