/*
 * Runs the word-by-word dictation of a sentence: one typing box stands over the first word still
 * to be written and moves on when that word is right. A typed change is checked in
 * WriteWordText_Change, which marks an error through WordCheck or goes on through FindNextWrite;
 * when no hidden word is left, Completion shows the prompt and, in a test, scores the sentence.
 * The methods share DictationWordIndex, the place of the current word, and the visible underlines,
 * which record the words still to write. Bind must run first, since the steps work on the form it
 * stores.
 */
#include "writing/word_dictation.h"

#include <algorithm>
#include <cctype>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "platform/sounds/interface_sounds.h"
#include "writing/typed_word.h"

namespace writing {

namespace {

// The rewrite icon's margin at the left of its mark, as the panel is
// designed.
constexpr double kPenLeft = 45;

// With a next sentence, next is the whole prompt. On the last sentence the prompt is head, then
// the end phrase, then tail, so head and tail must read as one sentence around it.
struct PromptWords {
  const char* next;
  const char* head;
  const char* tail;
};

// The prompt by the learner's last kind of step; the last row serves 2 and
// every other value.
const PromptWords& WordsFor(int fill_style) {
  // The rows are static because a reference to one of them is handed back and used after the
  // return.
  static const PromptWords kFill = {
      "句子填写完成，请继续点击“填写”按钮进入下一句，或点击“重置”按钮重做当前句子",
      "句子填写完成，当前句为最后一句，继续点击“填写”按钮将", "，点击“重置”按钮可以重做"};
  static const PromptWords kHintButton = {
      "句子提示完成，请继续点击“提示”按钮进入下一句，或点击“重置”按钮重做当前句子",
      "句子提示完成，当前句为最后一句，继续点击“提示”按钮将", "，点击“重置”按钮可以重做"};
  static const PromptWords kRight = {
      "句子填写完成，请继续按方向键右进入下一句，或按住方向键左重做当前句子",
      "句子填写完成，当前句为最后一句，继续按方向键右将", "，按住方向键左可以重做"};
  static const PromptWords kF6Key = {"句子提示完成，请继续按F6键进入下一句，或按F12键重做当前句子",
                                     "句子提示完成，当前句为最后一句，继续按F6键将",
                                     "，按F12键可以重做"};
  static const PromptWords kClick = {
      "句子提示完成，请点击页面空白处进入下一句，或点击“重置”按钮重做当前句子",
      "句子提示完成，当前句为最后一句，点击页面空白处将", "，点击“重置”按钮可以重做"};
  static const PromptWords kF8Key = {"句子填写完成，请继续按F8键进入下一句，或按F12键重做当前句子",
                                     "句子填写完成，当前句为最后一句，继续按F8键将",
                                     "，按F12键可以重做"};
  static const PromptWords kF5Key = {"句子填写完成，请继续按F5键进入下一句，或按F12键重做当前句子",
                                     "句子填写完成，当前句为最后一句，继续按F5键将",
                                     "，按F12键可以重做"};
  static const PromptWords kTyped = {"句子拼写完成，请按空格键进入下一句，或按F12键重做",
                                     "句子拼写完成，当前句为最后一句，按空格键将",
                                     "，按F12键可以重做"};
  switch (fill_style) {
    case 1:
      return kFill;
    case 3:
      return kHintButton;
    case 4:
      return kRight;
    case 5:
      return kF6Key;
    case 6:
    case 9:
      return kClick;
    case 7:
      return kF8Key;
    case 8:
      return kF5Key;
    default:
      return kTyped;
  }
}

}  // namespace

// The end phrase is used only when no next sentence exists. Style 5 with "返回首句" gives
// "句子提示完成，当前句为最后一句，继续按F6键将返回首句，按F12键可以重做".
std::string CompletePrompt(int fill_style, bool next_exists, const std::string& end_phrase) {
  const PromptWords& w = WordsFor(fill_style);
  if (next_exists) return w.next;
  return std::string(w.head) + end_phrase + w.tail;
}

WordDictation::WordDictation(app::App& app) : app_(app) {}

// The scheduled step holds this object's pointer, so a step still waiting must be cancelled before
// the object goes.
WordDictation::~WordDictation() {
  if (move_on_) app_.scheduler.Cancel(move_on_);
}

void WordDictation::Bind(app::MainForm& form) {
  // The handlers set below capture this object, so it has to outlive their use by the form. A text
  // set from code reaches the same OnChange handler as a typed one.
  form_ = &form;
  using ui::Twips;
  form.WriteWordText.OnChange = [this] { WriteWordText_Change(); };
  form.WriteWordText.OnKeyPress = [this](int&) { WriteWordText_KeyPress(); };
  form.WriteWordText.OnMouseUp = [this](int button, int, Twips, Twips) {
    WriteWordText_MouseUp(button);
  };
  // A word label and the Chinese line are drawn on the panel, which the
  // host gives the focus on a click: they hand it back to the spelling box.
  form.WriteWordLabel.On(&ui::Label::OnMouseUp, [this](int i, int button, int, Twips, Twips) {
    WriteWordLabel_MouseUp(i, button);
    app_.layout.FocusModeInput();
  });
  form.WriteWordLabel.On(&ui::Label::OnMouseMove,
                         [this](int, int, int, Twips, Twips) { app_.sentence.StudyAreaMove(); });
  form.WriteWordModePicture.OnMouseDown = [this](int button, int, Twips, Twips) {
    WriteWordModePicture_MouseDown(button);
  };
  form.WriteWordModePicture.OnClick = [this] { WriteWordModePicture_Click(); };
  form.WriteWordModePicture.OnMouseMove = [this](int, int, Twips, Twips) {
    WriteWordModePicture_MouseMove();
  };
  form.WriteWordChineseLabel.OnClick = [this] {
    WriteWordChineseLabel_Click();
    app_.layout.FocusModeInput();
  };
}

// ---- Small steps ---------------------------------------------------------------

void WordDictation::PlaySound(const char* file) {
  // Sound is optional: without a player, or when the file does not resolve, the step goes on
  // silently.
  if (!app_.sounds) return;
  if (auto path = app_.folder.Resolve(std::string("SETTING\\Sound\\") + file))
    app_.sounds->Play(path->string());
}

// Only 0 is practice; any other value is treated as a test.
bool WordDictation::Practice() const { return app_.state.mode.WriteTestMode == 0; }

// The visible prompt doubles as the record that the sentence is complete. Several steps branch on
// it, so hiding or showing Picture7(5) changes what they do, not just what is seen.
bool WordDictation::PromptShown() const { return form_ && Visible(form_->Picture7.Get(5)); }

// The custom pointer on the model sentence's label tells a word from a punctuation mark or a
// number. A place outside 1 to SenWordCount is no word.
bool WordDictation::IsWord(long k) const {
  if (!form_ || k < 1 || k > app_.state.sentence.SenWordCount) return false;
  const ui::Label* l = form_->SenWordLabel.Get(static_cast<int>(k));
  return l && l->MousePointer() == ui::MousePointer::kCustom;
}

// The underline is the flag for "still to write". Code that shows or hides a line therefore also
// decides where FindNextWrite stops.
bool WordDictation::Hidden(long k) const {
  if (!form_ || k < 1 || k > app_.state.sentence.SenWordCount) return false;
  return Visible(form_->WriteWordLine.Get(static_cast<int>(k)));
}

void WordDictation::Reveal(long k) {
  if (!form_ || k < 1) return;
  if (ui::Label* l = form_->WriteWordLabel.Get(static_cast<int>(k))) l->SetForeColor(ui::kBlack);
  Show(form_->WriteWordLine.Get(static_cast<int>(k)), false);
}

// Hiding only paints the caption in the background colour. The text stays in the label, which
// keeps the word's place in the row and lets the checks compare against it.
void WordDictation::Hide(long k) {
  if (!form_ || k < 1) return;
  if (ui::Label* l = form_->WriteWordLabel.Get(static_cast<int>(k)))
    l->SetForeColor(form_->AllWordTextPicture.BackColor());
  Show(form_->WriteWordLine.Get(static_cast<int>(k)), true);
}

// Places `c` at (left, top) of the dictation panel, whichever container it
// stands in (the answer box and the rewrite mark stand on the window).
void WordDictation::PlaceOnPanel(ui::Control& c, double left, double top, double width,
                                 double height) {
  const ui::PictureBox& panel = form_->WriteWordModePicture;
  const bool inside = c.Container() == &panel;
  // Positions are given relative to the panel. With the panel's left at 1200, a left of 300 stays
  // 300 for a control inside the panel and becomes 1500 for one outside it.
  c.Move(left + (inside ? 0 : panel.Left()), top + (inside ? 0 : panel.Top()), width, height);
}

void WordDictation::PlaceAnswerBox() {
  // The answer box copies the typing box's place and size, so this has to run after the typing box
  // has moved. The form must be bound.
  auto& F = *form_;
  if (ui::TextBox* answer = F.Text1.Get(2))
    PlaceOnPanel(*answer, F.WriteWordText.Left(), F.WriteWordText.Top(), F.WriteWordText.Width(),
                 F.WriteWordText.Height());
}

void WordDictation::PlaceBoxOver(long k) {
  auto& F = *form_;
  const ui::Label* l = F.WriteWordLabel.Get(static_cast<int>(k));
  if (!l) return;
  const ui::Label* a = F.Label1.Get(60);
  // A short word still gets a box as wide as Label1(60): a label 200 wide against 350 there gives
  // 350. When the label does not exist the box stays where it was.
  const double width = std::max(l->Width(), a ? a->Width() : 0.0);
  F.WriteWordText.Move(l->Left(), l->Top(), width, l->Height());
  PlaceAnswerBox();
}

void WordDictation::FocusBox() {
  if (!form_) return;
  // Outside mode 4, or with the box hidden or not taking input, nothing happens, so callers need
  // not test for this themselves.
  if (app_.state.mode.ModeIndex == 4 && form_->WriteWordText.Visible() &&
      form_->WriteWordText.TakesInput())
    form_->WriteWordText.SetFocus();
}

void WordDictation::GoOn() {
  // The enabled next button stands for "a next sentence exists". SetWritePicture reads the same
  // state for the wording, so the prompt and the step it announces agree.
  if (form_ && form_->SenNextCommand.Enabled())
    app_.playback.SenNextCommand_Click();
  else
    app_.playback.SenBegainCommand_Click();
}

void WordDictation::SizePrompt() {
  if (!form_) return;
  const double d = app_.state.display.DpiRatio;
  ui::PictureBox* prompt = form_->Picture7.Get(5);
  const ui::Label* text = form_->Label1.Get(72);
  if (!prompt || !text) return;
  // The width comes from the label, so this must follow a change of its caption. A text 3000 wide
  // gives a prompt of 3180 at a DpiRatio of 1, and the frame takes the same width.
  prompt->SetWidth(text->Width() + 180 * d);
  if (ui::Shape* frame = form_->ModeShape.Get(15)) frame->SetWidth(prompt->Width());
}

// ---- Set-up and moves ------------------------------------------------------------

void WordDictation::WriteToRest() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  // Words are covered again, while marks and numbers stay readable without an underline, so the
  // search never stops on them.
  for (long i = 1; i <= st.sentence.SenWordCount; ++i) {
    if (IsWord(i)) {
      Hide(i);
    } else {
      if (ui::Label* l = F.WriteWordLabel.Get(static_cast<int>(i))) l->SetForeColor(ui::kBlack);
      Show(F.WriteWordLine.Get(static_cast<int>(i)), false);
    }
  }
  st.word.CueStep = 0;
  // Reset before FindNextWrite, which first reveals the word at the current index. Reveal ignores
  // 0, so no word is given away and the search begins at place 1.
  st.word.DictationWordIndex = 0;
  st.word.LastWord.clear();
  // Shown before the search because FocusBox passes over a hidden box. If the sentence has no word
  // to write, Completion hides it again.
  F.WriteWordText.SetVisible(true);
  FindNextWrite();
  app_.hints.Hide();
  F.WordPicture.SetVisible(false);
  F.WriteWordText.SetText("");
  Show(F.WriteCommand.Get(5), true);
  if (ui::CommandButton* b = F.WriteCommand.Get(5)) b->SetEnabled(true);
  if (ui::CommandButton* b = F.WriteCommand.Get(6)) b->SetEnabled(false);
  Show(F.WriteCommand.Get(4), false);
  app_.scoring.ResetCounters();
  app_.playback.SenPlaySound();
  Show(F.Text1.Get(2), false);
}

