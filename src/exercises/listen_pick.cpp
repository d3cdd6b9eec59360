#include "exercises/listen_pick.h"

#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "app/app.h"
#include "app/main_form.h"
#include "menus/form2.h"
#include "platform/sounds/interface_sounds.h"

namespace exercises {

namespace {

// Runs `extra` after the move handler the control already has.
void AfterMove(ui::Control& c, std::function<void()> extra) {
  ui::Control::MouseHandler before = c.OnMouseMove;
  c.OnMouseMove = [before, extra = std::move(extra)](int b, int s, ui::Twips x, ui::Twips y) {
    if (before) before(b, s, x, y);
    extra();
  };
}

}  // namespace

void ListenPick::Bind(app::MainForm& form) {
  form_ = &form;
  form.ClickWordLabel.On(&ui::Label::OnMouseDown,
                         [this](int i, int button, int, ui::Twips, ui::Twips) {
                           ClickWordLabel_MouseDown(i, button);
                         });
  form.ClickWordLabel.On(&ui::Label::OnMouseUp,
                         [this](int i, int button, int shift, ui::Twips, ui::Twips) {
                           ClickWordLabel_MouseUp(i, button, shift);
                         });
  form.ClickWordLabel.On(&ui::Label::OnDblClick, [this](int i) { ClickWordLabel_DblClick(i); });
  form.ClickWordLabel.On(&ui::Label::OnMouseMove, [this](int i, int, int, ui::Twips, ui::Twips) {
    ClickWordLabel_MouseMove(i);
  });
  form.ClickWordModeCommand.On(&ui::CommandButton::OnClick,
                               [this](int i) { ClickWordModeCommand_Click(i); });
  form.ClickWordModeCommand.On(&ui::CommandButton::OnMouseDown,
                               [this](int i, int button, int, ui::Twips, ui::Twips) {
                                 ClickWordModeCommand_MouseDown(i, button);
                               });
  form.ClickWordModePicture.OnClick = [this] { ClickWordModePicture_Click(); };
  form.ClickWordModePicture.OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
    ClickWordModePicture_MouseDown(button);
  };
  AfterMove(form.ClickWordModePicture, [this] { ClickWordModePicture_MouseMove(); });
  form.ClickWordChineseLabel.OnClick = [this] { ClickWordChineseLabel_Click(); };
  // The view's sentence buttons pass their clicks on while the sentence
  // buttons they stand for are enabled.
  auto& pb = app_.playback;
  form.WordBackCommand.OnClick = [this, &pb] {
    if (form_->SenBackCommand.Enabled()) pb.SenBackCommand_Click();
  };
  form.WordNextCommand.OnClick = [this, &pb] {
    if (form_->SenNextCommand.Enabled()) pb.SenNextCommand_Click();
  };
  form.WordBegainCommand.OnClick = [this, &pb] {
    if (form_->SenBegainCommand.Enabled()) pb.SenBegainCommand_Click();
  };
}

// ---- Looks -----------------------------------------------------------------------

bool ListenPick::IsWord(long i) const {
  if (!form_ || i < 1) return false;
  const ui::Label* twin = form_->SenWordLabel.Get(static_cast<int>(i));
  return twin && twin->MousePointer() == ui::MousePointer::kCustom;
}

void ListenPick::SentenceChanged() {
  const long n = app_.state.sentence.SenWordCount;
  masked_.assign(static_cast<std::size_t>(n < 0 ? 1 : n + 1), 0);
  for (long i = 1; i <= n; ++i) masked_[static_cast<std::size_t>(i)] = IsWord(i) ? 1 : 0;
  cue_ = 0;
}

bool ListenPick::IsMasked(long i) const {
  if (i < 1 || i > app_.state.sentence.SenWordCount) return false;
  if (static_cast<long>(masked_.size()) == app_.state.sentence.SenWordCount + 1)
    return masked_[static_cast<std::size_t>(i)] != 0;
  // Labels built without a sentence change seen here: their looks tell.
  const ui::Label* l = form_ ? form_->ClickWordLabel.Get(static_cast<int>(i)) : nullptr;
  return l && l->ForeColor() == l->BackColor();
}

void ListenPick::TakeOverLooks() {
  const long n = app_.state.sentence.SenWordCount;
  if (static_cast<long>(masked_.size()) == n + 1) return;
  // Labels built without a sentence change seen here: the list starts from
  // what they show.
  std::vector<char> now(static_cast<std::size_t>(n + 1), 0);
  for (long k = 1; k <= n; ++k) now[static_cast<std::size_t>(k)] = IsMasked(k) ? 1 : 0;
  masked_ = std::move(now);
}

