/*
 * Supplies the integration tests with a Qt application, media files made by command-line tools,
 * and a recording of the sound really played. Each media maker builds a path in the caller's
 * TempDir, runs one or more programs through Run and hands back "" as soon as a step fails.
 * Waiting turns the Qt event loop and a registered scheduler together on the calling thread. The
 * recorder works on two threads: a reader appends samples from a child process under a mutex,
 * while the test's thread waits for them and measures loudness by monotonic time.
 */
#include "test_media.h"

#include <sndfile.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include "wall_scheduler.h"

namespace testmedia {

namespace {
// Qt keeps references to argc and argv for as long as the application object lives, so these must
// have static storage.
int g_argc = 1;
char g_arg0[] = "integration-test";
char* g_argv[] = {g_arg0, nullptr};

std::string Num(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

namespace {
ui::Scheduler* g_scheduler = nullptr;
}

// Only the pointer is kept; pass nullptr before the scheduler is destroyed, or the next WaitUntil
// or Pump uses a dead object.
void DriveScheduler(ui::Scheduler* scheduler) { g_scheduler = scheduler; }

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// The application is never deleted and is found again through instance(). QApplication aborts the
// process when it can't reach a display, hence the choice.
void EnsureQtApp() {
  if (QCoreApplication::instance()) return;
  if (HaveDisplay()) {
    new QApplication(g_argc, g_argv);
  } else {
    new QCoreApplication(g_argc, g_argv);
  }
}

// The condition is tested before the deadline, so one that already holds succeeds even with a
// timeout of 0.
bool WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (g_scheduler) g_scheduler->RunDue();
    QThread::msleep(2);
  }
  return true;
}

void Pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (g_scheduler) g_scheduler->RunDue();
    QThread::msleep(2);
  }
}

bool Run(const std::string& program, const std::vector<std::string>& args) {
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QString::fromStdString(program), list);
  // This also returns false when the program could not be started, so a missing tool counts as a
  // failure like a timeout does.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished(5000);
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TempDir::TempDir() {
  QTemporaryDir dir(QDir::tempPath() + "/es-media-XXXXXX");
  // The QTemporaryDir dies at the end of this constructor; with auto-removal on, the folder would
  // go with it. The destructor below removes it instead.
  dir.setAutoRemove(false);
  path_ = dir.path().toStdString();
}

TempDir::~TempDir() { QDir(QString::fromStdString(path_)).removeRecursively(); }

std::string MakeSpeechWav(const TempDir& dir, const std::string& text) {
  std::string wav = dir.File("speech.wav");
  if (!Run("espeak-ng", {"-v", "en-us", "-w", wav, text})) return "";
  return wav;
}

namespace {
// The speech followed by silence up to `seconds`, as 22050 Hz mono WAV.
std::string PaddedWav(const TempDir& dir, double seconds) {
  std::string speech =
      MakeSpeechWav(dir, "This is a lesson. We read one sentence at a time, and then we stop.");
  if (speech.empty()) return "";
  std::string padded = dir.File("padded.wav");
  // Padding by the full length and then trimming gives exactly `seconds`: 5 s of speech with 20
  // asked becomes 25 s, cut to 20. Speech longer than `seconds` is cut off.
  if (!Run("sox",
           {speech, "-r", "22050", padded, "pad", "0", Num(seconds), "trim", "0", Num(seconds)})) {
    return "";
  }
  return padded;
}
}  // namespace

std::string MakeMp3(const TempDir& dir, double seconds) {
  std::string wav = PaddedWav(dir, seconds);
  if (wav.empty()) return "";
  std::string mp3 = dir.File("lesson.mp3");
  if (!Run("lame", {"--quiet", "-b", "64", wav, mp3})) return "";
  return mp3;
}

namespace {

// `picture` must be an ffmpeg source that already has an option, because more are appended with a
// colon: "testsrc=size=320x240:rate=25:duration=20".
std::string WmvOf(const TempDir& dir, double seconds, const std::string& name,
                  const std::string& picture) {
  std::string wav = PaddedWav(dir, seconds);
  if (wav.empty()) return "";
  std::string wmv = dir.File(name);
  if (!Run("ffmpeg",
           {"-hide_banner", "-loglevel", "error",     "-y",
            "-f",           "lavfi",     "-i",        picture + ":rate=25:duration=" + Num(seconds),
            "-i",           wav,         "-c:v",      "wmv2",
            "-b:v",         "400k",      "-c:a",      "wmav2",
            "-b:a",         "64k",       "-shortest", wmv})) {
    return "";
  }
  return wmv;
}

}  // namespace

std::string MakeWmv(const TempDir& dir, double seconds) {
  return WmvOf(dir, seconds, "lesson.wmv", "testsrc=size=320x240");
}

std::string MakeColourWmv(const TempDir& dir, double seconds, const std::string& colour) {
  return WmvOf(dir, seconds, colour + ".wmv", "color=c=" + colour + ":size=320x240");
}

