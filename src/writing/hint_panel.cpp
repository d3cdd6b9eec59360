/*
 * Gives hints about one word of the sentence, the one HintWordIndex names, and finishes that word
 * once its hints are used up. LoadServedWord must come before a row is filled, because the rows
 * copy the look-up labels it refreshes; GiveHint then fills the row and widens the panel, and
 * placing and KeepInside follow because they need the final width. The next-hint step
 * (SetClickLabelHints or SetBackLabel, then tbm) finds the kind from CueStep and the order in ah,
 * while a row, menu item or automatic hint names it directly. Progress is read back from the
 * captions, so a stray caption change also changes which hint comes next. Sizes and positions are
 * twips multiplied by DpiRatio.
 */
#include "writing/hint_panel.h"

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "ui/text_metrics.h"

namespace writing {

namespace {

constexpr ui::Color kRestColor = ui::Rgb(30, 30, 30);
// The tops of the order positions 1 to 5.
constexpr double kRowTops[] = {60, 480, 900, 1320, 1745};
// The place of each kind (1..5) in the two orders.
constexpr int kOrders[2][6] = {{0, 1, 2, 3, 4, 5}, {0, 4, 2, 1, 3, 5}};
// The settings menu items of the automatic hint kinds, rows 1 to 5.
constexpr const char* kAutoKinds[] = {"",        "CueChinese", "CueFrist",
                                      "CueRead", "CuePron",    "CueWord"};

// These three tables are indexed by ChargeBand, so a hint costs more in a short sentence. With 8
// words to spell the band is 1: a hint costs 2, a word hint 10 and the whole answer 50.
constexpr long kHintPoints[] = {3, 2, 1};
constexpr long kWordHintPoints[] = {15, 10, 5};
constexpr long kAnswerPoints[] = {70, 50, 30};

}  // namespace

// RestRow writes this text and RowShown compares with it, so both must keep taking it from here; a
// row resting under another text would count as shown.
std::string RowPlaceholder(int k) { return "(F" + std::to_string(k) + ")"; }

// The limits belong to the lower band: 5 words give 0, 6 and 10 give 1, 11 gives 2. Zero or less
// also gives 0, so the result is a valid index into the points tables.
int ChargeBand(long words) { return words <= 5 ? 0 : words <= 10 ? 1 : 2; }

HintPanel::HintPanel(app::App& app) : Timer20(app.scheduler), app_(app) {
  Timer20.SetInterval(10);
  Timer20.OnTimer = [this] {
    // Switched off before the work, which makes the timer one-shot: each new round of automatic
    // hints has to enable it again.
    Timer20.SetEnabled(false);
    AutoCue();
  };
}

// The handlers capture this panel, so it must outlive their use by the form. Until Bind has run
// form_ is null, which is why most methods test it and leave.
void HintPanel::Bind(app::MainForm& form) {
  form_ = &form;
  using ui::Twips;
  // The panel's rows lie on picture boxes, which take the focus on a press
  // on their bare surface: each row hands it back to the view's typing box.
  auto focus = [this] { app_.layout.FocusModeInput(); };
  form.WordCuePicture.OnMouseDown = [focus](int, int, Twips, Twips) { focus(); };
  form.CueOrderPicture.On(&ui::PictureBox::OnMouseDown,
                          [focus](int, int, int, Twips, Twips) { focus(); });
  form.WordCueImage.On(&ui::Image::OnMouseUp,
                       [this, focus](int k, int button, int, Twips, Twips) {
                         WordCueImage_MouseUp(k, button);
                         // The focus goes back last, after the hint work has shown or hidden its
                         // controls, so that typing can go on at once.
                         focus();
                       });
  form.CueFristLabel.OnClick = [this, focus] {
    CueFristLabel_Click();
    focus();
  };
  // The reading row's own text: the row shown and the word read again,
  // never charged.
  form.WordReadLabel.OnClick = [this, focus] {
    SetWordReadLabel();
    app_.playback.ReadWord();
    focus();
  };
  form.CuePronLabel.OnClick = [this, focus] {
    CuePronLabel_Click();
    focus();
  };
  form.CueWordTextLabel.OnClick = [this, focus] {
    CueWordTextLabel_Click();
    focus();
  };
}

// ---- Rows ----------------------------------------------------------------

ui::Label* HintPanel::RowLabel(int k) const {
  if (!form_) return nullptr;
  switch (k) {
    case 1:
      return &form_->CueChineseLabel;
    case 2:
      return &form_->CueFristLabel;
    case 3:
      return &form_->WordReadLabel;
    case 4:
      return &form_->CuePronLabel;
    case 5:
      return &form_->CueWordTextLabel;
    default:
      return nullptr;
  }
}

// The comparison is with the placeholder, not with empty text: a hint that happens to be empty
// still counts as shown, and the next-hint step moves past it instead of offering it again.
bool HintPanel::RowShown(int k) const {
  const ui::Label* l = RowLabel(k);
  return l && l->Caption() != RowPlaceholder(k);
}

void HintPanel::ShowRow(int k, const std::string& text, const char* font, double size, bool bold,
                        double top) {
  ui::Label* l = RowLabel(k);
  if (!l) return;
  const double d = app_.state.display.DpiRatio;
  l->SetCaption(text);
  l->SetFontName(font);
  l->SetFontSize(size * d);
  // The bold argument acts on the phonetics row alone; for the other rows it is ignored and their
  // weight stays as it was.
  if (k == kPhonetics) l->SetFontBold(bold);
  l->SetTop(top * d);
  l->SetForeColor(ui::kBlack);
}

void HintPanel::RestRow(int k) {
  ui::Label* l = RowLabel(k);
  if (!l) return;
  const double d = app_.state.display.DpiRatio;
  l->SetCaption(RowPlaceholder(k));
  l->SetFontName("Arial");
  l->SetFontSize(9 * d);
  l->SetFontBold(false);
  l->SetTop(105 * d);
  l->SetForeColor(kRestColor);
}

void HintPanel::SetCueChineseLabel() {
  if (!form_) return;
  // The whole text is kept before FitMeaning may cut the caption; FitToWindow needs it later to
  // fit the row again to another window width.
  meaning_ = form_->WordChineseTextLabel.Caption();
  ShowRow(kMeaning, meaning_, "Arial", 10.5, false, 105);
  FitMeaning();
}

// The panel widens to its meaning, and the window keeps it 180 ×D from its
// right edge: a meaning too long for that is cut, with "…", so that the
// panel also keeps 180 ×D from the window's left edge. The row shows the
// whole meaning again first, so a wider window shows more of it.
void HintPanel::FitMeaning() {
  ui::Label& label = form_->CueChineseLabel;
  const ui::PictureBox* row = form_->CueOrderPicture.Get(kMeaning);
  if (!row) return;
  const std::string& whole = meaning_;
  label.SetCaption(whole);
  // Solves SetCueWidth's rule backwards for the label's width. At scale 1, with a window of 12000,
  // the row at 100 and the label at 50, the room is 12000 - 360 - 100 - 15 - 185 - 50 = 11290.
  // SetCueWidth then makes the row 50 + 11290 + 185 = 11525 and the panel 100 + 11525 + 15 =
  // 11640, just 360 less than the window. A change to the 185 or 15 there must be made here too.
  const double d = app_.state.display.DpiRatio;
  // The panel's widest: what the width rule makes of the label's right edge.
  const double room = form_->Width() - 2 * 180 * d - row->Left() - 15 * d - 185 * d - label.Left();
  if (label.Width() <= room) return;
  label.SetCaption(ui::FitWithEllipsis(form_->desktop().metrics(), label.Font(), whole, room));
}
void HintPanel::SetCueFristLabel() {
  if (!form_) return;
  // A negative count is taken as 0, which shows an empty row that still counts as shown.
  const long n = std::max<long>(0, app_.state.word.wnt);
  ShowRow(kLetters, common::Left(ServedWord(), n), "Arial", 12, false, 90);
}
void HintPanel::SetWordReadLabel() { ShowRow(kReading, "F3复读", "Arial", 10.5, false, 105); }
void HintPanel::SetCuePronLabel() {
  if (form_) ShowRow(kPhonetics, form_->WordPronTextLabel.Caption(), "pron", 9.75, true, 105);
}
void HintPanel::SetCueWordTextLabel() {
  if (form_) ShowRow(kWord, ServedWord(), "Arial", 12, false, 75);
}
void HintPanel::CueChineseLabelF1() { RestRow(kMeaning); }
void HintPanel::CueFristLabelF2() { RestRow(kLetters); }
void HintPanel::WordReadLabelF3() { RestRow(kReading); }
void HintPanel::CuePronLabelF4() { RestRow(kPhonetics); }
void HintPanel::CueWordTextLabelF5() { RestRow(kWord); }

void HintPanel::SetCueStart() {
  CueChineseLabelF1();
  CueFristLabelF2();
  WordReadLabelF3();
  CuePronLabelF4();
  CueWordTextLabelF5();
}

// ---- Order, widths, placement ----------------------------------------------

void HintPanel::WriteCueOrder() {
  const long mode = app_.state.reading.CueOrderMode;
  if (mode != 1 && mode != 2) return;
  // ah maps a kind to its position, not a position to its kind. In mode 2 the meaning (kind 1)
  // gets position 4 and so the top 1320, and the rows read from the top: reading, letters,
  // phonetics, meaning, word. It is filled before the form is tested, so the order holds even with
  // no window bound.
  for (int k = 1; k <= 5; ++k) ah[k] = kOrders[mode - 1][k];
  if (form_) {
    const double d = app_.state.display.DpiRatio;
    for (int k = 1; k <= 5; ++k)
      if (ui::PictureBox* row = form_->CueOrderPicture.Get(k)) row->SetTop(kRowTops[ah[k] - 1] * d);
  }
  if (app_.HasForm2() || app_.desktop) {
    auto& menus = app_.form2();
    for (const char* group : {"CueOrderNum", "BackOrderNum"})
      if (!menus.Group(group).empty())
        menus.Item(group, static_cast<int>(mode - 1)).SetChecked(true);
  }
}

void HintPanel::SetCueNum() {
  // Positions run in the outer loop so that the order decides, not the kind's number. In mode 2
  // with only the reading shown, position 1 is taken and the letters at position 2 still rest, so
  // CueStep becomes 2.
  for (int p = 1; p <= 5; ++p)
    for (int k = 1; k <= 5; ++k)
      if (ah[k] == p && !RowShown(k)) {
        app_.state.word.CueStep = p;
        return;
      }
}

void HintPanel::SetCueWidth() {
  if (!form_) return;
  auto& F = *form_;
  const double d = app_.state.display.DpiRatio;
  ui::PictureBox* first = F.CueOrderPicture.Get(1);
  if (!first) return;
  ui::PictureBox& panel = F.WordCuePicture;
  // This pass only widens, so a narrower panel needs ResetWidth first. At scale 1, take the first
  // row at 500 in a fresh panel of 1935, its rows 1397 wide, and a label at 100 that is 1400 wide:
  // the row needs 100 + 1400 + 185 = 1685, more than the 1435 left in the panel, which grows to
  // 500 + 1685 + 15 = 2200. The reading row is left out because its text is fixed.
  for (int k : {1, 2, 4, 5}) {
    ui::PictureBox* row = F.CueOrderPicture.Get(k);
    const ui::Label* label = RowLabel(k);
    if (!row || !label) continue;
    const double need = label->Left() + label->Width() + 185 * d;
    if (need > row->Width()) row->SetWidth(need);
    if (panel.Width() - first->Left() < row->Width())
      panel.SetWidth(first->Left() + row->Width() + 15 * d);
  }
  F.Shape1.SetWidth(panel.Width());
  if (ui::Shape* fill = F.ModeShape.Get(17)) fill->SetWidth(panel.Width() - 45 * d);
  // Runs after the panel has its final width, so that rows widened by different amounts in the
  // first pass end up equal and the images cover the full width for clicks.
  for (int k = 1; k <= 5; ++k) {
    if (ui::Image* image = F.WordCueImage.Get(k)) image->SetWidth(panel.Width());
    if (ui::PictureBox* row = F.CueOrderPicture.Get(k))
      row->SetWidth(panel.Width() - first->Left() - 15 * d);
  }
}

void HintPanel::SetOrderWidth() {
  if (!form_) return;
  const double d = app_.state.display.DpiRatio;
  const double width = form_->WordCuePicture.Width();
  for (int k = 1; k <= 5; ++k) {
    if (ui::PictureBox* row = form_->CueOrderPicture.Get(k)) row->SetWidth(width - 538 * d);
    if (ui::Image* image = form_->WordCueImage.Get(k)) image->SetWidth(width);
  }
}

void HintPanel::ResetWidth() {
  const double d = app_.state.display.DpiRatio;
  // The panel's width comes first because the rows, images and frames below are all computed from
  // it; at scale 1 the rows become 1935 - 538 = 1397. form_ is not tested here: callers must have
  // done so.
  form_->WordCuePicture.SetWidth(1935 * d);
  SetOrderWidth();
  form_->Shape1.SetWidth(form_->WordCuePicture.Width());
  if (ui::Shape* fill = form_->ModeShape.Get(17))
    fill->SetWidth(form_->WordCuePicture.Width() - 45 * d);
}

void HintPanel::ResetWidthAndRows() {
  if (!form_) return;
  ResetWidth();
  SetCueStart();
}

void HintPanel::FitToWindow() {
  if (!form_) return;
  ResetWidth();
  // Only a meaning already on show is fitted again, since FitMeaning writes the caption and would
  // turn a resting row into a shown one. It has to come before SetCueWidth, which measures the
  // label.
  if (RowShown(kMeaning)) FitMeaning();
  SetCueWidth();
}

void HintPanel::ResetCuePanel(long word) {
  auto& w = app_.state.word;
  w.HintWordIndex = word;
  // With CueStep and wnt at 0 and every row resting, the next-hint step begins at position 1 and
  // the letters begin with one letter.
  w.CueStep = 0;
  w.wnt = 0;
  ResetWidthAndRows();
}

void HintPanel::PlaceUnderWord(long word) {
  if (!form_) return;
  const ui::Label* label = form_->ClickWordLabel.Get(static_cast<int>(word));
  // A word number below 1 or without a label leaves the panel where it stands.
  if (word < 1 || !label) return;
  const double d = app_.state.display.DpiRatio;
  form_->WordCuePicture.Move(form_->BackModePicture.Left() + label->Left(),
                             label->Top() + label->Height() + 1045 * d,
                             form_->WordCuePicture.Width(), form_->WordCuePicture.Height());
}

void HintPanel::PlaceHintPanel() {
  if (!form_) return;
  PlaceUnderWord(app_.state.word.HintWordIndex);
  // Needed after the move, because a word near the right edge would carry the panel out of the
  // window.
  KeepInside();
  if (!Visible(form_->Picture7.Get(5))) form_->WordCuePicture.SetVisible(true);
}

void HintPanel::PlaceForFreeSpelling() {
  if (!form_) return;
  auto& F = *form_;
  const double d = app_.state.display.DpiRatio;
  ui::PictureBox& panel = F.WordCuePicture;
  if (app_.state.keys.KeyboardInput == 1) {
    PlaceUnderAnswerBox();
    return;
  }
  // The panel follows the word clicked last, which need not be the pointed word whose hints it
  // shows. The right edge is left to the caller's KeepInside.
  const ui::Label* label = F.BackLabel.Get(static_cast<int>(app_.state.word.LastClickedWordIndex));
  if (!label || app_.state.word.LastClickedWordIndex < 1) return;
  panel.Move(F.BackModePicture.Left() + label->Left(), label->Top() + label->Height() + 1105 * d,
             panel.Width(), panel.Height());
}

void MoveUnderAnswerBox(ui::PictureBox& hints, const ui::Control& mode_panel,
                        const ui::Control* box_panel, const ui::Control& box, double d) {
  // The box's place is relative to its panel, and that panel's to the mode panel, so the offsets
  // are added up. At scale 1, a mode panel at (100, 1000), an answer panel at (200, 300) of height
  // 600 and a box at left 50 put the hints at left 100 + 200 + 50 - 15 = 335 and top 1000 + 900 +
  // 15 = 1915. Without an answer panel its share is 0.
  const double left = box_panel ? box_panel->Left() : 0;
  const double bottom = box_panel ? box_panel->Top() + box_panel->Height() : 0;
  // 15 twips left of the box whatever the scale.
  hints.Move(mode_panel.Left() + left + box.Left() - 15, mode_panel.Top() + bottom + 15 * d,
             hints.Width(), hints.Height());
}

void HintPanel::PlaceUnderAnswerBox() {
  if (!form_) return;
  auto& F = *form_;
  MoveUnderAnswerBox(F.WordCuePicture, F.BackModePicture, F.Picture7.Get(3), F.BackText,
                     app_.state.display.DpiRatio);
}

void HintPanel::KeepInside() {
  if (!form_) return;
  const double d = app_.state.display.DpiRatio;
  ui::PictureBox& panel = form_->WordCuePicture;
  const double limit = form_->Width() - 180 * d;
  // Moves the panel left only and never resizes it. At scale 1 in a window of 12000 the limit is
  // 11820, so a panel 2200 wide standing at 10000 moves to 9620.
  if (panel.Left() + panel.Width() > limit) panel.SetLeft(limit - panel.Width());
}

bool HintPanel::Shown() const { return form_ && form_->WordCuePicture.Visible(); }

// The row tips below the panel go with it.
void HintPanel::Hide() {
  if (!form_) return;
  form_->WordCuePicture.SetVisible(false);
  Show(form_->Picture7.Get(26), false);
  Show(form_->Picture7.Get(43), false);
}

// ---- Hints and charges -----------------------------------------------------

bool HintPanel::LoadServedWord() {
  auto& st = app_.state;
  const long i = st.word.HintWordIndex;
  if (i < 1 || i > st.sentence.SenWordCount) return false;
  // The order matters: SenWordPos is set before the record is read, and the headword is copied
  // from the record before the look-up runs on it. A caller that gets false must give no hint, as
  // the look-up labels may still hold an earlier word.
  st.word.SenWordPos = i;
  app_.lesson.ReadWordRecord();
  st.word.CurrentWord = st.word.RecordHeadword;
  app_.lookup.FindCurrentWord();
  return true;
}

std::string HintPanel::ServedWord() const {
  if (!form_) return {};
  const long i = app_.state.word.HintWordIndex;
  if (i >= 1 && i <= app_.state.sentence.SenWordCount)
    if (const ui::Label* word = form_->SenWordLabel.Get(static_cast<int>(i)))
      return word->Caption();
  return form_->WordEnglishTextLabel.Caption();
}

void HintPanel::GiveHint(int k) {
  auto& w = app_.state.word;
  switch (k) {
    case kMeaning:
      SetCueChineseLabel();
      break;
    case kLetters:
      // Each call adds a letter and starts over after the whole word: for a word of three letters
      // the row shows 1, 2, 3 and then 1 again.
      ++w.wnt;
      if (w.wnt > static_cast<long>(common::Len(ServedWord()))) w.wnt = 1;
      SetCueFristLabel();
      break;
    case kReading:
      SetWordReadLabel();
      app_.playback.ReadWord();
      return;  // the reading row is never measured
    case kPhonetics:
      SetCuePronLabel();
      break;
    case kWord:
      SetCueWordTextLabel();
      break;
    default:
      return;
  }
  SetCueWidth();
}

void HintPanel::ChargeHint() {
  // Charges without looking at WriteTestMode; callers decide whether a hint costs anything.
  app_.scoring.Charge(Scoring::Counter::kHint,
                      kHintPoints[ChargeBand(app_.state.sentence.SenLetterWordCount)]);
}

void HintPanel::ChargeWordHint() {
  app_.scoring.Charge(Scoring::Counter::kWordHint,
                      kWordHintPoints[ChargeBand(app_.state.sentence.SenLetterWordCount)]);
}

void HintPanel::SetShowEnglish() {
  app_.scoring.Charge(Scoring::Counter::kWordHint,
                      kAnswerPoints[ChargeBand(app_.state.sentence.SenLetterWordCount)]);
}

void HintPanel::SetClickLabelHints() {
  if (!form_) return;
  auto& st = app_.state;
  const long i = st.word.HintWordIndex;
  const ui::Label* word = (i >= 1 && i <= st.sentence.SenWordCount)
                              ? form_->SenWordLabel.Get(static_cast<int>(i))
                              : nullptr;
  // A place that is no word of the sentence gives nothing.
  if (!word) return;
  const std::string text = word->Caption();
  // The comparison is by text, so moving between two places with the same word does not count as a
  // change here.
  if (st.word.LastWord != text) {
    st.word.CueStep = 0;
    form_->CueWordTextLabel.SetTop(120 * st.display.DpiRatio);
  }
  // The pointer is tested first, so a click on a word without the custom pointer leaves the
  // look-up and the current word untouched.
  if (word->MousePointer() == ui::MousePointer::kCustom && LoadServedWord()) {
    form_->WordCuePicture.SetVisible(true);
    SetCueNum();
    // SetCueNum leaves CueStep alone when no row rests, so that case is found here and marked 6,
    // one past the last position, which tells tbm to finish the word.
    bool all = true;
    for (int k = 1; k <= 5; ++k) all = all && RowShown(k);
    if (all) st.word.CueStep = 6;
    tbm();
    // Placed after tbm, since the hint just given may have widened the panel and KeepInside must
    // work with that width.
    PlaceUnderWord(st.word.HintWordIndex);
    KeepInside();
  }
  st.word.LastWord = text;
}

void HintPanel::SetBackLabel() {
  if (!form_) return;
  auto& st = app_.state;
  Show(form_->Picture7.Get(24), true);
  const long i = st.word.BackPointIndex;
  const ui::Label* word = (i >= 1 && i <= st.sentence.SenWordCount)
                              ? form_->BackLabel.Get(static_cast<int>(i))
                              : nullptr;
  // Past the last word (every word revealed) there is no word to serve.
  if (!word) return;
  const std::string text = word->Caption();
  if (st.word.LastBack != text) {
    st.word.CueStep = 0;
    form_->CueWordTextLabel.SetTop(120 * st.display.DpiRatio);
  }
  // Loading, spelling and comparing all go by HintWordIndex, so the pointed word has to be copied
  // there before LoadServedWord.
  st.word.HintWordIndex = i;
  if (LoadServedWord()) {
    form_->WordCuePicture.SetVisible(true);
    SetCueNum();
    bool all = true;
    for (int k = 1; k <= 5; ++k) all = all && RowShown(k);
    if (all) st.word.CueStep = 6;
    tbm();
    PlaceForFreeSpelling();
    KeepInside();
  }
  st.word.LastBack = text;
}

void HintPanel::tbm() {
  auto& st = app_.state;
  const bool test = st.mode.WriteTestMode == 1;
  if (st.word.CueStep == 6) {
    // Set back before the word is finished, so that the 6 is not carried over to the next word.
    st.word.CueStep = 0;
    if (st.mode.ModeIndex == 4) {
      ++OrderCueTipCount;
      if (form_) Show(form_->Picture7.Get(32), false);
    }
    FinishWord(true);
    return;
  }
  // Turns the position back into a kind by searching ah: in mode 2 a CueStep of 4 matches ah[1],
  // so the meaning is given. A CueStep of 0 matches nothing, k stays 0 and no hint is given.
  int k = 0;
  for (int r = 1; r <= 5; ++r)
    if (ah[r] == st.word.CueStep) k = r;
  switch (k) {
    case kMeaning:
    case kPhonetics:
      GiveHint(k);
      if (test) ChargeHint();
      break;
    case kLetters:
      // One more letter, without the wrap.
      ++st.word.wnt;
      SetCueFristLabel();
      SetCueWidth();
      if (test) ChargeHint();
      break;
    case kReading:
      GiveHint(kReading);
      if (test) ChargeHint();
      break;
    case kWord:
      // The covered word's letters turn black on the sentence too, so it can be read in its block
      // as well as in the row.
      if (st.mode.ModeIndex == 11 && form_)
        if (ui::Label* l = form_->BackLabel.Get(static_cast<int>(st.word.BackPointIndex)))
          l->SetForeColor(ui::kBlack);
      GiveHint(kWord);
      ChargeWordHint();
      break;
    default:
      break;
  }
}

void HintPanel::FinishWord(bool by_next_hint) {
  if (!form_) return;
  auto& st = app_.state;
  const bool practice = st.mode.WriteTestMode == 0;
  // In modes 4 and 11 only practice lets the panel finish a word; in a test the call does nothing
  // and the learner still has to type it. Listen-and-pick reveals the word in both.
  switch (st.mode.ModeIndex) {
    case 4:
      if (practice) app_.dictation.WritWordNext();
      break;
    case 11:
      // The view's own step: the word taken in its list of covered words,
      // the next target, the pointer hidden and WordRight.
      if (practice) app_.freeSpelling.AcceptWord();
      break;
    case 8: {
      if (!by_next_hint) app_.dictation.PlaySound("MouUp.wav");
      Hide();
      app_.listenPick.Reveal(st.word.HintWordIndex);
      break;
    }
    default:
      break;
  }
}

void HintPanel::ShowRowTips() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  const double d = st.display.DpiRatio;
  const int mode = st.mode.ModeIndex;
  const bool practice = st.mode.WriteTestMode == 0;
  const ui::PictureBox& panel = F.WordCuePicture;
  ui::PictureBox* again = F.Picture7.Get(26);
  ui::PictureBox* phrase = F.Picture7.Get(43);
  // Taken from the panel's present place, so the panel must already be placed and moved inside the
  // window when the tips are shown.
  const double top = panel.Top() + panel.Height() + 45 * d;
  for (ui::PictureBox* tip : {again, phrase})
    if (tip) tip->Move(panel.Left(), top, tip->Width(), tip->Height());
  if (WordHintTipCount <= 3 && st.view.UseNum < 5 &&
      (((mode == 4 || mode == 11) && practice) || mode == 8))
    Show(again, true);
  // A hyphen or a space in the shown word brings up the phrase tip, on the first three such words
  // of the run and only while UseNum is below 5.
  const std::string& shown = F.CueWordTextLabel.Caption();
  if (shown.find('-') != std::string::npos || shown.find(' ') != std::string::npos) {
    ++PhraseTipCount;
    if (PhraseTipCount <= 3 && st.view.UseNum < 5) Show(phrase, true);
  }
}

