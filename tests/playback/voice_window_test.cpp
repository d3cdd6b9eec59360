// The English and Chinese voice windows: loaded hidden to speak, shown by
// their menu items to choose voice, rate and readings (kept in the settings
// slots); the watches that follow a spoken word or sentence and the Chinese
// readings, and what happens when nothing can be spoken.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/fake_desktop.h"
#include "platform/speech/fake_speech_voice.h"
#include "platform/windowing/window_system.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

const std::vector<platform::VoiceInfo> kVoices = {{"en-us", "English (America)", "en-us"},
                                                  {"en-gb", "English (Great Britain)", "en-gb"},
                                                  {"cmn", "Chinese (Mandarin)", "cmn"}};

class VoiceWindows : public Cycle {
 protected:
  VoiceWindows() : services(folder.path().string()) {
    app.windows = &windows;
    app.desktopServices = &services;
    app.english.Make = [this] { return Make(&english); };
    app.chinese.Make = [this] { return Make(&chinese); };
  }
  std::unique_ptr<platform::SpeechVoice> Make(platform::FakeSpeechVoice** out) {
    ++made;
    if (noVoice) return nullptr;
    auto v = std::make_unique<platform::FakeSpeechVoice>(clock, kVoices);
    v->SetMillisPerCharacter(100);
    *out = v.get();
    return v;
  }
  // Notices shown so far.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& s : dialogs.shown) out.push_back(s.text);
    return out;
  }
  std::string* tm = app.state.slots.TM;
  app::State& st() { return app.state; }
  platform::FakeWindowSystem windows;
  platform::FakeDesktop services;
  platform::FakeSpeechVoice* english = nullptr;
  platform::FakeSpeechVoice* chinese = nullptr;
  bool noVoice = false;
  int made = 0;
};

TEST_F(VoiceWindows, EnglishSettingsAreShownCentredAndWriteTheSlotsAtOnce) {
  tm[2] = "1";
  tm[3] = "4";
  app.statisticsPage.BindMenus(app.form2());  // the tools menu's owner
  Item("ytg", 7).RaiseClick();
  voices::Form7* w = app.english.Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(w->Left(), (windows.screen.width - w->Width()) / 2);
  EXPECT_EQ(w->Top(), (windows.screen.height - w->Height()) / 2);
  // Owned by the main window, as the add-sentence window it is also
  // opened from is.
  EXPECT_EQ(w->Owner(), form.get());
  ASSERT_EQ(w->VoiceCB.ListCount(), 3);
  EXPECT_EQ(w->VoiceCB.List(1), "English (Great Britain)");
  EXPECT_EQ(w->VoiceCB.ListIndex(), 1);
  EXPECT_EQ(english->VoiceIndex(), 1);
  EXPECT_EQ(english->Volume(), 100);
  EXPECT_EQ(w->RateSldr.Value(), 4);

  w->VoiceCB.HostSelected(0);
  EXPECT_EQ(english->VoiceIndex(), 0);
  EXPECT_EQ(tm[2], "0");
  w->RateSldr.HostScrolled(-6);
  EXPECT_EQ(english->Rate(), -6);
  EXPECT_EQ(tm[3], "-6");
  // A click on the slider's track moves it by its large step.
  w->RateSldr.HostChanged(-1);
  EXPECT_EQ(english->Rate(), -1);
  EXPECT_EQ(tm[3], "-1");

  // The test text is spoken, no watch follows it.
  w->Text1.SetText("good morning");
  w->Command3.Click();
  EXPECT_EQ(english->Log().back(), "Speak good morning");
  EXPECT_FALSE(app.english.Timer1.Enabled());
  EXPECT_FALSE(app.english.Timer3.Enabled());
  clock.Advance(200);
  EXPECT_EQ(st().speech.TsRead, 1) << "the state watch runs while the window is loaded";

  // "确定" hides the window; it stays loaded with its voice.
  w->Command4.Click();
  EXPECT_FALSE(w->Visible());
  EXPECT_EQ(app.english.Window(), w);
  clock.Advance(5000);
  EXPECT_EQ(st().speech.TsRead, 0);

  w->Label3.Click();
  ASSERT_FALSE(services.Log().empty());
  EXPECT_EQ(services.Log().back(), "OpenUrl " + app.english.DownloadPage);
  EXPECT_EQ(made, 1);
}

