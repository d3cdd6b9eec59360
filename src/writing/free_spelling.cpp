/*
 * Runs the free-spelling exercise, in which the words of a sentence lie under coloured covers and
 * the learner types them in any order or at a pointed target. The cover state in words_ and the
 * target in BackPointIndex drive everything: the answer box's change handler compares the text
 * with the covered captions and shows the right-word tip, and the next Space or click accepts the
 * word. Accepting uncovers it and searches for the next covered one; when none is left, the
 * completion panel appears and scoring runs. That panel's and the tip's visibility serve as state,
 * so showing or hiding them changes what the next key or click does.
 */
#include "writing/free_spelling.h"

#include <algorithm>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sounds/interface_sounds.h"
#include "ui/text_metrics.h"
#include "writing/typed_word.h"

namespace writing {

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
  return common::LCase(a) == common::LCase(b);
}

// An empty typed text is a prefix of every word, and a typed text longer than the word never
// matches. "Th" matches "there".
bool StartsNoCase(const std::string& word, const std::string& typed) {
  const std::string w = common::LCase(word), t = common::LCase(typed);
  return w.compare(0, t.size(), t) == 0 && w.size() >= t.size();
}

}  // namespace

// The input style picks the wording, so the learner is told to go on with the same key or button
// just used. Styles without a case, such as 2 from the keyboard, keep the Space and F12 wording.
// end_phrase is used only for the last sentence, between head and tail: style 4 with "返回首句" ends
// in "继续按方向键右将返回首句，按住方向键左可以重做".
std::string BackCompletionText(int input, bool last, const std::string& end_phrase) {
  struct Texts {
    const char *next, *head, *tail;
  };
  static const char* const kButtonRedo = "，点击“重置”按钮可以重做";
  Texts t{"句子拼写完成，请按空格键进入下一句，或按F12键重做",
          "句子拼写完成，当前句为最后一句，按空格键将", "，按F12键可以重做"};
  switch (input) {
    case 1:
      t = {"句子填写完成，请继续点击“填写”按钮进入下一句，或点击“重置”按钮重做当前句子",
           "句子填写完成，当前句为最后一句，继续点击“填写”按钮将", kButtonRedo};
      break;
    case 3:
      t = {"句子提示完成，请继续点击“提示”按钮进入下一句，或点击“重置”按钮重做当前句子",
           "句子提示完成，当前句为最后一句，继续点击“提示”按钮将", kButtonRedo};
      break;
    case 4:
      t = {"句子填写完成，请继续按方向键右进入下一句，或按住方向键左重做当前句子",
           "句子填写完成，当前句为最后一句，继续按方向键右将", "，按住方向键左可以重做"};
      break;
    case 5:
      t = {"句子提示完成，请继续按F6键进入下一句，或按F12键重做当前句子",
           "句子提示完成，当前句为最后一句，继续按F6键将", "，按F12键可以重做"};
      break;
    case 6:
      t = {"句子提示完成，请继续点击拼写框进入下一句，或点击“重置”按钮重做当前句子",
           "句子提示完成，当前句为最后一句，继续点击拼写框将", kButtonRedo};
      break;
    case 7:
      t = {"句子填写完成，请点击页面空白处进入下一句，或点击“重置”按钮重做当前句子",
           "句子填写完成，当前句为最后一句，点击页面空白处将", kButtonRedo};
      break;
    case 8:
      t = {"句子填写完成，请继续按F5键进入下一句，或按F12键重做当前句子",
           "句子填写完成，当前句为最后一句，继续按F5键将", "，按F12键可以重做"};
      break;
    case 9:
      t = {"句子提示完成，请点击页面空白处进入下一句，或点击“重置”按钮重做当前句子",
           "句子提示完成，当前句为最后一句，点击页面空白处将", kButtonRedo};
      break;
    default:
      break;
  }
  return last ? std::string(t.head) + end_phrase + t.tail : std::string(t.next);
}

FreeSpelling::FreeSpelling(app::App& app) : app_(app) {}

