// The mini bar (mode 12): the main window shrinks to a small strip on top
// of every other window that shows the current sentence's words and its
// Chinese line and goes on reading the lesson. The bar is the picture box
// MiniModePicture moved to the window's corner in front of every panel;
// leaving it gives the window its state and rectangle back.

#include <cctype>
#include <cmath>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "layout/layout.h"
#include "layout/steps.h"
#include "lookup/lookup.h"
#include "menus/form2.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "video/windows.h"

namespace layout {

using detail::Call;
using detail::Need;
using detail::Step;

void Layout::BindMiniBar() {
  if (c_.MiniLabel) {
    c_.MiniLabel->OnMouseDown = [this](int, int, ui::Twips, ui::Twips) { MiniLabel_MouseDown(); };
    c_.MiniLabel->OnMouseUp = [this](int, int, ui::Twips, ui::Twips) { MiniLabel_MouseUp(); };
  }
  if (c_.MiniEnglishTextLabel) {
    c_.MiniEnglishTextLabel->On(&ui::Label::OnMouseUp,
                                [this](int i, int button, int shift, ui::Twips, ui::Twips) {
                                  MiniEnglishTextLabel_MouseUp(i, button, shift);
                                });
  }
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{c_.MiniModePicture, c_.MiniChineseTextLabel}) {
    if (c)
      c->OnMouseUp = [this](int, int, ui::Twips, ui::Twips) {
        ParkWordTip();
        MiniMenu();
      };
  }
  if (c_.Image15) {
    c_.Image15->OnMouseDown = [this](int button, int, ui::Twips x, ui::Twips y) {
      Image15_MouseDown(button, x, y);
    };
    c_.Image15->OnMouseMove = [this](int buttons, int, ui::Twips x, ui::Twips y) {
      Image15_MouseMove(buttons, x, y);
    };
  }
  if (c_.Command12)
    c_.Command12->On(&ui::CommandButton::OnClick, [this](int i) { Command12_Click(i); });
}

void Layout::BindMenus() {
  menus::Form2& m = app_.form2();
  auto& p = app_.playback;
  m.Item("MiniBack").OnClick = [&p] { p.SenBackCommand_Click(); };
  m.Item("MiniNext").OnClick = [this] { MiniNext_Click(); };
  m.Item("MiniPlay").OnClick = [&p] { p.SenPlayCommand_Click(); };
  m.Item("MiniPause").OnClick = [this] { MiniPause_Click(); };
  m.Item("MiniExit", 1).OnClick = [this] { MiniExit_Click(); };
  // The page menu of the page view.
  if (app_.desktop) {
    video::Form4& page = app_.video.form4();
    for (int i : {0, 1}) page.PictureSize(i).OnClick = [this, i] { PictureSize_Click(i); };
  }
}

void Layout::SetTopmost(bool on) {
  Step([&] { Need(c_.Form1).SetAlwaysOnTop(on); });
}

// ---- Entering the bar ------------------------------------------------------

namespace {
// The video mode's continuous playback ends: its follower off, and its bar
// offers continue (the video is paused when the bar is left).
void StopVideoFollower(app::App& app, ui::Form* main) {
  app.video.VideoTimer.SetEnabled(false);
  if (main == nullptr) return;
  if (ui::Control* read = main->Find("VideoReadCommand")) read->SetVisible(true);
  if (ui::Control* pause = main->Find("VideoPauseCommand")) pause->SetVisible(false);
}
}  // namespace

void Layout::MiniLabel_MouseDown() {
  Step([&] {
    ui::Label& label = Need(c_.MiniLabel);
    label.Move(label.Left() + 15 * D(), label.Top() + 15 * D());
  });
}

