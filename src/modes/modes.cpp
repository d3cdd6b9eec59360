#include "modes/modes.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "lookup/notebook.h"
#include "ui/step.h"
#include "video/windows.h"

namespace modes {

namespace {

using ui::Step;

void Call(const Calls::Step& step) {
  if (step) step();
}

}  // namespace

void Modes::Bind(app::MainForm& form) {
  form_ = &form;
  BindInput(form);
  Holds.Bind(form);
  form.TabImage.On(&ui::Image::OnClick, [this](int i) { TabImage_Click(i); });
}

bool Modes::VideoCourse() const {
  const auto& l = app_.state.lesson;
  return app_.lesson.IsVideoCourse(l.CurrentBook, l.LessonIndex);
}

void Modes::PlaceTabMarker(int m) {
  if (!form_) return;
  const ui::Image* tab = form_->TabImage.Get(m);
  if (!tab || !form_->IconImage.Exists(16)) return;
  ui::Image& marker = form_->IconImage[16];
  marker.Move(tab->Left(), marker.Top(), tab->Width() + 15 * app_.state.display.DpiRatio,
              marker.Height());
}

void Modes::PlaceModeTabs() {
  if (!form_) return;
  auto& f = *form_;
  const auto& st = app_.state;
  const bool notebook = st.lesson.CurrentBook == lookup::kNotebookCourse;
  const double r = st.display.DpiRatio;
  struct Slot {
    double left, caption_left;
  };
  // Left to right; the notebook drops the page tab and moves the others one
  // slot left. The video tab keeps its place in both, the row's last.
  static constexpr Slot kSlots[] = {{270, 435},   {1395, 1575}, {2550, 2730},
                                    {3675, 3870}, {4830, 5025}, {5955, 6165},
                                    {7095, 7290}, {8205, 8400}, {9315, 9510}};
  static constexpr Slot kVideoSlot = {10410, 10575};
  constexpr double kTabWidth = 1005, kCaptionWidth = 720;
  struct Tab {
    int tab, label;
  };
  static constexpr Tab kOrder[] = {{13, 254}, {1, 17}, {3, 18}, {2, 21}, {10, 54},
                                   {8, 40},   {6, 22}, {9, 47}, {11, 15}};
  // The row and the option panel with "迷你模式" at the strip's right end
  // never overlap: in a window too narrow for the row at its own spacing
  // the tabs close up, each caption keeping the room of its text; a window
  // narrower still moves the panel right, after the row.
  const double first = kSlots[0].left * r;
  const double row_end = (kVideoSlot.left + kTabWidth) * r;
  ui::PictureBox* options = f.Picture7.Get(7);
  constexpr double kGap = 60;
  const double limit = options ? options->Left() - kGap * r : row_end;
  double closest = kVideoSlot.left - kSlots[8].left;
  for (std::size_t i = 1; i < std::size(kSlots); ++i)
    closest = std::min(closest, kSlots[i].left - kSlots[i - 1].left);
  const double fewest = (kCaptionWidth + 30) / closest;
  const double k = std::clamp((limit - first) / (row_end - first), fewest, 1.0);
  auto place = [&](const Slot& slot, std::initializer_list<int> images, int label, int caption_top) {
    const double left = first + (slot.left * r - first) * k;
    for (int image : images)
      if (ui::Image* tab = f.TabImage.Get(image))
        tab->Move(left, 345 * r, kTabWidth * r * k, 1095 * r);
    // The caption's middle keeps its place in the tab.
    const double middle = left + ((slot.caption_left - slot.left) + kCaptionWidth / 2) * r * k;
    if (ui::Label* caption = f.Label1.Get(label))
      caption->Move(middle - kCaptionWidth * r / 2, caption_top * r, kCaptionWidth * r, 180 * r);
  };
  for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i) {
    const Tab& t = kOrder[i];
    const Slot& slot = kSlots[notebook && i > 0 ? i - 1 : i];
    if (t.tab == 11)
      place(slot, {11, 7, 4}, t.label, 645);
    else
      place(slot, {t.tab}, t.label, t.tab == 13 ? 630 : 645);
  }
  place(kVideoSlot, {5}, 44, 645);
  if (options && first + (row_end - first) * k > limit) {
    options->SetLeft(first + (row_end - first) * k + kGap * r);
    if (ui::PictureBox* next = f.Picture7.Get(52)) next->SetLeft(options->Left() + options->Width());
  }
  Show(f.TabImage.Get(13), !notebook);
  Show(f.Label1.Get(254), !notebook);
  PlaceTabMarker(st.mode.ModeIndex);
}

