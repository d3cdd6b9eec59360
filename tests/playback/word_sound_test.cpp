// Word sounds on both engines: the recording when the program folder holds
// one, the English voice otherwise; what follows the end of a word sound;
// the two commands that open the sound folders.

#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/desktop/fake_desktop.h"
#include "platform/speech/fake_speech_voice.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

namespace fs = std::filesystem;

class WordSound : public OnEngine {
 protected:
  WordSound() : word(clock), desktopServices(folder.path().string()) {
    app.playback.WordPlayer = &word;
    app.desktopServices = &desktopServices;
    app.english.Make = [this] {
      auto v = std::make_unique<platform::FakeSpeechVoice>(
          clock, std::vector<platform::VoiceInfo>{{"en", "English", "en-us"}});
      v->SetMillisPerCharacter(100);
      voices.push_back(v.get());
      return std::unique_ptr<platform::SpeechVoice>(std::move(v));
    };
  }
  ~WordSound() override { app.playback.WordPlayer = nullptr; }

  // A recording of `seconds` under the program folder, known to both
  // engines' fake players.
  std::string AddRecording(const std::string& rel, double seconds = 0.5) {
    Touch(rel);
    const std::string path = Path(rel).string();
    word.AddMedia(path, seconds);
    wordMci.Media().AddMedia(path, seconds);
    return path;
  }
  void Ask(const std::string& w) {
    form->WordEnglishTextLabel.SetCaption(w);
    app.playback.ReadWord();
  }
  // The recordings opened on the word player of the engine in use.
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    const auto& calls =
        Backup() ? const_cast<platform::FakeMciDevice&>(wordMci).Media().Calls() : word.Calls();
    for (const auto& c : calls)
      if (c.rfind("Open ", 0) == 0 && c.size() > 5) out.push_back(c.substr(5));
    return out;
  }
  std::vector<std::string> Spoken() const {
    std::vector<std::string> out;
    for (const auto* v : voices)
      for (const auto& l : v->Log())
        if (l.rfind("Speak ", 0) == 0) out.push_back(l.substr(6));
    return out;
  }

  platform::FakeMediaPlayer word;
  platform::FakeDesktop desktopServices;
  std::vector<platform::FakeSpeechVoice*> voices;
};

TEST_P(WordSound, RecordingIsFoundWithoutRegardToCaseAndPlays) {
  OpenLesson(2);
  const std::string file = AddRecording("Word/a/apple.wav");
  Ask("Apple");
  EXPECT_TRUE(Opened().empty()) << "nothing sounds before the 10 ms are up";
  clock.Advance(10);
  EXPECT_EQ(Opened(), std::vector<std::string>{file});
  if (Backup()) {
    const auto& c = wordMci.Commands();
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(c.end() - 3, c.end()),
              (std::vector<std::string>{"close", "open", "play"}));
  }
  clock.Advance(1);
  EXPECT_EQ((Backup() ? wordMci.Media() : word).State(), platform::PlayState::Playing);
  EXPECT_TRUE(Spoken().empty());
  // The next word closes the last one's file before it opens its own.
  const std::string next = AddRecording("Word/b/book.wav");
  Ask("book");
  clock.Advance(10);
  EXPECT_EQ(Opened(), (std::vector<std::string>{file, next}));
}

