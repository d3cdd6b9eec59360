#pragma once
// Playing the lesson media: the engines prepared for the course, the lesson
// file opened, the current sentence played from its start, its end found by
// polling, the mode's pause after it, and the repeat or the move to the next
// sentence when the pause is over. Every play call returns at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/hook.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}
namespace ui {
class OptionButton;
class PictureBox;
}  // namespace ui
namespace platform {
class MediaPlayer;
class MciDevice;
enum class MciNotify : int;
enum class MediaError;
enum class PlayState : int;
}  // namespace platform

namespace playback {

// Where the end of a word sound comes from.
enum class WordEnd { kMediaPlayer, kDevice, kVoice };

class Form17;

class Playback {
 public:
  explicit Playback(app::App& app);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // The main window's controls, and the load steps that are this part's.
  void Bind(app::MainForm& form);
  // The menu item that shows the engine panel.
  void BindMenus(menus::Form2& form2);

  // The sentence player and the word player (bound by the program; tests
  // bind fakes).
  platform::MediaPlayer* LessonPlayer = nullptr;
  platform::MediaPlayer* WordPlayer = nullptr;
  // The backup engine's lesson device and word device, both in whole
  // milliseconds (bound by the program; tests bind fakes).
  platform::MciDevice* MMControl2 = nullptr;
  platform::MciDevice* MMControl3 = nullptr;
  // The page that tells how to repair the media player, opened when the
  // default engine is refused: an http or https address, or a page under
  // the program folder (the bundled page by default).
  std::string RepairPage = "SETTING\\pages\\engine-repair.htm";

  // True while the backup engine is the chosen engine ("1").
  bool BackupEngine() const;

  // ---- Engine preparation --------------------------------------------------
  // Prepares the engines for CurrentBook and LessonIndex: no start on open,
  // the volumes by course (TM15 "0") or as set by hand (TM16, TM17).
  void VoiceSet();
  // The same for the course and lesson a notebook sentence came from.
  void NoteVoiceSet();
  // The sentence volume the course table gives a course and lesson.
  static int CourseVolume(const std::string& course, long lesson);

  // Makes `index` the sound engine ("1" the backup engine, anything else the
  // media player) by the switch of that engine.
  void SwitchEngine(const std::string& index);
  // To the backup engine: what plays is stopped, the devices prepared and the
  // lesson opened on the lesson device, the lesson end in milliseconds, the
  // lesson restarted at sentence 1 and the choice saved.
  void ChangePlayMode();
  // To the default engine, the same way; refused with a notice while there
  // is no media player.
  void DefaultEngineSwitch();
  // The engine panel "选择发音引擎": shown centred on the main window with
  // the engine in use selected; the option buttons switch, the close button
  // hides it.
  void ShowEnginePanel();
  // The option buttons of the engine panel ("默认引擎", "备用引擎"), made by
  // Bind; Option3 selected while the backup engine is in use.
  ui::OptionButton* Option3 = nullptr;
  ui::OptionButton* Option4 = nullptr;

  // ---- The engine-neutral operations --------------------------------------
  // Opens GetCurrentPath without playing it, at normal or slow speed.
  void VoiceOpen();
  void VoiceClose();
  // Puts the sentence player at S1.
  void VoiceSetPosition();
  // Reads the player position into GetCurrentPosition.
  void VoiceGetPosition();
  // Starts the sentence player from where it stands (the listening clock
  // runs while it really plays). A sentence without times leaves the player
  // paused: the English voice speaks it in a learner-built course, any other
  // course's plays nothing and ends at the end detector's next tick.
  void VoicePlay();
  // Stops what plays, on either engine: pauses the sentence player, cuts off
  // a sentence the English voice speaks (with its end-of-speech watch) and
  // cancels every pause timer; ReadTimer is left running.
  void VoicePause();
  // The sentence player's errors (the default engine's player, or the
  // backup engine's device playing on one): a play the sound output would
  // not start, also when the player tried it again from a fresh stream,
  // stops as VoicePause does, and the learner is told why.
  void SentencePlayerError(platform::MediaError error);
  // Switches off every pause timer.
  void CloseTimer();
  // The learner leaves the current sentence, its lesson or its mode (another
  // sentence made current, a lesson opened, a tab, the mini bar, the exit):
  // what plays of it stops (VoicePause) and the first sentence's delayed
  // start is dropped, before anything new starts, so that nothing of the
  // sentence left goes on, is read after it or is counted as a play of the
  // next one.
  void LeaveSentence();