void WordDictation::FindNextWriteForNewSentence() {
  // The flag covers just this call. Completion reads it to keep a sentence that completes during
  // its own set-up from scheduling a move to the next one.
  in_set_up_ = true;
  FindNextWrite();
  in_set_up_ = false;
}

void WordDictation::FindNextWrite() {
  // Reveals the word being left, then looks for the next underlined one after it. With "I", "am",
  // ",", "too" and index 2, place 3 has no underline and the box goes to 4. When nothing is found
  // the index keeps its value, which WritWordBack relies on after a completion.
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  // Picture7(5) is the completion prompt, so from here PromptShown is false until Completion shows
  // it again. The tests further down thus tell whether this very call completed the sentence.
  for (int tip : {5, 38, 34, 37}) Show(F.Picture7.Get(tip), false);
  st.word.WordRightCount = 0;
  st.word.wnt = 0;
  app_.hints.ResetWidthAndRows();
  long& index = st.word.DictationWordIndex;
  bool found = false;
  // A word at the last place is not revealed yet; that waits until the prompt is up, near the end
  // of this method.
  if (index < st.sentence.SenWordCount) Reveal(index);
  for (long k = std::max<long>(index, 0) + 1; k <= st.sentence.SenWordCount; ++k) {
    if (Hidden(k)) {
      PlaceBoxOver(k);
      index = k;
      found = true;
      break;
    }
  }
  PlaceAnswerBox();
  // False means that the dictation panel is not in view: the focus, the hint timer and the word
  // record are then left alone.
  if (!found && !Completion()) return;
  // Closing steps, after a move and after a completion alike.
  FocusBox();
  // The timer starts only while there is a word left to write, and not while the step key is held
  // and words go by.
  if (!PromptShown() && !st.keys.WordStepHeld) app_.hints.Timer20.SetEnabled(true);
  if (st.mode.ModeIndex == 4 && index >= 1) {
    st.word.HintWordIndex = index;
    // SenWordPos is set before ReadWordRecord and RecordHeadword is read after it. HoldsRightWord
    // later accepts that headword besides the word in the sentence, so the order matters to the
    // check.
    st.word.SenWordPos = index;
    app_.lesson.ReadWordRecord();
    st.word.CurrentWord = st.word.RecordHeadword;
  }
  if (PromptShown() && index == st.sentence.SenWordCount) Reveal(index);
  if (ui::CommandButton* fill = F.WriteCommand.Get(4)) {
    const ui::CommandButton* five = F.WriteCommand.Get(5);
    // In a test the button is shown throughout. In practice it appears only once WriteCommand(5)
    // is disabled, which Completion does.
    fill->SetVisible(!Practice() || (five && !five->Enabled()));
  }
}

