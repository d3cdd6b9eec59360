#pragma once
// Speech for the sample content: espeak-ng in the process, 16-bit mono PCM.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct Pcm {
  int rate = 22050;
  std::vector<int16_t> samples;
};

// The espeak-ng synthesiser. Each utterance is spoken by a fresh espeak-ng
// process: the library keeps state from one utterance to the next, so that
// in one process the same text would not always give the same samples.
class Speaker {
 public:
  // work: a folder for the speaker's scratch files (made when missing).
  explicit Speaker(std::filesystem::path work);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  static std::string Version();
  // Speaks text with the voice ("en-us", "en-us+f3", ...) at words per
  // minute; the result has its leading and trailing silence cut off.
  // Throws std::runtime_error when espeak-ng fails.
  Pcm Speak(const std::string& text, const std::string& voice, int wpm);

 private:
  std::filesystem::path work_;
};

// The samples of a 16-bit mono RIFF WAVE file; throws when it is not one.
Pcm ReadWave(const std::string& bytes);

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

// Where a cached file `key` + `ending` is made before it is renamed into
// place: a name of this process's own, so two builds that make the same
// file at once (two checkouts on one machine) never write into one file.
std::string PartName(const std::string& key, const std::string& ending);

}  // namespace content