void Modes::SetWriteTab() {
  auto& st = app_.state;
  int& mode = st.mode.ModeIndex;
  if (mode != 4 && mode != 7 && mode != 11) return;
  // `item` is the variant's place in the three variant menus, `study` its
  // place in the never-shown "学习模式" group.
  struct Variant {
    int write_mode, mode, item, study;
  };
  static constexpr Variant kVariants[] = {{1, 7, 2, 1}, {2, 4, 0, 0}, {5, 11, 1, 2}};
  for (const Variant& v : kVariants) {
    if (st.mode.WriteMode != v.write_mode) continue;
    mode = v.mode;
    if (form_)
      for (int tab : {4, 7, 11})
        if (tab != v.mode) Show(form_->TabImage.Get(tab), false);
    if (!app_.desktop && !app_.HasForm2()) continue;
    // Only the variant stays ticked in the three variant menus, and the
    // never-shown mirrors follow: "单词拼写" for the word-order dictation,
    // "句子拼写" for the two sentence variants.
    Step([&] {
      menus::Form2& m = app_.form2();
      for (const char* menu : {"LookWriteModeSet", "PenWriteModeSet", "BackWriteModeSet"})
        for (ui::MenuItem* item : m.Group(menu)) item->SetChecked(item->Index() == v.item);
      const bool words = v.mode == 4;
      for (const char* item : {"WordMode2", "PenMode2"}) m.Item(item).SetChecked(words);
      for (const char* item : {"WordMode1", "PenMode1"}) m.Item(item).SetChecked(!words);
      for (ui::MenuItem* item : m.Group("WriteModeSet")) item->SetChecked(item->Index() == v.study);
    });
  }
  // The variant's own panel, free spelling's too: at start-up the variant
  // is restored after the first mode switch has shown another one.
  if (form_) ShowPanelOf(mode);
}

namespace {

// A button row that would reach past `limit` narrowed from its left edge
// (15 twips in) so that it ends there: places and widths scaled alike.
void NarrowRowBefore(const std::vector<ui::CommandButton*>& row, double limit) {
  const double start = 15;
  double end = 0;
  for (const ui::CommandButton* b : row) end = std::max(end, b->Left() + b->Width());
  if (end <= limit || end <= start) return;
  const double k = std::max(0.0, limit - start) / (end - start);
  for (ui::CommandButton* b : row)
    b->Move(start + (b->Left() - start) * k, b->Top(), b->Width() * k, b->Height());
}

}  // namespace

bool Modes::ScoredDictation() const {
  const auto& st = app_.state;
  const int mode = st.mode.ModeIndex;
  bool back_test = false;
  if (app_.desktop) back_test = app_.form2().Item("BackTestSet", 1).Checked();
  return (mode == 4 && st.mode.WriteTestMode == 1) || (mode == 11 && back_test);
}

void Modes::ShowProgressPanel() {
  if (form_) Show(form_->Picture7.Get(27), ScoredDictation());
}