bool WordDictation::Completion() {
  // Returns false only when the panel is not shown in the window. Practice ends with the plain
  // prompt. A test goes on to the score: a sentence passed before moves on by itself, a failed one
  // gets the fail text and is not stored, a pass is stored and may complete the lesson.
  auto& st = app_.state;
  auto& F = *form_;
  F.WriteWordText.SetVisible(false);
  if (ui::CommandButton* five = F.WriteCommand.Get(5)) five->SetEnabled(false);
  // Wording and width are set before the prompt is made visible, so it does not appear with the
  // text of an earlier step.
  SetWritePicture();
  Show(F.Picture7.Get(5), true);
  for (int tip : {38, 34, 37, 33}) Show(F.Picture7.Get(tip), false);
  // Another mode is shown (a sentence change prepared this view): nothing
  // is played, scored or stored.
  if (!F.WriteWordModePicture.ShownInWindow()) return false;
  // The box has just been hidden, so the panel takes the focus in its place.
  if (F.WriteWordModePicture.TakesInput()) F.WriteWordModePicture.SetFocus();
  PlaySound("SenDone.wav");
  if (Practice()) return true;
  // No sentence, no score.
  if (st.sentence.f < 1 || st.lesson.AllSenCount < 1) return true;
  if (!st.sentence.S4.empty()) {
    // Passed before: straight on, but never from a sentence change's own
    // set-up (a passed sentence with no word would go round for ever),
    // and only after the step that completed it has ended.
    if (!in_set_up_ && !move_on_)
      move_on_ = app_.scheduler.ScheduleIn(0, [this] {
        // Cleared before the move, so that a completion reached from GoOn can schedule its own
        // step and the destructor does not cancel one already running.
        move_on_ = 0;
        GoOn();
      });
    return true;
  }
  ui::Label* text = F.Label1.Get(72);
  if (!app_.scoring.Passes()) {
    // Replaces the wording SetWritePicture gave, so the prompt has to be sized once more.
    if (text) text->SetCaption(app_.scoring.FailText());
    SizePrompt();
    Show(F.Picture7.Get(5), true);
    PlaySound("SenWrong.wav");
    return true;
  }
  // When the pass is not stored, the plain prompt stays and the lesson is not tested for
  // completion.
  if (!app_.scoring.StorePass()) return true;
  if (text) text->SetCaption(app_.scoring.PassText());
  SizePrompt();
  Show(F.Picture7.Get(5), true);
  // Asked after StorePass, so the sentence just passed can count towards the whole lesson.
  if (app_.scoring.AllPassed()) app_.scoring.CompleteLesson();
  return true;
}

