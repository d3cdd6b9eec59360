// Sentences without times ("#0#0#"): spoken by the English voice in a
// learner-built course, silent in every other course; either way the lesson
// player is left paused and the listening clock stops.

#include <functional>
#include <memory>

#include "platform/speech/fake_speech_voice.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

class Untimed : public OnEngine {
 protected:
  // A lesson of `course` whose sentence 2 has no times, with a 10 s media
  // file on both engines.
  void OpenMixed(const std::string& course, int mode) {
    WriteLesson(
        course, 1,
        Lesson({Record({Word("one")}, "一", "1", "2"), Record({Word("Hello")}, "你好", "0", "0"),
                Record({Word("three")}, "三", "5", "6")}));
    Touch("Sound/" + course + "/1.mp3");
    const std::string media = app.lesson.MediaPathFor(course, 1);
    player.AddMedia(media, 10);
    mci.Media().AddMedia(media, 10);
    st().mode.ModeIndex = mode;
    Open(course, 1);
    clock.Advance(1);
    app.playback.ReadTimer.SetEnabled(false);
    app.playback.VoicePause();
    ClearCalls();
  }
  void FakeEnglish() {
    app.english.Make = [this] {
      auto v = std::make_unique<platform::FakeSpeechVoice>(
          clock, std::vector<platform::VoiceInfo>{{"en", "English", "en-us"}});
      v->SetMillisPerCharacter(140);  // "Hello" takes 700 ms
      english = v.get();
      return std::unique_ptr<platform::SpeechVoice>(std::move(v));
    };
  }
  app::State& st() { return app.state; }
  bool Playing() const { return LessonMedia().State() == platform::PlayState::Playing; }

  platform::FakeSpeechVoice* english = nullptr;
};

// Moving from a timed sentence that plays to the untimed one of a
// learner-built course: the voice speaks it and the file does not play on.
TEST_P(Untimed, LearnerCourseLeavesThePlayerPausedWhileTheVoiceSpeaks) {
  auto fullTextClick = [this] {
    for (auto& label : form->AllWordTextLabel)
      if (label.Index() > 0 && label.Caption() == "Hello") return label.Click();
    FAIL() << "no label of sentence 2";
  };
  const struct Move {
    const char* name;
    int mode;
    long from;
    std::function<void()> go;
  } moves[] = {
      {"下一句", 2, 1, [this] { form->SenNextCommand.Click(); }},
      {"上一句", 2, 3, [this] { form->SenBackCommand.Click(); }},
      {"full-text click", 1, 1, fullTextClick},
  };
  FakeEnglish();
  st().slots.TM[14] = "0";
  st().slots.TM[24] = "0";  // the learner moves on by hand
  st().reading.PlayMode = 0;
  SetCounts(1, 10);
  OpenMixed("[自建]课本1", 2);
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    st().mode.ModeIndex = m.mode;
    app.modes.ModeSelect();  // the panel of the move is shown
    st().sentence.f = m.from;
    app.sentence.GoToSentence();
    app.playback.SenPlayCommand_Click();
    clock.Advance(300);
    ASSERT_TRUE(Playing());
    m.go();
    EXPECT_EQ(st().sentence.f, 2);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Log().back(), "Speak Hello");
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(app.study.Timer25_21.Enabled());
    const double listened = st().stats.SpokenTime;
    clock.Advance(10000);
    EXPECT_FALSE(Playing()) << "the file plays on";
    EXPECT_EQ(st().stats.SpokenTime, listened);
    EXPECT_EQ(english->Heard().back(), "Hello");
    EXPECT_EQ(st().sentence.CurrentReadCount, 1);  // the speech, counted once
  }
}

// In any other course a sentence without times plays nothing and counts
// nothing; continuous play moves on past it after the mode's pause.
TEST_P(Untimed, OtherCourseSkipsTheSentenceAfterThePause) {
  struct Case {
    int mode;
    const char* name;
  } cases[] = {{1, "full text"}, {2, "sentence study"}, {12, "mini bar"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st().slots.TM[14] = "0";
    st().slots.TM[24] = "1";    // continuous full text
    st().reading.PlayMode = 1;  // sentence study moves on by itself
    SetCounts(2, 1000);
    OpenMixed(kCourse, c.mode);
    st().sentence.f = 2;
    app.sentence.GoToSentence();
    const long read = st().stats.TodaySenRead;
    const double listened = st().stats.SpokenTime;
    app.playback.SenPlayCommand_Click();
    clock.Advance(1005);
    EXPECT_EQ(Plays(), 0);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(st().sentence.f, 2) << "the pause is not over";
    clock.Advance(10);
    EXPECT_EQ(st().sentence.f, 3);
    EXPECT_EQ(st().stats.TodaySenRead, read);
    EXPECT_EQ(st().stats.SpokenTime, listened);
    EXPECT_EQ(Plays(), 1) << "sentence 3 plays";
    EXPECT_EQ(Seeks().back(), "SetPosition 5");
    app.playback.ReadTimer.SetEnabled(false);
    app.playback.VoicePause();
  }
}

TEST_P(Untimed, OtherCoursePausesWhatPlaysAndRepeatOnlyModesStop) {
  st().slots.TM[14] = "0";
  st().reading.PlayMode = 1;
  SetCounts(3, 10);
  OpenMixed(kCourse, 2);
  // Sentence 1 plays; the learner moves on by hand to sentence 2.
  app.playback.SenPlayCommand_Click();
  clock.Advance(300);
  ASSERT_TRUE(Playing());
  form->SenNextCommand.Click();
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(app.study.Timer25_21.Enabled());
  clock.Advance(30);
  EXPECT_EQ(st().sentence.f, 3) << "one pause, not three silent repeats";
  EXPECT_EQ(st().stats.TodaySenRead, 0);
  app.playback.ReadTimer.SetEnabled(false);
  app.playback.VoicePause();
  // The word dictation repeats its sentence only: nothing plays, nothing
  // follows.
  st().mode.ModeIndex = 4;
  st().sentence.f = 2;
  app.sentence.GoToSentence();
  ClearCalls();
  app.playback.SenPlayCommand_Click();
  clock.Advance(3000);
  EXPECT_EQ(Plays(), 0);
  EXPECT_EQ(st().sentence.f, 2);
  EXPECT_FALSE(app.playback.Timer4.Enabled());
  EXPECT_EQ(st().stats.TodaySenRead, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Untimed, ::testing::Values(Engine::Default, Engine::Backup),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace playback_test