void Modes::SetModeCommand() {
  if (!form_) return;
  auto& f = *form_;
  const double r = app_.state.display.DpiRatio;
  const bool test = app_.state.mode.WriteTestMode == 1;
  auto write = [&](int i) -> ui::CommandButton* { return f.WriteCommand.Get(i); };
  // Widths and practice places; buttons 1 and 9 stay 15 twips from the
  // panel's edge at every scale.
  struct Place {
    double width, left;
    bool scaled;
  };
  static constexpr Place kWrite[] = {{1200, 1230, true}, {1200, 15, false},  {1200, 1230, true},
                                     {1170, 2445, true}, {1170, 4815, true}, {1170, 4815, true},
                                     {1170, 3630, true}, {1170, 6000, true}, {1170, 7185, true},
                                     {1200, 15, false}};
  for (int i = 0; i < 10; ++i) {
    ui::CommandButton* b = write(i);
    if (!b) continue;
    b->SetWidth(kWrite[i].width * r);
    b->SetLeft(kWrite[i].scaled ? kWrite[i].left * r : kWrite[i].left);
  }
  if (ui::CommandButton* b6 = write(6); b6 && !b6->Enabled()) {
    b6->SetEnabled(true);
    b6->SetEnabled(false);
  }
  if (test) {
    if (write(8) && write(4)) write(8)->SetLeft(write(4)->Left());
    if (write(7) && write(6)) write(7)->SetLeft(write(6)->Left());
    Show(write(4), true);
  } else if (write(4) && write(5)) {
    write(4)->SetVisible(!write(5)->Enabled());
  }
  // A narrow panel (a small window, a large video preview) narrows the row
  // from its left edge so that it ends before the settings link "设置".
  Step([&] {
    std::vector<ui::CommandButton*> row;
    for (int i = 0; i < 10; ++i)
      if (ui::CommandButton* b = write(i)) row.push_back(b);
    NarrowRowBefore(row, f.WriteSetLabel.Left() - 90 * r);
  });
  // The fill-in's row at its places, narrowed the same way before its
  // settings icon.
  Step([&] {
    const std::vector<ui::CommandButton*> row = f.PlaceFillInRow(r);
    if (const ui::Image* icon = f.Image10.Get(7)) NarrowRowBefore(row, icon->Left() - 90 * r);
  });
  auto back = [&](int i) -> ui::CommandButton* { return f.BackModeCommand.Get(i); };
  ui::CommandButton* b3 = back(3);
  if (!b3) return;
  const double g = 15 * r;
  const double p7 = b3->Left() + b3->Width() + g;
  const double p4 = p7 + (back(7) ? back(7)->Width() : 0) + g;
  const double p5 = p4 + (back(4) ? back(4)->Width() : 0) + g;
  // A test takes no answer by the mouse: 填写 leaves the row, and 提示
  // takes its place.
  Show(back(7), !test);
  if (test) {
    if (back(4)) back(4)->SetLeft(p7);
    if (back(5)) back(5)->SetLeft(p4);
  } else {
    if (back(7)) back(7)->SetLeft(p7);
    if (back(4)) back(4)->SetLeft(p4);
    if (back(5)) back(5)->SetLeft(p5);
  }
}

ui::PictureBox* Modes::PanelOf(int mode) const {
  auto& f = *form_;
  ui::PictureBox* const panels[] = {nullptr,
                                    &f.AllWordModePicture,
                                    &f.SenModePicture,
                                    &f.TextModePicture,
                                    &f.WriteWordModePicture,
                                    &f.VideoModePicture,
                                    &f.VoiceModePicture,
                                    &f.WriteModePicture,
                                    &f.ClickWordModePicture,
                                    &f.CurrentWordModePicture,
                                    &f.OrderModePicture,
                                    &f.BackModePicture,
                                    nullptr,
                                    &f.ImageModePicture};
  return mode >= 1 && mode <= 13 ? panels[mode] : nullptr;
}

void Modes::ShowPanelOf(int mode) {
  for (int m = 1; m <= 13; ++m)
    if (ui::PictureBox* panel = PanelOf(m)) panel->SetVisible(m == mode);
}