void HintPanel::WordCueImage_MouseUp(int k, int button) {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  const int mode = st.mode.ModeIndex;
  const bool test = st.mode.WriteTestMode == 1;
  if (mode == 4 && Visible(F.Text1.Get(2))) app_.dictation.ReturnWrite();
  Show(F.Picture7.Get(26), false);
  Show(F.Picture7.Get(43), false);
  // The common path of the first four rows. When the word cannot be loaded it leaves before the
  // hint and the charge, so nothing is paid for a hint not given. KeepInside is skipped for the
  // reading, which does not change the width.
  auto hint = [&](int kind, bool show) {
    app_.words.GetWord();
    if (!LoadServedWord()) return;
    if (show) F.WordCuePicture.SetVisible(true);
    GiveHint(kind);
    if (kind != kReading) KeepInside();
    if (test) ChargeHint();
  };
  switch (k) {
    case kMeaning:
      hint(kMeaning, false);
      return;
    case kLetters:
    case kReading:
      hint(k, true);
      return;
    case kPhonetics:
      if (button == ui::kRightButton)
        app_.help.ShowPhoneticsChart();
      else
        hint(kPhonetics, true);
      return;
    case kWord:
      break;
    default:
      return;
  }
  if (button == ui::kRightButton) {
    // The served word in the look-up pop-up; nothing charged.
    st.word.CurrentWord = st.word.RecordHeadword;
    app_.lookup.FindCurrentWord();
    app_.playback.ReadWord();
    app_.lookup.WordPictureSet();
    F.WordPicture.SetVisible(true);
    // This step is a hook that may be unset, hence the test before the call.
    if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
    return;
  }
  st.keys.InputStyle = 9;
  ++WordHintTipCount;
  // The row's caption decides between the two uses of this row: the first release shows the word,
  // and a release while it already stands there finishes it. The caption is compared with the word
  // as the sentence writes it, since that is what SetCueWordTextLabel puts there.
  if (F.CueWordTextLabel.Caption() != ServedWord()) {
    if (mode == 11)
      if (ui::Label* l = F.BackLabel.Get(static_cast<int>(st.word.BackPointIndex)))
        l->SetForeColor(ui::kBlack);
    app_.words.GetWord();
    if (!LoadServedWord()) return;
    F.WordCuePicture.SetVisible(true);
    GiveHint(kWord);
    KeepInside();
    ShowRowTips();
    if (mode == 4 && test) ChargeWordHint();
    return;
  }
  Show(F.Picture7.Get(26), false);
  Show(F.Picture7.Get(43), false);
  FinishWord();
}