// The form is kept as a plain pointer and the handlers capture this object, so both must live as
// long as events can arrive. Before this call form_ is null and the handlers return early.
void FreeSpelling::Bind(app::MainForm& form) {
  form_ = &form;
  using ui::Twips;
  form.BackText.OnChange = [this] { BackText_Change(); };
  form.BackText.OnKeyPress = [this](int& ascii) { ascii = BackText_KeyPress(ascii); };
  form.BackText.OnMouseUp = [this](int button, int, Twips, Twips) { BackText_MouseUp(button); };
  // The words and the buttons hand the keyboard back to the answer box
  // once they have acted: the host gives a picture box the focus on a
  // click, and a word label is drawn on its panel.
  form.BackLabel.On(&ui::Label::OnMouseUp, [this](int i, int button, int shift, Twips, Twips) {
    BackLabel_MouseUp(i, button, shift);
    app_.layout.FocusModeInput();
  });
  form.BackModeCommand.On(
      &ui::CommandButton::OnMouseDown,
      [this](int i, int button, int, Twips, Twips) { BackModeCommand_MouseDown(i, button); });
  form.BackModeCommand.On(&ui::CommandButton::OnMouseUp,
                          [this](int i, int button, int, Twips, Twips) {
                            BackModeCommand_MouseUp(i, button);
                            app_.layout.FocusModeInput();
                          });
  form.BackModePicture.OnMouseDown = [this](int button, int, Twips, Twips) {
    BackModePicture_MouseDown(button);
  };
  form.BackModePicture.OnMouseUp = [this](int button, int, Twips, Twips) {
    BackModePicture_MouseUp(button);
  };
  // The sentence code calls this hook instead of FindNextBack directly, because a new sentence
  // needs its cover list built before the search for a target.
  app_.sentence.FindNextBack = [this] {
    // A sentence change points at 0 first: the list starts afresh.
    if (app_.state.word.BackPointIndex == 0) StartSentence();
    FindNextBack();
  };
  app_.modes.Holds.steps.BackCueClick = [this] { BackCueClick(); };
}

// Stays silent when there is no player or the file cannot be resolved, so callers need no check of
// their own.
void FreeSpelling::Sound(const char* file) const {
  if (!app_.sounds) return;
  if (auto path = app_.folder.Resolve(std::string("SETTING\\Sound\\") + file))
    app_.sounds->Play(path->string());
}

// ---- The words ------------------------------------------------------------

void FreeSpelling::StartSentence() {
  // Slot 0 stays unused so that words_ shares the 1-based numbering of the labels: a sentence of 5
  // words gives 6 slots. A negative count is treated as 0.
  const long n = app_.state.sentence.SenWordCount;
  words_.assign(static_cast<std::size_t>(std::max(0L, n)) + 1, Word::kNone);
  if (!form_) return;
  for (long i = 1; i <= n; ++i) {
    const ui::Label* l = form_->BackLabel.Get(static_cast<int>(i));
    // Only captions that begin with a letter become covered. Punctuation, numbers and missing
    // labels stay kNone, so they are never a target and do not hold up completion.
    words_[static_cast<std::size_t>(i)] =
        l && common::BeginsWithLetter(l->Caption()) ? Word::kCovered : Word::kNone;
    Dress(i);
  }
}

// The range check lets callers pass BackPointIndex unchecked: it can be 0 for a fresh sentence or
// one past the last word when nothing is covered, and both answer false.
bool FreeSpelling::Covered(long i) const {
  return i >= 1 && i < static_cast<long>(words_.size()) &&
         words_[static_cast<std::size_t>(i)] == Word::kCovered;
}

// There is no separate flag: the sentence counts as finished exactly while the completion panel,
// Picture7 item 2, is visible. Code that reopens a sentence must therefore hide that panel.
bool FreeSpelling::Finished() const { return Visible(form_ ? form_->Picture7.Get(2) : nullptr); }

// Derives a label's look from words_, so it must run after each change of state. A covered word
// keeps its caption and gets the same text and background colour, which is why other methods can
// still read the answer from the label. Without mask label 220 the cover is blue.
void FreeSpelling::Dress(long i) {
  if (!form_) return;
  ui::Label* l = form_->BackLabel.Get(static_cast<int>(i));
  if (!l) return;
  const ui::Label* mask = form_->Label1.Get(220);
  const ui::Color cover = mask ? mask->BackColor() : ui::Rgb(0, 0, 255);
  if (Covered(i)) {
    l->SetBackColor(cover);
    l->SetForeColor(cover);
    l->SetMousePointer(ui::MousePointer::kCustom);
  } else {
    l->SetBackColor(form_->AllWordTextPicture.BackColor());
    l->SetForeColor(ui::kBlack);
    l->SetMousePointer(ui::MousePointer::kArrow);
  }
}

// Accepts any index within the sentence, even a word without letters, so the caller has to test
// the caption first.
void FreeSpelling::Cover(long i) {
  if (i < 1 || i >= static_cast<long>(words_.size())) return;
  words_[static_cast<std::size_t>(i)] = Word::kCovered;
  Dress(i);
}

