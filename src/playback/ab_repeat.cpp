// A-B repeat of sentence study: the first press takes the player position
// as the start of the sentence, the second as its end, the third brings the
// whole sentence back. The button's text colour tells whether a sentence
// plays; a small tip under it says what the next press does.

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "lesson/format.h"
#include "playback/playback.h"

namespace playback {

namespace {

constexpr ui::Color kPlaying = ui::Rgb(0, 0, 0);
constexpr ui::Color kIdle = ui::Rgb(10, 10, 10);
constexpr const char* kPickStart = "点击选取朗读开始点";

}  // namespace

void Playback::ShowABTip() {
  if (!form_ || !form_->Picture7.Exists(39) || !form_->Label1.Exists(84)) return;
  ui::PictureBox& tip = form_->Picture7[39];
  tip.SetWidth(form_->Label1[84].Width() + 150 * app_.state.display.DpiRatio);
  tip.SetVisible(true);
}

void Playback::ABReadCommand_MouseDown() {
  if (!form_) return;
  ui::CommandButton& button = form_->ABReadCommand;
  if (button.ForeColor() == kIdle) {
    if (app_.dialogs) app_.dialogs->Notice("请在朗读状态下使用A-B复读功能");
    return;
  }
  auto& s = app_.state.sentence;
  auto setTip = [this](const std::string& text) {
    if (form_->Label1.Exists(84)) form_->Label1[84].SetCaption(text);
  };
  ++app_.state.sentence.ABPointState;
  if (app_.state.sentence.ABPointState == 1) {
    button.SetCaption("结束点");
    VoiceGetPosition();
    s.S1 = GetCurrentPosition;
    setTip("点击选取朗读结束点");
  } else if (app_.state.sentence.ABPointState == 2) {
    button.SetCaption("重置");
    VoiceGetPosition();
    s.S2 = GetCurrentPosition;
    setTip("点击“朗读”可进行A-B复读，点击“重置”恢复整句朗读");
  } else {
    button.SetCaption("开始点");
    button.SetForeColor(kIdle);
    app_.state.sentence.ABPointState = 0;
    WholeSentence();
    setTip(kPickStart);
  }
  ShowABTip();
}

void Playback::WholeSentence() {
  if (!HasSentence()) return;
  auto& s = app_.state.sentence;
  const std::string& record = form_->BasicLabel[static_cast<int>(s.f)].Caption();
  const double unit = BackupEngine() ? 1000 : 1;
  s.S1 = lesson::StartTimeOf(record) * unit;
  s.S2 = lesson::EndTimeOf(record) * unit;
}

void Playback::ABReset() {
  auto& s = app_.state.sentence;
  // A point taken from the player stands in S1 (and S2) until the whole
  // sentence is back.
  if (s.ABPointState != 0) WholeSentence();
  s.ABPointState = 0;
  if (!form_) return;
  ui::CommandButton& button = form_->ABReadCommand;
  button.SetCaption("A-B");
  // The colour says again whether a sentence plays, which a range set kept
  // black.
  button.SetForeColor(rangePlaying_ ? kPlaying : kIdle);
  if (ui::PictureBox* tip = form_->Picture7.Get(39)) tip->SetVisible(false);
}

void Playback::ABReadCommand_MouseMove() {
  if (!form_) return;
  ui::CommandButton& button = form_->ABReadCommand;
  if (button.ForeColor() != kPlaying) return;
  if (button.Caption() == "A-B") button.SetCaption("开始点");
  if (app_.state.sentence.ABPointState == 0 && form_->Label1.Exists(84)) form_->Label1[84].SetCaption(kPickStart);
  ShowABTip();
}

}  // namespace playback
