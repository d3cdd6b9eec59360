#pragma once

// The video windows of the program and where they lie: the media-player
// window over the video preview or the video picture, the subtitle window,
// and the hidden window of the video-size menu. Each window is created at
// its first use and closed by the program's exit.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/hook.h"
#include "ui/control_slots.h"
#include "ui/timer.h"
#include "video/windows.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}  // namespace menus
namespace platform {
class MediaPlayer;
struct PointerEvent;
enum class PlayState : int;
}  // namespace platform

namespace video {

// The main window's controls the placement works on; a step whose control
// is not there is skipped.
struct Controls {
  ui::Form* Form1 = nullptr;
  ui::PictureBox* Picture8 = nullptr;          // the video picture of the video mode
  ui::PictureBox* VideoModePicture = nullptr;  // the video mode's panel
  ui::PictureBox* Picture4 = nullptr;          // its transport bar
};

// Every member of Controls by name (a test finds the ones left empty).
ui::ControlSlots SlotsOf(const Controls& c);

// The player's place inside the media-player window for a course and
// lesson (twips at the design scale).
struct PlayerShape {
  double left, top, width, height;
};
PlayerShape ShapeFor(const std::string& course, long lesson);

class Video {
 public:
  explicit Video(app::App& app);
  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  // The media-player component the window holds: the lesson player, or
  // nullptr when it cannot be had (then there is no media-player window).
  // The program gives it.
  common::Hook<platform::MediaPlayer*()> MediaComponent{"video.MediaComponent"};

  // ---- Full screen ----------------------------------------------------------
  // The full screen laid out without the toolbar (the video over the whole
  // screen, the transport bar and the sentence strip below its bottom edge)
  // and with it (the bar, the strip and the exit button shown).
  void AllScr();
  void AllBar();
  // The full-screen flag: the menu item "全屏播放" reads "退出全屏".
  bool FullScreen() const;

  // ---- The subtitles ------------------------------------------------------
  // Lays the current sentence's tokens out in centred rows across the
  // subtitle window, the Chinese line under them (wrapped when wider than
  // the window), sizes the window and puts its bottom edge on the video's.
  void xdp();
  // The switches of the transport bar (Image12 English, Image13 Chinese)
  // and their menu twins: the switch, its picture, the menu caption and the
  // line, all at once.
  void Image12_MouseUp();
  void Image13_MouseUp();
  void SetEnglishSubtitles(bool on);
  void SetChineseSubtitles(bool on);

  // One-shot timers the lesson load starts: Timer25(5) (2000 ms) places the
  // media-player window once the window has settled; Timer25(23) (850 ms)
  // lays the full-screen video out again on the default engine in the
  // video mode.
  ui::Timer Timer25_5;
  ui::Timer Timer25_23;

  // An item of the video-size menu of Form4 ("VideoSize", 0 or 1);
  // nullptr without windows.
  ui::MenuItem* Form4Item(std::string_view name, int index);

  void Bind(app::MainForm& form);
  // The video settings menu's items: the subtitle switches' twins and the
  // full screen.
  void BindMenus(menus::Form2& form2);
  void AllScreen_Click();
  void Bind(const Controls& controls) { c_ = controls; }
  const Controls& controls() const { return c_; }

  // The media-player window. Creating it first sets WmpEnable (of the
  // shared state) to 1 and gives the lesson player to the playback; without
  // the component nothing is made, WmpEnable keeps its value and false is
  // returned.
  bool LoadVideoForm();
  VideoForm* videoForm() const { return video_form_.get(); }
  // The window, created when it is not there yet; nullptr when it cannot be.
  VideoForm* EnsureVideoForm();
  void CloseVideoForm();

  // The subtitle window, created hidden at its first use.
  Form15& form15();
  bool HasForm15() const { return form15_ != nullptr; }
  void CloseForm15();