// Index 0 and the past-the-end index are ignored.
void FreeSpelling::Uncover(long i) {
  if (i < 1 || i >= static_cast<long>(words_.size())) return;
  words_[static_cast<std::size_t>(i)] = Word::kUncovered;
  Dress(i);
}

// Changes the text colour only. The words stay covered in words_ and still have to be typed;
// AcceptWord hides their letters again through Dress.
void FreeSpelling::ShowCoveredLetters() {
  if (!form_) return;
  for (long i = 1; i < static_cast<long>(words_.size()); ++i)
    if (Covered(i))
      if (ui::Label* l = form_->BackLabel.Get(static_cast<int>(i))) l->SetForeColor(ui::kBlack);
}

// ---- The pointer and the sentence --------------------------------------------

void FreeSpelling::PlacePointer(long k, double below) {
  if (!form_) return;
  const ui::Label* w = form_->BackLabel.Get(static_cast<int>(k));
  ui::PictureBox* pointer = form_->Picture7.Get(24);
  if (!w || !pointer) return;
  const double d = app_.state.display.DpiRatio;
  // Sets the pointer's left edge 30 scaled units left of the word's centre. At ratio 1, a word at
  // 1000 with width 600 gives 1270. Visibility is left alone, so ShowPointer is a separate step.
  pointer->Move(w->Left() + w->Width() / 2 - 30 * d, w->Top() + w->Height() + below);
}

void FreeSpelling::ShowPointer(bool on) { Show(form_ ? form_->Picture7.Get(24) : nullptr, on); }

// Both texts follow BackPointMode, so this has to be called after each change of that flag. Label
// 109 is then moved to stay just right of the help text, whose two wordings differ in length.
void FreeSpelling::BackCaption() {
  if (!form_) return;
  ui::Label* box = form_->Label1.Get(62);
  ui::Label* help = form_->Label1.Get(70);
  if (box) box->SetCaption(BackPointMode ? "在此输入指定的单词：" : "在此输入听到的单词：");
  if (help)
    help->SetCaption(BackPointMode ? "请输入指定的单词，F6提示，F9复读"
                                   : "请输入听到的单词，无需按句子顺序，F6提示，F9复读");
  if (ui::Label* more = form_->Label1.Get(109); more && help)
    more->SetLeft(help->Left() + help->Width() + 30 * app_.state.display.DpiRatio);
}

// Searches from the first word, not from the current target, so words skipped earlier come up
// again. It also returns the exercise to unpointed input with an empty box, and closes the
// sentence when nothing is covered.
void FreeSpelling::FindNextBack() {
  auto& st = app_.state;
  const long n = st.sentence.SenWordCount;
  if (static_cast<long>(words_.size()) != n + 1) StartSentence();
  const double d = st.display.DpiRatio;
  // One past the last word means nothing is left: with 8 words all uncovered the target becomes 9,
  // for which Covered answers false.
  long found = n + 1;
  for (long i = 1; i <= n; ++i)
    if (Covered(i)) {
      found = i;
      break;
    }
  st.word.BackPointIndex = found;
  if (found <= n) PlacePointer(found, 15 * d);
  if (form_ && found > n) {
    auto& F = *form_;
    ui::PictureBox* tip = F.Picture7.Get(2);
    Show(tip, true);
    ui::Label* text = F.Label1.Get(64);
    // A disabled next button is what marks the last sentence.
    const bool last = !F.SenNextCommand.Enabled();
    if (last) {
      // The menu form is asked only if it already exists or the desktop is present; otherwise the
      // phrase stored earlier is used as it is.
      const bool menus = app_.HasForm2() || app_.desktop;
      app_.catalogue.SenEndPhrase =
          menus && app_.form2().Item("AutoNextLesson").Checked() ? "进入下一课" : "返回首句";
    }
    if (text)
      text->SetCaption(BackCompletionText(st.keys.InputStyle, last, app_.catalogue.SenEndPhrase));
    // Runs after the completion text is set, because a scored result may replace that text, and
    // before the panel's width is taken from the label.
    BackResults();
    if (tip && text) {
      tip->SetWidth(text->Width() + 260 * d);
      if (ui::Shape* frame = F.ModeShape.Get(14)) frame->SetWidth(tip->Width());
    }
  }
  if (form_) form_->BackText.SetText("");
  st.word.LastBack.clear();
  st.word.wnt = 0;
  BackPointMode = false;
  BackCaption();
  if (form_) {
    Show(form_->Picture7.Get(6), false);
    ShowPointer(false);
  }
  app_.hints.Hide();
  app_.hints.SetCueStart();
}