std::string MakeToneWav(const TempDir& dir, const std::string& name, double seconds) {
  std::string wav = dir.File(name);
  if (!Run("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", Num(seconds), "sine",
                   "660"})) {
    return "";
  }
  return wav;
}

double WavSeconds(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return -1;
  sf_close(f);
  // Frames count one sample per channel, so 44100 frames at 22050 Hz are 2 s whatever the channel
  // count.
  return info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : -1;
}

std::string MakeToneMp3(const TempDir& dir, const std::string& name, double seconds) {
  const std::string wav = MakeToneWav(dir, name + ".wav", seconds);
  if (wav.empty()) return "";
  const std::string mp3 = dir.File(name);
  if (!Run("lame", {"--quiet", "-b", "64", wav, mp3})) return "";
  return mp3;
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

namespace {
double NowMsExact() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SinkMonitor::SinkMonitor() {
  int out[2];
  // Close-on-exec keeps both ends out of other child processes; an inherited write end would hold
  // back the reader's end of file. The copy that dup2 makes on the child's stdout does not carry
  // the flag.
  if (pipe2(out, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string rate = "--rate=" + std::to_string(kRate);
  std::vector<std::string> args = {"parec",           "-d",
                                   "es_null.monitor", "--raw",
                                   "--format=s16le",  "--channels=1",
                                   rate,              "--latency-msec=10"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "parec", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the reader would never see end of file and the
  // destructor's join would hang.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return;
  }
  pid_ = pid;
  reader_ = std::thread([this, fd = out[0]] { Read(fd); });
}

// The order matters: ending the child closes the pipe's last write end, which ends the loop in
// Read, and only then can the join return.
SinkMonitor::~SinkMonitor() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (reader_.joinable()) reader_.join();
}

void SinkMonitor::Read(int fd) {
  char buf[4096];
  std::string carry;
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    // Taken before the lock, so that waiting for the mutex does not make the samples look later
    // than they are.
    const double now = NowMsExact();
    carry.append(buf, static_cast<size_t>(n));
    // A read may end in the middle of a 16-bit sample: 4095 bytes give 2047 samples, and the odd
    // byte stays in `carry` for the next read.
    const size_t whole = carry.size() / 2;
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t before = samples_.size();
    samples_.resize(before + whole);
    std::memcpy(samples_.data() + before, carry.data(), whole * 2);
    carry.erase(0, whole * 2);
    // 800 samples in hand at 5000 ms put the first at 4900. A delayed read can only make this too
    // late, so the smallest value is kept; it may still fall as reads arrive.
    const double start = now - samples_.size() * 1000.0 / kRate;
    if (!have_start_ || start < start_ms_) start_ms_ = start;
    have_start_ = true;
  }
  close(fd);
}

bool SinkMonitor::Started(int timeout_ms) {
  return WaitUntil(
      [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        return have_start_;
      },
      timeout_ms);
}

bool SinkMonitor::WaitFor(long long to, int timeout_ms) {
  return WaitUntil(
      [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        return have_start_ && start_ms_ + samples_.size() * 1000.0 / kRate >= to;
      },
      timeout_ms);
}

// Returns a copy, so the loudness is worked out without holding up the reader.
std::vector<short> SinkMonitor::Between(long long from, long long to) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!have_start_ || to <= from) return {};
  const auto index = [&](long long t) {
    // With a start of 4900, time 5000 is sample 800. Times outside the recording are clamped to
    // its ends, so sound not yet recorded gives an empty or short result; call WaitFor first.
    const double i = std::floor((t - start_ms_) * kRate / 1000.0);
    return static_cast<size_t>(std::clamp(i, 0.0, static_cast<double>(samples_.size())));
  };
  return std::vector<short>(samples_.begin() + static_cast<long>(index(from)),
                            samples_.begin() + static_cast<long>(index(to)));
}

namespace {
double RmsOf(const short* s, size_t n) {
  if (n == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(n));
}
}  // namespace

double SinkMonitor::Rms(long long from, long long to) const {
  const std::vector<short> s = Between(from, to);
  return RmsOf(s.data(), s.size());
}

double SinkMonitor::LoudShare(long long from, long long to, double level) const {
  const std::vector<short> s = Between(from, to);
  // 80 samples make 10 ms. A tail shorter than a block is ignored: 200 samples count as two
  // blocks. With no whole block the share is 0, the same as for silence.
  constexpr size_t kBlock = kRate / 100;
  const size_t blocks = s.size() / kBlock;
  if (blocks == 0) return 0;
  size_t loud = 0;
  for (size_t b = 0; b < blocks; ++b) loud += RmsOf(s.data() + b * kBlock, kBlock) > level ? 1 : 0;
  return static_cast<double>(loud) / static_cast<double>(blocks);
}

}  // namespace testmedia
