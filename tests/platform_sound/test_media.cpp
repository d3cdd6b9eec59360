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
#include <charconv>
#include <cstdlib>
#include <memory>

#include "wall_scheduler.h"

namespace testmedia {

namespace {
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

void DriveScheduler(ui::Scheduler* scheduler) { g_scheduler = scheduler; }

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

void EnsureQtApp() {
  if (QCoreApplication::instance()) return;
  if (HaveDisplay()) {
    new QApplication(g_argc, g_argv);
  } else {
    new QCoreApplication(g_argc, g_argv);
  }
}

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
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished(5000);
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TempDir::TempDir() {
  QTemporaryDir dir(QDir::tempPath() + "/es-media-XXXXXX");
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
  return info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : -1;
}

}  // namespace testmedia
