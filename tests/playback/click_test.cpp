// The clicks of the study views on the fake player and the fake voices: a
// tab, the sentence-study buttons, a word of the full text, and the English
// and Chinese voices that take over where no recording exists or the
// Chinese is read after the English.

#include <memory>

#include "platform/speech/fake_speech_voice.h"
#include "playback_fixture.h"
#include "ui/fake_host.h"

namespace playback_test {
namespace {

class Clicks : public Cycle {
 protected:
  // The labels of the full text of sentence n (its words, not the
  // closing label).
  std::vector<ui::Label*> WordsOf(long n) {
    std::vector<ui::Label*> out;
    long sentence = 1;
    for (auto& label : form->AllWordTextLabel) {
      if (label.Index() < 1) continue;
      if (label.Caption().rfind('#', 0) == 0) {
        ++sentence;
        continue;
      }
      if (sentence == n) out.push_back(&label);
    }
    return out;
  }
  std::vector<int> Underlined() {
    std::vector<int> out;
    for (auto& line : form->AllWordLine)
      if (line.Index() > 0 && line.Visible()) out.push_back(line.Index());
    return out;
  }
  // Gives the program fake voices; they live as long as the voice windows
  // keep them.
  void FakeVoices() {
    app.english.Make = [this] {
      auto v = std::make_unique<platform::FakeSpeechVoice>(
          clock, std::vector<platform::VoiceInfo>{{"en", "English", "en-us"}});
      v->SetMillisPerCharacter(140);  // "Hello" takes 700 ms
      english = v.get();
      return std::unique_ptr<platform::SpeechVoice>(std::move(v));
    };
    app.chinese.Make = [this] {
      auto v = std::make_unique<platform::FakeSpeechVoice>(
          clock, std::vector<platform::VoiceInfo>{{"cmn", "Chinese", "cmn"}});
      v->SetSpeakTime("一", 50);
      chinese = v.get();
      return std::unique_ptr<platform::SpeechVoice>(std::move(v));
    };
  }
  platform::FakeSpeechVoice* english = nullptr;
  platform::FakeSpeechVoice* chinese = nullptr;
};

TEST_F(Clicks, TabThenPlayButtonPlaysTheSentenceTheReadCountThenMovesOn) {
  auto& st = app.state;
  st.slots.TM[14] = "0";
  st.reading.PlayMode = 1;
  SetCounts(2, 1000);
  OpenLesson(1);
  ASSERT_TRUE(form->AllWordModePicture.Visible());
  // A sentence playing in the full text stops with the tab click.
  app.playback.SenPlayCommand_Click();
  clock.Advance(500);
  form->TabImage[2].Click();
  EXPECT_EQ(st.mode.ModeIndex, 2);
  EXPECT_TRUE(form->SenModePicture.Visible());
  EXPECT_FALSE(form->AllWordModePicture.Visible());
  EXPECT_EQ(player.State(), platform::PlayState::Paused);
  EXPECT_EQ(form->IconImage[16].Left(), form->TabImage[2].Left());
  clock.Advance(5000);
  EXPECT_EQ(Plays(), 1) << "nothing plays after the switch";

  // The panel shows sentence 1: its words, its Chinese and the counter.
  EXPECT_EQ(form->SenWordLabel[1].Caption(), "one");
  EXPECT_TRUE(form->SenWordLabel[1].Visible());
  EXPECT_EQ(form->SenChineseLabel.Caption(), "一");
  EXPECT_TRUE(form->SenChineseLabel.Visible());
  EXPECT_GT(form->SenChineseLabel.Top(), form->SenWordLabel[1].Top());
  EXPECT_EQ(form->Label1[9].Caption(), "1 / 3");
  EXPECT_TRUE(form->Command2.Visible());
  EXPECT_FALSE(form->SenBackCommand.Visible());

  player.ClearCalls();
  form->SenPlayCommand.Click();
  clock.Advance(1010);  // first play ends past 2 s
  EXPECT_EQ(Plays(), 1);
  clock.Advance(1000);  // the pause, then the second play
  EXPECT_EQ(Plays(), 2);
  clock.Advance(1010 + 1000);  // its end and the pause: on to sentence 2
  EXPECT_EQ(st.sentence.f, 2);
  EXPECT_EQ((std::vector<std::string>{"SetPosition 1", "SetPosition 1", "SetPosition 3"}), Seeks());
  EXPECT_EQ(form->SenChineseLabel.Caption(), "二");
  EXPECT_EQ(form->Label1[9].Caption(), "2 / 3");
  EXPECT_TRUE(form->SenBackCommand.Visible());
}

TEST_F(Clicks, LastSentenceShowsTheFirstSentenceButton) {
  auto& st = app.state;
  OpenLesson(2);
  Item("AutoNextLesson").SetChecked(false);
  form->SenNextCommand.Click();
  form->SenNextCommand.Click();
  EXPECT_EQ(st.sentence.f, 3);
  EXPECT_FALSE(form->SenNextCommand.Visible());
  ASSERT_TRUE(form->SenBegainCommand.Visible());
  form->SenBegainCommand.Click();
  EXPECT_EQ(st.sentence.f, 1);
  EXPECT_TRUE(form->SenNextCommand.Visible());
  player.ClearCalls();
  clock.Advance(500);  // sentence 1 plays half a second later
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});
  EXPECT_EQ(Plays(), 1);
}