void WordDictation::WritWordNext() {
  // Moves on whatever the box holds: the word is neither checked nor charged here. Going forward
  // also means there is a word to go back to, hence the enabled WriteCommand(6).
  if (!form_) return;
  app_.hints.Hide();
  if (ui::CommandButton* b = form_->WriteCommand.Get(6)) b->SetEnabled(true);
  PlaySound("WordRight.wav");
  FindNextWrite();
  form_->WriteWordText.SetText("");
}

void WordDictation::SetWritePicture() {
  if (!form_) return;
  const bool next = form_->SenNextCommand.Enabled();
  std::string phrase;
  if (!next) {
    // Without Form2 the option counts as off. On the last sentence with the option on, style 4
    // reads "继续按方向键右将进入下一课，按住方向键左可以重做" after its opening words.
    const bool on = app_.HasForm2() && app_.form2().Item("AutoNextLesson").Checked();
    // The phrase is also kept in the catalogue, and is left as it was when a next sentence exists.
    app_.catalogue.SenEndPhrase = on ? "进入下一课" : "返回首句";
    phrase = app_.catalogue.SenEndPhrase;
  }
  if (ui::Label* text = form_->Label1.Get(72))
    text->SetCaption(CompletePrompt(app_.state.keys.InputStyle, next, phrase));
  SizePrompt();
}

// ---- Typing --------------------------------------------------------------------

void WordDictation::WriteWordText_Change() {
  // Setting the box's text in here runs this handler again before the outer run goes on. The steps
  // are written for that: each one reads the box afresh instead of trusting what an earlier step
  // saw.
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  ui::TextBox& box = F.WriteWordText;
  const double d = st.display.DpiRatio;
  // The blank typed after a comma or a full stop that finished the word
  // before, or a number the sentence shows typed as written: the box
  // starts empty on the next word.
  if (EmptiedOfLeadingBlank(box) ||
      EmptiedOfShownToken(box, F.WriteWordLabel, st.sentence.SenWordCount))
    return;
  // Only the outermost change clears the charge flag. For "table" typed as "tabel,", dropping the
  // comma starts a nested run whose step B charges the error; the outer run then calls WordCheck
  // again twice, without a second charge. The early return above comes before the count, so it
  // leaves the depth balanced.
  if (change_depth_++ == 0) charged_in_change_ = false;
  // These are functions, not saved values, because FindNextWrite and nested changes can replace
  // the index, the headword and the text between the steps.
  auto caption = [&] {
    const ui::Label* l = F.WriteWordLabel.Get(static_cast<int>(st.word.DictationWordIndex));
    return st.word.DictationWordIndex >= 1 && l ? common::LCase(l->Caption()) : std::string();
  };
  auto headword = [&] { return common::LCase(st.word.RecordHeadword); };
  auto typed = [&] { return common::LCase(box.Text()); };
  // Step A: the typed word, finished by a separator.
  if (!box.Text().empty()) {
    if (ui::Label* measure = F.Label1.Get(59)) {
      // The label measures the typed text, so its width is read after the caption is set. The box
      // follows the text but never gets narrower than Label1(60); PlaceRewriteMark uses the same
      // measure.
      measure->SetCaption(box.Text());
      const ui::Label* a = F.Label1.Get(60);
      box.SetWidth(std::max(measure->Width(), a ? a->Width() : 0.0));
    }
    Show(F.Picture7.Get(34), false);
    Show(F.Picture7.Get(33), false);
    const std::string text = box.Text();
    const long length = static_cast<long>(common::Len(text));
    const std::string last = common::Mid(text, length, 1);
    const std::string without = common::Left(text, length - 1);
    const long shorter = length - 1;
    // Reaching the length of either the headword or the word in the sentence is enough. With
    // "went" and headword "go", "go " is finished at two letters; with "is" and "be", "i " is not,
    // and the blank stays in the box.
    const bool finished =
        EndsTypedWord(last) && (shorter >= static_cast<long>(common::Len(st.word.RecordHeadword)) ||
                                shorter >= static_cast<long>(common::Len(caption())));
    if (finished) {
      // The separator goes first because HoldsRightWord compares the whole text of the box.
      box.SetText(without);
      app_.hints.Hide();
      F.WordPicture.SetVisible(false);
      if (HoldsRightWord()) {
        if (ui::CommandButton* b = F.WriteCommand.Get(6)) b->SetEnabled(true);
        // The move comes before the emptying, so the handler's run on the empty text already
        // belongs to the next word and clears the tips of this one.
        FindNextWrite();
        box.SetText("");
        PlaySound("WordRight.wav");
        ++RightTipCount;
      } else {
        WordCheck();
      }
    } else {
      PlaySound("type.wav");
    }
  }
  // Step B: as long as the word and still not it (the headword typed in
  // full is right too, and is never charged).
  {
    // For "went", "wem" is left alone while "wemt" is checked, being as long as the word. An
    // emptied box is shorter than its word and passes without an error.
    const std::string now = typed(), cap = caption();
    if (!cap.empty() && common::Len(now) >= common::Len(cap) && now != cap && now != headword())
      WordCheck();
  }
  // Step C: the right word in the box.
  {
    if (HoldsRightWord()) {
      // Counts the runs that found the right word since FindNextWrite set it to 0. Deleting a
      // letter and typing it again raises it past 1, so the word is not read aloud again.
      ++st.word.WordRightCount;
      Show(F.Picture7.Get(38), true);
      Show(F.Picture7.Get(34), false);
      Show(F.Picture7.Get(37), true);
      const bool read = app_.HasForm2() && app_.form2().Item("WriteReadWord").Checked();
      if (st.word.WordRightCount == 1 && read) {
        if (ui::PictureBox* tip = F.Picture7.Get(38)) tip->SetTop(-380 * d);
        const long i = st.word.DictationWordIndex;
        st.word.SenCurrentWord = i;
        st.word.SenWordPos = i;
        app_.lesson.ReadWordRecord();
        st.word.PickedWordIndex = i;
        app_.words.GetWord();
        // Set and read a second time after GetWord, so that CurrentWord and the headword come from
        // this word's own record.
        st.word.SenWordPos = i;
        app_.lesson.ReadWordRecord();
        st.word.CurrentWord = st.word.RecordHeadword;
        app_.lookup.FindCurrentWord();
        app_.playback.ReadWord();
        app_.lookup.WordPictureSet();
        const ui::PictureBox& panel = F.WriteWordModePicture;
        // The box's place is relative to the panel, so the panel's offset is added. Panel top
        // 1000, box top 400 and height 300 put the picture at 1730 at a DpiRatio of 1.
        F.WordPicture.Move(panel.Left() + box.Left(),
                           panel.Top() + box.Top() + box.Height() + 30 * d, F.WordPicture.Width(),
                           F.WordPicture.Height());
        F.WordPicture.SetVisible(true);
        app_.hints.Hide();
        if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
      }
      PlaceRewriteMark();
    } else {
      // An empty or unfinished box lands here too, which is how emptying the box takes away the
      // tip and the rewrite mark.
      Show(F.Picture7.Get(38), false);
      Show(F.Picture7.Get(37), false);
    }
  }
  // Step D: the tips step aside for the hint panel.
  {
    ui::PictureBox* right = F.Picture7.Get(38);
    ui::PictureBox* wrong = F.Picture7.Get(34);
    const ui::PictureBox* prompt = F.Picture7.Get(5);
    // The tips are moved out to the left, not hidden, so their visible state stays as the steps
    // above set it. Without the hint panel they line up with the prompt.
    const double left = app_.hints.Shown() ? -8760 * d : (prompt ? prompt->Left() : 0);
    for (ui::PictureBox* tip : {right, wrong})
      if (tip) tip->SetLeft(left);
  }
  // Matches the increment above. A return added between the two would leave the depth above 0, and
  // after the next charge no later error would be charged.
  --change_depth_;
}