  // The study-list readers and the video-size menu, created at first use.
  Form4& form4();
  bool HasForm4() const { return form4_ != nullptr; }
  void CloseForm4();
  // Disables "缩小视频" at the smallest size (1) and "放大视频" at the
  // largest (4).
  void EnableVideoSizeMenu();

  // ---- The preview of the left pane ------------------------------------
  // Applies VideoSizeIndex (an unset or unknown size counts as 1) to the
  // preview box, its frame and divider, the player window over it and the
  // player inside (cropped by the course's picture shape), the course tree
  // and the left edge of every mode panel. Nothing in the video mode or on
  // the backup engine.
  void VideoSizeZoom();
  // "放大视频" (0) and "缩小视频" (1) of the menu "视频窗口": steps the size
  // within 1..4 and lays the window out again.
  void VideoSize_Click(int index);
  // The subtitle window shown over the video (the relayout in the video
  // mode).
  void ShowSubtitles();

  // Start-up: the lesson player does not start by itself and takes the
  // place the course's picture shape gives it. Nothing on the backup engine.
  void tly();
  // Places the media-player window for the current mode.
  void PlaceVideoWindow();
  // Fits the video picture and lays the player and subtitle windows over it;
  // outside the video mode hides the subtitles and places the preview.
  void SetMovieSize();
  // The player and the subtitles have the places and sizes the program
  // gives them alone: a resize by the window manager (its keys, Alt and a
  // drag, a pager) is laid out again as the mode and the course have them.
  void LaidOutAgain();
  // The transport bar centred in the video mode's panel, never starting
  // left of the panel's edge.
  void CentreTransportBar();
  // In the notebook course shows the player window when the current note
  // comes from a video course.
  void SetNoteVideo();
  // One-shot, 100 ms: after a resize of the main window, the results panel
  // or the course catalogue, shows the player window for a video course and
  // hides it for any other (the notebook's is left to the note's source).
  ui::Timer Timer8;
  void Timer8_Timer();

  // ---- The player window's events ---------------------------------------
  void VideoForm_Resize();
  void ExitCommand_Click();
  // The full-screen toolbar state changed: the full screen laid out with or
  // without the toolbar, then the subtitles.
  void Text1_Change();
  // The sentence player started or stopped: a sentence that must not play
  // is paused, and the window follows the main window.
  void SentencePlayStateChange(platform::PlayState state);
  void PlayerClick(const platform::PointerEvent& e);
  void PlayerDoubleClick();
  void PlayerMouseMove();
  void PlayerMouseUp(const platform::PointerEvent& e);

  // The video mode's full screen switched on or off by the caption of
  // "全屏播放"/"退出全屏"; entering maximises a normal window first, and
  // leaving lays the maximised window's video mode out again.
  void xxcc();