// Does nothing for an unscored sentence. A failing score replaces the text, plays the wrong sound
// and stores nothing. After a pass has been stored, the lesson is completed if all its sentences
// have passed.
void FreeSpelling::BackResults() {
  if (!form_ || !app_.scoring.Scored()) return;
  auto& F = *form_;
  ui::Label* text = F.Label1.Get(64);
  if (!app_.scoring.Passes()) {
    if (text) text->SetCaption(app_.scoring.FailText());
    Show(F.Picture7.Get(2), true);
    Sound("SenWrong.wav");
    return;
  }
  // A failed save tells the learner and stores nothing more.
  if (!app_.scoring.StorePass()) return;
  Show(F.Picture7.Get(42), true);
  if (text) text->SetCaption(app_.scoring.PassText());
  Show(F.Picture7.Get(2), true);
  if (app_.scoring.AllPassed()) app_.scoring.CompleteLesson();
}

// The start of a pointer step: pointed input, the panel and the box
// cleared. The first press only shows the pointer at the target where it
// stands (false: no step follows).
bool FreeSpelling::PointerStepBegins() {
  auto& st = app_.state;
  const long n = st.sentence.SenWordCount;
  app_.hints.ResetCuePanel(st.word.BackPointIndex);
  BackPointMode = true;
  BackCaption();
  app_.hints.Hide();
  if (form_) form_->BackText.SetText("");
  ui::PictureBox* pointer = form_ ? form_->Picture7.Get(24) : nullptr;
  const long k = st.word.BackPointIndex;
  if (Visible(pointer)) return true;
  // With no target inside the sentence, the pointer stays hidden.
  if (k >= 1 && k <= n) ShowPointer(true);
  return false;
}

// The pointer onto covered word `found`; 0 (nothing covered) leaves it.
void FreeSpelling::MovePointerTo(long found) {
  if (!found) return;
  auto& st = app_.state;
  st.word.BackPointIndex = found;
  PlacePointer(found, 15 * st.display.DpiRatio);
  ShowPointer(true);
}

// Moves to the nearest covered word to the left. If there is none, the second loop takes the first
// covered word of the sentence, so the pointer does not jump to the end: with 2, 5 and 7 covered,
// 5 goes to 2, and 2 stays at 2.
void FreeSpelling::OrderPointBack() {
  if (!PointerStepBegins()) return;
  const long n = app_.state.sentence.SenWordCount;
  const long k = app_.state.word.BackPointIndex;
  if (k <= 1) return;
  long found = 0;
  for (long i = std::min(k - 1, n); i >= 1 && !found; --i)
    if (Covered(i)) found = i;
  for (long i = 1; i <= n && !found; ++i)
    if (Covered(i)) found = i;
  MovePointerTo(found);
}

// Mirrors OrderPointBack to the right. With words 2, 5 and 7 of 9 covered, 5 goes to 7, and 7
// stays at 7 because the second loop searches down from the end.
void FreeSpelling::OrderPointNext() {
  if (!PointerStepBegins()) return;
  const long n = app_.state.sentence.SenWordCount;
  const long k = app_.state.word.BackPointIndex;
  if (k >= n - 1) return;
  long found = 0;
  for (long i = k + 1; i <= n && !found; ++i)
    if (Covered(i)) found = i;
  for (long i = n; i >= 1 && !found; --i)
    if (Covered(i)) found = i;
  MovePointerTo(found);
}

// Starts the current sentence again. The covers go back before FindNextBack, which would otherwise
// find the words already uncovered and report completion. The wrong and hint counts return to 0
// and the score to 100.
void FreeSpelling::BackToRest() {
  if (!form_) return;
  auto& F = *form_;
  app_.lookup.HideWordPicture();
  app_.state.word.LastBack.clear();
  StartSentence();
  Show(F.Picture7.Get(2), false);
  Show(F.Picture7.Get(6), false);
  F.BackText.SetText("");
  FindNextBack();
  F.WrongCountLabel.SetCaption("0");
  F.NextCueCountLabel.SetCaption("0");
  F.WordCueCountLabel.SetCaption("0");
  F.SenFractionLabel.SetCaption("100");
}

// Does not compare the text itself; callers check that the right-word tip is visible. The word is
// uncovered first, or FindNextBack would pick it again, and GetWord runs while BackPointIndex
// still names the accepted word.
void FreeSpelling::AcceptWord() {
  auto& st = app_.state;
  Uncover(st.word.BackPointIndex);
  app_.words.GetWord();
  if (form_) form_->BackText.SetText("");
  FindNextBack();
  ShowPointer(false);
  Sound("WordRight.wav");
  // Letters shown by the whole-sentence hint go under their covers again.
  for (long i = 1; i < static_cast<long>(words_.size()); ++i)
    if (Covered(i)) Dress(i);
}