void WordDictation::FollowTypedWord() {
  // Brings the controls that depend on the typing box back to it after it has been moved from
  // elsewhere; the mark is placed again only while it is shown.
  if (!form_) return;
  PlaceAnswerBox();
  if (form_->Picture7.Exists(37) && form_->Picture7[37].Visible()) PlaceRewriteMark();
}

void WordDictation::PlaceRewriteMark() {
  auto& st = app_.state;
  auto& F = *form_;
  const double d = st.display.DpiRatio;
  const long i = st.word.DictationWordIndex;
  ui::PictureBox* mark = F.Picture7.Get(37);
  const ui::Label* label = F.WriteWordLabel.Get(static_cast<int>(i));
  if (!mark || !label || i < 1) return;
  const ui::Label* measure = F.Label1.Get(59);
  // Starts just after the typed text, using the width that the change handler left in Label1(59).
  double left = label->Left() + (measure ? measure->Width() : 0) + 15 * d;
  double width = mark->Width();
  // What follows the word without being typed (a punctuation mark, a
  // number) stays in sight: the mark stands after it.
  long last = i;
  // Walks over the labels that do not begin with a letter and stops at an empty one or the next
  // word. For "Hello", ",", "world" with i at 1, last becomes 2 and the mark goes after the comma.
  while (last < st.sentence.SenWordCount) {
    const ui::Label* next = F.WriteWordLabel.Get(static_cast<int>(last + 1));
    const std::string shown = next ? common::Trim(next->Caption()) : std::string();
    if (shown.empty() || std::isalpha(static_cast<unsigned char>(shown[0]))) break;
    ++last;
  }
  if (last > i) {
    const ui::Label& kept = *F.WriteWordLabel.Get(static_cast<int>(last));
    left = kept.Left() + kept.Width() + 15 * d;
    width = 315 * d;
  } else if (i < st.sentence.SenWordCount) {
    if (const ui::Label* next = F.WriteWordLabel.Get(static_cast<int>(i + 1))) {
      // The mark reaches to the right edge of the next label: one at 2000 and 500 wide, with left
      // at 1700, gives 801. A next word at the start of a new row gives a span of 0 or less, and
      // the mark keeps its width.
      const double span = next->Left() + next->Width() + 1 - left;
      if (span > 0) width = span;
    }
  } else {
    width = 315 * d;
  }
  // Only as high as its icon, on the word's middle: the underline of the
  // next word's blank, at the labels' foot, stays in sight.
  ui::Image* pen = F.IconImage.Get(23);
  const double high = pen ? pen->Height() : mark->Height();
  width = std::max(width, 315 * d);
  // Inside the panel: after the last word of a row that ends at the panel's
  // edge the mark is as wide as the room left there (at least its icon),
  // its icon at the mark's right.
  const double panel = F.WriteWordModePicture.Width();
  const double icon = pen ? pen->Width() : 0;
  if (left + width > panel) {
    // With a panel 9000 wide, left at 8900 and an icon of 240, the 100 left over is less than the
    // icon, so the width becomes 240 and left 8760.
    width = std::max(panel - left, icon);
    left = panel - width;
  }
  PlaceOnPanel(*mark, left, label->Top() + label->Height() / 2 - high / 2, width, high);
  mark->ZOrder(0);
  // The margin shrinks when the mark is narrow: at a width equal to the icon's it is 0, so the
  // icon is not cut off.
  if (pen) pen->Move(std::min(kPenLeft * d, width - icon), 0);
}