// On a 120-DPI screen both windows are scaled when they load to speak, and
// stay hidden until their menu item shows them.
TEST_F(VoiceWindows, LoadedOnAScaledScreenTheyAreScaledAndStayHidden) {
  st().display.DPI = 120;
  app.english.Load();
  app.chinese.Load();
  for (voices::VoiceForm* w : {static_cast<voices::VoiceForm*>(app.english.Window()),
                               static_cast<voices::VoiceForm*>(app.chinese.Window())}) {
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Visible()) << w->Name();
    EXPECT_DOUBLE_EQ(w->Width(), 6450 * 0.8) << w->Name();
  }
}

// Stored values that are no voice, no rate or no count.
TEST_F(VoiceWindows, BadSlotsLeaveTheVoiceDefaultsAndKeepTheirText) {
  const struct {
    const char* voice;
    const char* rate;
    int listIndex;
    int voiceIndex;  // a voice outside the list leaves the default voice
    int rate_shown;
  } cases[] = {{"99", "2", -1, 0, 2},
               {"1", "abc", 1, 1, 0},
               {"1", "15", 1, 1, 0},
               {"-1", "-10", -1, 0, -10},
               {"1e30", "1e30", -1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.voice) + " / " + c.rate);
    tm[2] = c.voice;
    tm[3] = c.rate;
    app.english.ShowSettings();
    voices::Form7& w = *app.english.Window();
    EXPECT_EQ(w.VoiceCB.ListIndex(), c.listIndex);
    EXPECT_EQ(english->VoiceIndex(), c.voiceIndex);
    EXPECT_EQ(w.RateSldr.Value(), c.rate_shown);
    EXPECT_EQ(tm[2], c.voice);
    EXPECT_EQ(tm[3], c.rate);
    app.english.Unload();
    EXPECT_EQ(app.english.Window(), nullptr);
  }
  const struct {
    const char* count;
    int listIndex;
  } counts[] = {{"0", -1}, {"9", -1}, {"x", -1}, {"3", 2}, {"5", 4}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.count);
    tm[13] = c.count;
    app.chinese.ShowSettings();
    EXPECT_EQ(app.chinese.Window()->Owner(), form.get());
    EXPECT_EQ(app.chinese.Window()->Combo1.ListIndex(), c.listIndex);
    EXPECT_EQ(tm[13], c.count);
    app.chinese.Unload();
  }
}

TEST_F(VoiceWindows, ChineseSettingsWriteCountRevealVoiceAndRate) {
  tm[11] = "2";
  tm[12] = "0";
  tm[13] = "1";
  tm[23] = "0";
  Item("bjk", 3).RaiseClick();
  voices::Form16* w = app.chinese.Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(w->VoiceCB.ListIndex(), 2);
  EXPECT_EQ(chinese->VoiceIndex(), 2);
  EXPECT_EQ(w->Combo1.ListIndex(), 0);
  EXPECT_EQ(w->Check1.Value(), 0);
  w->Combo1.HostSelected(1);
  EXPECT_EQ(tm[13], "2");
  w->Check1.Click();
  EXPECT_EQ(w->Check1.Value(), 1);
  EXPECT_EQ(tm[23], "1");
  w->RateSldr.HostScrolled(3);
  EXPECT_EQ(tm[12], "3");
  w->ExitCommand.Click();
  EXPECT_FALSE(w->Visible());
  EXPECT_TRUE(app.chinese.Loaded());
}