// The step after a finished sentence: on to the next one, or, where the next button is disabled,
// the SenBegainCommand step.
void FreeSpelling::MoveOn() {
  if (!form_) return;
  if (form_->SenNextCommand.Enabled())
    app_.playback.SenNextCommand_Click();
  else
    app_.playback.SenBegainCommand_Click();
}

// ---- The answer box -------------------------------------------------------------

void FreeSpelling::FitBox() {
  // Uses label 67 as a ruler: it gets the box's text and its width becomes the box's, with a
  // minimum of 1245 scaled units. The strip and the icon follow, so they are placed after the box.
  // Needs a bound form.
  auto& F = *form_;
  const double d = app_.state.display.DpiRatio;
  ui::Label* measure = F.Label1.Get(67);
  if (!measure) return;
  measure->SetCaption(F.BackText.Text());
  F.BackText.SetWidth(std::max(measure->Width(), 1245 * d));
  if (ui::PictureBox* strip = F.Picture7.Get(44)) strip->SetWidth(F.BackText.Width());
  if (ui::Image* pen = F.IconImage.Get(13))
    pen->SetLeft(F.BackText.Left() + F.BackText.Width() - 15);
}

// Prepares the tip's wording and size without showing it; BackText_Change shows it on a match. The
// key and mouse handlers call this first so that the tip names the right way to continue. Needs a
// bound form.
void FreeSpelling::WordTip(const char* text) {
  auto& F = *form_;
  const double d = app_.state.display.DpiRatio;
  ui::Label* label = F.Label1.Get(73);
  ui::PictureBox* tip = F.Picture7.Get(6);
  if (label) label->SetCaption(text);
  if (tip && label) tip->SetWidth(label->Width() + 145 * d);
  if (ui::Shape* frame = F.ModeShape.Get(22); frame && tip) frame->SetWidth(tip->Width());
}

// Setting the text from code runs this handler again, so the branches that shorten the text return
// at once and leave the rest to the inner call. A text that gets past them is fitted to the box,
// may move the target, and shows the tip if it equals the target word.
void FreeSpelling::BackText_Change() {
  if (!form_) return;
  auto& F = *form_;
  auto& st = app_.state;
  const std::string t = F.BackText.Text();
  const long n = st.sentence.SenWordCount;
  if (EmptiedOfLeadingBlank(F.BackText) || EmptiedOfShownToken(F.BackText, F.BackLabel, n)) {
    ShowPointer(false);
    return;
  }
  // A reference, so assigning k moves the shared target.
  long& k = st.word.BackPointIndex;
  auto caption = [&](long i) {
    const ui::Label* l = F.BackLabel.Get(static_cast<int>(i));
    return l ? l->Caption() : std::string();
  };
  const bool target = k >= 1 && k <= n && Covered(k);
  const long len = static_cast<long>(common::Len(t));
  if (target && len >= 1) {
    const std::string word = caption(k);
    const std::string typed = common::Left(t, len - 1);
    // The word typed as the sentence writes it, with its comma or full
    // stop: the mark goes and the word stays right, for Space to accept.
    if (WordWithItsMark(t, word)) {
      F.BackText.SetText(typed);
      F.BackText.SetSelStart(static_cast<int>(len - 1));
      return;
    }
    // A separator counts as an attempt only once at least as many letters as the word has were
    // typed. For "house", "ho " is no attempt, while "hause " is cut to "hause" with p = 2, and
    // the selection starts at 1 with length 4, so the next key replaces "ause".
    if (EndsTypedWord(common::Right(t, 1)) && len - 1 >= static_cast<long>(common::Len(word))) {
      // A wrong attempt: the separator goes, the first wrong letter on is
      // selected.
      const long p = FirstWrongPlace(typed, word);
      F.BackText.SetText(typed);
      const long L = len - 1;
      F.BackText.SetSelStart(static_cast<int>(p - 1));
      F.BackText.SetSelLength(static_cast<int>(L - p + 1));
      F.WrongCountLabel.SetCaption(
          common::NumberText(common::Val(F.WrongCountLabel.Caption()) + 1));
      // The number of leading letters that were right, 1 in the "hause" example.
      st.word.wnt = p - 1;
      Sound("Wrong.wav");
      if (st.mode.WriteTestMode == 1) {
        const long words = st.sentence.SenLetterWordCount;
        // In test mode a wrong attempt costs more in a short sentence: 10 points with up to 5
        // words, 5 with 6 to 10, and 3 above that.
        const long points = words <= 5 ? 10 : words <= 10 ? 5 : 3;
        F.SenFractionLabel.SetCaption(
            common::NumberText(common::Val(F.SenFractionLabel.Caption()) - points));
      }
      // The inner change of the shortened text did the rest.
      return;
    }
  }
  // The tip is withdrawn on each change that gets here and returns only on a full match, so
  // editing a right word also takes away its acceptance.
  Show(F.Picture7.Get(6), false);
  FitBox();
  // Unpointed input lets the text choose its target. The first covered word with this beginning is
  // taken, then an equal word overrides it: with "there" before "the", typing "the" first points
  // at "there" and then at "the". Without a match the target stays. Pointed input skips both
  // loops.
  if (!BackPointMode) {
    for (long i = 1; i <= n; ++i)
      if (Covered(i) && StartsNoCase(caption(i), t)) {
        k = i;
        PlacePointer(k, 15);
        break;
      }
    for (long i = 1; i <= n; ++i)
      if (Covered(i) && SameNoCase(caption(i), t)) {
        k = i;
        PlacePointer(k, 15);
        break;
      }
  }
  // Case does not matter, but the whole word must match before the tip can appear.
  if (!(k >= 1 && k <= n && Covered(k)) || !SameNoCase(t, caption(k))) return;
  const bool menus = app_.HasForm2() || app_.desktop;
  if (menus && app_.form2().Item("BackReadWord").Checked()) {
    st.word.SenCurrentWord = k;
    st.word.PickedWordIndex = k;
    app_.words.GetWord();
    st.word.SenWordPos = k;
    const bool found = app_.lesson.ReadWordRecord();
    // Without a record, or with an empty headword in it, the word is looked up as the sentence
    // writes it.
    app_.lookup.LookUp(found && !st.word.RecordHeadword.empty() ? st.word.RecordHeadword
                                                                : caption(k));
    const double d = st.display.DpiRatio;
    const ui::PictureBox* input = F.Picture7.Get(3);
    F.WordPicture.Move(
        F.BackModePicture.Left() + (input ? input->Left() : 0) + F.BackText.Left() - 15,
        (input ? input->Top() : 0) + 1515 * d);
    app_.hints.Hide();
    if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
  }
  // From here on Space, a left click on the box or the fill button accepts the word.
  Show(F.Picture7.Get(6), true);
}