bool WordDictation::HoldsRightWord() const {
  if (!form_) return false;
  const auto& w = app_.state.word;
  const std::string typed = common::LCase(form_->WriteWordText.Text());
  const ui::Label* heard = form_->WriteWordLabel.Get(static_cast<int>(w.DictationWordIndex));
  // Tested before the comparisons, so an empty box cannot match an empty headword.
  if (typed.empty()) return false;
  return (w.DictationWordIndex >= 1 && heard && typed == common::LCase(heard->Caption())) ||
         typed == common::LCase(w.RecordHeadword);
}

void WordDictation::WordCheck() {
  if (!form_) return;
  auto& st = app_.state;
  ui::TextBox& box = form_->WriteWordText;
  const std::string text = box.Text();
  // The wrong letters are those of the word heard, as the sentence writes
  // it, not of its dictionary headword ("Is", not "be").
  const long i = st.word.DictationWordIndex;
  const ui::Label* heard = i >= 1 ? form_->WriteWordLabel.Get(static_cast<int>(i)) : nullptr;
  const long length = static_cast<long>(common::Len(text));
  const long p = FirstWrongPlace(text, heard ? heard->Caption() : st.word.RecordHeadword);
  // Selects from the first wrong letter to the end, so the next key replaces just that part.
  // "wemt" for "went" gives p = 3, a start of 2 and a length of 2. If all of the text agrees, p is
  // one past its end and the selection is empty.
  box.SetSelStart(static_cast<int>(p - 1));
  box.SetSelLength(static_cast<int>(length - p + 1));
  // The number of leading characters that are right, 2 in the case of "wemt".
  st.word.wnt = p - 1;
  // One error charge for each change the learner makes; the rules' own
  // nested changes count with it.
  if (!charged_in_change_) {
    charged_in_change_ = true;
    app_.scoring.ChargeWrong();
    ++WrongTipCount;
  }
  PlaySound("wrong.wav");
  Show(form_->Picture7.Get(34), true);
}

// ---- Back, the answer view -----------------------------------------------------------

void WordDictation::WritWordBack() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  st.word.wnt = 0;
  app_.hints.Hide();
  long first = 0;
  for (long i = 1; i <= st.sentence.SenWordCount && !first; ++i)
    if (IsWord(i)) first = i;
  // A sentence without a word has nothing to go back to, so the box, the prompt and the index stay
  // as they are.
  if (!first) return;
  if (ui::CommandButton* b = F.WriteCommand.Get(5)) b->SetEnabled(true);
  long& index = st.word.DictationWordIndex;
  // After a completion the index still stands on the last word written. Raising it by one makes
  // the loop below land on that word: 4 becomes 5 and then 4, while an unfinished sentence at 4
  // goes to 3. The prompt must be tested before it is hidden.
  if (PromptShown()) ++index;
  Show(F.Picture7.Get(5), false);
  // Back to the word before, never before the first word.
  do {
    --index;
  } while (index > first && !IsWord(index));
  // Catches a step back from the first word, or from an index of 0.
  if (index < first) index = first;
  // Covered again, so that the word counts as still to write. The word just left keeps its
  // underline, and FindNextWrite comes to it again afterwards.
  Hide(index);
  PlaceBoxOver(index);
  F.WriteWordText.SetVisible(true);
  if (F.WriteWordText.TakesInput()) F.WriteWordText.SetFocus();
  if (ui::CommandButton* b = F.WriteCommand.Get(6)) b->SetEnabled(index > first);
  F.WriteWordText.SetText("");
  if (!st.keys.WordStepHeld) app_.hints.Timer20.SetEnabled(true);
  PlaySound("WordRight.wav");
  if (st.mode.ModeIndex == 4) {
    st.word.HintWordIndex = index;
    st.word.SenWordPos = index;
    app_.lesson.ReadWordRecord();
    st.word.CurrentWord = st.word.RecordHeadword;
  }
  if (ui::CommandButton* fill = F.WriteCommand.Get(4)) {
    const ui::CommandButton* five = F.WriteCommand.Get(5);
    fill->SetVisible(!Practice() || (five && !five->Enabled()));
  }
}

