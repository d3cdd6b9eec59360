// Leaving what plays, in the composed program on either sound engine, with
// a recorded lesson of the textbook and a lesson of the learner's own course
// whose sentences the English voice speaks: every way the learner leaves a
// sentence, its lesson or its mode stops the sentence and everything that
// would follow it before anything new starts, so that nothing of the old
// sentence goes on under the new one, nothing is read unasked and nothing is
// counted as a play of the sentence that follows. Leaving sentence study ends
// a recording under way and keeps it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/text.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "platform/speech/fake_speech_voice.h"
#include "program/headless.h"
#include "test_support/program_copy.h"
#include "test_support/temp_folder.h"

namespace program_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTextbook = "Orvina小学英语四年级下册";
constexpr const char* kOwn = "[自建]课本1";

enum class Engine { Default, Backup };

std::string Item(const std::string& word) {
  std::string head = word;
  for (char& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return word + "$" + head + "$$$$$";
}

// A sentence of two words with its Chinese and times.
std::string Sentence(const std::string& a, const std::string& b, const std::string& chinese,
                     const std::string& start, const std::string& end) {
  return "^" + Item(a) + "^ ^" + Item(b) + "^#" + chinese + "#" + start + "#" + end +
         "#############";
}

// The kinds of lesson: lesson 1 of the textbook, three sentences of 3 s in a
// 20 s recording, and lesson 1 of the learner's own course, three sentences
// without times that the English voice speaks.
struct Kind {
  const char* name;
  const char* course;
  bool spoken;
};
constexpr Kind kRecorded{"recorded", kTextbook, false};
constexpr Kind kSpoken{"spoken", kOwn, true};
constexpr Kind kKinds[] = {kRecorded, kSpoken};

// What one step of the clock lets the learner hear.
struct Heard {
  int whole = 0;    // plays of the sentence made current, from its start to its end
  int chinese = 0;  // readings of its Chinese, to their end
  std::vector<std::string> other;  // anything else, by what it was
};

class LeavingTest : public ::testing::TestWithParam<Engine> {
 protected:
  LeavingTest() {
    test_support::CopyBundledProgram(ES_PROGRAM_DIR, tmp.path());
    Write(kTextbook, {Sentence("one", "two", "一二", "1", "4"),
                      Sentence("three", "four", "三四", "5", "8"),
                      Sentence("five", "six", "五六", "9", "12")});
    Write(kOwn, {Sentence("Hello", "there", "你好", "0", "0"),
                 Sentence("Good", "morning", "早上好", "0", "0"),
                 Sentence("See", "you", "再见", "0", "0")});
    StartProgram();
  }

  void Write(const std::string& course, const std::vector<std::string>& records) {
    const fs::path file = tmp.path() / "Book" / course / "1.dat";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(common::SaveTextDocument(file, lesson::JoinRecords(records)));
  }

  // The program started (again) on the folder, on the engine of the test,
  // its voices taking some seconds for a sentence.
  void StartProgram() {
    c.reset();
    c = std::make_unique<program::Headless>(tmp.path());
    app().english.Make = [this] {
      auto v = std::make_unique<platform::FakeSpeechVoice>(
          c->clock, std::vector<platform::VoiceInfo>{{"en", "English", "en-us"}});
      v->SetMillisPerCharacter(200);
      return std::unique_ptr<platform::SpeechVoice>(std::move(v));
    };
    app().chinese.Make = [this] {
      auto v = std::make_unique<platform::FakeSpeechVoice>(
          c->clock, std::vector<platform::VoiceInfo>{{"zh", "Chinese", "cmn"}});
      v->SetMillisPerCharacter(300);
      return std::unique_ptr<platform::SpeechVoice>(std::move(v));
    };
    const std::string media = app().lesson.MediaPathFor(kTextbook, 1);
    c->lessonPlayer.AddMedia(media, 20);
    c->lessonDevice.Media().AddMedia(media, 20);
    c->program.Start();
    c->clock.Advance(2000);
    if (GetParam() == Engine::Backup) app().playback.SwitchEngine("1");
    c->clock.Advance(1000);
  }

  app::App& app() { return c->program.app; }
  app::MainForm& form() { return c->program.form1; }
  app::State& st() { return app().state; }
  platform::FakeMediaPlayer& Media() {
    return GetParam() == Engine::Backup ? c->lessonDevice.Media() : c->lessonPlayer;
  }

  // Lesson 1 of `kind` opened from the course tree, in sentence study at
  // sentence 2, each sentence read `count` times with a second's pause, the
  // Chinese read once after the last, nothing moving on by itself.
  void OpenSentences(const Kind& kind, long count, int recordMode = 1) {
    if (st().mode.ModeIndex == 12) app().layout.MiniClose();
    OpenFromTree(kind);
    c->clock.Advance(100);
    form().TabImage[2].Click();
    auto& r = st().reading;
    r.SenReadCount = r.MiniReadCount = count;
    r.Timer3Interval = r.Timer12Interval = 1000;
    r.PlayMode = 0;
    r.RecordMode = recordMode;
    st().slots.TM[14] = "1";
    st().slots.TM[13] = "1";
    st().sentence.f = 2;
    app().sentence.GoToSentence();
  }
  void OpenFromTree(const Kind& kind) {
    const long node = app().catalogue.FindLessonNode(kind.course, 1);
    ASSERT_GT(node, 0) << kind.course;
    form().TreeView1.RaiseNodeClick(*form().TreeView1.Node(static_cast<int>(node)));
    ASSERT_EQ(st().lesson.CurrentBook, kind.course);
  }

  platform::FakeSpeechVoice* English() {
    return dynamic_cast<platform::FakeSpeechVoice*>(app().english.Voice());
  }
  platform::FakeSpeechVoice* Chinese() {
    return dynamic_cast<platform::FakeSpeechVoice*>(app().chinese.Voice());
  }
  // The text a voice is saying now, empty when it is silent.
  static std::string Saying(const platform::FakeSpeechVoice* v) {
    if (!v || v->State() != platform::SpeechState::Speaking) return {};
    for (auto it = v->Log().rbegin(); it != v->Log().rend(); ++it)
      if (it->rfind("Speak ", 0) == 0) return it->substr(6);
    return {};
  }
  bool Sounding() {
    return Media().State() == platform::PlayState::Playing || !Saying(English()).empty() ||
           !Saying(Chinese()).empty();
  }
  bool Recording() {
    return c->recorderDevice.Mode() == platform::MciMode::Recording ||
           app().recorder.CaptureRecording();
  }
  long RecordedMs() {
    if (st().reading.RecordMode == 1) return static_cast<long>(c->recorderDevice.Length());
    app().recorder.Commands().Send("set capture time format ms");
    return static_cast<long>(common::Val(app().recorder.Commands().Send("status capture length")));
  }

  // Listens for `ms` in steps of 20 ms to what sounds, taking the sentence
  // current now as the one that may be heard: its English from its start to
  // its end (on the player, or said by the English voice for a sentence
  // without times) and its Chinese.
  Heard Listen(ui::Millis ms) {
    Heard h;
    const auto& s = st().sentence;
    const double unit = app().playback.BackupEngine() ? 1000 : 1;
    const double from = s.S1 / unit, to = s.S2 / unit;
    const std::string path = Media().Path();
    const std::string english = form().SenEnglishTextLabel.Caption();
    const std::string chinese = form().SenChineseLabel.Caption();
    constexpr double kTolerance = 0.05;
    // The run of the player under way: where it started and got to.
    bool running = false;
    std::string runPath;
    double start = 0, last = 0;
    auto endRun = [&] {
      if (!running) return;
      running = false;
      const bool ours = runPath == path && start >= from - 0.001 &&
                        start <= from + kTolerance && last <= to + kTolerance;
      if (ours && last >= to - kTolerance) {
        ++h.whole;
      } else {
        h.other.push_back("the player from " + std::to_string(start) + " to " +
                          std::to_string(last));
      }
    };
    // The voices' texts heard to their end, read from their logs.
    struct Log {
      const platform::FakeSpeechVoice* voice = nullptr;
      std::size_t read = 0;
    } logs[2];
    auto readLog = [&](int i, platform::FakeSpeechVoice* v) {
      Log& l = logs[i];
      if (!v) return;
      if (v != l.voice || v->Log().size() < l.read) l = {v, 0};
      for (; l.read < v->Log().size(); ++l.read) {
        const std::string& line = v->Log()[l.read];
        if (line.rfind("Heard ", 0) != 0) continue;
        const std::string text = line.substr(6);
        if (i == 0 && text == english) {
          ++h.whole;
        } else if (i == 1 && text == chinese) {
          ++h.chinese;
        } else {
          h.other.push_back("heard \"" + text + "\"");
        }
      }
    };
    // What was said before the listening began is not heard in it.
    for (int i : {0, 1}) {
      platform::FakeSpeechVoice* v = i == 0 ? English() : Chinese();
      if (v) logs[i] = {v, v->Log().size()};
    }
    for (ui::Millis t = 0;; t += 20) {
      if (Media().State() == platform::PlayState::Playing) {
        const double p = Media().Position();
        if (!running || p < last - 0.001 || Media().Path() != runPath) {
          endRun();
          running = true;
          runPath = Media().Path();
          start = p;
        }
        last = p;
      } else {
        endRun();
      }
      const std::string saying[] = {Saying(English()), Saying(Chinese())};
      if (!saying[0].empty() && saying[0] != english)
        h.other.push_back("saying \"" + saying[0] + "\"");
      if (!saying[1].empty() && saying[1] != chinese)
        h.other.push_back("reading \"" + saying[1] + "\"");
      readLog(0, English());
      readLog(1, Chinese());
      if (t >= ms) break;
      c->clock.Advance(20);
    }
    endRun();
    return h;
  }

  fs::path SettingsFile() const { return tmp.path() / "SETTING" / "SetFile.dat"; }
  // The close button while the settings cannot be written (a folder stands
  // in the file's place): the exit tells the learner and waits, the timers
  // running on, for three seconds.
  void ExitTellingTheSettingsAreNotSaved() {
    fs::remove(SettingsFile());
    fs::create_directory(SettingsFile());
    soundedClosing = false;
    const std::size_t notices = c->dialogs.shown.size();
    c->dialogs.OnMessageBox = [this] {
      for (int i = 0; i < 150; ++i) {
        soundedClosing = soundedClosing || Sounding();
        c->clock.Advance(20);
      }
    };
    form().ExitCommand.Click();
    c->dialogs.OnMessageBox = nullptr;
    ASSERT_GT(c->dialogs.shown.size(), notices) << "the exit told of the failed save";
  }

  test_support::TempFolder tmp;
  std::unique_ptr<program::Headless> c;
  bool soundedClosing = false;
};

// What the learner does to leave, by its name.
struct Act {
  const char* name;
  std::function<void()> act;
};

// Every way of leaving the sentence while it plays, and while its Chinese is
// read after it: what is heard afterwards is the sentence current then, as
// often as its mode reads it, with its Chinese after the last reading, and
// nothing else: no rest of the old sentence, no Chinese of it, no play of
// the new one cut short by the end of the old.
TEST_P(LeavingTest, EveryWayOfLeavingStopsTheSentenceBeforeAnythingNewStarts) {
  const Kind* other = nullptr;  // the lesson the tree opens
  const struct Way {
    Act leave;
    long count;  // the read count of sentence study and the mini bar
    long f;      // the sentence current afterwards (0: the program has ended)
    int heard;   // how often it is heard in whole afterwards
    bool otherLesson = false;
  } ways[] = {
      {{"全文浏览", [this] { form().TabImage[1].Click(); }}, 3, 2, 0},
      {{"停止",
        [this] {
          form().RecordCommand.Click();
          c->clock.Advance(300);
          form().RecordStopCommand.Click();
        }},
       3, 2, 0},
      {{"下一句", [this] { form().SenNextCommand.Click(); }}, 3, 3, 3},
      {{"下一句 不朗读", [this] { form().SenNextCommand.Click(); }}, 0, 3, 0},
      {{"上一句 不朗读", [this] { form().SenBackCommand.Click(); }}, 0, 1, 0},
      {{"PageDown 不朗读", [this] { form().RaiseKeyDown(ui::key::kPageDown, 0); }}, 0, 3, 0},
      {{"PageUp", [this] { form().RaiseKeyDown(ui::key::kPageUp, 0); }}, 3, 1, 3},
      // The first sentence plays half a second later, whatever the count.
      {{"Home 不朗读", [this] { form().RaiseKeyDown(ui::key::kHome, 0); }}, 0, 1, 1},
      // The mini bar plays its sentence from its start, whatever the count.
      {{"迷你模式 不朗读", [this] { form().MiniLabel.Click(); }}, 0, 2, 1},
      {{"课程树", [this, &other] { OpenFromTree(*other); }}, 3, 1, 3, true},
      {{"课程树 不朗读", [this, &other] { OpenFromTree(*other); }}, 0, 1, 0, true},
      {{"关闭", [this] { ExitTellingTheSettingsAreNotSaved(); }}, 3, 0, 0},
  };
  const struct When {
    const char* name;
    bool chinese;
  } whens[] = {{"while the sentence plays", false}, {"while its Chinese is read", true}};
  for (const When& when : whens) {
    for (const Kind& kind : kKinds) {
      for (const Way& way : ways) {
        SCOPED_TRACE(std::string(when.name) + ", " + kind.name + ", " + way.leave.name);
        other = kind.spoken ? &kRecorded : &kSpoken;
        OpenSentences(kind, way.count);
        form().SenPlayCommand.Click();
        c->clock.Advance(300);
        if (when.chinese) {
          for (int i = 0; i < 300 && Saying(Chinese()).empty(); ++i) c->clock.Advance(100);
          ASSERT_FALSE(Saying(Chinese()).empty());
        }
        ASSERT_TRUE(Sounding());
        way.leave.act();
        if (way.f == 0) {
          // Nothing sounded while the exit's notice waited, nor after it.
          EXPECT_FALSE(soundedClosing);
          EXPECT_FALSE(Sounding());
          c->clock.Advance(15000);
          EXPECT_FALSE(Sounding());
          fs::remove(SettingsFile());
          StartProgram();
          continue;
        }
        EXPECT_EQ(st().lesson.CurrentBook, way.otherLesson ? other->course : kind.course);
        EXPECT_EQ(st().sentence.f, way.f);
        const Heard h = Listen(20000);
        EXPECT_EQ(h.whole, way.heard) << "the sentence heard in whole";
        EXPECT_EQ(h.chinese, way.heard > 0 ? 1 : 0) << "its Chinese read";
        EXPECT_TRUE(h.other.empty()) << "also heard: " << h.other.front();
        EXPECT_FALSE(Recording());
      }
    }
  }
}

TEST_P(LeavingTest, LeavingSentenceStudyEndsARecordingAndKeepsIt) {
  const Act leaves[] = {
      {"全文浏览", [this] { form().TabImage[1].Click(); }},
      {"迷你模式", [this] { form().MiniLabel.Click(); }},
  };
  for (const Kind& kind : kKinds) {
    for (int engine : {1, 2}) {
      for (const Act& leave : leaves) {
        SCOPED_TRACE(std::string(kind.name) + " engine " + std::to_string(engine) + " " +
                     leave.name);
        OpenSentences(kind, 3, engine);
        form().SenPlayCommand.Click();
        form().RecordCommand.Click();
        c->clock.Advance(1200);
        ASSERT_TRUE(Recording());
        leave.act();
        EXPECT_FALSE(Recording());
        c->clock.Advance(3000);
        EXPECT_FALSE(Recording());
        EXPECT_EQ(RecordedMs(), 1200);
        // Back in sentence study the panel is at rest with the recording
        // ready to be heard.
        if (st().mode.ModeIndex == 12) app().layout.MiniClose();
        form().TabImage[2].Click();
        EXPECT_TRUE(form().RecordCommand.Visible());
        EXPECT_FALSE(form().RecordStopCommand.Visible());
        EXPECT_TRUE(form().UserVoiceCommand.Enabled());
        form().UserVoiceCommand.Click();
        if (engine == 1) {
          EXPECT_EQ(c->recorderDevice.Mode(), platform::MciMode::Playing);
        } else {
          EXPECT_EQ(app().recorder.Commands().Send("status capture mode"), "playing");
        }
        c->clock.Advance(2000);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LeavingTest, ::testing::Values(Engine::Default, Engine::Backup),
                         [](const auto& info) {
                           return info.param == Engine::Backup ? "Backup" : "Default";
                         });

}  // namespace
}  // namespace program_test