// The key code is returned unchanged on every path. Input style 2 makes the completion text speak
// of Space and F12, so it is set before AcceptWord can finish the sentence.
int FreeSpelling::BackText_KeyPress(int ascii) {
  if (!form_) return ascii;
  auto& F = *form_;
  auto& st = app_.state;
  WordTip("拼写正确，请按空格键继续，或按删除键重写");
  st.keys.InputStyle = 2;
  st.keys.KeyboardInput = 1;
  // A panel that a word click opened under its word lies over the box:
  // it goes under the box, where the keys anchor it, so that the letters
  // typed stay in view.
  if (app_.hints.Shown()) {
    app_.hints.PlaceForFreeSpelling();
    app_.hints.KeepInside();
  }
  app_.lookup.HideWordPicture();
  ShowPointer(true);
  // A visible tip means the text already matches, so Space accepts the word; otherwise the key
  // counts as ordinary typing.
  if (ascii == ui::key::kSpace && Visible(F.Picture7.Get(6))) {
    AcceptWord();
  } else {
    Sound("type.wav");
  }
  // Backspace in an empty box leaves the pointer visible only for pointed input.
  if (ascii == ui::key::kBack && F.BackText.Text().empty()) ShowPointer(BackPointMode);
  // The pointer was shown above, so after the last word it is parked above the panel's top edge.
  // PlacePointer brings it back.
  if (Finished())
    if (ui::PictureBox* pointer = F.Picture7.Get(24)) pointer->SetTop(-90 * st.display.DpiRatio);
  return ascii;
}

// True tells the caller to stop, and it does so even when no dialog service exists to show the
// notice.
bool FreeSpelling::TestRefusesMouse() {
  if (app_.state.mode.WriteTestMode != 1) return false;
  if (app_.dialogs) app_.dialogs->Notice("测试模式下请使用键盘进行输入");
  return true;
}

// Resets the panel for word k, then places it either under the answer box or under the word.
// KeepInside needs the final position, so it comes after the move, and the panel is shown last.
void FreeSpelling::OpenHintPanel(long k, bool under_box) {
  if (!form_) return;
  auto& F = *form_;
  const double d = app_.state.display.DpiRatio;
  app_.hints.ResetCuePanel(k);
  ui::PictureBox& panel = F.WordCuePicture;
  if (under_box) {
    app_.hints.PlaceUnderAnswerBox();
  } else if (const ui::Label* w = F.BackLabel.Get(static_cast<int>(k))) {
    panel.Move(F.BackModePicture.Left() + w->Left(), w->Top() + w->Height() + 1105 * d);
  }
  app_.hints.KeepInside();
  panel.SetVisible(true);
}