void WordDictation::WriteCueMode() {
  // Shows the whole sentence by colour alone. The underlines stay, so Hidden still knows which
  // words are unwritten and ReturnWrite can cover exactly those again.
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  app_.hints.SetShowEnglish();
  ui::TextBox* answer = F.Text1.Get(2);
  if (!answer) return;
  for (long i = 1; i <= st.sentence.SenWordCount; ++i)
    if (Hidden(i))
      if (ui::Label* l = F.WriteWordLabel.Get(static_cast<int>(i))) {
        l->SetForeColor(answer->ForeColor());
        l->SetBackColor(F.AllWordTextPicture.BackColor());
      }
  F.WriteWordText.SetVisible(false);
  // The answer view shows the next words' letters where the rewrite mark
  // stands; the mark comes back with the box.
  Show(F.Picture7.Get(37), false);
  if (const ui::Label* model = F.SenWordLabel.Get(0)) {
    answer->SetFontName(model->Font().name);
    answer->SetFontSize(model->Font().size);
  }
  answer->SetBackColor(F.AllWordTextPicture.BackColor());
  // The typing box is hidden by now but keeps its place and size, which the answer box takes over.
  PlaceAnswerBox();
  answer->SetVisible(true);
  answer->ZOrder(0);
  const ui::Label* word = F.WriteWordLabel.Get(static_cast<int>(st.word.DictationWordIndex));
  answer->SetText(st.word.DictationWordIndex >= 1 && word ? word->Caption() : std::string());
  if (answer->TakesInput()) answer->SetFocus();
  answer->SetSelStart(0);
}

void WordDictation::ReturnWrite() {
  // Undoes WriteCueMode: the answer box goes, the typing box returns with the text it held, and
  // the words with an underline are painted out again.
  if (!form_) return;
  auto& F = *form_;
  Show(F.Text1.Get(2), false);
  // A complete sentence keeps its box hidden.
  if (!PromptShown()) {
    F.WriteWordText.SetVisible(true);
    if (F.WriteWordText.TakesInput()) F.WriteWordText.SetFocus();
    // WriteCueMode hid the mark without touching the text, so it is shown again only if the box
    // still holds the right word.
    if (HoldsRightWord()) {
      PlaceRewriteMark();
      Show(F.Picture7.Get(37), true);
    }
  }
  for (long i = 1; i <= app_.state.sentence.SenWordCount; ++i)
    if (Hidden(i))
      if (ui::Label* l = F.WriteWordLabel.Get(static_cast<int>(i))) {
        l->SetForeColor(F.AllWordTextPicture.BackColor());
        l->SetBackColor(F.AllWordTextPicture.BackColor());
      }
}

// ---- Buttons, labels, panel, box ------------------------------------------------------

void WordDictation::WriteCommand_MouseDown(int index, int button) {
  // The media player's speed menu on the play button.
  if (index == 3 && button == ui::kRightButton && !app_.playback.BackupEngine() && form_ &&
      (app_.HasForm2() || app_.desktop))
    form_->PopupMenu(app_.form2().Item("RightMenu"));
}

void WordDictation::WriteCommand_MouseUp(int index, int /*button*/) {
  if (!form_) return;
  auto& p = app_.playback;
  switch (index) {
    case 0:
      p.SenBegainCommand_Click();
      break;
    case 1:
      if (form_->SenBackCommand.Enabled()) p.SenBackCommand_Click();
      break;
    case 2:
      if (form_->SenNextCommand.Enabled()) p.SenNextCommand_Click();
      break;
    case 3:
      p.SenPlayCommand_Click();
      break;
    case 8:
      // Returns without the focus step below, which FindNextWrite performs within the restart.
      WriteToRest();
      return;
    case 9:
      break;  // its click shows the first-sentence tip
    default:
      return;
  }
  FocusBox();
}

void WordDictation::WriteCueClick(int button) {
  // The right button only opens the hint panel. The left one gives the next hint and charges it,
  // or, once the sentence is complete, goes on in practice and does nothing more than focus in a
  // test.
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  const double d = st.display.DpiRatio;
  ui::CommandButton* hint = F.WriteCommand.Get(7);
  if (button == ui::kRightButton) {
    // The panel as it is, under the button, its right edge inside the window.
    if (!hint) return;
    ui::PictureBox& panel = F.WordCuePicture;
    double left = F.WriteModePicture.Left() + hint->Left();
    const double top = F.WriteModePicture.Top() + hint->Top() + hint->Height() + 30 * d;
    // Keeps a margin of 180 at the right. In a window 12000 wide, a panel of 4000 at 9000 would
    // end at 13000, so its left becomes 7820.
    if (left + panel.Width() > F.Width() - 180 * d) left = F.Width() - panel.Width() - 180 * d;
    panel.Move(left, top, panel.Width(), panel.Height());
    panel.SetVisible(true);
    return;
  }
  if (button != ui::kLeftButton) return;
  // The tip is meant for the first uses: it needs both counts below their limits.
  if (st.view.UseNum < 5 && app_.hints.OrderCueTipCount < 3) {
    ui::PictureBox* tip = F.Picture7.Get(32);
    ui::Label* text = F.Label1.Get(91);
    if (tip && text) {
      text->SetCaption(Practice() ? "连续点击顺序提示，提示完成后进入下一词" : "连续点击顺序提示");
      tip->SetWidth(text->Width() + 180 * d);
      if (hint) tip->SetLeft(hint->Left());
      tip->SetVisible(true);
    }
  }
  if (PromptShown()) {
    if (Practice()) GoOn();
  } else {
    // The hint follows the word under the box, so its index is set before the hints are asked for.
    st.word.HintWordIndex = st.word.DictationWordIndex;
    app_.hints.SetClickLabelHints();
    // The hint button charges one hint more, in practice and in a test.
    app_.hints.ChargeHint();
  }
  FocusBox();
}