void ListenPick::Mask(long i) {
  if (!form_ || i < 1 || i > app_.state.sentence.SenWordCount) return;
  TakeOverLooks();
  masked_[static_cast<std::size_t>(i)] = 1;
  const ui::Color cover = form_->Label1.Exists(220) ? form_->Label1[220].BackColor() : 0;
  if (ui::Label* l = form_->ClickWordLabel.Get(static_cast<int>(i))) {
    l->SetBackColor(cover);
    l->SetForeColor(cover);
  }
  Show(form_->ClickWordLine.Get(static_cast<int>(i)), true);
}

void ListenPick::Reveal(long i) {
  if (!form_ || i < 1 || i > app_.state.sentence.SenWordCount) return;
  TakeOverLooks();
  masked_[static_cast<std::size_t>(i)] = 0;
  if (ui::Label* l = form_->ClickWordLabel.Get(static_cast<int>(i))) {
    l->SetForeColor(ui::kBlack);
    l->SetBackColor(form_->AllWordTextPicture.BackColor());
  }
  Show(form_->ClickWordLine.Get(static_cast<int>(i)), false);
}

void ListenPick::ShowTip(const char* text) {
  ui::PictureBox* tip = form_->Picture7.Get(57);
  ui::Label* label = form_->Label1.Get(261);
  if (!tip || !label) return;
  label->SetCaption(text);
  tip->SetWidth(label->Width() + 150 * app_.state.display.DpiRatio);
  if (ui::Shape* frame = form_->ModeShape.Get(32)) frame->SetWidth(tip->Width());
  tip->SetVisible(true);
}

void ListenPick::HideTip() { Show(form_->Picture7.Get(57), false); }

void ListenPick::FrameAround(long i, bool show) {
  ui::Shape* frame = form_->ModeShape.Get(31);
  const ui::Label* l = form_->ClickWordLabel.Get(static_cast<int>(i));
  if (!frame || !l || i < 1) return;
  const double d = app_.state.display.DpiRatio;
  frame->Move(l->Left() - 30 * d, l->Top() - 30 * d, l->Width() + 60 * d, l->Height() + 60 * d);
  frame->ZOrder(0);
  if (show) frame->SetVisible(true);
}

void ListenPick::HideFrame() { Show(form_->ModeShape.Get(31), false); }

void ListenPick::ShowChinese(bool show) {
  form_->ClickWordChineseLabel.SetVisible(show);
  Show(form_->Label1.Get(122), !show);
}

bool ListenPick::HintPanelShown() const { return form_->WordCuePicture.Visible(); }

void ListenPick::PlaySound(const char* file) {
  if (!app_.sounds) return;
  // A missing sound file plays nothing.
  if (auto path = app_.folder.Resolve(std::string("SETTING\\Sound\\") + file)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(*path, ec)) app_.sounds->Play(path->string());
  }
}

int ListenPick::Style() const { return app_.state.slots.TM[27] == "1" ? 1 : 0; }

void ListenPick::CompletionCheck(const char* done_text) {
  if (!form_) return;
  bool all = true;
  for (long i = 1; i <= app_.state.sentence.SenWordCount && all; ++i)
    if (IsMasked(i)) all = false;
  app_.state.word.AllWordsShown = all;
  if (all)
    ShowTip(done_text);
  else
    HideTip();
}

// ---- Reset, help line, whole sentence ------------------------------------------------

void ListenPick::ClickModeRest() {
  if (!form_) return;
  auto& st = app_.state;
  HideTip();
  for (long i = 1; i <= st.sentence.SenWordCount; ++i) {
    if (IsWord(i))
      Mask(i);
    else
      Reveal(i);
  }
  st.word.CueStep = 0;
  st.word.LastWord.clear();
  app_.hints.Hide();
  cue_ = 0;
  if (st.reading.ClickChineseCheck == 0) ShowChinese(false);
  HideFrame();
}

void ListenPick::ClickText() {
  if (!form_) return;
  if (ui::Label* help = form_->Label1.Get(41))
    help->SetCaption(
        app_.state.slots.TM[27] == "1"
            ? "单击显示/隐藏单词，双击显示/隐藏整句，左键单词提示"
            : "鼠标悬停读词，点击显示单词，再点击显示词义，左键重新隐藏单词，按住显示整句");
}