// Chinese reading after the English in the full text: TM13 readings a
// second apart, the Chinese revealed once, then the next sentence.
TEST_F(VoiceWindows, ChineseIsReadTheSetNumberOfTimesThenTheReadingMovesOn) {
  const struct {
    const char* count;
    int readings;
  } cases[] = {{"2", 2}, {"1", 1}, {"0", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    tm[13] = c.count;
    tm[23] = "1";
    tm[24] = "1";
    SetCounts(1, 1000);
    OpenLesson(1);
    int reveals = 0;
    app.chinese.AutoShowChinese = [&] { ++reveals; };
    st().sentence.CurrentReadCount = 1;  // the English was heard
    app.chinese.Read();
    // Each reading, the watch seeing its end, then a second.
    clock.Advance(1000);
    EXPECT_EQ(chinese->Heard().size(), 1u);
    EXPECT_TRUE(app.chinese.Timer4.Enabled()) << "in the second after the reading";
    clock.Advance(500);
    if (c.readings == 2) {
      EXPECT_EQ(st().sentence.f, 1);
      clock.Advance(1500);
      EXPECT_EQ(chinese->Heard().size(), 2u);
    }
    EXPECT_EQ(st().sentence.f, 2) << "the full text moves on after the last pause";
    EXPECT_EQ(reveals, 1);
    EXPECT_FALSE(app.chinese.Timer1.Enabled());
    app.chinese.Unload();
  }
}

TEST_F(VoiceWindows, AnEmptyChineseLineStillWaitsItsSecondsBeforeMovingOn) {
  tm[13] = "2";
  tm[24] = "1";
  SetCounts(1, 1000);
  OpenLesson(1, {Record({Word("one")}, "", "1", "2"), Record({Word("two")}, "二", "3", "4")});
  st().sentence.CurrentReadCount = 1;
  app.chinese.Read();
  clock.Advance(2150);
  EXPECT_EQ(st().sentence.f, 1);
  clock.Advance(150);
  EXPECT_EQ(st().sentence.f, 2);
}

// A new sentence drops the Chinese voice's pending repeat and continuation
// whether or not Chinese reading after the English is on.
TEST_F(VoiceWindows, PlayingASentenceDropsThePendingChineseReading) {
  for (const char* tm14 : {"0", "1"}) {
    SCOPED_TRACE(tm14);
    tm[13] = "3";
    tm[14] = tm14;
    OpenLesson(3);
    app.chinese.Read();
    clock.Advance(300);  // in the pause after the first reading
    EXPECT_TRUE(app.chinese.Timer4.Enabled());
    app.playback.SenNextCommand_Click();
    EXPECT_FALSE(app.chinese.Timer1.Enabled());
    EXPECT_FALSE(app.chinese.Timer4.Enabled());
    clock.Advance(5000);
    const auto& heard = chinese->Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string("一")), 1)
        << "no repeat of the sentence before";
    app.chinese.Unload();
  }
}

// A sentence nobody hears counts nothing and starts no pause: minimised,
// or no voice at all. The first failure to speak says so once.
TEST_F(VoiceWindows, AnUnspokenSentenceStopsTheReadingInsteadOfCountingIt) {
  const struct {
    const char* name;
    bool minimised, noVoice;
  } cases[] = {{"minimised", true, false}, {"no voice", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    noVoice = c.noVoice;
    dialogs.shown.clear();
    OpenLesson(1);
    form->SetWindowState(c.minimised ? ui::WindowState::kMinimized : ui::WindowState::kNormal);
    const long read = st().sentence.CurrentReadCount;
    const long studied = st().stats.TodaySenRead;
    for (int i = 0; i < 2; ++i) {
      app.english.SpeakSentence();
      clock.Advance(3000);
    }
    EXPECT_EQ(st().sentence.CurrentReadCount, read);
    EXPECT_EQ(st().stats.TodaySenRead, studied);
    EXPECT_FALSE(app.playback.Timer5.Enabled());
    EXPECT_FALSE(app.english.Timer3.Enabled());
    if (c.noVoice) {
      ASSERT_EQ(Notices().size(), 1u) << "one notice in a run";
      EXPECT_NE(Notices()[0].find("英文电子语音"), std::string::npos);
    } else {
      EXPECT_TRUE(Notices().empty());
    }
    form->SetWindowState(ui::WindowState::kNormal);
    app.english.Unload();
  }
}

// Without a Chinese voice the reading still waits and moves on.
TEST_F(VoiceWindows, WithoutAChineseVoiceTheReadingWaitsAndGoesOn) {
  noVoice = true;
  tm[13] = "2";
  tm[24] = "1";
  SetCounts(1, 1000);
  OpenLesson(1);
  st().sentence.CurrentReadCount = 1;
  app.chinese.Read();
  // Two readings that end at once, each followed by its second.
  clock.Advance(1900);
  EXPECT_EQ(st().sentence.f, 1);
  clock.Advance(400);
  EXPECT_EQ(st().sentence.f, 2);
  // Told once (the fixture's folder also refuses the dictionary's save of
  // the looked-up word, a notice of its own).
  const std::vector<std::string> notices = Notices();
  EXPECT_EQ(std::count_if(
                notices.begin(), notices.end(),
                [](const std::string& n) { return n.find("中文电子语音") != std::string::npos; }),
            1)
      << testing::PrintToString(notices);
}

// The end of a spoken word runs the word's follow-ups, as a recording's.
TEST_F(VoiceWindows, TheWordWatchRunsTheFollowUpsOfTheMode) {
  OpenLesson(6);
  const long words = st().stats.TodayWordRead;
  app.english.SpeakWord("hello");
  EXPECT_TRUE(app.english.Timer1.Enabled());
  clock.Advance(450);
  EXPECT_FALSE(app.playback.Timer25_11.Enabled()) << "still speaking";
  clock.Advance(200);
  EXPECT_TRUE(app.playback.Timer25_11.Enabled());
  EXPECT_FALSE(app.english.Timer1.Enabled());
  EXPECT_EQ(st().stats.TodayWordRead, words + 1);

  app.playback.Timer25_11.SetEnabled(false);
  st().mode.ModeIndex = 8;
  st().word.ClickWordRead = true;
  app.english.SpeakWord("hi");
  clock.Advance(400);
  EXPECT_TRUE(app.playback.Timer25_29.Enabled());
  EXPECT_EQ(app.playback.Timer25_29.Interval(), 800);
  EXPECT_FALSE(app.playback.Timer25_11.Enabled());
}

}  // namespace
}  // namespace playback_test

