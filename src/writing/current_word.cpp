/*
 * Steps through the new words of a lesson, shows the current one with its hints and puts the
 * answer box over its blank. Two numberings meet here: AllWriteIndex counts the labels of the
 * whole lesson, where captions starting with '#' close each sentence, and CurrentWriteIndex counts
 * the words of the current sentence. A step finds a lesson label, GoToWordIndex turns it into a
 * sentence and a word, ShowCurrentWord fills the panels, and the counters then decide which
 * buttons are on. GetWord works the other way, from the current sentence to the place in the
 * lesson. Bind has to come first, since the work on the panels goes through the form it stores.
 */
#include "writing/current_word.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "ui/step.h"
#include "ui/text_metrics.h"

namespace writing {

namespace {

// Searching backwards from position 0 makes this a prefix test: "#3" is a separator, "C#" and an
// empty caption are not.
bool IsSeparator(const std::string& caption) { return caption.rfind('#', 0) == 0; }

// Takes null, because Get on a control array gives null for an index that has no control.
void Enable(ui::Control* c, bool on) {
  if (c) c->SetEnabled(on);
}

}  // namespace

// The timer runs once per start: its handler switches it off before the look-up. The handler holds
// this object's address, so the object must not move or go away while the timer can fire.
CurrentWord::CurrentWord(app::App& app) : Timer25_9(app.scheduler), app_(app) {
  Timer25_9.SetInterval(300);
  Timer25_9.OnTimer = [this] {
    Timer25_9.SetEnabled(false);
    DictationWordToLookUp();
  };
}

// Makes the dictated word the current one, in mode 4 only. An index outside 1 to SenWordCount
// changes nothing.
void CurrentWord::DictationWordToLookUp() {
  auto& st = app_.state;
  if (st.mode.ModeIndex != 4) return;
  const long index = st.word.DictationWordIndex;
  if (index < 1 || index > st.sentence.SenWordCount) return;
  const long keep_pos = st.word.SenWordPos;
  const std::string keep_headword = st.word.RecordHeadword;
  // The position is set before the record is read. If the read fails or gives no headword,
  // position and headword go back to their old values, so a failed look-up leaves no half-changed
  // word; on success the new position stays.
  st.word.SenWordPos = index;
  if (!app_.lesson.ReadWordRecord() || st.word.RecordHeadword.empty()) {
    st.word.SenWordPos = keep_pos;
    st.word.RecordHeadword = keep_headword;
    return;
  }
  st.word.HintWordIndex = index;
  st.word.CurrentWord = st.word.RecordHeadword;
}

// Connects the buttons of both panels to the steps. The handlers keep this object and references
// into the form, so both must live as long as the buttons can be clicked.
void CurrentWord::Bind(app::MainForm& form) {
  form_ = &form;
  form.Command1.OnClick = [this] { NextNewWord(); };
  form.Command5.OnClick = [this] { PreviousNewWord(); };
  form.Command6.OnClick = [this] { Command6_Click(); };
  // The browse panel's steps run the fill-in panel's, each only while the
  // fill-in button of the same role is enabled.
  auto same_as = [this](ui::CommandButton& fill, void (CurrentWord::*step)()) {
    return [this, &fill, step] {
      if (fill.Enabled()) (this->*step)();
    };
  };
  if (ui::CommandButton* b = form.VoiceModeCommand.Get(0))
    b->OnClick = same_as(form.Command6, &CurrentWord::Command6_Click);
  if (ui::CommandButton* b = form.VoiceModeCommand.Get(1))
    b->OnClick = same_as(form.Command5, &CurrentWord::PreviousNewWord);
  if (ui::CommandButton* b = form.VoiceModeCommand.Get(2))
    b->OnClick = same_as(form.Command1, &CurrentWord::NextNewWord);
  // The return tip's link goes back to the first new word in the word views.
  if (ui::Label* link = form.Label1.Get(128)) {
    // The link's earlier handler is kept and still runs outside modes 6 and 9. It must therefore
    // be set before Bind; one assigned later would replace this handler.
    std::function<void()> before = link->OnClick;
    link->OnClick = [this, before] {
      const int mode = app_.state.mode.ModeIndex;
      if (mode == 6 || mode == 9)
        WordFrist();
      else if (before)
        before();
    };
  }
}

// Reads a switch from the settings menu. With neither an existing Form2 nor a desktop, the answer
// is false for every item, and form2() is not called.
bool CurrentWord::Checked(const char* item) {
  return (app_.HasForm2() || app_.desktop) && app_.form2().Item(item).Checked();
}

// Measured in the font of label 0, the pattern label of the sentence words, so the limit follows
// the font size in use.
ui::Twips CurrentWord::WidthOfW() const {
  const ui::Label& pattern = form_->SenWordLabel[0];
  return form_->desktop().metrics().Measure(pattern.Font(), "w", 0).width;
}

// A new word is known by its colour alone: whatever differs from pattern label 0 counts.
// Separators are left out first, whatever their colour, and a missing label is no new word.
bool CurrentWord::IsNewWordLabel(long k) const {
  const ui::Label* label = form_->AllWordTextLabel.Get(static_cast<int>(k));
  return label && !IsSeparator(label->Caption()) &&
         label->ForeColor() != form_->AllWordTextLabel[0].ForeColor();
}

// Narrower than IsNewWordLabel: the colour must be exactly the WordColor of the view. The next and
// previous steps stop at these labels, while the counters use the other test.
bool CurrentWord::IsWordColourLabel(long k) const {
  const ui::Label* label = form_->AllWordTextLabel.Get(static_cast<int>(k));
  return label && !IsSeparator(label->Caption()) &&
         label->ForeColor() == static_cast<ui::Color>(app_.state.view.WordColor);
}

// Counts the lesson's new words and how many of them lie at or before AllWriteIndex. With new
// words at labels 2, 4 and 7 and AllWriteIndex 4, the result is 2 of 3. AllWriteIndex must be up
// to date before the call.
void CurrentWord::CountNewWords() {
  auto& w = app_.state.word;
  const long count = app_.state.lesson.AllWordCount;
  w.CurrentWordIndex = 0;
  w.LessonNewWords = 0;
  for (long k = 1; k <= count; ++k) {
    if (!IsNewWordLabel(k)) continue;
    ++w.LessonNewWords;
    if (k <= w.AllWriteIndex) ++w.CurrentWordIndex;
  }
}

// The counter captions and the next and previous buttons of both panels.
void CurrentWord::ShowCounters() {
  const auto& w = app_.state.word;
  const std::string caption =
      std::to_string(w.CurrentWordIndex) + " / " + std::to_string(w.LessonNewWords);
  if (ui::Label* counter = form_->Label1.Get(49)) counter->SetCaption(caption);
  if (ui::Label* browse = form_->Label1.Get(147)) browse->SetCaption(caption);
  // At "3 / 3" next is off, at "0 / 3" or "1 / 3" previous is off, and at "0 / 0" both are off.
  const bool next = w.CurrentWordIndex != w.LessonNewWords;
  const bool previous = w.CurrentWordIndex != 0 && w.CurrentWordIndex != 1;
  Enable(&form_->Command1, next);
  Enable(form_->VoiceModeCommand.Get(2), next);
  Enable(&form_->Command5, previous);
  Enable(form_->VoiceModeCommand.Get(1), previous);
}

void CurrentWord::HideFirstWordTips() {
  Show(form_->Picture7.Get(19), false);
  Show(form_->Picture7.Get(28), false);
}

// Chooses the word to practise in the current sentence: the picked word, else the first new word,
// else one chosen by width. It then shows the word and works out its place in the lesson.
void CurrentWord::GetWord() {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  auto& labels = form_->SenWordLabel;
  const double r = st.display.DpiRatio;
  const long words = st.sentence.SenWordCount;
  // 1. The pick, when it names a label of the sentence, else the first new
  // word.
  bool found = false;
  if (w.PickedWordIndex >= 1 && w.PickedWordIndex <= words) {
    w.CurrentWriteIndex = w.PickedWordIndex;
    found = true;
  } else {
    // One past the last word stands for "none found"; the choice by width below replaces it before
    // it is used as an index.
    w.CurrentWriteIndex = words + 1;
    for (long j = 1; j <= words; ++j) {
      const ui::Label* label = labels.Get(static_cast<int>(j));
      if (label && label->ForeColor() != labels[0].ForeColor()) {
        w.CurrentWriteIndex = j;
        found = true;
        break;
      }
    }
  }
  // 2. The system's word: the widest word beginning with a letter, wider
  // than "w" in the sentence font; equal widths keep the first.
  if (!found) {
    // With "w" 120 wide, "I" 60, "house" 300 and "table" 300, "house" is chosen, as only a
    // strictly wider label replaces the best. If no word is wide enough the first word is taken,
    // and an empty sentence gives 0.
    long best = 0;
    ui::Twips widest = WidthOfW();
    for (long j = 1; j <= words; ++j) {
      const ui::Label* label = labels.Get(static_cast<int>(j));
      if (label && common::BeginsWithLetter(label->Caption()) && label->Width() > widest) {
        best = j;
        widest = label->Width();
      }
    }
    w.CurrentWriteIndex = words == 0 ? 0 : (best == 0 ? 1 : best);
  }
  w.SenCurrentWord = w.CurrentWriteIndex;
  if (const ui::Label* label = labels.Get(static_cast<int>(w.CurrentWriteIndex)))
    w.CurrentWord = label->Caption();
  // 3. The word shown; a system word's tip keeps its visibility and is
  // sized and placed again.
  if (found) Show(form_->Picture7.Get(0), false);
  w.SenWordPos = w.CurrentWriteIndex;
  ShowCurrentWord();
  form_->Command9.SetEnabled(true);
  if (!found) PlaceWordCompleteTip();
  // 4.-7. Its place in the lesson, the counters and buttons.
  w.AllWriteIndex = app_.sentence.SentenceLabelBase + w.CurrentWriteIndex;
  CountNewWords();
  ShowCounters();
  // Keeps the counter's right edge 240 (scaled) inside the panel's right edge. It is placed after
  // ShowCounters because its position depends on the width of the label.
  if (ui::Label* counter = form_->Label1.Get(49))
    counter->SetLeft(form_->CurrentWordModePicture.Width() - counter->Width() - 240 * r);
  // 8.-10.
  UpdateWordNavButtons();
  Enable(form_->Command7.Get(2), !form_->CurrentWordWriteText.Text().empty());
  HideFirstWordTips();
}

// Fits the tip and its frame to the text, then lets SetCue place it. It does nothing when the tip
// or its text is missing.
void CurrentWord::PlaceWordCompleteTip() {
  ui::PictureBox* tip = form_->Picture7.Get(0);
  const ui::Label* text = form_->Label1.Get(46);
  if (!tip || !text) return;
  const double r = app_.state.display.DpiRatio;
  tip->SetWidth(text->Width() + 180 * r);
  if (ui::Shape* frame = form_->ModeShape.Get(11)) frame->SetWidth(tip->Width());
  SetCue();
}

// Fills the panels for the word at CurrentWriteIndex; the dictionary record is read for
// SenWordPos. Callers set both first. It also empties the answer box, so a call drops what was
// typed.
void CurrentWord::ShowCurrentWord() {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  auto& F = *form_;
  const double r = st.display.DpiRatio;
  const long words = st.sentence.SenWordCount;
  const long current = w.CurrentWriteIndex;
  // 1. The word's item and its dictionary entry; a place outside the
  // sentence has no item.
  std::string headword;
  if (w.SenWordPos >= 1 && w.SenWordPos <= words && app_.lesson.ReadWordRecord())
    headword = w.RecordHeadword;
  // Without a record the label's own caption serves as the headword and is stored as
  // RecordHeadword too. Label 0 is only the pattern, hence the test that current is at least 1.
  if (headword.empty()) {
    if (const ui::Label* label = F.SenWordLabel.Get(static_cast<int>(current));
        label && current >= 1)
      headword = label->Caption();
    w.RecordHeadword = headword;
  }
  w.CurrentWord = headword;
  // The look-up comes before the hint line, which copies the captions that WordChineseTextLabel
  // and WordPronTextLabel hold at that moment.
  if (!headword.empty()) ui::Step([&] { app_.lookup.FindCurrentWord(); });
  // 2. The hint line by its switches.
  auto hint = [&](int i) -> ui::Label* { return F.CurrentWordTextLabel.Get(i); };
  auto set = [&](int i, bool on, const std::string& text) {
    ui::Label* label = hint(i);
    if (!label) return;
    label->SetCaption(on ? text : "");
    // Labels 1 to 3 shrink to a sliver when off, so that SetCue, which places each label by the
    // width of the one before, leaves no wide gap in the row.
    if (!on && i >= 1 && i <= 3) label->SetWidth(15 * r);
  };
  const bool letters = Checked("CurrentWordFrist");
  set(1, Checked("CurrentWordChinese"), F.WordChineseTextLabel.Caption() + "  ");
  set(2, Checked("CurrentWordPron"), F.WordPronTextLabel.Caption() + "   ");
  set(3, letters, common::Left(headword, 1) + "   ");
  w.wnp = letters ? 1 : 0;
  set(0, Checked("CurrentWordEnglish"), headword + "  ");
  set(4, Checked("CurrentWordRead"), "复读");
  // 3.-4.
  SetCue();
  if (Checked("CurrentWordRead") && st.mode.ModeIndex == 9 && !headword.empty())
    app_.playback.ReadWord();
  // 5. The fill-in sentence with the blank.
  for (long i = 1; i <= words; ++i) {
    Show(F.CurrentWordSenLabel.Get(static_cast<int>(i)), true);
    Show(F.CurrentWordSenLine.Get(static_cast<int>(i)), false);
    if (ui::Label* browse = F.RecordWordLabel.Get(static_cast<int>(i)))
      browse->SetForeColor(ui::kBlack);
  }
  const bool in_sentence = current >= 1 && current <= words;
  // Swaps the word for its line. An index outside the sentence leaves every word visible and no
  // blank.
  if (in_sentence) {
    Show(F.CurrentWordSenLabel.Get(static_cast<int>(current)), false);
    Show(F.CurrentWordSenLine.Get(static_cast<int>(current)), true);
  }
  // 6. The empty answer box over the blank; a sentence without a word has
  // no box.
  ui::TextBox& box = F.CurrentWordWriteText;
  if (const ui::Label* word = F.SenWordLabel.Get(static_cast<int>(current)); word && in_sentence) {
    box.Move(word->Left(), word->Top(), word->Width(), word->Height());
    // The width of label 60 is the least width of the box: for a word 300 wide and a label 900
    // wide, the box is 900.
    if (const ui::Label* a = F.Label1.Get(60); a && box.Width() < a->Width())
      box.SetWidth(a->Width());
    box.SetVisible(true);
  } else {
    box.SetVisible(false);
  }
  box.SetText("");
  // 7.
  SetCurrentNext();
  if (WordView) WordView();
}

// Lays out the hint row from left to right as 1, 3, 2, 0. Each label is placed from the edge of
// its neighbour, so the order of the moves matters and captions and widths must be set before the
// call. If one of the four is missing, nothing is placed.
void CurrentWord::SetCue() {
  if (!form_) return;
  auto& F = *form_;
  const double r = app_.state.display.DpiRatio;
  ui::Label* e0 = F.CurrentWordTextLabel.Get(0);
  ui::Label* e1 = F.CurrentWordTextLabel.Get(1);
  ui::Label* e2 = F.CurrentWordTextLabel.Get(2);
  ui::Label* e3 = F.CurrentWordTextLabel.Get(3);
  const ui::Label* first = F.SenWordLabel.Get(1);
  if (!e0 || !e1 || !e2 || !e3) return;
  // 1. The row starts 30 right of the sentence's first word.
  if (first) e1->SetLeft(first->Left() + 30 * r);
  // 2. The tips that share its left edge.
  const ui::Twips tip_left = e1->Left() - 15;
  for (int i : {1, 5})
    if (ui::PictureBox* tip = F.Picture7.Get(i)) tip->SetLeft(tip_left);
  // While the cue panel is open, tips 38 and 34 are put far to the left, out of view. Tip 33
  // copies the left edge of 38 and so has to follow this loop.
  const bool panel_open = F.WordCuePicture.Visible();
  for (int i : {38, 34})
    if (ui::PictureBox* tip = F.Picture7.Get(i)) tip->SetLeft(panel_open ? -8760 : tip_left);
  if (ui::PictureBox* tip = F.Picture7.Get(33))
    if (const ui::PictureBox* right = F.Picture7.Get(38)) tip->SetLeft(right->Left());
  // 3.-6. Meaning, letters (60 after it), phonetics and word, middles
  // aligned.
  e1->SetTop(F.SenChineseLabel.Top() + F.SenChineseLabel.Height() + 165 * r);
  // Whole numbers are used, so each half is rounded towards zero: heights 255 and 301 give 127 -
  // 150, which puts the second label 23 higher.
  auto h = [](const ui::Label* l) { return static_cast<long>(std::lround(l->Height())); };
  e3->Move(e1->Left() + e1->Width() + 60 * r, e1->Top() + (h(e1) / 2 - h(e3) / 2));
  e2->Move(e3->Left() + e3->Width(), e3->Top() + (h(e3) / 2 - h(e2) / 2));
  e0->Move(e2->Left() + e2->Width(), e3->Top());
  // 7. The word-complete tip (at the row's left edge) under the line, or
  // over the Chinese line when no hint shows.
  if (ui::PictureBox* done = F.Picture7.Get(0)) {
    const bool any = !e0->Caption().empty() || !e1->Caption().empty() || !e2->Caption().empty() ||
                     !e3->Caption().empty();
    const ui::Twips top = any ? e1->Top() + e1->Height() + 165 * r : F.SenChineseLabel.Top();
    done->Move(tip_left, top);
  }
}

// Moves the reading to the sentence that holds lesson label AllWriteIndex and shows the word
// there. Callers have checked the form and set AllWriteIndex to a word, not to a separator.
void CurrentWord::GoToWordIndex() {
  auto& st = app_.state;
  auto& w = st.word;
  auto& F = *form_;
  const long count = st.lesson.AllWordCount;
  Show(F.Picture7.Get(0), false);
  // 2. The sentence of the word: the closing labels up to its own.
  auto caption = [this](long k) {
    const ui::Label* label = form_->AllWordTextLabel.Get(static_cast<int>(k));
    return label ? label->Caption() : std::string();
  };
  // With labels "a", "b", "#", "c", "d", "#" and AllWriteIndex 5, k stops at 6, two separators are
  // counted and the sentence is 2. The separator before is label 3, so the word is item 5 - 3 = 2.
  long k = w.AllWriteIndex;
  while (k < count && !IsSeparator(caption(k))) ++k;
  long sentence = 0;
  for (long j = 1; j <= k; ++j)
    if (IsSeparator(caption(j))) ++sentence;
  // The closing label of the sentence before, 0 for the first.
  long before = w.AllWriteIndex;
  while (before >= 1 && !IsSeparator(caption(before))) --before;
  // 3.
  st.sentence.f = sentence;
  // GoToSentence takes no argument; the sentence number is handed over in f. The player is then
  // set to the new position, paused and its read timer stopped, so that stepping to a word does
  // not let the reading run on.
  app_.sentence.GoToSentence();
  app_.playback.VoiceSetPosition();
  app_.playback.VoicePause();
  app_.playback.ReadTimer.SetEnabled(false);
  // 4. The word's item; the first new word of the sentence at or after it.
  const long item = w.AllWriteIndex - before;
  // Read only now, because the count has to be that of the sentence just entered.
  const long words = st.sentence.SenWordCount;
  w.CurrentWriteIndex = item;
  for (long j = item; j >= 1 && j <= words; ++j) {
    const ui::Label* label = F.SenWordLabel.Get(static_cast<int>(j));
    if (label && label->ForeColor() != F.SenWordLabel[0].ForeColor()) {
      w.CurrentWriteIndex = j;
      break;
    }
  }
  w.SenWordPos = item;
  w.SenCurrentWord = w.CurrentWriteIndex;
  // 5.-7.
  ShowCurrentWord();
  // The counters follow AllWriteIndex, which the step has changed; the buttons' enabled state set
  // here is what the callers test next.
  CountNewWords();
  ShowCounters();
  app_.fillIn.pmo = 0;
  // 8. The lesson's last new word in the fill-in: the return tip.
  if (!F.Command1.Enabled() && st.mode.ModeIndex == 9) ShowReturnTip();
}

void CurrentWord::ShowReturnTip() {
  if (!form_) return;
  // The one tip timer of the study area: the pointer moves over the panels
  // hide the tip only once it has stopped. A running countdown is kept.
  app_.sentence.ShowLastSentenceTip(17);
}

// Goes to the next label in the word colour, which may lie in a later sentence.
void CurrentWord::NextNewWord() {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  auto& F = *form_;
  st.speech.NoteReadSen = false;
  // The scan stops at the end of the lesson's labels; without a new word
  // ahead the current word stays.
  const long count = st.lesson.AllWordCount;
  long k = w.AllWriteIndex + 1;
  while (k <= count && !IsWordColourLabel(k)) ++k;
  if (k > count) return;
  w.AllWriteIndex = k;
  GoToWordIndex();
  // The answer box takes the focus only when it is really shown in the window, as a sentence
  // without a word hides it.
  if (st.mode.ModeIndex == 9 && F.CurrentWordWriteText.ShownInWindow())
    F.CurrentWordWriteText.SetFocus();
  F.Command9.SetEnabled(true);
  // ShowCurrentWord has already called this, but before the counters were refreshed. The second
  // call makes the visible buttons match the new enabled state.
  SetCurrentNext();
  HideFirstWordTips();
  // A disabled next button means that the last new word has been reached.
  if (!F.Command1.Enabled()) {
    ShowReturnTip();
    app_.modes.Timer25_4.SetEnabled(true);
  }
}

void CurrentWord::PreviousNewWord() {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  auto& F = *form_;
  st.speech.NoteReadSen = false;
  long k = w.AllWriteIndex - 1;
  while (k >= 1 && !IsWordColourLabel(k)) --k;
  // No coloured word before this one: the current word stays, and neither sentence nor player is
  // touched.
  if (k < 1) return;
  w.AllWriteIndex = k;
  GoToWordIndex();
  if (st.mode.ModeIndex == 9 && F.CurrentWordWriteText.ShownInWindow())
    F.CurrentWordWriteText.SetFocus();
  F.Command9.SetEnabled(true);
  SetCurrentNext();
}

// The switch is tested first, so a lesson without new words can still lead on to the next lesson.
void CurrentWord::Command6_Click() {
  if (!form_) return;
  if (Checked("AutoNextLesson")) {
    app_.catalogue.IntoNextLesson();
  } else if (app_.state.word.LessonNewWords != 0) {
    WordFrist();
  }
}

void CurrentWord::WordFrist() {
  if (!form_) return;
  auto& w = app_.state.word;
  app_.state.speech.NoteReadSen = false;
  // From 0 the scan in NextNewWord begins at label 1, so the first word of the lesson can be found
  // too.
  w.AllWriteIndex = 0;
  w.CurrentWordIndex = 0;
  NextNewWord();
  SetCurrentNext();
  HideFirstWordTips();
}

// Switches the buttons that depend on the lesson having new words. When it has some, next and
// previous are left alone, because ShowCounters sets those by position.
void CurrentWord::UpdateWordNavButtons() {
  if (!form_) return;
  auto& F = *form_;
  using List = std::initializer_list<ui::Control*>;
  if (app_.state.word.LessonNewWords == 0) {
    for (ui::Control* b :
         List{&F.Command1, F.VoiceModeCommand.Get(2), &F.Command5, F.VoiceModeCommand.Get(1),
              &F.Command6, F.VoiceModeCommand.Get(0), F.Command7.Get(3), F.Command7.Get(4)})
      Enable(b, false);
    return;
  }
  for (ui::Control* b : List{&F.Command6, F.VoiceModeCommand.Get(0), F.Command7.Get(3),
                             F.Command7.Get(4), F.Command7.Get(5)})
    Enable(b, true);
}

// Turns enabled state into visibility: a disabled next button gives way to Command6, and a
// disabled previous button to buttons 3 and 4 of Command7. Run it after ShowCounters has set the
// enabled state.
void CurrentWord::SetCurrentNext() {
  if (!form_) return;
  auto& F = *form_;
  const bool next = F.Command1.Enabled();
  F.Command1.SetVisible(next);
  Show(F.VoiceModeCommand.Get(2), next);
  F.Command6.SetVisible(!next);
  Show(F.VoiceModeCommand.Get(0), !next);
  // The caption follows the same switch that Command6_Click tests, so it names what the click will
  // do.
  if (!next) F.Command6.SetCaption(Checked("AutoNextLesson") ? "下一课" : "首词");
  const bool previous = F.Command5.Enabled();
  F.Command5.SetVisible(previous);
  Show(F.VoiceModeCommand.Get(1), previous);
  Show(F.Command7.Get(3), !previous);
  Show(F.Command7.Get(4), !previous);
}

// Moves on only in automatic mode and only when the count equals the set number of readings: with
// 3 set, counts 1 and 2 return here and 3 goes on.
void CurrentWord::WordNextSen() {
  auto& st = app_.state;
  if (st.sentence.CurrentReadCount != st.reading.RecordReadCount || !st.reading.WordAutoMode)
    return;
  WordMoveOn();
  if (form_)
    if (ui::TextBox* box = form_->Text1.Get(3); box && box->ShownInWindow()) box->SetFocus();
}

void CurrentWord::WordMoveOn() {
  auto& st = app_.state;
  if (!form_) return;
  // Counted afresh, so that the choice below does not rest on an old position. At "2 / 5" the next
  // word follows; at "5 / 5" the next lesson opens if the switch is on, otherwise the first word
  // comes round again.
  CountNewWords();
  if (st.word.CurrentWordIndex < st.word.LessonNewWords) {
    NextNewWord();
  } else if (Checked("AutoNextLesson")) {
    // Also from a lesson without new words: the next lesson shows itself.
    app_.catalogue.IntoNextLesson();
    return;
  } else if (st.word.LessonNewWords != 0) {
    WordFrist();
  } else {
    // No new words and no automatic next lesson: there is nowhere to go, and the view stays as it
    // is.
    return;
  }
  if (WordView) WordView();
}

}  // namespace writing