void ListenPick::WholeSentenceToggle() {
  auto& st = app_.state;
  if (st.mode.ModeIndex != 8 || !form_) return;
  if (st.word.AllWordsShown) {
    ClickModeRest();
    return;
  }
  for (long i = 1; i <= st.sentence.SenWordCount; ++i) Reveal(i);
  HideFrame();
  ShowTip("点击页面空白处可以进入下一句");
}

// ---- Word steps ----------------------------------------------------------------------

void ListenPick::MakeCurrent(long i) {
  auto& st = app_.state;
  auto& w = st.word;
  w.SenCurrentWord = i;
  w.SenWordPos = i;
  app_.lesson.ReadWordRecord();
  w.PickedWordIndex = i;
  app_.words.GetWord();
  w.SenWordPos = i;
  app_.lesson.ReadWordRecord();
  w.CurrentWord = w.RecordHeadword;
  app_.lookup.FindCurrentWord();
}

void ListenPick::ShowMeaning(long i) {
  MakeCurrent(i);
  app_.playback.ReadWord();
  app_.lookup.WordPictureSet();
  form_->WordPicture.SetVisible(true);
  app_.words.UpdateWordNavButtons();
}

void ListenPick::ReadRepeatedly(long i) {
  MakeCurrent(i);
  app_.playback.ReadWord();
  app_.state.word.ClickWordRead = true;
  app_.words.UpdateWordNavButtons();
}

void ListenPick::PlaceHiddenHintPanel(long i) {
  // Placed as the opener places it, from the sentence panel's left; its
  // visibility stays as it is.
  app_.hints.PlaceUnderWord(i);
  app_.hints.KeepInside();
}

void ListenPick::OpenHintPanel(long i) {
  app_.hints.ResetCuePanel(i);
  app_.hints.SetCueStart();
  PlaceHiddenHintPanel(i);
  form_->WordCuePicture.SetVisible(true);
}

// ---- Word-label gestures ----------------------------------------------------------------

void ListenPick::ClickWordLabel_MouseDown(int i, int button) {
  if (!form_) return;
  auto& st = app_.state;
  lastButton_ = button;
  FrameAround(i, false);
  if (Style() == 0) {
    app_.sentence.Timer25_28.SetEnabled(true);
    CompletionCheck();
  }
  Show(form_->Picture7.Get(26), false);
  Show(form_->Picture7.Get(43), false);
  if (IsWord(i)) PlaySound("MouDown.wav");
  form_->WordPicture.SetVisible(false);
  st.word.ClickWordRead = false;
  app_.playback.WordSoundStop();
  app_.playback.Timer25_29.SetEnabled(false);
}

void ListenPick::ClickWordLabel_MouseUp(int i, int button, int shift) {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  lastButton_ = button;
  const int style = Style();
  if (style == 0) app_.sentence.Timer25_28.SetEnabled(false);
  const bool word = IsWord(i) && i <= st.sentence.SenWordCount;
  if (word) {
    PlaySound("MouUp.wav");
    w.HintWordIndex = i;
    w.PickedWordIndex = i;
    if (button == ui::kLeftButton) {
      if (style == 1) {
        app_.hints.Hide();
        if (IsMasked(i)) {
          Reveal(i);
          HideFrame();
        } else {
          Mask(i);
          FrameAround(i, true);
        }
        PlaceHiddenHintPanel(i);
        CompletionCheck();
      } else if (IsMasked(i)) {
        Reveal(i);
        HideFrame();
        PlaceHiddenHintPanel(i);
        CompletionCheck();
      } else if (!form_->WordPicture.Visible()) {
        ShowMeaning(i);
      }
    } else if (button == ui::kRightButton) {
      if (style == 1) {
        app_.sentence.Timer25_1.SetEnabled(false);
        if (IsMasked(i)) {
          if (HintPanelShown() && cue_ == i)
            app_.hints.SetClickLabelHints();
          else
            OpenHintPanel(i);
        } else {
          w.SenCurrentWord = i;
          w.SenWordPos = i;
          app_.lesson.ReadWordRecord();
          w.CurrentWriteIndex = i;
          // The new-word mark toggles only with Ctrl held on this click.
          bool& flag = st.keys.SenSetWord;
          const bool held = flag;
          flag = (shift & ui::kCtrlMask) != 0;
          app_.editors.SetSenKeyWord();
          flag = held;
          ShowMeaning(i);
        }
      } else {
        form_->WordPicture.SetVisible(false);
        w.ClickWordRead = false;
        HideTip();
        Mask(i);
        FrameAround(i, true);
        app_.playback.Timer25_29.SetEnabled(false);
        app_.playback.WordSoundStop();
        ReadRepeatedly(i);
      }
    }
    cue_ = i;
  }
  app_.words.GetWord();
}

