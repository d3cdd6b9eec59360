#pragma once
// A lesson of three timed sentences open on the fake media player of the
// virtual clock, with the main window and the menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lesson/loader_fixture.h"

namespace playback_test {

using lesson_test::Lesson;
using lesson_test::Record;
using lesson_test::Word;

class Cycle : public lesson_test::Loader {
 protected:
  static constexpr const char* kCourse = "ruzi8000v";

  // Sentences 1-2 s, 3-4.5 s and 5-6 s of a 10 s file, opened in `mode`.
  void OpenLesson(int mode, std::vector<std::string> records = {}) {
    if (records.empty()) {
      records = {Record({Word("one")}, "一", "1", "2"), Record({Word("two")}, "二", "3", "4.5"),
                 Record({Word("three")}, "三", "5", "6")};
    }
    WriteLesson(kCourse, 1, Lesson(records));
    Touch(std::string("Sound/") + kCourse + "/1.mp3");
    player.AddMedia(app.lesson.MediaPathFor(kCourse, 1), 10);
    app.state.mode.ModeIndex = mode;
    Open(kCourse, 1);
    clock.Advance(1);  // the media is ready
    // The load may have started sentence 1; each test starts from rest.
    app.playback.ReadTimer.SetEnabled(false);
    app.playback.VoicePause();
    player.ClearCalls();
  }

  // The positions the player was sent to, in order ("SetPosition 1", ...).
  std::vector<std::string> Seeks() const {
    std::vector<std::string> out;
    for (const auto& c : player.Calls())
      if (c.rfind("SetPosition", 0) == 0) out.push_back(c);
    return out;
  }
  long Plays() const {
    return std::count(player.Calls().begin(), player.Calls().end(), std::string("Play"));
  }

  // Sets every mode's read count and pause code.
  void SetCounts(long count, long code) {
    auto& r = app.state.reading;
    r.AllReadCount = r.SenReadCount = r.MiniReadCount = r.WriteReadCount = count;
    r.Timer5Interval = r.Timer3Interval = r.Timer12Interval = r.Timer4Interval = code;
  }
};

}  // namespace playback_test