void Layout::MiniLabel_MouseUp() {
  const double d = D();
  auto& st = app_.state;
  Step([&] {
    ui::Label& label = Need(c_.MiniLabel);
    label.Move(label.Left() - 15 * d, label.Top() - 15 * d);
  });
  Step([&] { Need(c_.MiniModePicture).Move(0, 0); });
  EndOutsideMaximise();
  Step([&] {
    const ui::PictureBox& bar = Need(c_.MiniModePicture);
    Need(c_.Form1).Move(90 * d, 90 * d, bar.Width(), bar.Height());
  });
  // What the view left plays stops before the bar reads.
  Step([&] { app_.playback.LeaveSentence(); });
  // A second press while the bar is shown keeps the mode to go back to.
  if (st.mode.ModeIndex != 12) ModeBeforeMini = st.mode.ModeIndex;
  st.mode.ModeIndex = 12;
  // The bar hides sentence study's panel, and its recording ends.
  Step([&] { app_.readAfter.EndRecordingUnderWay(); });
  Step([&] { SetMiniMode(); });
  Step([&] {
    ui::PictureBox& bar = Need(c_.MiniModePicture);
    bar.SetVisible(true);
    bar.ZOrder(0);
  });
  Step([&] {
    if (app_.video.HasForm15()) app_.video.form15().Hide();
  });
  // The bar reads sentence by sentence: the video mode's follower stops
  // before the sentence player starts.
  StopVideoFollower(app_, c_.Form1);
  Step([&] { app_.playback.SenPlayCommand_Click(); });
  SetTopmost(true);
}

// ---- The bar's layout ------------------------------------------------------

void Layout::SetMiniMode() {
  auto& st = app_.state;
  if (st.mode.ModeIndex != 12) return;
  const double d = D();
  ui::Form* form = c_.Form1;
  ui::PictureBox* bar = c_.MiniModePicture;
  auto* labels = c_.MiniEnglishTextLabel;
  if (!form || !bar || !labels) return;
  Step([&] { ParkWordTip(); });
  ui::Label& first = (*labels)[labels->LBound()];
  first.SetLeft(137 * d - first.Width());
  MiniLineLimit = Screen().width - 150 * d;
  for (int i = labels->UBound(); i >= 1; --i) labels->Unload(i);

  // One label per token of the sentence, rows wrapped before a word that
  // would pass the limit.
  int n = 0;
  for (long i = 1; i <= st.sentence.SenWordCount; ++i) {
    const ui::Label* source = c_.SenWordLabel ? c_.SenWordLabel->Get(static_cast<int>(i)) : nullptr;
    if (source == nullptr) break;
    const int k = static_cast<int>(i);
    ui::Label& word = labels->Load(k);
    word.SetVisible(true);
    word.SetCaption(source->Caption());
    const ui::Label& before = (*labels)[k - 1];
    word.Move(before.Left() + before.Width(), before.Top());
    const bool letter = common::EndsWithLetter(word.Caption());
    word.SetMousePointer(letter ? ui::MousePointer::kCustom : ui::MousePointer::kArrow);
    if (word.Left() + word.Width() > MiniLineLimit && letter) {
      word.Move((*labels)[1].Left(), before.Top() + before.Height());
      form->Move(60 * d, form->Top(), bar->Width(), bar->Height());
    }
    n = k;
  }
  // A sentence without words is an empty row at the bar's smallest width.
  const ui::Label& last = (*labels)[n];
  ui::Label* zh = c_.MiniChineseTextLabel;
  const double row_left = n >= 1 ? (*labels)[1].Left() : 137 * d;
  if (zh) {
    // The sentence's Chinese line, as the sentence view shows it.
    if (c_.SenChineseLabel) zh->SetCaption(c_.SenChineseLabel->Caption());
    zh->SetAutoSize(true);
    zh->SetLeft(row_left - 15 * d);
  }
  const double right = n >= 1 ? last.Left() + last.Width() + 180 * d : 0;
  bar->SetWidth(std::max(right, 2990 * d));
  if (last.Top() > first.Top()) bar->SetWidth(MiniLineLimit);
  form->SetWidth(bar->Width());
  form->SetHeight(bar->Height());
  const ui::Twips screen_width = Screen().width;
  if (form->Left() + form->Width() > screen_width - 60 * d)
    form->SetLeft(screen_width - form->Width() - 60 * d);
  Step([&] { Need(c_.Image15).SetWidth(form->Width()); });
  const double row_bottom = n >= 1 ? last.Top() + last.Height() : first.Top() + first.Height();
  bool chinese_shown = true;
  Step([&] {
    chinese_shown = !app_.HasForm2() && !app_.desktop
                        ? st.reading.MiniShowChinese == 0
                        : app_.form2().Item("MiniChinese").Caption() != "显示中文";
  });
  if (zh) {
    zh->SetTop(row_bottom + 50 * d);
    // A Chinese line wider than a row is folded to the row's width.
    const long room = common::RoundHalfEven(MiniLineLimit - zh->Left());
    if (zh->Width() > MiniLineLimit && room > 0) {
      const long q = common::RoundHalfEven(zh->Width() + 45 * d) / room;
      const ui::Twips line =
          c_.Label1 && c_.Label1->Exists(76) ? (*c_.Label1)[76].Height() : zh->Height();
      zh->SetAutoSize(false);
      zh->SetHeight(static_cast<double>(q + 1) * line);
      zh->SetWidth(static_cast<double>(room));
    }
    if (zh->Left() + zh->Width() > bar->Width()) {
      bar->SetWidth(zh->Left() + zh->Width());
      form->SetWidth(bar->Width());
    }
    zh->SetVisible(chinese_shown);
  }
  bar->SetHeight((zh && chinese_shown ? zh->Top() + zh->Height() : row_bottom) + 90 * d);
  form->SetHeight(bar->Height());
  bar->SetHeight(form->Height());
  // The title band is the bar's picture, drawn over any width of the bar.
  Step([&] { Need(c_.MiniTitleShape).SetWidth(bar->Width()); });
  Step([&] {
    ui::CommandButton& close = Need(c_.Command12, 2);
    close.SetLeft(bar->Width() - close.Width() - 105 * d);
    ui::CommandButton& minimise = Need(c_.Command12, 3);
    minimise.SetLeft(close.Left() - minimise.Width());
  });
}