// A click on a row's text shows that row, uncharged; the panel widens to
// it as for a hint, so that a long phonetic or word shows whole.
void HintPanel::CueFristLabel_Click() {
  // Always back to one letter, whatever was shown; a hint from the row's image after that adds to
  // it and shows two.
  app_.state.word.wnt = 1;
  SetCueFristLabel();
  FitShownRow();
}
void HintPanel::CuePronLabel_Click() {
  SetCuePronLabel();
  FitShownRow();
}
void HintPanel::CueWordTextLabel_Click() {
  SetCueWordTextLabel();
  FitShownRow();
}
void HintPanel::FitShownRow() {
  // The width comes first, because KeepInside works from the panel's right edge.
  SetCueWidth();
  KeepInside();
}

// ---- The settings menu's hint items and the automatic hints -------------------

// A hint item of the menu: the current word is chosen again and served, the
// hint given; the reading hint keeps the panel where it stands.
void HintPanel::MenuHint(int kind) {
  app_.words.GetWord();
  app_.state.word.HintWordIndex = app_.state.word.DictationWordIndex;
  if (!LoadServedWord()) return;
  GiveHint(kind);
  if (kind != kReading) KeepInside();
  if (form_) form_->WordCuePicture.SetVisible(true);
}
void HintPanel::CueChineseClick() { MenuHint(kMeaning); }
void HintPanel::CueFristClick() { MenuHint(kLetters); }
void HintPanel::CueReadClick() { MenuHint(kReading); }
void HintPanel::CuePronClick() { MenuHint(kPhonetics); }
void HintPanel::CueWordClick() { MenuHint(kWord); }