  // ---- Continuous playback and the transport bar ------------------------
  // Follows the running player every 10 ms: each sentence becomes current
  // as the position passes its end, and past the end of the lesson's last
  // sentence the lesson goes on in the next one ("自动跳转下一课") or the
  // player stops. Off until continuous playback starts.
  ui::Timer VideoTimer;
  void VideoTimer_Timer();
  // The lesson loader starts continuous playback in the video mode.
  void StartVideoTimer();
  // Continue and pause.
  void VideoReadCommand_Click();
  void VideoPauseCommand_Click();
  // First sentence, previous, play the current sentence once, next.
  void VideoBegainCommand_Click();
  void VideoBackCommand_Click();
  void VideoPlayCommand_Click();
  void VideoNextCommand_Click();
  // The right button on the play button pops up the speed menu (not on the
  // backup engine).
  void VideoPlayCommand_MouseDown(int button);
  // Over the next button on the last sentence: the last-sentence tip.
  void VideoNextCommand_MouseMove();
  // The last-sentence tip Picture7(15) shown; its timer hides it again.
  void ShowLastSentenceTip();
  // Lays the sentence strip out under the video picture: one mark a
  // sentence, the last one ending at the picture's right edge.
  void SetPos();
  // A mark clicked: continuous playback from its sentence.
  void Label3_Click(int index);
  // A mark under the pointer: its sentence's English line in the tip.
  void Label3_MouseMove(int index);
  // The mark whose tip text was filled last (0 after a load).
  long HoverSenMark = 0;
  // The backup engine's video picture clicked: continue or pause.
  void Picture9_Click();
  // The backup engine's floating video panel is dragged by its surface.
  void Picture13_MouseDown(ui::Twips x, ui::Twips y);
  void Picture13_MouseMove(int buttons, ui::Twips x, ui::Twips y);
  // The subtitle word Form15.VideoIndex made the current word, heard and
  // shown in the word tip by the pointer; `shift` holds the click's Ctrl
  // (the sentence marked as a key sentence) and Shift (the sentence into
  // the notebook). A blank or punctuation mark only shows the tip again.
  void VideoWord(int shift = 0);
  // A subtitle word clicked (either button) and the pointer over one.
  void Form15Label_Click(int index, int shift);
  void Form15Label_MouseMove(int index);
  // The backup engine's video picture under the subtitles: a release picks
  // the word under the pointer, a move away from the words hides the tips.
  void Picture8_MouseUp(int shift);
  void Picture8_MouseMove();

  // ---- Animated courseware of the page view ------------------------------
  // Places the icon of every sentence whose record holds "}" after the page
  // region of its last word ("}}": close to it) and shows it.
  void vdm();
  // The icon pressed and released: the left button opens the courseware
  // window, any other hands the file to the desktop's program for Flash
  // files; a name that is not bare or no such file gives a notice.
  void FlashImage_MouseDown(int index);
  void FlashImage_MouseUp(int index, int button);
  // The courseware file chosen last.
  std::string FlashPath;
  // The courseware window for FlashPath; when it is open already it is
  // only brought forward.
  void ShowForm18();
  Form18* form18() const { return form18_ && form18_->Loaded() ? form18_.get() : nullptr; }
  void CloseForm18();

 private:
  void ShowPauseButton(bool playing);
  void StopFollowing();
  bool BackupEngine() const;
  // The sentence count the loader put in SenCountLabel.
  long SentenceCount() const;
  // True when the position P (in the engine's unit) lies past the end of
  // the lesson's last sentence. An untimed lesson has no end.
  bool PastLessonEnd(double P) const;
  // The lesson player no longer plays although nothing paused it.
  bool PlayerStoppedByItself() const;
  bool AutoNextLesson();
  void HideSubtitleTip();
  void BindTransport(app::MainForm& form);
  void SwitchPicture(ui::Image& image, const std::string& name);
  void FullScreenLayout(bool toolbar);
  ui::Size ScreenSize() const;
  bool ticking_ = false;
  // Creation's scaling for the screen: true when the window was shown.
  void ScaleVideoForm(VideoForm& v);
  // The subtitle word box in screen twips; false when no word label is
  // there.
  struct Box {
    double left, top, right, bottom;
  };
  bool SubtitleBox(Box& box, long& count) const;
  // The point (screen twips) lies on the shown full-screen exit button.
  bool OnExitButton(const ui::Point& p) const;
  // The subtitle word under a point (screen twips) by the hit test; 0 none.
  long SubtitleWordAt(const ui::Point& p) const;
  // The Ctrl and Shift of the last press on a subtitle word.
  int label_shift_ = 0;
  bool IsVideoCourse(const std::string& course, long lesson) const;

  app::App& app_;
  Controls c_;
  app::MainForm* main_ = nullptr;
  std::unique_ptr<VideoForm> video_form_;
  std::unique_ptr<Form15> form15_;
  std::unique_ptr<Form4> form4_;
  std::unique_ptr<Form18> form18_;
  bool OpenFlashFile();
};

}  // namespace video
