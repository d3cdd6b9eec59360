#include "playback/playback.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "app/settings_line.h"
#include "catalogue/course_names.h"
#include "platform/desktop/desktop.h"
#include "common/number.h"
#include "common/text.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "platform/mci/mci_device.h"
#include "platform/media/media_player.h"
#include "playback/volume_window.h"
#include "sentence/pause_interval.h"
#include "video/windows.h"

namespace playback {

namespace {

constexpr ui::Millis kPauseStart = 10;  // every pause timer's interval at start-up

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

Playback::Playback(app::App& app)
    : ReadTimer(app.scheduler),
      Timer3(app.scheduler),
      Timer4(app.scheduler),
      Timer5(app.scheduler),
      Timer6(app.scheduler),
      Timer7(app.scheduler),
      Timer9(app.scheduler),
      Timer10(app.scheduler),
      Timer12(app.scheduler),
      Timer25_11(app.scheduler),
      Timer25_12(app.scheduler),
      Timer19(app.scheduler),
      Timer25_27(app.scheduler),
      Timer25_30(app.scheduler),
      Timer25_31(app.scheduler),
      Timer25_6(app.scheduler),
      Timer25_29(app.scheduler),
      Timer25_10(app.scheduler),
      app_(app) {
  Timer25_10.SetInterval(250);
  Timer25_10.OnTimer = [this] {
    Timer25_10.SetEnabled(false);
    ReadWord();
  };
  Timer25_6.SetInterval(10);
  Timer25_6.OnTimer = [this] {
    Timer25_6.SetEnabled(false);
    WordSoundOpen();
  };
  Timer25_29.SetInterval(400);
  Timer25_29.OnTimer = [this] {
    Timer25_29.SetEnabled(false);
    ReadWord();
  };
  ReadTimer.SetInterval(10);
  ReadTimer.OnTimer = [this] { ReadTimerTick(); };
  for (ui::Timer* t : {&Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer9, &Timer10, &Timer12})
    t->SetInterval(kPauseStart);
  Timer25_11.SetInterval(2000);
  Timer25_11.OnTimer = [this] { WordPauseTick(); };
  Timer25_12.SetInterval(2000);

  const auto& r = app_.state.reading;
  const auto& tm = app_.state.slots.TM;
  // Sentence study, the full text and the mini bar move on after the last
  // play (or hand over to the Chinese voice); the exercise modes stop there,
  // after the Chinese when it is read.
  Timer3.OnTimer = [this, &r, &tm] {
    PauseTick(Timer3, r.SenReadCount, tm[14] == "0", [this] { SenAutoRead(); });
  };
  Timer5.OnTimer = [this, &r, &tm] {
    PauseTick(Timer5, r.AllReadCount, tm[14] == "0", [this] { AllNextSen(); });
  };
  Timer12.OnTimer = [this, &r, &tm] {
    PauseTick(Timer12, r.MiniReadCount, tm[14] == "0", [this] { MiniNextSen(); });
  };
  Timer25_12.OnTimer = [this, &r, &tm] {
    PauseTick(Timer25_12, r.RecordReadCount, tm[14] == "0", [this] { app_.words.WordNextSen(); });
  };
  auto exercise = [this, &tm](ui::Timer& t, const long& count) {
    t.OnTimer = [this, &t, &count, &tm] {
      t.SetEnabled(false);
      if (app_.state.sentence.CurrentReadCount < count) {
        PlayAgain();
      } else if (tm[14] == "1") {
        app_.chinese.Read();
      }
    };
  };
  exercise(Timer4, r.WriteReadCount);
  exercise(Timer6, r.ClickReadCount);
  exercise(Timer7, r.PenReadCount);
  exercise(Timer9, r.OrderReadCount);
  exercise(Timer10, r.BackReadCount);

  Timer19.SetInterval(50);
  Timer19.OnTimer = [this] {
    Timer19.SetEnabled(false);
    SenPlayCommand();
    ReadTimer.SetEnabled(false);
    VoicePause();
  };
  Timer25_27.SetInterval(500);
  Timer25_27.OnTimer = [this] {
    Timer25_27.SetEnabled(false);
    SenPlayCommand();
  };
  Timer25_31.SetInterval(1000);
  Timer25_31.OnTimer = [this] {
    Timer25_31.SetEnabled(false);
    VoicePause();
  };
  Timer25_30.SetInterval(800);
  Timer25_30.OnTimer = [this] { SoundPoll(); };
}

Playback::~Playback() = default;

void Playback::Bind(app::MainForm& form) {
  form_ = &form;
  form.SenBackCommand.OnClick = [this] { SenBackCommand_Click(); };
  form.SenNextCommand.OnClick = [this] { SenNextCommand_Click(); };
  form.ABReadCommand.OnMouseDown = [this](int, int, ui::Twips, ui::Twips) {
    ABReadCommand_MouseDown();
  };
  form.ABReadCommand.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) {
    ABReadCommand_MouseMove();
  };
  BuildEnginePanel(form);
}

void Playback::StartTimer19() { Timer19.SetEnabled(true); }

void Playback::BindMenus(menus::Form2& form2) {
  ui::MenuItem& choose = form2.Item("ytg", 2);  // "选择发音引擎"
  if (!choose.OnClick) choose.OnClick = [this] { ShowEnginePanel(); };
  ui::MenuItem& volume = form2.Item("ytg", 1);  // "音量调节"
  if (!volume.OnClick) volume.OnClick = [this] { ShowVolumeWindow(); };
  // "修改语音": where to put the learner's own recording of the word, then
  // that folder opened.
  ui::MenuItem& voice = form2.Item("EditSet", 3);
  if (!voice.OnClick)
    voice.OnClick = [this] {
      const std::string word = form_ ? form_->WordEnglishTextLabel.Caption() : std::string();
      if (app_.dialogs)
        app_.dialogs->Notice("请将自定义的语音文件“" + word + ".wav" +
                             "”拷贝到弹出的安装目录中（如果该文件已经存在请将其替换）。");
      WordSoundDir();
    };
}

// ---- The engine panel -----------------------------------------------------------

void Playback::BuildEnginePanel(app::MainForm& form) {
  ui::PictureBox& panel = form.Picture7.LoadOnWindow(12);
  panel.Move(0, 0, 3600, 2040);
  panel.SetBorderStyle(1);
  panel.SetVisible(false);
  ui::Label& caption = form.Add<ui::Label>("EngineTitleLabel", &panel);
  caption.SetCaption("选择发音引擎");
  caption.SetFontSize(10.5);
  caption.SetFontBold(true);
  caption.SetAutoSize(true);
  caption.SetBackStyle(0);
  caption.Move(180, 150);
  caption.SetVisible(true);
  ui::CommandButton& close = form.Add<ui::CommandButton>("EngineCloseCommand", &panel);
  close.SetCaption("×");
  close.Move(3600 - 480, 90, 360, 330);
  close.SetVisible(true);
  close.OnClick = [this] {
    if (ui::PictureBox* p = EnginePanel()) p->SetVisible(false);
    app_.layout.SetFocusTimer.SetEnabled(true);
    // In the video mode the media window comes back on the default engine.
    if (!BackupEngine() && app_.state.mode.ModeIndex == 5)
      if (video::VideoForm* v = app_.video.videoForm()) {
        v->SetOwner(form_);
        v->Show();
      }
  };
  ui::Frame& frame = form.Add<ui::Frame>("EngineFrame", &panel);
  frame.SetCaption("发音引擎");
  frame.Move(180, 600, 3240, 1200);
  frame.SetVisible(true);
  Option4 = &form.Add<ui::OptionButton>("Option4", &frame);
  Option4->SetCaption("默认引擎");
  Option4->Move(240, 420, 1320, 360);
  Option4->SetVisible(true);
  Option3 = &form.Add<ui::OptionButton>("Option3", &frame);
  Option3->SetCaption("备用引擎");
  Option3->Move(1680, 420, 1320, 360);
  Option3->SetVisible(true);
  // The release of the left button selects the option, then switches.
  Option3->OnMouseUp = [this](int button, int, ui::Twips, ui::Twips) {
    if (button != ui::kLeftButton) return;
    Option3->SetValue(true);
    ChangePlayMode();
  };
  Option4->OnMouseUp = [this](int button, int, ui::Twips, ui::Twips) {
    if (button != ui::kLeftButton) return;
    Option4->SetValue(true);
    DefaultEngineSwitch();
  };
  // The click part of the learner's click comes after the release that
  // switched (or refused): the option of the engine in use has the last
  // word, so a refused "默认引擎" does not stay selected.
  Option3->OnClick = [this] { SelectEngineOption(); };
  Option4->OnClick = [this] { SelectEngineOption(); };
  SelectEngineOption();
}

ui::PictureBox* Playback::EnginePanel() const { return form_ ? form_->Picture7.Get(12) : nullptr; }

void Playback::SelectEngineOption() {
  if (!Option3 || !Option4) return;
  if (BackupEngine()) {
    Option3->SetValue(true);
  } else {
    Option4->SetValue(true);
  }
}

void Playback::ShowEnginePanel() {
  ui::PictureBox* panel = EnginePanel();
  if (!panel || !form_) return;
  SelectEngineOption();
  const auto half = [](double v) { return static_cast<ui::Twips>(std::lround(v) / 2); };
  const double dpi = app_.state.display.DpiRatio;
  panel->Move(half(form_->Width()) - half(panel->Width()) + static_cast<ui::Twips>(760 * dpi),
              half(form_->Height()) - half(panel->Height()));
  panel->ZOrder(0);
  panel->SetVisible(true);
}

bool Playback::BackupEngine() const { return app_.state.view.SoundEngineIndex == "1"; }

// ---- Engine preparation -------------------------------------------------------

int Playback::CourseVolume(const std::string& course, long lesson) {
  if (course == "英语900句视频版" || course == "走遍美国" || course == "ruzi8000v") return 50;
  if (course == "出国实用英语会话" || course == "纵横美国" || EndsWith(course, "册视频版") ||
      course == "办公室实用英语口语" || course == "英语900句经典版")
    return 70;
  if (course == "365天口语大全" && lesson < 73 && lesson % 2 == 0) return 30;
  return 100;
}

namespace {

void PrepareMediaPlayers(app::App& app, platform::MediaPlayer* sentence, platform::MediaPlayer* word,
                         const std::string& course, long lesson) {
  if (sentence) sentence->SetAutoStart(false);
  const auto& tm = app.state.slots.TM;
  // A hand-set volume that is not a number reads as 0; one beyond the whole
  // numbers a volume can be given leaves the player at its volume.
  auto handSet = [](platform::MediaPlayer* player, const std::string& t) {
    if (player == nullptr) return;
    if (const std::optional<std::int32_t> v = app::ReadRoundedWay(t)) player->SetVolume(*v);
  };
  // No choice saved yet counts as the volume by course, not as silence.
  if (tm[15] == "0" || tm[15].empty()) {
    if (sentence) sentence->SetVolume(Playback::CourseVolume(course, lesson));
    if (word) word->SetVolume(70);
  } else {
    handSet(sentence, tm[16]);
    handSet(word, tm[17]);
  }
}

}  // namespace

void Playback::PrepareBackupDevices() {
  // Both devices closed, reporting how their plays end, held by this
  // program alone and in milliseconds; no volume on this engine.
  if (MMControl2) {
    MMControl2->Command("close");
    MMControl2->SetNotify(true);
    MMControl2->SetShareable(false);
    MMControl2->SetTimeFormat(0);
    MMControl2->SetDisplayWindow(BackupDisplayWindow());
    MMControl2->OnDone = [this](platform::MciNotify how) { LessonDeviceDone(how); };
  }
  if (MMControl3) {
    MMControl3->Command("close");
    MMControl3->SetNotify(true);
    MMControl3->SetShareable(false);
    MMControl3->SetTimeFormat(0);
  }
}

void Playback::PlaceBackupVideo() {
  if (!form_) return;
  const auto& st = app_.state;
  const bool video = BackupEngine() && catalogue::IsVideoCourse(st.lesson.CurrentBook, st.lesson.LessonIndex);
  form_->Picture13.SetVisible(video && st.mode.ModeIndex != 5);
  if (video && MMControl2) MMControl2->SetDisplayWindow(BackupDisplayWindow());
}

std::uintptr_t Playback::BackupDisplayWindow() const {
  // A video course shows in the video picture in the video mode and in the
  // floating video window elsewhere; an audio course has no window.
  const auto& st = app_.state;
  if (!form_ || !app_.desktop || !app_.desktop->host()) return 0;
  if (!catalogue::IsVideoCourse(st.lesson.CurrentBook, st.lesson.LessonIndex)) return 0;
  ui::PictureBox& picture = st.mode.ModeIndex == 5 ? form_->Picture9 : form_->Picture12;
  return app_.desktop->host()->NativeWindow(picture);
}

void Playback::LessonDeviceDone(platform::MciNotify how) {
  // A play that ran to the end of the media ends the sentence at the next
  // tick of the end detector; a play stopped, replaced or started again
  // before this event came does not.
  if (!MMControl2 || MMControl2->Mode() == platform::MciMode::Playing) return;
  if (how == platform::MciNotify::Successful) deviceEnded_ = true;
  // A play the sound output did not start stops as on the default engine,
  // and the learner is told.
  if (how == platform::MciNotify::Failure && MMControl2->Error() == platform::MciError::NoSound)
    SentencePlayerError(platform::MediaError::NoSound);
}

void Playback::VoiceSet() {
  SelectEngineOption();
  if (BackupEngine()) {
    PrepareBackupDevices();
    return;
  }
  PrepareMediaPlayers(app_, LessonPlayer, WordPlayer, app_.state.lesson.CurrentBook,
                      app_.state.lesson.LessonIndex);
}

void Playback::NoteVoiceSet() {
  if (BackupEngine()) {
    PrepareBackupDevices();
    return;
  }
  PrepareMediaPlayers(app_, LessonPlayer, WordPlayer, app_.state.note.NoteCurrentBook,
                      app_.state.note.NoteLessonIndex);
}

void Playback::SwitchEngine(const std::string& index) {
  if (index == "1") {
    ChangePlayMode();
  } else {
    DefaultEngineSwitch();
  }
}

void Playback::ChangePlayMode() {
  auto& st = app_.state;
  // What plays now stops: the sentence on the engine in use, and the media
  // players leave the lesson file, as their window goes below.
  ReadTimer.SetEnabled(false);
  VoicePause();
  if (LessonPlayer) LessonPlayer->Open("");
  if (WordPlayer) WordPlayer->Open("");
  st.view.SoundEngineIndex = "1";
  // What reads the option pair (the tree's layout below) sees the engine
  // switched to, whoever selected the option before.
  SelectEngineOption();
  // The sentence times and the lesson end in milliseconds from here on (the
  // end from the text as it is now: a save since the load may have changed
  // it).
  app_.sentence.GoToSentence();
  app_.lesson.LessonEnd();
  app_.catalogue.SetTreeView();
  app_.catalogue.SetNoteTreeView();
  // The devices are prepared with the display window of a video course
  // (the video picture in the video mode, else the floating video window).
  VoiceSet();
  VoiceOpen();
  if (form_ && catalogue::IsVideoCourse(st.lesson.CurrentBook, st.lesson.LessonIndex))
    form_->Picture13.SetVisible(st.mode.ModeIndex != 5);
  SenFrist();
  // The player window and both media players go.
  app_.video.CloseVideoForm();
  if (ui::PictureBox* panel = EnginePanel()) panel->SetVisible(false);
  app_.layout.FocusModeInput();
  app_.settings.SetDat();
  if (app_.HasForm2() || app_.desktop) app_.form2().Item("PlayRate").SetVisible(false);
  RebuildSubtitleWords();
  SelectEngineOption();
}

void Playback::DefaultEngineSwitch() {
  auto& st = app_.state;
  // The player window is made when it is not there; making it is what
  // tells whether the media player can be had.
  app_.video.EnsureVideoForm();
  if (st.view.WmpEnable != 1 || !LessonPlayer) {
    // The backup engine stays, untouched, and the panel stays open.
    if (Option3) Option3->SetValue(true);
    if (app_.dialogs)
      app_.dialogs->Notice(
          "您系统中的Windows Media Player发音引擎出现问题，默认发音引擎无法使用，"
          "您可以在点击“确定”后查看修复方法，完成修复后再点击“默认引擎”选项。");
    OpenRepairPage();
    AfterDefaultSwitch(false);
    return;
  }
  ReadTimer.SetEnabled(false);
  VoicePause();
  st.view.SoundEngineIndex = "2";
  SelectEngineOption();
  app_.video.PlaceVideoWindow();
  app_.catalogue.SetTreeView();
  app_.catalogue.SetNoteTreeView();
  // A video course shows its player window in every mode. Made off 96 DPI
  // the window has shown itself; for any other course it goes again, as at
  // start-up (the notebook's own tree step decides for its source).
  const bool video = catalogue::IsVideoCourse(st.lesson.CurrentBook, st.lesson.LessonIndex);
  if (video::VideoForm* v = app_.video.videoForm()) {
    if (video) {
      v->Show();
    } else if (st.lesson.CurrentBook != "我的笔记本") {
      v->Hide();
    }
  }
  if (form_) form_->Picture13.SetVisible(false);
  if (MMControl2) MMControl2->Command("close");
  if (MMControl3) MMControl3->Command("close");
  // The sentence times and the lesson end in seconds again.
  app_.sentence.GoToSentence();
  app_.lesson.LessonEnd();
  VoiceSet();
  VoiceOpen();
  SenFrist();
  if (ui::PictureBox* panel = EnginePanel()) panel->SetVisible(false);
  AfterDefaultSwitch(true);
}

void Playback::AfterDefaultSwitch(bool switched) {
  SelectEngineOption();
  app_.layout.FocusModeInput();
  app_.settings.SetDat();
  // The speed choice exists on the media player only.
  if (app_.HasForm2() || app_.desktop) app_.form2().Item("PlayRate").SetVisible(switched);
  app_.video.PlaceVideoWindow();
  app_.video.VideoSizeZoom();
  app_.video.SetMovieSize();
  app_.layout.WinMax();
  RebuildSubtitleWords();
}

void Playback::OpenRepairPage() {
  const std::string& address = RepairPage;
  std::string problem;
  if (!app_.desktopServices) {
    problem = "无法打开修复方法页面“" + address + "”。";
  } else if (platform::IsWebUrl(address)) {
    if (app_.desktopServices->OpenUrl(address) != platform::OpenResult::Opened)
      problem = "无法打开修复方法页面“" + address + "”。";
  } else {
    const std::optional<std::filesystem::path> page = app_.folder.Resolve(address);
    std::error_code ec;
    if (!page || !std::filesystem::is_regular_file(*page, ec)) {
      problem = "找不到修复方法页面“" + address + "”。";
    } else if (app_.desktopServices->OpenPath(page->string()) != platform::OpenResult::Opened) {
      problem = "无法打开修复方法页面“" + address + "”。";
    }
  }
  if (!problem.empty() && app_.dialogs) app_.dialogs->Notice(problem);
}

void Playback::RebuildSubtitleWords() {
  if (!form_ || !app_.desktop) return;
  video::Form15& sub = app_.video.form15();
  sub.Hide();
  auto& words = form_->SenWordLabel;
  const int n = words.UBound() + 1;
  for (int i = 1; i < n; ++i)
    if (sub.Label1.Exists(i)) sub.Label1.Unload(i);
  for (int i = 1; i < n; ++i) {
    const ui::Label* previous = sub.Label1.Get(i - 1);
    if (!previous) break;
    const ui::Twips top = previous->Top(), left = previous->Left() + previous->Width();
    ui::Label& label = sub.Label1.Load(i);
    if (const ui::Label* word = words.Get(i)) label.SetCaption(word->Caption());
    label.Move(left, top);
  }
  sub.Label2.SetCaption(form_->SenChineseLabel.Caption());
}

// ---- The engine-neutral operations -------------------------------------------

void Playback::VoiceOpen() {
  if (BackupEngine()) {
    if (!MMControl2) return;
    MMControl2->SetFileName(app_.state.lesson.GetCurrentPath);
    MMControl2->Command("Open");
    return;
  }
  if (!LessonPlayer) return;
  LessonPlayer->Open(app_.state.lesson.GetCurrentPath);
  bool normal = true;
  if (app_.HasForm2() || app_.desktop) normal = app_.form2().Item("AllSpeedSet", 0).Checked();
  LessonPlayer->SetRate(normal ? 1.0 : 0.5);
}

void Playback::VoiceClose() {
  rangePlaying_ = false;
  if (BackupEngine()) {
    if (!MMControl2) return;
    MMControl2->SetFileName("");
    MMControl2->Command("close");
    return;
  }
  if (!LessonPlayer) return;
  LessonPlayer->Open("");
}

void Playback::VoiceSetPosition() {
  if (BackupEngine()) {
    // The start of the next play, in whole milliseconds.
    if (MMControl2)
      MMControl2->SetFrom(static_cast<std::int64_t>(sentence::RoundHalfEven(app_.state.sentence.S1)));
    return;
  }
  if (LessonPlayer) LessonPlayer->SetPosition(app_.state.sentence.S1);
}

void Playback::VoiceGetPosition() {
  if (BackupEngine()) {
    if (MMControl2) GetCurrentPosition = static_cast<double>(MMControl2->Position());
    return;
  }
  if (LessonPlayer) GetCurrentPosition = LessonPlayer->Position();
}

bool Playback::HasSentence() const {
  const long f = app_.state.sentence.f;
  return f >= 1 && f <= app_.state.lesson.AllSenCount && form_ && form_->BasicLabel.Exists(static_cast<int>(f));
}

long Playback::SentenceCount() const {
  if (!form_) return app_.state.lesson.AllSenCount;
  return static_cast<long>(common::Val(form_->SenCountLabel.Caption()));
}

bool Playback::Untimed() const {
  const ui::Label* record = form_ ? form_->BasicLabel.Get(static_cast<int>(app_.state.sentence.f)) : nullptr;
  return record && lesson::HasNoRecording(record->Caption());
}

bool Playback::SpokenByVoice() const {
  const auto& st = app_.state;
  return Untimed() && (st.note.NoteCurrentBook.find("自建") != std::string::npos ||
                       st.lesson.CurrentBook.find("自建") != std::string::npos);
}

void Playback::VoicePlay() {
  auto& st = app_.state;
  // An empty lesson has no current sentence: nothing to play.
  if (!HasSentence()) return;
  // Real-voice timing window: while it is open it alone plays the lesson's
  // recording.
  if (app_.timing.IsOpen()) {
    VoicePause();
    return;
  }
  if (Untimed()) {
    // A sentence without times has nothing to play in the lesson file: what
    // the player was playing stops there, as at the end of a sentence, and
    // the listening clock with it.
    VoicePause();
    if (SpokenByVoice()) {
      // A learner-built course's sentence is spoken instead; the English
      // voice's own watch finds its end.
      if (st.speech.InputLoad == 0) {
        const int mode = st.mode.ModeIndex;
        bool speak = true;
        if (mode == 9) {
          speak = st.speech.PickReadSen && app_.HasForm2() && app_.form2().Item("ReadWordSen").Checked();
        } else if (mode == 6) {
          speak = st.speech.PickReadSen;
        }
        if (speak) app_.english.SpeakSentence();
      }
    } else {
      // Any other course's: silence, and the end detector moves on at its
      // next tick as after a played sentence, without counting it.
      silentPending_ = true;
    }
  } else if (BackupEngine() ? MMControl2 != nullptr : LessonPlayer != nullptr) {
    bool started = true;
    if (BackupEngine()) {
      deviceEnded_ = false;
      // A device without the lesson open plays nothing, and nothing counts.
      started = MMControl2->Command("play") == platform::MciError::None;
      rangePlaying_ = started;
    } else {
      LessonPlayer->Play();
      // The player plays at once, or once the file it is opening is ready
      // (the end detector starts the listening clock then); with no file
      // open it plays nothing.
      const platform::PlayState state = LessonPlayer->State();
      started = state == platform::PlayState::Playing;
      listenPending_ = state == platform::PlayState::Transitioning;
      rangePlaying_ = started || listenPending_;
    }
    // The A-B button shows that a sentence plays, unless a range is set.
    if (rangePlaying_ && form_ && form_->ABReadCommand.Caption() != "重置")
      form_->ABReadCommand.SetForeColor(ui::Rgb(0, 0, 0));
    if (started) {
      st.sentence.SentencePlaying = true;
      app_.study.Timer25_21.SetEnabled(true);
    }
  }
  // A pending repeat or continuation of the Chinese reading belongs to the
  // sentence before: it is dropped whatever TM14 says (speech under way
  // goes on).
  app_.chinese.Silence();
}

void Playback::VoicePause() {
  if (BackupEngine()) {
    if (MMControl2) MMControl2->Command("stop");
  } else if (LessonPlayer) {
    LessonPlayer->Pause();
  }
  rangePlaying_ = listenPending_ = silentPending_ = false;
  app_.state.sentence.SentencePlaying = false;
  if (form_ && form_->ABReadCommand.Caption() != "重置") {
    form_->ABReadCommand.SetForeColor(ui::Rgb(10, 10, 10));
    form_->ABReadCommand.SetCaption("A-B");
  }
  CloseTimer();
  app_.study.Timer25_21.SetEnabled(false);
  // A sentence the English voice speaks, or its Chinese being read after
  // it, stops as the player does: its end would otherwise start the pause or
  // the move on of whatever mode is current by then.
  app_.english.StopSentence();
  app_.chinese.StopReading();
}

void Playback::LeaveSentence() {
  Timer25_27.SetEnabled(false);
  VoicePause();
}

void Playback::SentencePlayerError(platform::MediaError error) {
  if (error != platform::MediaError::NoSound) return;
  VoicePause();
  if (app_.dialogs)
    app_.dialogs->Notice(
        "课文语音未能播放：声音设备没有开始播放，重试后仍然无声。"
        "请检查电脑的声音设备是否可用，然后重新朗读本句。");
}

void Playback::CloseTimer() {
  for (ui::Timer* t : {&Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer9, &Timer10, &Timer12,
                       &Timer25_11, &Timer25_12})
    t->SetEnabled(false);
}

// ---- Play commands -------------------------------------------------------------

long Playback::ModeReadCount() const {
  const auto& r = app_.state.reading;
  switch (app_.state.mode.ModeIndex) {
    case 1: return r.AllReadCount;
    case 2: return r.SenReadCount;
    case 4: return r.WriteReadCount;
    case 6: return r.RecordReadCount;
    case 7: return r.PenReadCount;
    case 8: return r.ClickReadCount;
    case 10: return r.OrderReadCount;
    case 11: return r.BackReadCount;
    case 12: return r.MiniReadCount;
    default: return 0;
  }
}

bool Playback::ModeReadsOnEntry() const {
  const auto& r = app_.state.reading;
  switch (app_.state.mode.ModeIndex) {
    case 1: return r.AllReadCount > 0;
    case 2: return r.SenReadCount > 0;
    case 4: return r.WriteReadCount > 0;
    case 6: return r.RecordReadCount > 0;
    case 7: return r.PenReadCount > 0;
    case 8: return r.ClickReadCount > 0;
    case 10: return r.OrderReadCount > 0;
    case 11: return r.BackReadCount > 0;
    case 12: return r.MiniReadCount > 0;
    case 3:
    case 5:
    case 13: return true;
    default: return false;
  }
}

void Playback::SenPlayCommand() {
  app_.state.sentence.CurrentReadCount = 0;
  if (HasSentence()) {
    VoiceSetPosition();
    VoicePlay();
    ReadTimer.SetEnabled(true);
  }
  CloseTimer();
}

void Playback::SenPlaySound(bool play) {
  app_.state.sentence.CurrentReadCount = 0;
  if (play && HasSentence() && ModeReadsOnEntry()) {
    VoiceSetPosition();
    VoicePlay();
    ReadTimer.SetEnabled(true);
  }
  CloseTimer();
}

void Playback::PlayAgain() {
  VoiceSetPosition();
  VoicePlay();
  ReadTimer.SetEnabled(true);
  CloseTimer();
}

// ---- End detection --------------------------------------------------------------

void Playback::ReadTimerTick() {
  auto& st = app_.state;
  if (silentPending_) {
    // A sentence without times that nothing plays: it is over at once and
    // counts as heard as often as the mode reads it, so that the mode's
    // pause follows once and then the move on, with no read counted.
    silentPending_ = false;
    st.sentence.CurrentReadCount = std::max(st.sentence.CurrentReadCount + 1, ModeReadCount());
    SentenceEnded();
    return;
  }
  // Only a range this player started can end: a paused player, a sentence
  // handed to the voice or a player still elsewhere never counts.
  if (!rangePlaying_) return;
  // The media ending inside the range (an end time past the file's end)
  // ends the sentence too.
  bool mediaEnded = false;
  if (BackupEngine()) {
    if (!MMControl2) return;
    const bool playing = MMControl2->Mode() == platform::MciMode::Playing;
    mediaEnded = !playing && deviceEnded_;
    if (!playing && !mediaEnded) return;
  } else {
    if (!LessonPlayer) return;
    const platform::PlayState state = LessonPlayer->State();
    if (listenPending_ && state == platform::PlayState::Playing) {
      // The file it was opening is ready and plays: listening counts now.
      listenPending_ = false;
      st.sentence.SentencePlaying = true;
      app_.study.Timer25_21.SetEnabled(true);
    }
    mediaEnded = state == platform::PlayState::MediaEnded || state == platform::PlayState::Stopped;
    if (state != platform::PlayState::Playing && !mediaEnded) return;
  }
  VoiceGetPosition();
  if (!mediaEnded && !(GetCurrentPosition > st.sentence.S2)) return;

  app_.study.SenStudyAdd();
  ++st.sentence.CurrentReadCount;
  SentenceEnded();
}

void Playback::SentenceEnded() {
  VoicePause();
  if (form_) {
    form_->VideoReadCommand.SetVisible(true);
    form_->VideoPauseCommand.SetVisible(false);
  }
  ReadTimer.SetEnabled(false);
  switch (app_.state.mode.ModeIndex) {
    case 2: Timer3.SetEnabled(true); break;
    case 4: Timer4.SetEnabled(true); break;
    case 1: Timer5.SetEnabled(true); break;
    case 8: Timer6.SetEnabled(true); break;
    case 7: Timer7.SetEnabled(true); break;
    case 10: Timer9.SetEnabled(true); break;
    case 11: Timer10.SetEnabled(true); break;
    case 12: Timer12.SetEnabled(true); break;
    case 6: Timer25_12.SetEnabled(true); break;
    case 3:
    case 9:
      app_.chinese.Read();
      break;
    default: break;  // the video and the page: the sentence stays stopped
  }
}

// ---- Repeat and advance -----------------------------------------------------------

void Playback::PauseTick(ui::Timer& timer, long readCount, bool moveOnWhenOff,
                         const std::function<void()>& moveOn) {
  timer.SetEnabled(false);
  auto& st = app_.state;
  if (st.sentence.CurrentReadCount < readCount) {
    if (&timer == &Timer5) {
      app_.sentence.GoToSentence();
      app_.words.GetWord();
    }
    PlayAgain();
    return;
  }
  if (moveOnWhenOff) {
    moveOn();
  } else {
    // The Chinese voice moves on itself once it has read.
    app_.chinese.Read();
  }
}

void Playback::SenAutoRead() {
  const auto& st = app_.state;
  if (st.reading.PlayMode != 1 || st.reading.SenReadCount != st.sentence.CurrentReadCount) return;
  if (st.sentence.f < SentenceCount()) {
    SenNextCommand_Click();
  } else {
    SenBegainCommand_Click();
  }
}

void Playback::AllNextSen() {
  auto& st = app_.state;
  // Continuous play is on unless its slot says "0", as its menu tick shows
  // it: a slot never set reads as ticked.
  if (st.slots.TM[24] != "0" && st.reading.AllReadCount == st.sentence.CurrentReadCount &&
      HasSentence()) {
    if (form_ && form_->Picture7.Exists(16)) form_->Picture7[16].SetVisible(false);
    ++st.sentence.f;
    const long count = SentenceCount();
    if (st.sentence.f <= count) {
      app_.sentence.GoToSentence();
      st.sentence.CurrentReadCount = 0;
      app_.words.GetWord();
      if (st.reading.AllReadCount > 0) PlayAgain();
    } else {
      st.sentence.f = count;
      const bool menus = app_.HasForm2() || app_.desktop;
      if (menus && app_.form2().Item("ReadEnd", 2).Checked()) {
        app_.catalogue.IntoNextLesson();
      } else if (menus && app_.form2().Item("ReadEnd", 1).Checked()) {
        SenFrist();
        if (form_) {
          const ui::Twips thumbTop = static_cast<ui::Twips>(255 * app_.state.display.DpiRatio);
          form_->AllWordMainPicture.SetTop(0);
          form_->AllWordMoveImage.SetTop(thumbTop);
          form_->MainPicture.SetTop(0);
          form_->MoveImage.SetTop(thumbTop);
        }
      }
    }
  }
  KeepUnderlineInView();
}

void Playback::KeepUnderlineInView() {
  if (!form_) return;
  auto& f = *form_;
  int i = 0;
  for (int k = f.AllWordTextLabel.UBound(); k >= 1; --k) {
    if (const ui::Line* line = f.AllWordLine.Get(k); line && line->Visible()) {
      i = k;
      break;
    }
  }
  const ui::Label* word = f.AllWordTextLabel.Get(i);
  if (!word) return;
  const ui::Twips frame = f.AllWordTextPicture.Height();
  if (word->Top() + f.AllWordMainPicture.Top() + word->Height() <= frame) return;
  const ui::Twips half = frame / 2;
  const ui::Twips rest = f.AllWordMainPicture.Height() - frame + f.AllWordMainPicture.Top();
  if (rest >= half) {
    f.AllWordMainPicture.SetTop(f.AllWordMainPicture.Top() - half);
  } else {
    f.AllWordMainPicture.SetTop(frame - f.AllWordMainPicture.Height());
  }
  // The thumb follows, over the track below its top arrow.
  const ui::Twips arrow = static_cast<ui::Twips>(255 * app_.state.display.DpiRatio);
  const ui::Twips scroll = f.AllWordMainPicture.Height() - frame;
  if (scroll > 0) {
    const long percent = static_cast<long>(-static_cast<double>(f.AllWordMainPicture.Top()) / scroll * 100);
    const ui::Twips track = frame - f.AllWordMoveImage.Height() - 2 * arrow;
    f.AllWordMoveImage.SetTop(static_cast<ui::Twips>(percent * track / 100 + arrow));
  }
}

void Playback::MiniNextSen() {
  auto& st = app_.state;
  if (st.reading.MiniReadCount != st.sentence.CurrentReadCount || !HasSentence()) return;
  if (st.sentence.f < SentenceCount()) {
    SenNextCommand_Click();
    return;
  }
  if (st.reading.MiniNextLesson == 0) {
    SenFrist();
    return;
  }
  // On through the course, back to lesson 1 after the last one or a
  // missing lesson file.
  auto& lesson = st.lesson;
  ++lesson.LessonIndex;
  const long lessons = form_ ? static_cast<long>(common::Val(form_->BookLessonCountLabel.Caption())) : 0;
  const std::string file =
      "Book\\" + lesson.CurrentBook + "\\" + common::IntText(lesson.LessonIndex) + ".dat";
  if (lesson.LessonIndex <= lessons && app_.folder.Exists(file)) {
    ++lesson.NodeIndex;
  } else {
    lesson.NodeIndex = lesson.NodeIndex - lesson.LessonIndex + 2;
    lesson.LessonIndex = 1;
  }
  app_.catalogue.SelectNode(lesson.NodeIndex);
  app_.catalogue.GetNodeLesson();
  lesson.CurrentSenIndex = 1;
  app_.lesson.LoadData();
  app_.layout.SetFocusTimer.SetEnabled(true);
}

void Playback::ContinuousPlayClick() {
  auto& menu = app_.form2();
  ui::MenuItem& item = menu.Item("bjk", 5);
  auto& tm24 = app_.state.slots.TM[24];
  if (item.Checked()) {
    item.SetChecked(false);
    tm24 = "0";
    menu.Item("hwt", 0).SetEnabled(false);
  } else {
    item.SetChecked(true);
    tm24 = "1";
    AllReadCom();
    menu.Item("hwt", 0).SetEnabled(true);
  }
}

// ---- Sentence navigation ------------------------------------------------------------

void Playback::SetBackButtons(bool enabled) {
  if (!form_) return;
  form_->SenBackCommand.SetEnabled(enabled);
  form_->WriteSenBackCommand.SetEnabled(enabled);
  form_->WordBackCommand.SetEnabled(enabled);
  if (form_->WriteCommand.Exists(1)) form_->WriteCommand[1].SetEnabled(enabled);
}

void Playback::SetNextButtons(bool enabled) {
  if (!form_) return;
  form_->SenNextCommand.SetEnabled(enabled);
  form_->WriteSenNextCommand.SetEnabled(enabled);
  form_->WordNextCommand.SetEnabled(enabled);
  if (form_->WriteCommand.Exists(2)) form_->WriteCommand[2].SetEnabled(enabled);
}

void Playback::SenBackCommand_Click() {
  auto& s = app_.state.sentence;
  if (!HasSentence()) return;
  s.f = std::max<long>(s.f - 1, 1);
  if (s.f == 1) SetBackButtons(false);
  app_.sentence.GoToSentence();
  app_.words.GetWord();
  SenPlaySound();
  SetNextButtons(true);
}

void Playback::SenNextCommand_Click() {
  auto& s = app_.state.sentence;
  if (!HasSentence()) return;
  const long count = SentenceCount();
  s.f = std::min(s.f + 1, count);
  if (s.f == count) SetNextButtons(false);
  app_.sentence.GoToSentence();
  app_.words.GetWord();
  SenPlaySound();
}

void Playback::SenBegainCommand_Click() {
  const auto& st = app_.state;
  if (st.mode.WriteTestMode == 1 && st.mode.ModeIndex == 4 && app_.results.Shown()) app_.results.Close();
  const bool menus = app_.HasForm2() || app_.desktop;
  if (menus && app_.form2().Item("AutoNextLesson").Checked()) {
    app_.catalogue.IntoNextLesson();
  } else {
    SenFrist();
  }
}

void Playback::SenFrist() {
  auto& st = app_.state;
  if (!HasSentence()) return;
  if (st.mode.WriteTestMode == 1 && st.mode.ModeIndex == 4 && app_.results.Shown()) app_.results.Close();
  st.sentence.f = 1;
  SetNextButtons(true);
  SetBackButtons(false);
  app_.sentence.GoToSentence();
  app_.words.GetWord();
  Timer25_27.SetEnabled(true);
  if (st.mode.ModeIndex == 7 && form_) form_->WriteText.SetFocus();
}

void Playback::SoundPoll() {
  const auto& lesson = app_.state.lesson;
  const std::string rel =
      "Sound\\" + lesson.CurrentBook + "\\" + common::IntText(lesson.LessonIndex) + ".mp3";
  if (lesson.CurrentBook.find("自建") != std::string::npos || !app_.folder.Exists(rel)) return;
  Timer25_30.SetEnabled(false);
  VoiceOpen();
  SenPlayCommand();
}

}  // namespace playback