TEST_P(WordSound, AsksWithinTenMillisecondsGiveOneSound) {
  OpenLesson(2);
  AddRecording("Word/a/apple.wav");
  Ask("apple");
  clock.Advance(6);
  Ask("apple");
  clock.Advance(20);
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_P(WordSound, WordWithoutRecordingOrNoFileNameIsSpoken) {
  OpenLesson(2);
  // A file outside the word folders that a bad word could reach.
  AddRecording("Word/x.wav");
  AddRecording("x.wav");
  const std::vector<std::string> words = {
      "missing", "", "a/../x", "..", "a\\..\\..\\x", std::string("a\x01", 2), "..\\x"};
  for (const std::string& w : words) {
    Ask(w);
    clock.Advance(10);
    clock.Advance(3000);
  }
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(Spoken(), words);
}

TEST_P(WordSound, VoiceCutsOffItsSentenceExceptInWordDictation) {
  OpenLesson(1);
  for (int mode : {1, 4}) {
    app.state.mode.ModeIndex = mode;
    app.english.Load();
    ASSERT_FALSE(voices.empty());
    const std::size_t made = voices.size();
    voices.back()->Speak("a sentence");
    clock.Advance(100);  // the voice window's watch sees it speaking
    ASSERT_EQ(app.state.speech.TsRead, 1);
    Ask("missing");
    clock.Advance(10);
    if (mode == 4) {
      // Queued behind the sentence on the same voice.
      EXPECT_EQ(voices.size(), made);
      clock.Advance(3000);
      EXPECT_EQ(voices.back()->Heard(), (std::vector<std::string>{"a sentence", "missing"}));
    } else {
      // The voice window was unloaded, which cut the sentence off, and made
      // again for the word alone.
      ASSERT_EQ(voices.size(), made + 1);
      EXPECT_EQ(voices.back()->Log(), std::vector<std::string>{"Speak missing"});
    }
    clock.Advance(3000);
    app.english.Unload();
  }
}

// A learner's own sentence being spoken, the learner asks for a word (the
// look-up): the sentence gives way to the word, and the stop of what plays
// that a tab click makes ends neither the word nor starts the sentence's
// follow-ups.
TEST_P(WordSound, AWordAskedForWhileASentenceIsSpokenGoesOnThroughATabClick) {
  auto& st = app.state;
  OpenLesson(2,
             {Record({Word("Hello"), " ", Word("there")}, "你好", "0", "0"),
              Record({Word("Good"), " ", Word("morning")}, "早上好", "0", "0")},
             "[自建]课本1");
  st.reading.SenReadCount = 3;
  form->SenPlayCommand.Click();
  clock.Advance(200);
  ASSERT_EQ(st.speech.TsRead, 1) << "the sentence is not spoken";
  Ask("elephant");
  clock.Advance(10);
  ASSERT_FALSE(voices.empty());
  platform::FakeSpeechVoice& voice = *voices.back();
  ASSERT_EQ(voice.State(), platform::SpeechState::Speaking);
  form->TabImage[1].Click();
  EXPECT_EQ(voice.State(), platform::SpeechState::Speaking) << "the tab click cut the word";
  EXPECT_EQ(std::count(voice.Log().begin(), voice.Log().end(), "Stop"), 0);
  clock.Advance(3000);
  EXPECT_EQ(voice.Heard(), std::vector<std::string>{"elephant"});
  EXPECT_EQ(st.stats.TodayWordRead, 1);
  EXPECT_EQ(st.sentence.CurrentReadCount, 0) << "the cut-off sentence was counted";
  EXPECT_EQ(st.sentence.f, 1);
  // Nothing is spoken after it: no repeat of the sentence, no move on.
  const std::size_t made = voices.size();
  clock.Advance(10000);
  EXPECT_EQ(voices.size(), made);
  EXPECT_EQ(voice.Heard(), std::vector<std::string>{"elephant"});
  EXPECT_EQ(st.sentence.f, 1);
}

TEST_P(WordSound, EndOrEarlyStopRunsTheFollowUpsOnce) {
  auto& st = app.state;
  OpenLesson(6);
  st.word.CurrentWord = "apple";
  AddRecording("Word/a/apple.wav", 0.5);
  // Played to its end.
  Ask("apple");
  clock.Advance(11);
  EXPECT_FALSE(app.playback.Timer25_11.Enabled());
  clock.Advance(600);
  EXPECT_TRUE(app.playback.Timer25_11.Enabled());
  EXPECT_EQ(st.stats.TodayWordRead, 1);
  app.playback.Timer25_11.SetEnabled(false);
  // Stopped early; a second stop and the next word's opening count nothing.
  Ask("apple");
  clock.Advance(11);
  clock.Advance(100);
  app.playback.WordSoundStop();
  clock.Advance(1);
  EXPECT_TRUE(app.playback.Timer25_11.Enabled());
  EXPECT_EQ(st.stats.TodayWordRead, 2);
  app.playback.WordSoundStop();
  Ask("apple");
  clock.Advance(10);
  EXPECT_EQ(st.stats.TodayWordRead, 2);
  // Listen and pick with the pointer on the word: it is heard again 800 ms
  // after its end.
  st.mode.ModeIndex = 8;
  st.word.ClickWordRead = true;
  clock.Advance(600);
  EXPECT_EQ(st.stats.TodayWordRead, 3);
  EXPECT_TRUE(app.playback.Timer25_29.Enabled());
  const std::size_t opened = Opened().size();
  clock.Advance(810);
  EXPECT_EQ(Opened().size(), opened + 1);
}

TEST_P(WordSound, WordFillInPlaysTheSentenceAfterTheWordOnTheDefaultEngineOnly) {
  auto& st = app.state;
  // The fill-in's own reading of each new word ("提示读音") stays out of it.
  Item("CurrentWordRead").SetChecked(false);
  OpenLesson(9);
  ASSERT_TRUE(Item("ReadWordSen").Checked());
  // The fill-in mode starts each new sentence and pauses it at once.
  clock.Advance(100);
  const long before = Plays();
  AddRecording("Word/o/one.wav", 0.5);
  st.speech.NoteReadSen = false;
  Ask("one");
  clock.Advance(600);
  EXPECT_EQ(st.stats.TodayWordRead, 1);
  EXPECT_EQ(Plays() - before, Backup() ? 0 : 1);
  EXPECT_EQ(st.speech.NoteReadSen, !Backup());
}

// Half speed is the sentence player's alone: a word heard under "慢速"
// plays at the normal rate, and its player is never given a rate.
TEST_P(WordSound, WordsKeepTheNormalRateUnderSlowSpeed) {
  if (Backup()) GTEST_SKIP() << "the backup engine has one speed";
  OpenLesson(2);
  const std::string file = AddRecording("Word/o/one.wav", 0.5);
  Item("SenSpeedSet", 1).RaiseClick();
  ASSERT_EQ(player.Rate(), 0.5);
  Ask("one");
  clock.Advance(100);
  EXPECT_EQ(Opened(), std::vector<std::string>{file});
  EXPECT_EQ(word.Rate(), 1.0);
  for (const std::string& call : word.Calls()) EXPECT_NE(call.rfind("SetRate", 0), 0u) << call;
}

INSTANTIATE_TEST_SUITE_P(Engines, WordSound, ::testing::Values(Engine::Default, Engine::Backup),
                         [](const auto& info) { return EngineName(info.param); });

class SoundFolders : public Cycle {
 protected:
  SoundFolders() : services(folder.path().string()) { app.desktopServices = &services; }
  platform::FakeDesktop services;
};

TEST_F(SoundFolders, TheWordFolderOpensThroughTheDesktopOrIsNamedWhenMissing) {
  OpenLesson(2);
  fs::create_directories(Path("Word/a"));
  form->WordEnglishTextLabel.SetCaption("Apple");
  app.playback.WordSoundDir();
  EXPECT_EQ(services.Log(), std::vector<std::string>{"OpenPath " + Path("Word/a").string()});
  EXPECT_TRUE(dialogs.shown.empty());

  // A folder that is not there, a word that is no bare name, no desktop.
  for (const char* word : {"zebra", "/etc", ""}) {
    form->WordEnglishTextLabel.SetCaption(word);
    app.playback.WordSoundDir();
  }
  app.desktopServices = nullptr;
  form->WordEnglishTextLabel.SetCaption("apple");
  app.playback.WordSoundDir();
  EXPECT_EQ(services.Log().size(), 1u);
  ASSERT_EQ(dialogs.shown.size(), 4u);
  EXPECT_NE(dialogs.shown[0].text.find("Word/z"), std::string::npos);
  EXPECT_NE(dialogs.shown[3].text.find("无法打开"), std::string::npos);
  for (const auto& d : dialogs.shown) EXPECT_EQ(d.title, "提示");
  EXPECT_FALSE(fs::exists(Path("Word/z")));
}

// A learner's own course gets its sound folder made, since its recording
// goes there; another course's missing folder is only named.
TEST_F(SoundFolders, ACoursesSoundFolderIsMadeOnlyForTheLearnersOwnCourse) {
  OpenLesson(2);
  fs::create_directories(Path("Sound/[自建]课本1"));
  fs::create_directories(Path("Sound/英语课本"));
  std::ofstream(Path("Sound/[自建]课本3")) << "a file, no folder";
  const struct {
    const char* course;
    bool opened;      // the folder opened in the file browser
    const char* told;  // the notice, "" for none
  } cases[] = {
      {"[自建]课本1", true, ""},                   // there
      {"[自建]课本2", true, ""},                   // made, then opened
      {"英语课本", true, ""},                      // there
      {"走遍美国", false, "找不到文件夹"},          // not made
      {"[自建]课本3", false, "无法建立文件夹"},     // a file stands in the way
      {"../Word", false, "找不到文件夹“Sound/../Word”"},  // no bare name
      {"", false, "找不到文件夹“Sound/”"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.course);
    const std::size_t before = services.Log().size();
    dialogs.shown.clear();
    app.playback.SenSoundDir(c.course);
    EXPECT_EQ(services.Log().size() - before, c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(services.Log().back(), "OpenPath " + Path(std::string("Sound/") + c.course).string());
      EXPECT_TRUE(dialogs.shown.empty());
    } else {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_NE(dialogs.shown[0].text.find(c.told), std::string::npos) << dialogs.shown[0].text;
      EXPECT_EQ(dialogs.shown[0].title, "提示");
    }
  }
  EXPECT_TRUE(fs::is_directory(Path("Sound/[自建]课本2")));
  EXPECT_FALSE(fs::exists(Path("Sound/走遍美国")));
}

TEST_F(SoundFolders, ChangeVoiceItemTellsWhatToCopyThenOpensTheFolder) {
  OpenLesson(2);
  fs::create_directories(Path("Word/a"));
  form->WordEnglishTextLabel.SetCaption("apple");
  app.playback.BindMenus(app.form2());
  Item("EditSet", 3).RaiseClick();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(
      dialogs.shown[0].text,
      "请将自定义的语音文件“apple.wav”拷贝到弹出的安装目录中（如果该文件已经存在请将其替换）。");
  EXPECT_EQ(services.Log(), std::vector<std::string>{"OpenPath " + Path("Word/a").string()});
}

}  // namespace
}  // namespace playback_test