void ListenPick::ClickWordLabel_DblClick(int i) {
  if (!form_) return;
  const int style = Style();
  if (style == 1) app_.sentence.Timer25_1.SetEnabled(true);
  if (style != 0 || lastButton_ != ui::kLeftButton || !IsWord(i)) return;
  app_.hints.Hide();
  if (IsMasked(i)) {
    form_->WordPicture.SetVisible(false);
    Mask(i);
    FrameAround(i, true);
  } else {
    Reveal(i);
    HideFrame();
    ShowMeaning(i);
    CompletionCheck();
  }
}

void ListenPick::ClickWordLabel_MouseMove(int i) {
  if (!form_) return;
  auto& st = app_.state;
  app_.sentence.StudyAreaMove();
  if (i != hover_) st.word.ClickWordRead = false;
  if (IsMasked(i) && IsWord(i)) {
    if (i != hover_) {
      st.word.ClickWordRead = false;
      form_->WordPicture.SetVisible(false);
      FrameAround(i, true);
      if (Style() == 0) {
        app_.hints.Hide();
        app_.playback.Timer25_29.SetEnabled(false);
        app_.playback.WordSoundStop();
        ReadRepeatedly(i);
      }
    }
  } else {
    HideFrame();
  }
  hover_ = i;
}

// ---- Buttons, page, Chinese line -----------------------------------------------------------

void ListenPick::MoveOn() { app_.modes.NextSentenceStep(); }

void ListenPick::ClickWordModeCommand_Click(int index) {
  if (!form_) return;
  auto& st = app_.state;
  switch (index) {
    case 0:
      app_.playback.SenPlayCommand_Click();
      break;
    case 1:
      app_.modes.SetFristCue();
      break;
    case 2: {
      HideFrame();
      CompletionCheck("继续点击“全显”按钮可以进入下一句");
      if (st.mode.ModeIndex != 8) break;
      const bool all = st.word.AllWordsShown;
      if (all && form_->ClickWordChineseLabel.Visible()) {
        MoveOn();
        return;
      }
      if (all) {
        ShowChinese(true);
        ShowTip("继续点击“全显”按钮可以进入下一句");
      } else {
        for (long i = 1; i <= st.sentence.SenWordCount; ++i) Reveal(i);
        ShowTip(st.reading.ClickChineseCheck == 0 ? "继续点击“全显”按钮可以显示中文"
                                                  : "继续点击“全显”按钮可以进入下一句");
      }
      break;
    }
    case 3:
      ShowChinese(!form_->ClickWordChineseLabel.Visible());
      break;
    case 4:
      ClickModeRest();
      break;
    default:
      break;
  }
}

void ListenPick::ClickWordModeCommand_MouseDown(int index, int button) {
  if (index == 0 && button == ui::kRightButton && form_ && !app_.playback.BackupEngine() &&
      (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "RightMenu");
}

void ListenPick::ClickWordModePicture_Click() {
  if (!form_) return;
  Show(form_->Picture7.Get(26), false);
  Show(form_->Picture7.Get(43), false);
  // An open pop-up or hint panel is only closed; with none open, a
  // sentence without a masked word moves on.
  if (!form_->WordPicture.Visible() && !HintPanelShown()) {
    bool masked = false;
    for (long i = 1; i <= app_.state.sentence.SenWordCount && !masked; ++i) masked = IsMasked(i);
    if (!masked) MoveOn();
  }
  app_.hints.Hide();
  form_->WordPicture.SetVisible(false);
}

void ListenPick::ClickWordModePicture_MouseDown(int button) {
  if (button == ui::kRightButton && form_ && (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "ClickSet");
}

void ListenPick::ClickWordModePicture_MouseMove() {
  if (!form_) return;
  HideFrame();
  hover_ = 0;
  app_.state.word.ClickWordRead = false;
  app_.playback.Timer25_29.SetEnabled(false);
}

void ListenPick::ClickWordChineseLabel_Click() {
  if (form_) ShowChinese(false);
}

}  // namespace exercises
