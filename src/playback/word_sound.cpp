// Word sounds: the recording of a word on the word player of the engine in
// use, or the English voice where there is none; what follows the end of a
// word sound; and the two commands that open the sound folders.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/app.h"
#include "app/main_form.h"
#include "common/program_folder.h"
#include "common/text.h"
#include "platform/desktop/desktop.h"
#include "platform/mci/mci_device.h"
#include "platform/media/media_player.h"
#include "playback/playback.h"

namespace playback {

namespace {

// A word or course name may stand for one component of a path under the
// program folder only when it could not name anything else.
bool BareName(const std::string& name) {
  return common::IsSafePathComponent(name) && name.find("..") == std::string::npos;
}

}  // namespace

void Playback::ReadWord() {
  // Asks within the 10 ms join the one sound already asked for.
  Timer25_6.SetEnabled(true);
}

void Playback::WordSoundOpen() {
  auto& st = app_.state;
  const std::string word = form_ ? form_->WordEnglishTextLabel.Caption() : std::string();
  std::optional<std::filesystem::path> file;
  if (BareName(word)) {
    const std::string first = common::Mid(word, 1, 1);
    if (BareName(first)) file = app_.folder.Resolve("Word\\" + first + "\\" + word + ".wav");
  }
  std::error_code ec;
  if (file && std::filesystem::is_regular_file(*file, ec)) {
    if (BackupEngine()) {
      if (!MMControl3) return;
      // The last word's sound ends here without being followed up again.
      wordSounding_ = false;
      MMControl3->OnDone = [this](platform::MciNotify how) { WordDeviceDone(how); };
      MMControl3->Command("close");
      MMControl3->SetFileName(file->string());
      MMControl3->Command("open");
      wordSounding_ = MMControl3->Command("play") == platform::MciError::None;
      return;
    }
    if (!WordPlayer) return;
    wordSounding_ = false;
    WordPlayer->OnPlayStateChange = [this](platform::PlayState s) { WordPlayStateChange(s); };
    // The word player starts by itself once the file is open.
    WordPlayer->Open(file->string());
    WordPlayer->SetPosition(0);
    return;
  }
  // No recording: the English voice says the word. It cuts off what it is
  // saying, except in word dictation, where the word follows the sentence.
  voices::EnglishVoice& voice = app_.english;
  if (st.mode.ModeIndex != 4 && st.speech.TsRead == 1) {
    voice.TsPause();
    voice.Unload();
  }
  voice.Load();
  voice.SpeakWord(word);
}

void Playback::PlaySymbolSound(const std::string& file) {
  // The word sound it replaces ends here without being followed up, and
  // the symbol's own end is no word's end.
  wordSounding_ = false;
  if (BackupEngine()) {
    if (!MMControl3) return;
    MMControl3->OnDone = [](platform::MciNotify) {};
    MMControl3->Command("close");
    MMControl3->SetFileName(file);
    MMControl3->Command("open");
    MMControl3->Command("play");
    return;
  }
  if (!WordPlayer) return;
  WordPlayer->OnPlayStateChange = [](platform::PlayState) {};
  WordPlayer->Open(file);
  WordPlayer->SetPosition(0);
}

void Playback::WordSoundStop() {
  if (BackupEngine()) {
    if (MMControl3) MMControl3->Command("stop");
    return;
  }
  if (WordPlayer) WordPlayer->Stop();
}

void Playback::WordPlayStateChange(platform::PlayState state) {
  if (state == platform::PlayState::Playing) {
    wordSounding_ = true;
  } else if (state == platform::PlayState::Stopped && wordSounding_) {
    wordSounding_ = false;
    WordSoundEnded(WordEnd::kMediaPlayer);
  }
}

void Playback::WordDeviceDone(platform::MciNotify how) {
  // A done event of an earlier sound that comes while the next one plays
  // is not this sound's end.
  if (!wordSounding_ || (MMControl3 && MMControl3->Mode() == platform::MciMode::Playing)) return;
  if (how != platform::MciNotify::Successful && how != platform::MciNotify::Aborted) return;
  wordSounding_ = false;
  WordSoundEnded(WordEnd::kDevice);
}

void Playback::WordSoundEnded(WordEnd from) {
  auto& st = app_.state;
  const int mode = st.mode.ModeIndex;
  if (mode == 8 && st.word.ClickWordRead) {
    // Setting the interval restarts a running countdown; one under way
    // already counts its 800.
    if (!Timer25_29.Enabled()) Timer25_29.SetInterval(800);
    Timer25_29.SetEnabled(true);
  }
  if (mode == 6) Timer25_11.SetEnabled(true);
  // After a word of word fill-in the sentence plays when the menu says so
  // (the word device of the backup engine does not do this); after a
  // spoken word a learner-built sentence may be spoken too.
  if (from != WordEnd::kDevice && mode == 9 && (app_.HasForm2() || app_.desktop) &&
      app_.form2().Item("ReadWordSen").Checked()) {
    st.speech.NoteReadSen = true;
    if (from == WordEnd::kVoice) st.speech.PickReadSen = true;
    SenPlayCommand_Click();
  }
  app_.study.WordStudyAdd();
}

void Playback::WordPauseTick() {
  Timer25_11.SetEnabled(false);
  auto& st = app_.state;
  auto& r = st.reading;
  ++st.word.PlayStateNum;
  if (st.word.PlayStateNum < r.WordReadCount) {
    ReadWord();
    return;
  }
  // Read often enough: the sentence, or the next word.
  st.speech.NoteReadSen = true;
  st.word.PlayStateNum = 0;
  const bool menus = app_.HasForm2() || app_.desktop;
  const bool readSentence = !(menus && app_.form2().Item("RecordModeReadSet", 0).Checked());
  if (readSentence) {
    st.speech.PickReadSen = true;
    SenPlayCommand_Click();
    if (r.WordAutoMode && form_) {
      // The meaning is uncovered while the sentence plays.
      if (form_->Label1.Exists(144)) {
        form_->Label1[144].SetForeColor(ui::Rgb(0, 0, 0));
        form_->Label1[144].SetCaption(form_->WordChineseTextLabel.Caption());
      }
      form_->VoiceChineseTextLabel.SetVisible(true);
      if (form_->Label1.Exists(151)) form_->Label1[151].SetVisible(false);
    }
  } else if (r.WordAutoMode) {
    app_.words.WordMoveOn();
  }
}

// ---- The sound folders ------------------------------------------------------------

void Playback::OpenSoundFolder(const std::string& relative, bool make) {
  const std::string shown =
      (app_.folder.Root() / "").string() + common::Replace(relative, "\\", "/");
  std::optional<std::filesystem::path> folder = app_.folder.Resolve(relative);
  const auto tell = [&](const char* what) {
    if (app_.dialogs) app_.dialogs->Notice(std::string(what) + "文件夹“" + shown + "”。");
  };
  std::error_code ec;
  if (!folder) return tell("找不到");
  if (!std::filesystem::is_directory(*folder, ec)) {
    if (!make) return tell("找不到");
    if (!std::filesystem::create_directories(*folder, ec) || ec) return tell("无法建立");
  }
  if (!app_.desktopServices) return tell("无法打开");
  const platform::OpenResult r = app_.desktopServices->OpenPath(folder->string());
  if (r == platform::OpenResult::Missing) return tell("找不到");
  if (r != platform::OpenResult::Opened) tell("无法打开");
}

void Playback::WordSoundDir() {
  const std::string word = form_ ? form_->WordEnglishTextLabel.Caption() : std::string();
  const std::string first = BareName(word) ? common::Mid(word, 1, 1) : std::string();
  if (!BareName(first)) {
    if (app_.dialogs) app_.dialogs->Notice("找不到文件夹“Word/" + first + "”。");
    return;
  }
  OpenSoundFolder("Word\\" + first);
}

void Playback::SenSoundDir(const std::string& course) {
  if (!BareName(course)) {
    if (app_.dialogs) app_.dialogs->Notice("找不到文件夹“Sound/" + course + "”。");
    return;
  }
  OpenSoundFolder("Sound\\" + course, course.find("自建") != std::string::npos);
}

}  // namespace playback