// The bar's reading stops: the sentence, its repeats and the Chinese reading
// that follows the last of them, which would otherwise move on to the next
// sentence once it has been read, and a first sentence about to start.
void Layout::StopMiniReading() {
  auto& p = app_.playback;
  p.ReadTimer.SetEnabled(false);
  p.LeaveSentence();
}

// ---- Leaving the bar -------------------------------------------------------

int Layout::ModeAfterMini() const {
  return ModeBeforeMini < 1 || ModeBeforeMini == 12 ? 1 : ModeBeforeMini;
}

bool Layout::MiniBarShown() const {
  return app_.state.mode.ModeIndex == 12 || (c_.MiniModePicture && c_.MiniModePicture->Visible());
}

void Layout::KeepMiniBarSize() {
  EndOutsideMaximise();
  Step([&] {
    ui::Form& form = Need(c_.Form1);
    const ui::PictureBox& bar = Need(c_.MiniModePicture);
    if (form.Width() != bar.Width()) form.SetWidth(bar.Width());
    if (form.Height() != bar.Height()) form.SetHeight(bar.Height());
  });
}

void Layout::MiniClose() {
  auto& st = app_.state;
  st.mode.ModeIndex = ModeAfterMini();
  Step([&] { Need(c_.MiniModePicture).SetVisible(false); });
  Step([&] { StopMiniReading(); });
  StopVideoFollower(app_, c_.Form1);
  EndOutsideMaximise();
  Step([&] { Need(c_.Form1).Move(0, 0); });
  Step([&] {
    ui::Form& form = Need(c_.Form1);
    if (st.display.WindowsMode == "1") {
      form.Move(0, 0, Screen().width, WorkAreaHeight());
      return;
    }
    const ui::Rect r = NormalRectangle(14700 * D(), 10200 * D());
    form.Move(r.left, r.top, r.width, r.height);
  });
  Step([&] { app_.video.PlaceVideoWindow(); });
  Step([&] { app_.video.SetNoteVideo(); });
  Step([&] { app_.lookup.HideWordTip(); });
  Step([&] {
    if (st.lesson.CurrentBook == "我的笔记本")
      app_.catalogue.SetNoteTreeView();
    else
      app_.catalogue.SetTreeView();
  });
  Step([&] {
    if (app_.modes.calls.LayoutSpellSentence) app_.modes.calls.LayoutSpellSentence();
  });
  Step([&] { WinMax(); });
  Step([&] { SetOptionPicture(); });
  Step([&] { FocusModeInput(); });
  SetTopmost(false);
  if (st.mode.ModeIndex == 5) {
    Step([&] {
      SubtitlesUnderVideo();
      if (app_.video.HasForm15()) app_.video.form15().Show();
    });
  }
  Step([&] { dmc(); });
  Step([&] { cvl(); });
}