void WordDictation::WriteWordLabel_MouseUp(int index, int button) {
  // Both buttons end by looking the word up, reading it aloud and showing its picture; they differ
  // in the key-word or notebook step before that. A label that is still hidden or is no word only
  // closes what was open, so a click cannot give an answer away.
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  st.word.SenCurrentWord = index;
  app_.hints.Hide();
  F.WordPicture.SetVisible(false);
  // Only a revealed word answers.
  if (!IsWord(index) || Hidden(index)) return;
  st.word.SenWordPos = index;
  app_.lesson.ReadWordRecord();
  if (button == ui::kRightButton) {
    st.word.CurrentWriteIndex = index;
    if (app_.reading.calls.SetSenKeyWord) app_.reading.calls.SetSenKeyWord();
  } else {
    app_.reading.SetAllKeySen();
    // The note is taken only with the note key held, and not while the notebook itself is the
    // current book.
    if (st.lesson.CurrentBook != "我的笔记本" && st.keys.NoteShiftDown)
      app_.lookup.notebooks.SetNote();
  }
  st.word.PickedWordIndex = index;
  app_.words.GetWord();
  st.word.SenWordPos = index;
  app_.lesson.ReadWordRecord();
  st.word.CurrentWord = st.word.RecordHeadword;
  app_.lookup.FindCurrentWord();
  app_.playback.ReadWord();
  app_.lookup.WordPictureSet();
  F.WordPicture.SetVisible(true);
  if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
}

void WordDictation::WriteWordModePicture_MouseDown(int button) {
  if (button == ui::kRightButton && form_ && (app_.HasForm2() || app_.desktop))
    form_->PopupMenu(app_.form2().Item("WriteSet"));
  app_.layout.FocusModeInput();
}

void WordDictation::WriteWordModePicture_Click() {
  if (!form_) return;
  auto& F = *form_;
  // The picture is tested before it is hidden below: a click with it open only closes it, and the
  // next click goes on to another sentence.
  if (!F.WordPicture.Visible() && PromptShown()) GoOn();
  app_.hints.Hide();
  FocusBox();
  F.WordPicture.SetVisible(false);
}

void WordDictation::WriteWordModePicture_MouseMove() {
  if (!form_) return;
  // The pointer is back on the panel, so the tip of the hint button is put away.
  Show(form_->Picture7.Get(32), false);
  app_.sentence.StudyAreaMove();
}

void WordDictation::WriteWordChineseLabel_Click() {
  if (!form_) return;
  form_->WriteWordChineseLabel.SetVisible(false);
  Show(form_->Label1.Get(115), true);
}

void WordDictation::SetRightTipWording(const char* wording) {
  // The form must be bound; the callers test it. As with the prompt, the caption comes first
  // because the tip and its frame take their widths from it.
  auto& F = *form_;
  const double d = app_.state.display.DpiRatio;
  ui::Label* text = F.Label1.Get(82);
  ui::PictureBox* tip = F.Picture7.Get(38);
  if (!text || !tip) return;
  text->SetCaption(wording);
  tip->SetWidth(text->Width() + 145 * d);
  if (ui::Shape* frame = F.ModeShape.Get(23)) frame->SetWidth(tip->Width());
}

void WordDictation::WriteWordText_KeyPress() {
  if (!form_) return;
  // 2 leads to the typed wording in WordsFor. A mouse click stores 6 instead, so the completion
  // prompt names the way the learner last worked.
  app_.state.keys.InputStyle = 2;
  Show(form_->Picture7.Get(35), false);
  SetRightTipWording("拼写正确，请按空格键继续，或按删除键重写");
}

void WordDictation::WriteWordText_MouseUp(int button) {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  Show(F.Picture7.Get(26), false);
  Show(F.Picture7.Get(43), false);
  F.WordPicture.SetVisible(false);
  SetRightTipWording("继续点击进入下一词，点击右侧图标可以重写");
  const long i = st.word.DictationWordIndex;
  const ui::Label* word = F.WriteWordLabel.Get(static_cast<int>(i));
  if (button == ui::kLeftButton) {
    // A test refuses the click before InputStyle changes, since the click would otherwise write
    // the answer into the box.
    if (!Practice()) {
      if (app_.dialogs)
        app_.dialogs->MessageBox("测试模式下请使用键盘进行输入", platform::MsgButtons::kOk,
                                 platform::MsgIcon::kInformation, platform::kNoticeTitle);
      return;
    }
    st.keys.InputStyle = 6;
    if (i < 1 || !word) return;
    const std::string typed = common::LCase(F.WriteWordText.Text());
    // Clicking works in two stages: the first click writes the word, the second finds it right and
    // moves on. The headword is accepted here as it is when typed.
    if (!typed.empty() && (typed == common::LCase(word->Caption()) ||
                           typed == common::LCase(st.word.RecordHeadword))) {
      if (ui::CommandButton* b = F.WriteCommand.Get(6)) b->SetEnabled(true);
      F.WriteWordText.SetText("");
      FindNextWrite();
      PlaySound("WordRight.wav");
      ++RightTipCount;
      app_.hints.Hide();
    } else {
      // The change handler runs on this text and finds the right word, so the tips and the reading
      // follow as for a typed word.
      F.WriteWordText.SetText(word->Caption());
      F.WriteWordText.SetSelStart(static_cast<int>(common::Len(word->Caption())));
    }
    return;
  }
  if (button != ui::kRightButton) return;
  st.keys.InputStyle = 6;
  st.word.HintWordIndex = i;
  // With the panel already open a right click asks for the next hint; otherwise it opens the
  // panel.
  if (app_.hints.Shown()) {
    app_.hints.SetClickLabelHints();
    return;
  }
  app_.hints.ResetCuePanel(i);
  app_.hints.PlaceUnderWord(i);
  // Works on the place just given, and before the panel is shown, so it does not jump into the
  // window in view of the learner.
  app_.hints.KeepInside();
  F.WordCuePicture.SetVisible(true);
}

}  // namespace writing