TEST_F(Clicks, WordOfTheFullTextMakesItsSentenceCurrentAndPlaysIt) {
  auto& st = app.state;
  st.slots.TM[14] = "0";
  SetCounts(1, 10);
  OpenLesson(1, {Record({Word("one")}, "一", "1", "2"),
                 Record({Word("two"), Word("big", true), Word("cats")}, "二", "3", "4.5"),
                 Record({Word("three")}, "三", "5", "6")});
  const auto words = WordsOf(2);
  ASSERT_EQ(words.size(), 3u);
  words[2]->Click();
  EXPECT_EQ(st.sentence.f, 2);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 3"});
  EXPECT_EQ(Plays(), 1);
  // Only sentence 2 is underlined, with the separator before it.
  const int first = words[0]->Index();
  EXPECT_EQ(Underlined(), (std::vector<int>{first - 1, first, first + 1, first + 2}));
  // The clicked word is the current word.
  EXPECT_EQ(st.word.CurrentWriteIndex, 3);
  EXPECT_EQ(st.word.AllWriteIndex, words[2]->Index());
  clock.Advance(1510);
  EXPECT_EQ(st.sentence.CurrentReadCount, 1);

  // With the full-text read count 0 the click only puts the player at the
  // sentence start; the new sentence's current word is its new word.
  st.reading.AllReadCount = 0;
  player.ClearCalls();
  WordsOf(1)[0]->Click();
  words[0]->Click();
  EXPECT_EQ(Plays(), 0);
  EXPECT_EQ(Seeks().back(), "SetPosition 3");
  EXPECT_EQ(st.word.CurrentWriteIndex, 1);  // picked: "two"
  st.word.PickedWordIndex = 0;
  app.words.GetWord();
  EXPECT_EQ(st.word.CurrentWriteIndex, 2);  // the new word "big"
  EXPECT_EQ(st.word.CurrentWordIndex, 1);
  EXPECT_EQ(st.word.LessonNewWords, 1);
}

TEST_F(Clicks, EnglishVoiceSpeaksASentenceWithoutTimesOfALearnerBuiltCourse) {
  auto& st = app.state;
  FakeVoices();
  st.slots.TM[14] = "0";
  st.reading.PlayMode = 1;
  SetCounts(2, 1000);
  const std::string course = "[自建]课本1";
  WriteLesson(course, 1,
              Lesson({Record({Word("Hello")}, "你好", "0", "0"), Record({Word("Bye")}, "再见", "0", "0")}));
  st.mode.ModeIndex = 2;
  Open(course, 1);
  player.ClearCalls();
  form->SenPlayCommand.Click();
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(Plays(), 0) << "the player is left alone";
  clock.Advance(690);
  EXPECT_EQ(st.sentence.CurrentReadCount, 0);
  clock.Advance(110);  // the 100 ms watch sees the speech done
  EXPECT_EQ(st.sentence.CurrentReadCount, 1);
  EXPECT_EQ(st.stats.TodaySenRead, 1);
  clock.Advance(1000 + 800);  // the pause, then the second speech
  EXPECT_EQ(st.sentence.CurrentReadCount, 2);
  clock.Advance(1000);  // on to sentence 2, spoken in turn
  EXPECT_EQ(st.sentence.f, 2);
  EXPECT_EQ(english->Heard(), (std::vector<std::string>{"Hello", "Hello"}));
  clock.Advance(2000);
  EXPECT_EQ(english->Heard().back(), "Bye");
}

TEST_F(Clicks, ChineseIsReadTheSetTimesASecondApartThenTheReadingMovesOn) {
  auto& st = app.state;
  FakeVoices();
  st.slots.TM[14] = "1";
  st.slots.TM[13] = "2";
  st.reading.PlayMode = 1;
  SetCounts(1, 10);
  OpenLesson(2);
  form->TabImage[2].Click();
  form->SenPlayCommand.Click();
  clock.Advance(1010 + 10);  // the sentence and its pause
  ASSERT_NE(chinese, nullptr);
  EXPECT_EQ(chinese->Log().back(), "Speak 一");
  EXPECT_EQ(st.sentence.f, 1);
  clock.Advance(1120);  // heard (50 ms), seen (100 ms poll), a second: the second reading
  EXPECT_EQ(chinese->Heard().size(), 1u);
  EXPECT_EQ(chinese->Log().back(), "Speak 一");
  clock.Advance(50 + 100 + 1000);
  EXPECT_EQ(chinese->Heard().size(), 2u);
  EXPECT_EQ(st.sentence.f, 2) << "after the last reading sentence study moves on";

  // A sentence started during the reading drops its repeat and the move on.
  app.playback.VoicePause();
  st.sentence.f = 1;
  app.sentence.GoToSentence();
  form->SenPlayCommand.Click();
  clock.Advance(1020);
  ASSERT_TRUE(app.chinese.Timer1.Enabled());
  form->SenPlayCommand.Click();
  EXPECT_FALSE(app.chinese.Timer1.Enabled());
  EXPECT_FALSE(app.chinese.Timer4.Enabled());
}

TEST_P(OnEngine, RightPressOnThePlayButtonOpensTheSpeedMenuOnTheDefaultEngineOnly) {
  ui::FakeHost host(desktop);
  OpenLesson(2);
  form->SenPlayCommand.RaiseMouseDown(ui::kRightButton, 0, 0, 0);
  if (Backup()) {
    EXPECT_TRUE(host.popups.empty());
  } else {
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(host.popups[0].menu, &Item("RightMenu"));
  }
}

}  // namespace
}  // namespace playback_test