void Modes::ModeSelect() {
  auto& st = app_.state;
  int& mode = st.mode.ModeIndex;
  // A damaged settings file may hold any number: the study area always
  // shows a panel.
  if (mode < 1 || mode > 13) mode = 1;
  // Another mode chosen while the mini bar shows (a tab under it) leaves the
  // bar through its own close first, as every way out of it does: the
  // window takes back its rectangle, its layout and its place among the
  // other windows.
  if (mode != 12 && app_.layout.MiniBarShown()) {
    const int chosen = mode;
    app_.layout.MiniClose();
    mode = chosen;
  }
  const bool notebook = st.lesson.CurrentBook == lookup::kNotebookCourse;
  if (mode == 13 && notebook) mode = 1;
  // The region editor edits the page: leaving the page view ends it.
  if (mode != 13 && app_.reading.RegionEditMode == 1) app_.authoring.SetRegionEditMode(0);
  SetWriteTab();
  const bool video = VideoCourse();
  if (mode == 5 && !video) {
    mode = 1;
    PlaceTabMarker(1);
  }
  // The read-after recording and the A-B range belong to sentence study's
  // panel: leaving it ends a recording, and a mode selected, sentence study
  // too, plays its sentence whole.
  if (mode != 2) app_.readAfter.EndRecordingUnderWay();
  app_.playback.ABReset();
  const bool backup = app_.playback.BackupEngine();
  video::VideoForm* player_window = backup ? nullptr : app_.video.videoForm();

  if (form_ && mode != 12) {
    auto& f = *form_;
    // The extra set-up of the modes that work on their panel before it shows.
    switch (mode) {
      case 4:
        if (!(f.Picture7.Exists(5) && f.Picture7[5].Visible()) && !st.keys.WordStepHeld)
          Call(calls.StartAutoHints);
        break;
      case 6:
        Call(calls.SetCurrentNext);
        break;
      case 7: {
        st.word.SpellCheckLetter = 1;
        st.word.SpellCheckTyped = 0;
        st.word.SpellCheckMarked = false;
        ui::RichTextBox& box = f.RichTextBox2;
        box.SetFontName(st.reading.WriteEnglishCheck == 1 ? "Arial" : "Times New Roman");
        box.SetSelStart(0);
        box.SetSelLength(static_cast<int>(common::Len(f.SenEnglishTextLabel.Caption())));
        box.SetSelColor(ui::kBlack);
        box.SetSelUnderline(false);
        box.SetSelLength(0);
        box.SetSelStart(0);
        break;
      }
      case 9: {
        Call(calls.SetCurrentNext);
        const int w = static_cast<int>(st.word.CurrentWriteIndex);
        if (const ui::Line* from = f.WriteWordLine.Get(w))
          if (ui::Line* to = f.CurrentWordSenLine.Get(w))
            to->SetPoints(from->X1(), from->Y1(), from->X2(), from->Y2());
        break;
      }
      default:
        break;
    }
    ShowPanelOf(mode);
    // The full text's Chinese switch and lesson buttons, and the recall
    // view's reset button, which share their panels' bottom row.
    const auto full_text_row = {static_cast<ui::Control*>(&f.AllChineseCheckImage),
                                static_cast<ui::Control*>(&f.AllChineseCheckLabel),
                                static_cast<ui::Control*>(f.Command12.Get(24)),
                                static_cast<ui::Control*>(f.Command12.Get(25))};
    switch (mode) {
      case 1:
        for (ui::Control* c : full_text_row) Show(c, true);
        Show(&f.ResetCommand, false);
        break;
      case 3:
        for (ui::Control* c : full_text_row) Show(c, false);
        Show(&f.ResetCommand, true);
        break;
      default:
        break;
    }
    if (player_window) player_window->SetVisible(mode == 5);
    // The backup engine's video: the floating window outside the video mode.
    app_.playback.PlaceBackupVideo();
  }
  if (form_) Step([&] { Call(calls.HideWordPicture); });

  // From here on a step that fails is skipped.
  Step([&] {
    if (!player_window) return;
    if (mode == 12)
      player_window->SetVisible(false);
    else
      player_window->SetVisible(video || mode == 5);
  });
  Step([&] { app_.playback.CloseTimer(); });
  st.word.wnp = 0;
  st.word.wnt = 0;
  if (!form_) return;
  auto& f = *form_;
  for (int i : {19, 28, 29}) Show(f.Picture7.Get(i), false);
  Step([&] { Call(calls.ResetHintPanel); });
  Show(f.Picture7.Get(17), false);
  Step([&] {
    // The first row of the full text: the speaker icon centred on the
    // first word and raised a little, the horn and the number beside it.
    ui::Image* voice = f.AllVoiceImage.Get(1);
    const ui::Label* word = f.AllWordTextLabel.Get(1);
    if (!voice || !word) return;
    const double r = st.display.DpiRatio;
    voice->SetTop(word->Top() + word->Height() / 2 - voice->Height() / 2 - 15 * r);
    if (ui::Image* horn = f.HornImage.Get(1)) horn->SetTop(voice->Top());
    if (ui::Label* num = f.SenNumLabel.Get(1)) {
      num->SetTop(voice->Top() - 15 * r);
      num->SetLeft(f.SenNumLabel[0].Left() - 75 * r);
    }
  });
  Step([&] {
    ShowProgressPanel();
    if (ScoredDictation()) {
      Show(f.Picture7.Get(35), st.sentence.S4 == "1");
      Show(f.Picture7.Get(42), st.sentence.S4 == "1");
    }
  });
  Step([&] {
    if (notebook) {
      if (st.word.ClickSource == 1) app_.catalogue.SetNoteTreeView();
    } else {
      app_.catalogue.SetTreeView();
    }
  });
  Show(f.Picture7.Get(49), false);
  // The full text's first-use tips (the look-up hint and the engine tip)
  // last until the learner leaves the view: coming back, or reading on in
  // another view, never finds them beside a word of an older click.
  for (int i : {41, 30}) Show(f.Picture7.Get(i), false);
  Step([&] { Call(calls.LayoutSpellSentence); });
  Show(f.TabImage.Get(5), video);
  Show(f.Label1.Get(44), video);
  Step([&] { app_.video.SetMovieSize(); });
  Step([&] { Call(calls.HideWordTip); });
  Show(f.ModeShape.Get(31), false);
}