bool HintPanel::MenuChecked(const char* name) const {
  // With no settings form nothing counts as checked, so AutoCue gives no hints even when
  // AutoHintsOn answers from the saved mode.
  if (!app_.HasForm2()) return false;
  return app_.form2().Item(name).Checked();
}

bool HintPanel::AutoHintsOn() const {
  // The menu item names what a click would do, so the caption for switching automatic hints off
  // means that they are on. Without the form the stored mode decides, with 1 for on.
  if (app_.HasForm2()) return app_.form2().Item("OpenAutoCue").Caption() == "关闭自动提示";
  return common::Val(app_.state.reading.AutoCueMode) == 1;
}

void HintPanel::AutoCue() {
  auto& st = app_.state;
  // Tested when the timer fires, not when it is started, because the mode may have changed in
  // between.
  if (!AutoHintsOn() || st.mode.ModeIndex != 4 || st.mode.WriteTestMode != 0) return;
  st.word.HintWordIndex = st.word.DictationWordIndex;
  // Goes by the kind's number, not by the chosen order in ah; several checked kinds are shown
  // together.
  for (int k = 1; k <= 5; ++k) {
    if (!MenuChecked(kAutoKinds[k])) continue;
    if (!LoadServedWord()) return;
    if (k == kReading) {
      SetWordReadLabel();
      // The reading is started through a timer rather than played here, and not at all while the
      // sentence-complete prompt is up.
      if (!(form_ && Visible(form_->Picture7.Get(5)))) app_.playback.Timer25_10.SetEnabled(true);
    } else {
      GiveHint(k);
    }
  }
  // Runs even when no kind was checked, so the panel still opens under the word with its rows as
  // they are.
  if (st.word.HintWordIndex >= 1) PlaceHintPanel();
}

}  // namespace writing