void FreeSpelling::BackText_MouseUp(int button) {
  if (!form_) return;
  auto& F = *form_;
  auto& st = app_.state;
  WordTip("继续点击进入下一词，点击右侧图标可以重写");
  app_.lookup.HideWordPicture();
  st.keys.InputStyle = 6;
  // Each left click takes one step. The first fills in the target word, which makes the change
  // handler show the tip; the second accepts it; once the sentence is finished, a click moves on.
  if (button == ui::kLeftButton) {
    if (TestRefusesMouse()) return;
    ShowPointer(true);
    if (Finished()) {
      MoveOn();
    } else if (Visible(F.Picture7.Get(6))) {
      AcceptWord();
    } else if (const ui::Label* w = F.BackLabel.Get(static_cast<int>(st.word.BackPointIndex));
               w && Covered(st.word.BackPointIndex)) {
      F.BackText.SetText(w->Caption());
      F.BackText.SetSelStart(static_cast<int>(common::Len(w->Caption())));
    }
  } else if (button == ui::kRightButton) {
    st.keys.KeyboardInput = 1;
    if (Finished()) {
      MoveOn();
      return;
    }
    ShowPointer(true);
    // The hint's word is set before either hint call. The first right click opens the panel, and
    // further ones call SetBackLabel while it is shown.
    st.word.HintWordIndex = st.word.BackPointIndex;
    if (app_.hints.Shown())
      app_.hints.SetBackLabel();
    else
      OpenHintPanel(st.word.BackPointIndex, true);
  }
}

void FreeSpelling::BackLabel_MouseUp(int i, int button, int shift) {
  if (!form_) return;
  auto& F = *form_;
  auto& st = app_.state;
  ui::Label* label = F.BackLabel.Get(i);
  if (!label) return;
  if (button == ui::kRightButton) {
    if (!common::BeginsWithLetter(label->Caption())) return;
    // Covering a word again reopens a finished sentence, so the completion panel is hidden below;
    // otherwise the next click would move on.
    Cover(i);
    app_.lookup.HideWordPicture();
    app_.hints.Hide();
    Show(F.Picture7.Get(2), false);
    return;
  }
  if (button != ui::kLeftButton) return;
  app_.lookup.HideWordPicture();
  if (Covered(i)) {
    st.keys.InputStyle = 7;
    st.keys.KeyboardInput = 0;
    // Set before the box is cleared, so that the change handler cannot search for another target
    // and undo the learner's choice.
    BackPointMode = true;
    BackCaption();
    st.word.BackPointIndex = i;
    PlacePointer(i, 15);
    ShowPointer(true);
    F.BackText.SetText("");
    if (!Finished()) {
      // Another click on the same word while the panel is open advances its hint; a different word
      // gets the panel moved under it. LastClickedWordIndex is therefore updated only after this
      // comparison.
      if (app_.hints.Shown() && i == st.word.LastClickedWordIndex) {
        st.word.HintWordIndex = i;
        app_.hints.SetBackLabel();
      } else {
        OpenHintPanel(i, false);
      }
    }
    st.word.LastClickedWordIndex = i;
    return;
  }
  st.word.SenCurrentWord = i;
  const ui::Label* sen = F.SenWordLabel.Get(i);
  // An uncovered word is looked up only if its label in SenWordLabel carries the custom pointer.
  if (!sen || sen->MousePointer() != ui::MousePointer::kCustom) return;
  st.word.SenWordPos = i;
  app_.lesson.ReadWordRecord();
  // The key-sentence mark and the notebook import go by the click's own
  // Ctrl and Shift.
  bool& flag = st.keys.AllSetWord;
  // AllSetWord is borrowed for the one call and then restored, so the click does not disturb the
  // held state.
  const bool held = flag;
  flag = (shift & ui::kCtrlMask) != 0;
  app_.reading.SetAllKeySen();
  flag = held;
  // Import is skipped when the notebook itself is the current book.
  if (st.lesson.CurrentBook != "我的笔记本" && (shift & ui::kShiftMask) != 0 &&
      app_.reading.calls.SetNote)
    app_.reading.calls.SetNote();
  st.word.PickedWordIndex = i;
  app_.words.GetWord();
  st.word.SenWordPos = i;
  const bool found = app_.lesson.ReadWordRecord();
  app_.lookup.LookUp(found && !st.word.RecordHeadword.empty() ? st.word.RecordHeadword
                                                              : label->Caption());
  if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
}

