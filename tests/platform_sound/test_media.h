#pragma once

// Helpers of the integration tests: a Qt application for the real backends,
// waiting on the event loop with a deadline, and media files made at test time
// with Debian's tools (espeak-ng, lame, ffmpeg), run with an argument vector.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace testmedia {

// Creates the process's Qt application once (a QApplication when a display
// is there, else a QCoreApplication).
void EnsureQtApp();
bool HaveDisplay();

// Runs the event loop until `done` is true or `timeout_ms` passes; returns
// whether `done` became true.
bool WaitUntil(const std::function<bool()>& done, int timeout_ms);
// Runs the event loop for `ms` milliseconds.
void Pump(int ms);

// Runs a program with arguments and waits for it (at most 60 s); true on exit code 0.
bool Run(const std::string& program, const std::vector<std::string>& args);

// A fresh temporary folder, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Spoken English (espeak-ng) as a WAV file; returns its path or "" on failure.
std::string MakeSpeechWav(const TempDir& dir, const std::string& text);
// MP3 of the speech (lame), padded with silence to at least `seconds`.
std::string MakeMp3(const TempDir& dir, double seconds);
// WMV (WMV2 video of a test pattern, WMA audio of the speech) of `seconds`.
std::string MakeWmv(const TempDir& dir, double seconds);
// The same with a picture of one colour (an ffmpeg colour name) all over.
std::string MakeColourWmv(const TempDir& dir, double seconds, const std::string& colour);

// A sine tone as a 22050 Hz 16-bit mono WAV.
std::string MakeToneWav(const TempDir& dir, const std::string& name, double seconds);

// Seconds of audio in a sound file (libsndfile can read WAV), -1 when unreadable.
double WavSeconds(const std::string& path);

// A sine tone of `seconds` as an MP3 (sox, lame), as a lesson's sound is.
std::string MakeToneMp3(const TempDir& dir, const std::string& name, double seconds);

// Milliseconds on the monotonic clock, the time line of SinkMonitor.
long long NowMs();

// What the test environment's null sink plays, recorded from its monitor
// for as long as the object lives (parec, started with an argument vector
// and stopped by its process id). The samples are placed on the monotonic
// clock by their count, so a test whose thread was held up still finds
// what was heard when.
class SinkMonitor {
 public:
  SinkMonitor();
  ~SinkMonitor();
  SinkMonitor(const SinkMonitor&) = delete;
  SinkMonitor& operator=(const SinkMonitor&) = delete;

  // Whether samples are coming (waits up to `timeout_ms` for the first).
  bool Started(int timeout_ms = 5000);
  // Waits (turning the event loop) until the samples of the time up to `to`
  // (a NowMs value) have come; false when they did not within `timeout_ms`.
  bool WaitFor(long long to, int timeout_ms = 3000);
  // The loudness (RMS of 16-bit samples) heard between two NowMs values.
  double Rms(long long from, long long to) const;
  // The share of the 10 ms blocks between two NowMs values that are louder
  // than `level`.
  double LoudShare(long long from, long long to, double level = 1000) const;

 private:
  void Read(int fd);
  // The samples between two NowMs values, clipped to those recorded.
  std::vector<short> Between(long long from, long long to) const;

  static constexpr int kRate = 8000;
  pid_t pid_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::vector<short> samples_;
  // NowMs of the first sample: the least over all reads of the time of the
  // read less the length of what had come by then.
  double start_ms_ = 0;
  bool have_start_ = false;
};

}  // namespace testmedia
