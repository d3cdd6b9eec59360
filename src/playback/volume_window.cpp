/*
 * Builds the volume window and keeps three things in step: its sliders, the volumes of the
 * sentence and word players, and the slots TM15 to TM17. ShowVolumeWindow makes the window once,
 * wires its controls to the handlers below it and reloads the sliders at each opening. TM15
 * decides the direction: by course, the sliders follow the players; by hand, TM16 and TM17 supply
 * the values. Moving a slider goes the other way, into the player and its slot, and turns the
 * choice to by hand.
 */
#include "playback/volume_window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "platform/media/media_player.h"
#include "platform/windowing/window_system.h"
#include "playback/playback.h"
#include "ui/close_button.h"
#include "ui/screen_scaling.h"

namespace playback {

// Only builds and lays out the controls; their handlers are attached by ShowVolumeWindow, which
// has the players and the saved state at hand.
Form17::Form17(ui::Desktop& desktop, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form17"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(AddArray<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Option1(Add<ui::OptionButton>("Option1")),
      Option2(Add<ui::OptionButton>("Option2")),
      Slider1(Add<ui::Slider>("Slider1")),
      Slider2(Add<ui::Slider>("Slider2")) {
  SetCaption("音量调节");
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  Move(0, 0, 5670, 2250);
  if (!backgroundPicture.empty()) SetPicture(backgroundPicture);

  const ui::Font plain{"新宋体", 9};
  ui::Font bold = plain;
  bold.bold = true;
  ui::PlaceTitleIcon(IconImage, 120, 90);
  Label1[0].SetCaption("句子音量：");
  Label1[0].SetFont(plain);
  Label1[0].SetBackStyle(0);
  Label1[0].SetAutoSize(true);
  Label1[0].Move(360, 1050);
  Label1[0].SetVisible(true);
  ui::Label& word = Label1.Load(1);
  word.SetCaption("单词音量：");
  word.Move(360, 1590);
  word.SetVisible(true);
  ui::Label& title = Label1.Load(111);
  title.SetCaption("音量调节");
  title.SetFont(bold);
  title.SetForeColor(ui::kWhite);
  title.Move(420, 120);
  title.SetVisible(true);
  ui::PlaceCloseButton(ExitCommand, 5010);
  Option1.SetCaption("自动调节");
  Option1.Move(360, 540, 1500, 300);
  Option2.SetCaption("手动调节");
  Option2.Move(2160, 540, 1500, 300);
  for (ui::Slider* s : {&Slider1, &Slider2}) {
    s->SetRange(0, 100);
    s->SetSteps(1, 10);
    s->SetTickFrequency(10);
  }
  Slider1.Move(1440, 960, 3900, 435);
  Slider2.Move(1440, 1500, 3900, 435);

  // Dragged by its background, as the other borderless tool windows.
  drag_.Attach(*this);
}

namespace {

// A stored volume: its number, rounded and held to 0..100; text that is
// no number gives 0.
int StoredVolume(const std::string& text) {
  const double v = common::Val(text);
  if (!std::isfinite(v)) return 0;
  // The inner clamp comes before the rounding so that a huge number never reaches the conversion
  // to an integer; its limits lie one outside the range, leaving the outer clamp to decide. "250"
  // becomes 101, then 100; "-7" becomes -1, then 0; "62.5" rounds to the even 62.
  return static_cast<int>(
      std::clamp<long>(common::RoundHalfEven(std::clamp(v, -1.0, 101.0)), 0, 100));
}

}  // namespace

void Playback::ShowVolumeWindow() {
  if (BackupEngine()) {
    if (app_.dialogs)
      app_.dialogs->Notice(
          "您当前使用的备用发音引擎不支持音量调节功能，请在“全文浏览”界面右上角点击“设置”-"
          "“选择发音引擎”，"
          "选择“默认引擎”。");
    return;
  }
  if (!app_.desktop) return;
  // The players are on the player window: made here when they are not yet.
  app_.video.EnsureVideoForm();
  const bool made = form17_ == nullptr;
  if (made) {
    // Stays empty when the picture is not found, and the constructor then sets no background.
    std::string picture;
    if (std::optional<std::filesystem::path> p = app_.folder.Resolve("Bitmap\\face06.jpg"))
      picture = p->string();
    form17_ = std::make_unique<Form17>(*app_.desktop, picture);
    Form17& w = *form17_;
    // Owned by the main window, so it stays above it.
    if (form_) w.SetOwner(form_);
    // Scaled before it is centred, since the centring uses the window's final width and height.
    ui::ScaleWindowForScreen(w, static_cast<int>(app_.state.display.DPI));
    if (app_.windows) {
      const ui::Size screen = app_.windows->ScreenSize();
      w.Move((screen.width - w.Width()) / 2, (screen.height - w.Height()) / 2);
    }
    w.ExitCommand.OnClick = [this] { CloseVolumeWindow(); };
    // The options act on the mouse button, not on a change of value, so the SetValue calls that
    // merely show the current choice do not go through VolumeByCourse or VolumeByHand.
    w.Option1.OnMouseUp = [this](int, int, ui::Twips, ui::Twips) { VolumeByCourse(); };
    w.Option2.OnMouseUp = [this](int, int, ui::Twips, ui::Twips) { VolumeByHand(); };
    // A drag reports Scroll; a click on the track, the keys and the wheel
    // report Change: each sets the volume.
    w.Slider1.OnScroll = [this] { VolumeSlid(true); };
    w.Slider1.OnChange = w.Slider1.OnScroll;
    w.Slider2.OnScroll = [this] { VolumeSlid(false); };
    w.Slider2.OnChange = w.Slider2.OnScroll;
  }
  Form17& w = *form17_;
  const auto& tm = app_.state.slots.TM;
  // No choice saved yet counts as the volume by course, as the engine
  // preparation reads it.
  if (tm[15] == "0" || tm[15].empty()) {
    w.Option1.SetValue(true);
    // By course the slots are not consulted: the sliders show what the players are set to now.
    if (LessonPlayer) w.Slider1.SetValue(LessonPlayer->Volume());
    if (WordPlayer) w.Slider2.SetValue(WordPlayer->Volume());
  } else {
    w.Option2.SetValue(true);
    w.Slider1.SetValue(StoredVolume(tm[16]));
    w.Slider2.SetValue(StoredVolume(tm[17]));
  }
  w.Show();
  if (tm[14] == "1" && app_.dialogs)
    app_.dialogs->Notice(
        "提示：如果您需要提高中文朗读音量，请提高系统音量并调低句子和单词音量以获取最佳匹配效果。");
}

// Drops the window altogether, so the next ShowVolumeWindow builds and wires a new one; the choice
// outlives it in the TM slots. Does nothing when no window exists.
void Playback::CloseVolumeWindow() {
  if (!form17_) return;
  form17_->Unload();
  form17_.reset();
}

void Playback::VolumeByCourse() {
  if (!form17_) return;
  Form17& w = *form17_;
  // Set before the engine preparation below, which reads it to choose between course and hand
  // volumes.
  app_.state.slots.TM[15] = "0";
  // Notebook sentences are prepared by the course and lesson they came from, not by CurrentBook.
  if (app_.state.lesson.CurrentBook == "我的笔记本") {
    NoteVoiceSet();
  } else {
    VoiceSet();
  }
  if (LessonPlayer) {
    w.Slider1.SetValue(LessonPlayer->Volume());
    LessonPlayer->SetVolume(w.Slider1.Value());
  }
  if (WordPlayer) {
    w.Slider2.SetValue(WordPlayer->Volume());
    WordPlayer->SetVolume(w.Slider2.Value());
  }
}

// Brings back the volumes last stored by hand, passing them through the sliders to the players. A
// slot that holds no number gives 0.
void Playback::VolumeByHand() {
  if (!form17_) return;
  Form17& w = *form17_;
  auto& tm = app_.state.slots.TM;
  tm[15] = "1";
  w.Slider1.SetValue(StoredVolume(tm[16]));
  w.Slider2.SetValue(StoredVolume(tm[17]));
  if (LessonPlayer) LessonPlayer->SetVolume(w.Slider1.Value());
  if (WordPlayer) WordPlayer->SetVolume(w.Slider2.Value());
}

// Serves both sliders; `sentence` picks the slider, the player and the slot together. The word
// slider moved to 35 sets WordPlayer to 35, TM17 to "35" and TM15 to "1". Without a player the
// value is still stored.
void Playback::VolumeSlid(bool sentence) {
  if (!form17_) return;
  Form17& w = *form17_;
  const int v = std::clamp((sentence ? w.Slider1 : w.Slider2).Value(), 0, 100);
  if (platform::MediaPlayer* player = sentence ? LessonPlayer : WordPlayer) player->SetVolume(v);
  w.Option2.SetValue(true);
  auto& tm = app_.state.slots.TM;
  tm[15] = "1";
  tm[sentence ? 16 : 17] = common::IntText(v);
}

}  // namespace playback