namespace playback_test {
namespace {

// Word browse: a word without a recording is spoken by the English voice
// its count of times with the word pause between, then the sentence plays,
// or with "不朗读" the panel moves on in automatic mode and stays in manual.
TEST_F(VoiceWindows, WordBrowseReadsTheWordItsCountThenTheSentenceOrTheNextWord) {
  const struct {
    const char* name;
    bool noSentence, automatic;
  } cases[] = {{"sentence", false, true},
               {"不朗读, automatic", true, true},
               {"不朗读, manual", true, false}};
  // Counted outside the loop: the panel's hook outlives each round.
  int views = 0;
  app.words.WordView = [&] { ++views; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenLesson(6, {Record({Word("one", true)}, "一", "1", "2"),
                   Record({Word("two", true)}, "二", "3", "4")});
    clock.Advance(100);  // the load parks the player in the word modes
    app.playback.VoicePause();
    ClearCalls();
    Item("RecordModeReadSet", 0).SetChecked(c.noSentence);
    st().reading.WordReadCount = 3;
    st().reading.WordAutoMode = c.automatic;
    st().word.PlayStateNum = 0;
    app.playback.Timer25_11.SetInterval(2000);  // "2秒"
    views = 0;
    form->WordEnglishTextLabel.SetCaption("hello");  // no recording
    app.playback.ReadWord();
    auto spoken = [&] {
      const auto& log = english->Log();
      return std::count(log.begin(), log.end(), std::string("Speak hello"));
    };
    // "hello" takes 500 ms, its end is seen within 100 ms, then 2 s.
    clock.Advance(700);
    EXPECT_EQ(spoken(), 1);
    clock.Advance(2000);
    EXPECT_EQ(spoken(), 2);
    EXPECT_EQ(Plays(), 0);
    clock.Advance(2600);
    EXPECT_EQ(spoken(), 3);
    clock.Advance(2600);
    EXPECT_EQ(spoken(), 3) << "read its count of times";
    EXPECT_EQ(st().word.PlayStateNum, 0);
    // Moving on to the next word's sentence parks the player there: the
    // word modes start each new sentence and pause it at once.
    const bool movedOn = c.noSentence && c.automatic;
    EXPECT_EQ(Plays(), c.noSentence && !movedOn ? 0 : 1);
    EXPECT_EQ(views > 0, movedOn);
    app.english.Unload();
    app.playback.VoicePause();
    app.playback.ReadTimer.SetEnabled(false);
  }
}

}  // namespace
}  // namespace playback_test
