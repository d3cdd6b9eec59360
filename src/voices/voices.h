#pragma once
// The English and the Chinese voice. The English voice speaks a sentence
// that has no recording and watches for the end of the speech in place of
// the player's end detector, and says a word that has no recording; the
// Chinese voice reads the Chinese of the sentence a set number of times, a
// second apart, and then moves the reading on as the mode does. Each voice
// has its window (Form7, Form16), loaded hidden to speak and shown by its
// settings menu item to choose the voice, the rate and a test text.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "common/hook.h"
#include "platform/speech/speech_voice.h"
#include "ui/controls.h"
#include "ui/drag.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace voices {

// What both voice windows show: a title, the voice list, the rate, a test
// text with its button, "确定", the close button and the download link.
class VoiceForm : public ui::Form {
 public:
  VoiceForm(ui::Desktop& desktop, const std::string& name, const std::string& title,
            ui::Twips height);

  ui::ControlArray<ui::Label>& Label1;  // the fixed captions; 9 the title
  ui::CommandButton& ExitCommand;
  ui::ComboBox& VoiceCB;
  ui::Slider& RateSldr;
  ui::TextBox& Text1;
  ui::CommandButton& Command3;  // "朗读": the test text
  ui::CommandButton& Command4;  // "确定"
  ui::Label& Label3;            // the download link
  ui::CommandButton& Command1;  // outside the visible area

 private:
  ui::WindowDrag drag_;
};

class Form7 : public VoiceForm {
 public:
  explicit Form7(ui::Desktop& desktop);
  ui::CommandButton& Command2;  // outside the visible area
};

class Form16 : public VoiceForm {
 public:
  explicit Form16(ui::Desktop& desktop);
  ui::ComboBox& Combo1;  // readings, "1" to "5"
  ui::CheckBox& Check1;  // reveal the Chinese while it is read
};

// What both voices share: the speech object and the window, made at first
// use from the voice and rate the settings hold, dropped by Unload.
class VoiceWindow {
 public:
  VoiceWindow(app::App& app, std::string makeName, int voiceSlot, int rateSlot);
  virtual ~VoiceWindow();
  // Makes the speech object (the program gives espeak-ng voices, tests fakes).
  common::Hook<std::unique_ptr<platform::SpeechVoice>()> Make;

  bool Loaded() const { return loaded_; }
  // The speech object, nullptr while not loaded or when none could be made.
  platform::SpeechVoice* Voice() const { return voice_.get(); }
  // The window, nullptr while not loaded or when there is no desktop.
  VoiceForm* Window() const { return form_.get(); }
  virtual void Unload();
  // The settings menu item: the window loaded, centred on the screen and
  // shown.
  void ShowSettings();

  // The page the download link opens: a web address, or a page under the
  // program folder.
  std::string DownloadPage;

 protected:
  // Loads the window (once): the speech object at full volume, the window
  // with its voice list, the voice and rate of the settings slots.
  void LoadWindow();
  // Done when there is no voice to ask: the reading goes on without sound.
  bool Done() const;
  // Speaks `text` (queued); the first failure of the run is reported once.
  bool SpeakText(const std::string& text);
  virtual std::unique_ptr<VoiceForm> MakeForm(ui::Desktop& desktop) = 0;
  virtual void FillForm() {}
  // What the window starts once it is loaded: its entry points and watches.
  virtual void AfterLoad() {}
  // "英文电子语音" or "中文电子语音", and the menu item that chooses it.
  virtual std::string Kind() const = 0;
  virtual std::string SettingsItem() const = 0;

  app::App& app_;
  std::unique_ptr<platform::SpeechVoice> voice_;
  std::unique_ptr<VoiceForm> form_;
  bool loaded_ = false;

 private:
  void ReportFailure();
  void OpenDownloadPage();
  int voiceSlot_, rateSlot_;
  bool reported_ = false;
};

class EnglishVoice : public VoiceWindow {
 public:
  explicit EnglishVoice(app::App& app);

  // Takes the main window.
  void Bind(app::MainForm& form);
  void Load();
  void Unload() override;
  // Speaks the English of the current sentence and starts the sentence
  // watch. A sentence that is not spoken (the main window minimised, or no
  // voice could speak it) is not counted and starts no pause: the reading
  // stops there.
  void Command2_Click();
  // Says the current word (the look-up's headword) and starts the word watch.
  void Command1_Click();
  void TsPause();
  // What plays is stopped: a sentence being spoken is cut off and its watch
  // ends, so that no pause, repeat or move on follows it. A word being said
  // goes on.
  void StopSentence();
  // What the sentence player asks for a sentence without times: a speech in
  // progress cut off, then the sentence spoken.
  void SpeakSentence();
  // Says a word that has no recording (queued behind what is being said)
  // and starts the word watch.
  void SpeakWord(const std::string& word);
  Form7* Window() const { return static_cast<Form7*>(form_.get()); }

  // The word watch (100 ms), TsRead from the voice's state (100 ms, while
  // loaded) and the sentence watch (100 ms): once the speech is done the
  // word's follow-ups run, or the sentence counts as read and the mode's
  // pause timer starts.
  ui::Timer Timer1, Timer2, Timer3;

 protected:
  std::unique_ptr<VoiceForm> MakeForm(ui::Desktop& desktop) override;
  void AfterLoad() override;
  std::string Kind() const override { return "英文电子语音"; }
  std::string SettingsItem() const override { return "设置电子语音"; }

 private:
  void SentenceDone();
  void WordDone();
  app::MainForm* main_ = nullptr;
};

class ChineseVoice : public VoiceWindow {
 public:
  explicit ChineseVoice(app::App& app);

  // Takes the main window.
  void Bind(app::MainForm& form);
  void Load();
  void Unload() override;
  // What the sentence player asks: the voice loaded and the current
  // sentence's Chinese read; then it moves on as the mode does.
  void Read();
  // Its repeat and advance watches stop.
  void Silence();
  // What plays is stopped: a reading under way is cut off with its watches,
  // so that it neither repeats nor moves the reading on.
  void StopReading();
  // Starts the reading of the current sentence's Chinese.
  void Command1_Click();
  Form16* Window() const { return static_cast<Form16*>(form_.get()); }

  // The current sentence's Chinese shown in the current view while it is
  // read (the reading views bind it).
  common::Hook<void()> AutoShowChinese{"voices.AutoShowChinese"};

  long CurrentChineseReadCount = 0;
  // The end-of-reading watch (100 ms) and the second after each reading.
  ui::Timer Timer1, Timer4;

 protected:
  std::unique_ptr<VoiceForm> MakeForm(ui::Desktop& desktop) override;
  void FillForm() override;
  void AfterLoad() override;
  std::string Kind() const override { return "中文电子语音"; }
  std::string SettingsItem() const override { return "中文朗读设置"; }

 private:
  void AfterPause();
  void SpeakChinese();
  app::MainForm* main_ = nullptr;
};

}  // namespace voices