// ---- The bar's commands ----------------------------------------------------

void Layout::MiniNext_Click() {
  auto& p = app_.playback;
  const std::string caption = app_.form2().Item("MiniNext").Caption();
  if (caption == "下一课")
    p.SenBegainCommand_Click();
  else if (caption == "首句")
    p.SenFrist();
  else
    p.SenNextCommand_Click();
}

void Layout::MiniPause_Click() {
  auto& p = app_.playback;
  ui::MenuItem& item = app_.form2().Item("MiniPause");
  if (item.Caption() == "暂停") {
    item.SetCaption("继续");
    StopMiniReading();
  } else {
    item.SetCaption("暂停");
    p.VoicePlay();
    p.ReadTimer.SetEnabled(true);
  }
}

void Layout::MiniExit_Click() {
  MiniClose();
  Step([&] { SubtitlesUnderVideo(); });
}

void Layout::Command12_Click(int index) {
  // The page view's lesson buttons.
  if (index == 52 || index == 53) {
    Step([&] {
      if (index == 52)
        app_.catalogue.IntoBackLesson();
      else
        app_.catalogue.IntoNextLesson();
    });
    return;
  }
  if (index == 2) {
    MiniExit_Click();
  } else if (index == 3) {
    Step([&] { Need(c_.Form1).SetWindowState(ui::WindowState::kMinimized); });
    Step([&] { StopMiniReading(); });
  }
}

void Layout::MiniMenu() {
  if (c_.Form1 == nullptr || (!app_.HasForm2() && !app_.desktop)) return;
  Step([&] { app_.form2().Popup(*c_.Form1, "MiniSet"); });
}

// The word tip parked above the screen, where it is out of sight but keeps
// its place for the next right click on punctuation.
void Layout::ParkWordTip() {
  if (app_.lookup.HasForm3()) app_.lookup.form3().SetTop(-480 * D());
}

void Layout::MiniEnglishTextLabel_MouseUp(int index, int button, int shift) {
  auto& st = app_.state;
  if (button == ui::kLeftButton) {
    ParkWordTip();
    MiniMenu();
    return;
  }
  if (button != ui::kRightButton) return;
  st.word.SenCurrentWord = index;
  const ui::Label* word = c_.SenWordLabel ? c_.SenWordLabel->Get(index) : nullptr;
  if (word != nullptr && word->MousePointer() == ui::MousePointer::kCustom) {
    auto& lesson = app_.lesson;
    Step([&] {
      st.word.SenWordPos = index;
      lesson.ReadWordRecord();
    });
    // Ctrl with the click marks the word, as in the sentence view.
    st.word.CurrentWriteIndex = index;
    st.keys.SenSetWord = (shift & ui::kCtrlMask) != 0;
    Call(app_.reading.calls.SetSenKeyWord);
    st.word.PickedWordIndex = index;
    Step([&] { app_.words.GetWord(); });
    Step([&] {
      st.word.SenWordPos = index;
      if (lesson.ReadWordRecord()) st.word.CurrentWord = st.word.RecordHeadword;
    });
    // The word looked up and heard, its entry in the tip beside the pointer.
    Step([&] { app_.lookup.FindCurrentWord(); });
    Step([&] { app_.playback.ReadWord(); });
    Step([&] { app_.lookup.WordPictureSet(); });
    Step([&] { app_.lookup.ShowWordTip(); });
    Call(lesson.steps.UpdateWordNavButtons);
  }
  // After punctuation the tip shows again where it was.
  Step([&] {
    if (app_.desktop) app_.lookup.form3().Show();
  });
}

void Layout::Image15_MouseDown(int button, ui::Twips x, ui::Twips y) {
  ParkWordTip();
  if (button == ui::kLeftButton) {
    DragStart(x, y);
    return;
  }
  MiniMenu();
}

void Layout::Image15_MouseMove(int buttons, ui::Twips x, ui::Twips y) {
  if (buttons != ui::kLeftButton) return;
  Step([&] { DragTo(Need(c_.Form1), x, y); });
  if (!BackupEngine()) FollowWindow();
}

}  // namespace layout
