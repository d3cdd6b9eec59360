#pragma once
// A lesson of three timed sentences open on the virtual clock, with the main
// window and the menus, played on either sound engine: the fake media player
// of the default engine or the fake multimedia device of the backup engine
// (whose own fake player logs the same seeks and plays).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lesson/loader_fixture.h"
#include "platform/capture/fake_wave_capture.h"
#include "platform/mci/fake_mci_device.h"

namespace playback_test {

using lesson_test::Lesson;
using lesson_test::Record;
using lesson_test::Word;

enum class Engine { Default, Backup };

inline std::string EngineName(Engine e) { return e == Engine::Backup ? "Backup" : "Default"; }

class Cycle : public lesson_test::Loader {
 protected:
  static constexpr const char* kCourse = "ruzi8000v";

  Cycle() : capture(clock), mci(clock, capture), wordMci(clock, capture) {
    app.playback.MMControl2 = &mci;
    app.playback.MMControl3 = &wordMci;
    // The player window holds the fake player.
    app.video.MediaComponent = [this] { return &player; };
    UseEngine(Engine::Default);
  }

  void UseEngine(Engine e) {
    engine = e;
    app.state.view.SoundEngineIndex = e == Engine::Backup ? "1" : "2";
  }
  bool Backup() const { return engine == Engine::Backup; }
  // The times of the sentences in the engine's unit.
  double Unit() const { return Backup() ? 1000 : 1; }

  // The fake player that plays the lesson on the engine in use.
  platform::FakeMediaPlayer& LessonMedia() { return Backup() ? mci.Media() : player; }
  const platform::FakeMediaPlayer& LessonMedia() const {
    return Backup() ? const_cast<platform::FakeMciDevice&>(mci).Media() : player;
  }

  // Sentences 1-2 s, 3-4.5 s and 5-6 s of a 10 s file, opened in `mode`.
  void OpenLesson(int mode, std::vector<std::string> records = {},
                  const std::string& course = kCourse) {
    if (records.empty()) {
      records = {Record({Word("one")}, "一", "1", "2"), Record({Word("two")}, "二", "3", "4.5"),
                 Record({Word("three")}, "三", "5", "6")};
    }
    WriteLesson(course, 1, lesson_test::Lesson(records));
    Touch("Sound/" + course + "/1.mp3");
    const std::string media = app.lesson.MediaPathFor(course, 1);
    player.AddMedia(media, 10);
    mci.Media().AddMedia(media, 10);
    app.state.mode.ModeIndex = mode;
    Open(course, 1);
    clock.Advance(1);  // the media is ready
    // The load may have started sentence 1; each test starts from rest.
    app.playback.ReadTimer.SetEnabled(false);
    app.playback.VoicePause();
    player.ClearCalls();
    mci.Media().ClearCalls();
  }
  void ClearCalls() { LessonMedia().ClearCalls(); }

  // The positions the lesson was played from, in seconds and in order
  // ("SetPosition 1", ...).
  std::vector<std::string> Seeks() const {
    std::vector<std::string> out;
    for (const auto& c : LessonMedia().Calls())
      if (c.rfind("SetPosition", 0) == 0) out.push_back(c);
    return out;
  }
  long Plays() const {
    const auto& calls = LessonMedia().Calls();
    return std::count(calls.begin(), calls.end(), std::string("Play"));
  }

  // Sets every mode's read count and pause code.
  void SetCounts(long count, long code) {
    auto& r = app.state.reading;
    r.AllReadCount = r.SenReadCount = r.MiniReadCount = r.WriteReadCount = count;
    r.Timer5Interval = r.Timer3Interval = r.Timer12Interval = r.Timer4Interval = code;
  }

  Engine engine = Engine::Default;
  platform::FakeCaptureWorld capture;
  platform::FakeMciDevice mci;
  platform::FakeMciDevice wordMci;
};

// The same cases on both engines.
class OnEngine : public Cycle, public ::testing::WithParamInterface<Engine> {
 protected:
  OnEngine() { UseEngine(GetParam()); }
};

}  // namespace playback_test