  // ---- Play commands --------------------------------------------------------
  // The "朗读" button: the current sentence from its start, whatever the mode.
  void SenPlayCommand();
  void SenPlayCommand_Click() { SenPlayCommand(); }
  // The same steps, used when continuous play is switched on.
  void AllReadCom() { SenPlayCommand(); }
  // The current sentence from its start when the current mode reads (and
  // `play`: a reload that keeps the video paused makes it ready only).
  void SenPlaySound(bool play = true);
  // True when the current mode reads its sentence.
  bool ModeReadsOnEntry() const;
  // True when VoicePlay gives the current sentence to the English voice
  // instead of the player: a sentence without times of a learner-built
  // course (or of a notebook sentence taken from one).
  bool SpokenByVoice() const;

  // ---- Repeat and advance ---------------------------------------------------
  // The move on after the last play of sentence study, the full text and
  // the mini bar.
  void SenAutoRead();
  void AllNextSen();
  void MiniNextSen();
  // The full-text menu item "句子连续播放" clicked.
  void ContinuousPlayClick();

  // ---- Sentence navigation --------------------------------------------------
  void SenBackCommand_Click();
  void SenNextCommand_Click();
  void SenBegainCommand_Click();
  void SenFrist();

  // The last position read from the sentence player, in the engine's unit.
  double GetCurrentPosition = 0;

  // The end detector (10 ms) and the pause timers of the modes: Timer3
  // sentence study, Timer4 word dictation, Timer5 full text, Timer6 listen
  // and pick, Timer7 sentence dictation, Timer9 word ordering, Timer10 free
  // spelling, Timer12 mini bar, Timer25_12 word browse (Timer25_11 repeats
  // its word).
  ui::Timer ReadTimer;
  ui::Timer Timer3, Timer4, Timer5, Timer6, Timer7, Timer9, Timer10, Timer12;
  ui::Timer Timer25_11, Timer25_12;
  // One-shot: parks the player, paused, at the start of the sentence (50 ms).
  ui::Timer Timer19;
  // One-shot: plays the sentence from its start half a second after SenFrist.
  ui::Timer Timer25_27;
  // Polls every 800 ms for Sound\<CurrentBook>\<LessonIndex>.mp3 while a
  // lesson sound is being downloaded; once it is there it opens and plays.
  ui::Timer Timer25_30;

  // One-shot (1000 ms), started by the start-up and a lesson opened from
  // the tree in word fill-in: pauses the sentence player again.
  ui::Timer Timer25_31;
  // Starts Timer19; a countdown under way goes on.
  void StartTimer19();

  // ---- Word sound ----------------------------------------------------------
  // Asks for the word of the look-up (WordEnglishTextLabel) to be heard:
  // starts Timer25_6 only, so several asks within 10 ms give one sound.
  void ReadWord();
  // The word heard now: its recording Word\<first character>\<word>.wav
  // on the word player of the engine in use, else the English voice says
  // it. A word that cannot be a file name has no recording.
  void WordSoundOpen();
  // Stops the word player (not the English voice).
  void WordSoundStop();
  // A symbol sound of the phonetics chart on the word player of the engine
  // in use, replacing the word or symbol sound playing there; sentence
  // playback goes on. Its end runs none of a word sound's follow-ups.
  void PlaySymbolSound(const std::string& file);
  // Opens the word's sound folder in the file browser.
  void WordSoundDir();
  // Opens the sound folder Sound\<course> in the file browser: for the
  // sentence-timing window's "添加MP3", the course of its lesson. A learner's
  // own course ("自建" in its name) has its folder made when it is missing,
  // since that is where its recording goes; any other course's missing
  // folder, or one that cannot be made, is told in a notice.
  void SenSoundDir(const std::string& course);
  // The word player's state changes (default engine) and the word device's
  // done event (backup engine): a word sound that stops, at its end or
  // early, runs the word's follow-ups once.
  void WordPlayStateChange(platform::PlayState state);
  void WordDeviceDone(platform::MciNotify how);
  // The word-browse pause over: the word again until it was read its count,
  // then the sentence (unless "不朗读"), or the next word in automatic mode.
  void WordPauseTick();
  // The end of a word sound, from the word player (default engine), the
  // word device (backup engine) or the English voice: the word's follow-ups
  // (the word-browse pause, the listen-and-pick repeat, the sentence after
  // a word of word fill-in, the studied-word count).
  void WordSoundEnded(WordEnd from);
  // One-shot 10 ms: WordSoundOpen.
  ui::Timer Timer25_6;
  // One-shot: the hovered word of listen and pick heard again (800 ms after
  // its sound ended).
  ui::Timer Timer25_29;
  // One-shot, 250 ms: the word of the dictation's automatic hint heard
  // (ReadWord); the hints start it.
  ui::Timer Timer25_10;