// ---- The buttons and the panel ---------------------------------------------------

void FreeSpelling::BackModeCommand_MouseDown(int index, int button) {
  // The hold buttons start the 提示 button's long press.
  app_.modes.Holds.BackModeCommand_MouseDown(index);
  if (index == 4) app_.state.keys.InputStyle = 3;
  // The menu opens on the press, and the release still plays the sentence. It needs the desktop
  // and is left out while the backup engine is in use.
  if (index == 3 && button == ui::kRightButton && !app_.playback.BackupEngine() && app_.desktop &&
      form_)
    app_.form2().Popup(*form_, "RightMenu");
}

void FreeSpelling::BackModeCommand_MouseUp(int index, int button) {
  if (!form_) return;
  auto& F = *form_;
  if (F.BackText.ShownInWindow() && F.BackText.TakesInput()) F.BackText.SetFocus();
  // The 提示 release (index 4) comes through the hold buttons.
  app_.modes.Holds.BackModeCommand_MouseUp(index, button);
  // The navigation steps are called directly, so their buttons' enabled state has to be tested
  // here.
  switch (index) {
    case 0:
      if (F.SenBegainCommand.Enabled()) app_.playback.SenBegainCommand_Click();
      break;
    case 1:
      if (F.SenBackCommand.Enabled()) app_.playback.SenBackCommand_Click();
      break;
    case 2:
      if (F.SenNextCommand.Enabled()) app_.playback.SenNextCommand_Click();
      break;
    case 3:  // either button plays; the right one's press also offers the speeds
      app_.playback.SenPlayCommand_Click();
      break;
    case 5:
      BackToRest();
      break;
    case 6:
      break;  // its click shows the first-sentence tip
    case 7: {
      WordTip("继续点击进入下一词，点击右侧图标可以重写");
      app_.lookup.HideWordPicture();
      // The same three steps as a left click on the box, but style 1 makes the completion text
      // name the fill button.
      app_.state.keys.InputStyle = 1;
      if (button != ui::kLeftButton || TestRefusesMouse()) break;
      ShowPointer(true);
      if (Finished()) {
        MoveOn();
      } else if (Visible(F.Picture7.Get(6))) {
        AcceptWord();
      } else if (const ui::Label* w =
                     F.BackLabel.Get(static_cast<int>(app_.state.word.BackPointIndex));
                 w && Covered(app_.state.word.BackPointIndex)) {
        F.BackText.SetText(w->Caption());
        F.BackText.SetSelStart(static_cast<int>(common::Len(w->Caption())));
      }
      break;
    }
    default:
      break;
  }
}

// Pins input to the current target before giving a hint, so later typing cannot move it.
// SetBackLabel runs on the first press too, and only a hint for a covered word is charged.
void FreeSpelling::BackCueClick() {
  if (!form_) return;
  auto& st = app_.state;
  st.keys.KeyboardInput = 1;
  if (Finished()) {
    MoveOn();
  } else {
    BackPointMode = true;
    BackCaption();
    st.word.HintWordIndex = st.word.BackPointIndex;
    // A word outside the sentence has no hint and no charge.
    if (Covered(st.word.BackPointIndex)) {
      ShowPointer(true);
      if (!app_.hints.Shown()) OpenHintPanel(st.word.BackPointIndex, true);
      app_.hints.SetBackLabel();
      app_.hints.ChargeHint();
    }
  }
  // The focus returns to the box only in mode 11, and only if the box is in the window and takes
  // input.
  if (st.mode.ModeIndex == 11 && form_->BackText.ShownInWindow() && form_->BackText.TakesInput())
    form_->BackText.SetFocus();
}

void FreeSpelling::BackModePicture_MouseDown(int button) {
  if (button == ui::kRightButton && app_.desktop && form_) app_.form2().Popup(*form_, "BackSet");
  app_.layout.FocusModeInput();
  app_.hints.Hide();
}

void FreeSpelling::BackModePicture_MouseUp(int button) {
  if (!form_) return;
  Show(form_->Picture7.Get(26), false);
  Show(form_->Picture7.Get(43), false);
  // The word picture's visibility is read before it is hidden below: with the picture open, a
  // click only closes it, and the next one moves on from a finished sentence.
  if (button == ui::kLeftButton && !form_->WordPicture.Visible() && Finished()) MoveOn();
  app_.lookup.HideWordPicture();
}

}  // namespace writing
