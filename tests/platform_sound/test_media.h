#pragma once

// Helpers of the integration tests: a Qt application for the real backends,
// waiting on the event loop with a deadline, and media files made at test time
// with Debian's tools (espeak-ng, lame, ffmpeg), run with an argument vector.
#include <functional>
#include <string>
#include <vector>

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

}  // namespace testmedia