  // ---- The volume window ------------------------------------------------
  // "音量调节": the volume window shown (made at its first use); refused
  // with a notice on the backup engine.
  void ShowVolumeWindow();
  Form17* VolumeWindow() const { return form17_.get(); }
  void CloseVolumeWindow();

  // ---- A-B repeat -------------------------------------------------------------
  // The A-B button pressed (any button) and hovered.
  void ABReadCommand_MouseDown();
  void ABReadCommand_MouseMove();
  // A-B repeat at rest, as a sentence made current and a mode selected leave
  // it: no point set, the caption "A-B", the tip hidden and the whole
  // sentence in S1 and S2 again, so that no range set before plays on.
  void ABReset();
  // Where a video course of the backup engine shows for the current mode:
  // the floating video window Picture13 outside the video mode (drawn into
  // its Picture12), the video picture's Picture9 in it; hidden for a course
  // without video and on the default engine.
  void PlaceBackupVideo();

 private:
  void ReadTimerTick();
  void PauseTick(ui::Timer& timer, long readCount, bool moveOnWhenOff,
                 const std::function<void()>& moveOn);
  void PlayAgain();
  // The current sentence has no times ("#0#0#"); of a learner-built course
  // it is spoken by the English voice.
  bool Untimed() const;
  // The end of the sentence: the player paused, the end detector off and
  // the mode's pause timer (or Chinese reading) started.
  void SentenceEnded();
  // The read count of the current mode (0 for the modes without one).
  long ModeReadCount() const;
  bool HasSentence() const;
  long SentenceCount() const;
  void SetBackButtons(bool enabled);
  void SetNextButtons(bool enabled);
  void KeepUnderlineInView();
  void SoundPoll();
  void PrepareBackupDevices();
  void LessonDeviceDone(platform::MciNotify how);
  void AfterDefaultSwitch(bool switched);
  void OpenRepairPage();
  // The subtitle window's word labels made again from the sentence-study
  // word labels, and its Chinese line.
  void RebuildSubtitleWords();
  // The native window the lesson device draws a video course into.
  std::uintptr_t BackupDisplayWindow() const;
  void BuildEnginePanel(app::MainForm& form);
  // `make`: a missing folder is made rather than told.
  void OpenSoundFolder(const std::string& relative, bool make = false);
  void ShowABTip();
  // S1 and S2 from the current sentence's record, in the unit of the engine
  // chosen now.
  void WholeSentence();
  void VolumeByCourse();
  void VolumeByHand();
  void VolumeSlid(bool sentence);
  void SelectEngineOption();
  ui::PictureBox* EnginePanel() const;

  app::App& app_;
  app::MainForm* form_ = nullptr;
  // True from the start of a sentence on the player until it is paused: the
  // end detector acts only then.
  bool rangePlaying_ = false;
  // The default engine's player was asked to play while it still opened
  // its file: the listening clock waits until it really plays.
  bool listenPending_ = false;
  // A sentence without times was "played": the end detector's next tick
  // ends it.
  bool silentPending_ = false;
  // The lesson device played to the end of its media since the last play.
  bool deviceEnded_ = false;
  // A word sound plays whose end has not been followed up yet.
  bool wordSounding_ = false;
  std::unique_ptr<Form17> form17_;
};

}  // namespace playback