void Modes::TabImage_Click(int i) {
  auto& st = app_.state;
  auto& p = app_.playback;
  // What the mode left plays stops before the new one is set up.
  p.ReadTimer.SetEnabled(false);
  app_.video.VideoTimer.SetEnabled(false);
  p.LeaveSentence();
  st.mode.ModeIndex = i;
  st.speech.NoteReadSen = i != 9;
  PlaceTabMarker(i);
  ModeSelect();
  app_.layout.FocusModeInput();
  st.sentence.CurrentReadCount = 0;
  if (form_) {
    form_->VideoReadCommand.SetVisible(true);
    form_->VideoPauseCommand.SetVisible(false);
  }
  if (st.mode.ModeIndex == 4) {
    Step([&] { Call(calls.SetCueStart); });
    st.word.HintWordIndex = st.word.DictationWordIndex;
    st.word.SenWordPos = st.word.HintWordIndex;
    // A sentence without a word to type has no headword to copy.
    if (app_.lesson.ReadWordRecord()) st.word.CurrentWord = st.word.RecordHeadword;
  }
  if (i == 9) Step([&] { Call(calls.IntoWordMode); });
  if (i == 6) Step([&] { Call(calls.IntoRecord); });
  if (!form_) return;
  form_->ShowNoteInvitation(st.reading.SenChineseCheck == 1);
  Step([&] {
    if (i != 5 || p.BackupEngine()) return;
    if (video::VideoForm* w = app_.video.videoForm()) w->SetVisible(true);
  });
  Step([&] { app_.video.SetMovieSize(); });
  if (st.mode.ModeIndex != 5 && app_.layout.VideoLayoutMode == 5) {
    Step([&] { app_.layout.WinMax(); });
    app_.layout.VideoLayoutMode = 0;
  }
  if (st.lesson.CurrentBook == lookup::kNotebookCourse) {
    Step([&] { app_.video.SetNoteVideo(); });
    Step([&] { app_.catalogue.SetNoteTreeView(); });
  }
  app_.layout.FocusModeInput();
}

}  // namespace modes
