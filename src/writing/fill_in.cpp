/*
 * Runs mode 9, where the learner types a sentence's missing word into a box laid over it. Typing,
 * keys, mouse and hints all work by changing the box's text, and each change runs Check, which
 * compares the answer and shows or hides Picture7(0). That picture is the shared mark of a
 * finished word: hmk, TextCueOrder and the space key read it to choose between filling in the word
 * and going on. InputStyle records how the learner acted and must be set before the text changes,
 * because Check words its tip by it. Bind has to come first, since it sets form_.
 */
#include "writing/fill_in.h"

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "platform/sounds/interface_sounds.h"
#include "ui/step.h"

namespace writing {

namespace {

// The key codes compared against, from the one table of them.
using ui::key::kBack;
using ui::key::kSpace;
using ui::key::kLeft;
using ui::key::kRight;
using ui::key::kF1;
using ui::key::kF2;
using ui::key::kF3;
using ui::key::kF4;
using ui::key::kF5;
using ui::key::kF6;
using ui::key::kF7;
using ui::key::kF8;
using ui::key::kF9;
using ui::key::kF10;
using ui::key::kF11;
using ui::key::kF12;

// The point (left, bottom + below) of `c` in window coordinates.
ui::Point Below(const ui::Control& c, ui::Twips below) {
  // Positions are relative to the container, so the offsets of all containers are added. A control
  // at (100, 200), 300 high, with 30 below, inside a panel at (50, 400) gives (150, 930).
  ui::Point p{c.Left(), c.Top() + c.Height() + below};
  for (const ui::Control* k = c.Container(); k; k = k->Container()) {
    p.x += k->Left();
    p.y += k->Top();
  }
  return p;
}

// The tip wording while a next word follows, by how the learner finished.
std::string NextWordTip(int how) {
  // The numbers are InputStyle values. The handlers here set 1 for the fill button, 3 for the hint
  // button, 6 for a click on the box and 9 for F10; 2, set by typing, has no case and gets the
  // space key wording.
  switch (how) {
    case 1:
      return "填写完成，请继续点击“填写”按钮进入下一词，或点击“删除”按钮重写。";
    case 3:
      return "提示完成，请继续点击“提示”按钮进入下一词，或点击“删除”按钮重写。";
    case 4:
      return "填写完成，请继续按方向键右进入下一词，或按方向键左重写。";
    case 5:
      return "提示完成，请继续按F6键进入下一词，或按F7键重写。";
    case 6:
      return "填写完成，请继续点击当前单词进入下一词，或点击“删除”按钮重写。";
    case 7:
      return "填写完成，请继续按F8键进入下一词，或按F7键重写";
    case 8:
      return "填写完成，请继续按F5键进入下一词，或按F7键重写";
    case 9:
      return "提示完成，请继续按F10键进入下一词，或按F7键重写";
    default:
      return "拼写正确，请按空格键进入下一词，或按删除键重写。";
  }
}

// At the lesson's last new word: the head and tail around the end phrase.
std::pair<const char*, const char*> LastWordTip(int how) {
  // Uses the same numbers as NextWordTip. Both halves are string literals, so the returned
  // pointers stay valid.
  switch (how) {
    case 1:
      return {"填写完成，当前单词为最后一词，继续点击“填写”按钮将", "，点击“删除”按钮可以重写。"};
    case 3:
      return {"提示完成，当前单词为最后一词，继续点击“提示”按钮将", "，点击“删除”按钮可以重写。"};
    case 4:
      return {"填写完成，当前单词为最后一词，继续按方向键右将", "，按方向键左可以重写。"};
    case 5:
      return {"提示完成，当前单词为最后一词，继续按F6键将", "，按F7键可以重写。"};
    case 6:
      return {"填写完成，当前单词为最后一词，继续点击当前单词将", "，点击“删除”按钮可以重写。"};
    case 7:
      return {"填写完成，当前单词为最后一词，继续按F8键将", "，按F7键可以重写"};
    case 8:
      return {"填写完成，当前单词为最后一词，继续按F5键将", "，按F7键可以重写"};
    case 9:
      return {"提示完成，当前单词为最后一词，继续按F10键将", "，按F7键可以重写"};
    default:
      return {"拼写正确，当前单词为最后一词，按空格键将", "，按删除键可以重写。"};
  }
}

}  // namespace

FillIn::FillIn(app::App& app) : app_(app) {}

// The handlers capture this object, so it must outlive their use by the form. form_ is set first
// because they reach the controls through it.
void FillIn::Bind(app::MainForm& form) {
  form_ = &form;
  ui::TextBox& box = form.CurrentWordWriteText;
  // Setting the text from code runs Check too; the methods below rely on this to update the tip
  // and the box after SetText.
  box.OnChange = [this] { Check(); };
  box.OnKeyPress = [this](int& key) { Answer_KeyPress(key); };
  box.OnMouseUp = [this](int button, int, ui::Twips, ui::Twips) { Answer_MouseUp(button); };
  form.Command9.OnClick = [this] { Command9_Click(); };
  form.Command7.On(&ui::CommandButton::OnMouseUp,
                   [this](int index, int button, int, ui::Twips, ui::Twips) {
                     Command7_MouseUp(index, button);
                   });
  form.Command7.On(&ui::CommandButton::OnMouseDown,
                   [this](int index, int button, int, ui::Twips, ui::Twips) {
                     Command7_MouseDown(index, button);
                   });
  form.CurrentWordModePicture.OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
    Panel_MouseDown(button);
  };
  form.CurrentWordModePicture.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) {
    PointerOverWords();
  };
  form.CurrentWordSenLabel.On(
      &ui::Label::OnMouseUp,
      [this](int index, int, int, ui::Twips, ui::Twips) { SentenceLabel_MouseUp(index); });
  form.CurrentWordSenLabel.On(&ui::Label::OnMouseMove,
                              [this](int, int, int, ui::Twips, ui::Twips) { PointerOverWords(); });
  form.CurrentWordTextLabel.On(&ui::Label::OnClick, [this](int index) { HintLabel_Click(index); });
  form.Command6.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) {
    app_.words.ShowReturnTip();
  };
}

// With neither a settings form nor a desktop the option reads as off, and form2() is not called.
bool FillIn::Checked(const char* item) {
  return (app_.HasForm2() || app_.desktop) && app_.form2().Item(item).Checked();
}

void FillIn::PlaySound(const char* file) {
  if (!app_.sounds) return;
  if (auto path = app_.folder.Resolve(std::string("SETTING\\Sound\\") + file))
    app_.sounds->Play(path->string());
}

// The picture is the only record that the word is solved; no flag is kept beside it. Needs a bound
// form.
bool FillIn::WordComplete() const {
  const ui::PictureBox* tip = form_->Picture7.Get(0);
  return tip && tip->Visible();
}

void FillIn::HideWordPicture() {
  if (app_.modes.calls.HideWordPicture) app_.modes.calls.HideWordPicture();
}

void FillIn::FocusAnswer() {
  ui::TextBox& box = form_->CurrentWordWriteText;
  // The focus moves only in mode 9 and when the box can accept it, so callers may end with this
  // even after a step that left the mode.
  if (app_.state.mode.ModeIndex == 9 && box.ShownInWindow() && box.TakesInput()) box.SetFocus();
}

void FillIn::ClearAnswer() {
  // Emptying the box runs Check, which hides the tip; that is what reopens a finished word for
  // another try.
  form_->CurrentWordWriteText.SetText("");
  if (ui::CommandButton* erase = form_->Command7.Get(2))
    erase->SetEnabled(!form_->CurrentWordWriteText.Text().empty());
}

// Picks the wording by what the next action will do: a next word, the end of the list, or a lesson
// without new words. Style 5 at the last word with AutoNextLesson off joins the F6 head, "返回首词"
// and the F7 tail.
std::string FillIn::TipText(bool next_enabled) {
  const int how = app_.state.keys.InputStyle;
  if (next_enabled) return NextWordTip(how);
  if (app_.state.word.LessonNewWords != 0) {
    const std::string end = Checked("AutoNextLesson") ? "进入下一课" : "返回首词";
    const auto [head, tail] = LastWordTip(how);
    return head + end + tail;
  }
  return "拼写正确，使用更多填空词请在“全文浏览”界面Ctrl+鼠标右键点击设置生词";
}

// Judges the box's text after each change. It can call itself through the shortening in part 6, so
// it works on a copy of the text taken at the start.
void FillIn::Check() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  ui::TextBox& box = F.CurrentWordWriteText;
  const double r = st.display.DpiRatio;
  const std::string text = box.Text();
  const ui::Label* word_label =
      F.CurrentWordSenLabel.Get(static_cast<int>(st.word.CurrentWriteIndex));
  // Without a valid index or label the word is empty; then no answer counts as right, wrong or too
  // long.
  const std::string word =
      word_label && st.word.CurrentWriteIndex >= 1 ? word_label->Caption() : "";
  const std::string& headword = st.word.RecordHeadword;
  // 1. The box grows with the text, never narrower than one "A".
  if (!text.empty()) {
    // Label 59 serves as a ruler: given the sentence font and the typed text, its width becomes
    // the box's. An empty text leaves the box as wide as it was.
    if (ui::Label* measure = F.Label1.Get(59)) {
      measure->SetFont(F.SenWordLabel[0].Font());
      measure->SetCaption(text);
      ui::Twips width = measure->Width();
      if (ui::Label* a = F.Label1.Get(60)) {
        a->SetFont(F.SenWordLabel[0].Font());
        if (width < a->Width()) width = a->Width();
      }
      box.SetWidth(width);
    }
  }
  // 2.-4. Right when it equals the word or its headword, case ignored.
  const std::string typed = common::LCase(text);
  // For the word "Rivers" with headword "river", both "RIVERS" and "river" are right. The test for
  // an empty headword matters: without it an empty box would match a headword that was never
  // loaded.
  const bool right = !word.empty() && (typed == common::LCase(word) ||
                                       (!headword.empty() && typed == common::LCase(headword)));
  ui::PictureBox* tip = F.Picture7.Get(0);
  if (right) {
    if (ui::Label* line = F.Label1.Get(46)) {
      // Command1 being enabled stands for another new word ahead. The caption is set before the
      // width is read, because the tip is fitted to this text.
      line->SetCaption(TipText(F.Command1.Enabled()));
      if (tip) {
        tip->SetWidth(line->Width() + 180 * r);
        if (ui::Shape* frame = F.ModeShape.Get(11)) frame->SetWidth(tip->Width());
      }
    }
    Show(tip, true);
    if (tip) tip->ZOrder(0);
    app_.words.SetCue();
    PlaySound("WordRight.wav");
  } else {
    // Hidden on any answer that isn't right, so changing a finished word makes it unfinished
    // again. Clearing the box makes no typing sound.
    Show(tip, false);
    if (!text.empty()) PlaySound("type.wav");
  }
  // 5. A wrong answer as long as the word: the first letter that differs
  // from the headword is selected, and the letters hint shows the right
  // ones plus that one next time.
  const long length = static_cast<long>(common::Len(text));
  const long word_length = static_cast<long>(common::Len(word));
  if (!right && !word.empty() && length >= word_length) {
    // With word and headword "river" and "rivar" typed, positions 1 to 3 agree and the loop stops
    // at 4, the "a" against "e".
    const std::string head = common::LCase(headword);
    long pos = 1;
    while (pos <= length && common::Mid(typed, pos, 1) == common::Mid(head, pos, 1) &&
           pos <= static_cast<long>(common::Len(head)))
      ++pos;
    WrongLetterPos = pos;
    if (pos <= length) {
      // Positions count from 1 but the selection from 0. In the "rivar" example it starts at 3 and
      // covers 2 characters, "ar", so the next key replaces the wrong part. When all typed letters
      // agree with the headword, nothing is selected.
      box.SetSelStart(static_cast<int>(pos - 1));
      box.SetSelLength(static_cast<int>(length - pos + 1));
    }
    // One less than the wrong position, because TextWordMenu adds one before showing: 3 here
    // becomes 4, and the letters hint reads "rive".
    st.word.wnp = WrongLetterPos - 1;
    PlaySound("Wrong.wav");
  }
  // 6. Never more characters than the word: the last one goes (which runs
  // this check again on the shorter text).
  if (!word.empty() && length > word_length) {
    box.SetText(common::Left(text, length - 1));
    // Puts the caret behind the last remaining character. The nested check has already set the
    // erase button, so this run stops here.
    box.SetSelStart(static_cast<int>(length - 1));
    return;
  }
  // 7.
  if (ui::CommandButton* erase = F.Command7.Get(2)) erase->SetEnabled(!box.Text().empty());
}

// The enabled buttons decide the way: the next new word first, otherwise the first word or next
// lesson. If both are disabled the word stays.
void FillIn::GoOn() {
  if (form_->Command1.Enabled())
    app_.words.NextNewWord();
  else if (form_->Command6.Enabled())
    app_.words.Command6_Click();
}

// One action with two meanings. The first call writes the word into the box, Check finds it right
// and shows the tip; the next call sees the tip and goes on.
void FillIn::hmk() {
  if (!form_) return;
  auto& F = *form_;
  if (WordComplete()) {
    GoOn();
  } else {
    F.Command9.SetEnabled(true);
    const long current = app_.state.word.CurrentWriteIndex;
    const ui::Label* word = F.CurrentWordSenLabel.Get(static_cast<int>(current));
    // An index outside the sentence leaves the box as it is.
    if (word && current >= 1 && current <= app_.state.sentence.SenWordCount) {
      F.CurrentWordWriteText.SetText(word->Caption());
      F.CurrentWordWriteText.SetSelStart(static_cast<int>(common::Len(word->Caption())));
    }
  }
  if (ui::CommandButton* erase = F.Command7.Get(2))
    erase->SetEnabled(!F.CurrentWordWriteText.Text().empty());
  FocusAnswer();
}

void FillIn::WordReadSen() {
  auto& st = app_.state;
  st.speech.NoteReadSen = true;
  st.speech.PickReadSen = true;
  if (app_.HasForm2() || app_.desktop) {
    ui::MenuItem& tick = app_.form2().Item("ReadWordSen");
    // The sentence player is run with this option ticked, and the learner's own setting is put
    // back straight after the call.
    const bool was = tick.Checked();
    tick.SetChecked(true);
    ui::Step([&] { app_.playback.SenPlayCommand_Click(); });
    tick.SetChecked(was);
  } else {
    ui::Step([&] { app_.playback.SenPlayCommand_Click(); });
  }
  if (form_ && form_->CurrentWordWriteText.Visible()) FocusAnswer();
}

void FillIn::LoadCurrentWord() {
  auto& st = app_.state;
  auto& w = st.word;
  // AllWriteIndex counts through the lesson, so the sentence's base is taken off: index 43 with
  // base 40 is word 3.
  const long pos = w.AllWriteIndex - app_.sentence.SentenceLabelBase;
  // An item outside the sentence is never read.
  if (pos < 1 || pos > st.sentence.SenWordCount) return;
  // Set before ReadWordRecord, which reads the word at this place. If that read fails, CurrentWord
  // keeps its earlier value and no look-up is made.
  w.SenWordPos = pos;
  if (!app_.lesson.ReadWordRecord()) return;
  w.CurrentWord = w.RecordHeadword;
  ui::Step([&] { app_.lookup.FindCurrentWord(); });
}

void FillIn::IntoWordMode() {
  LoadCurrentWord();
  if (Checked("CurrentWordRead")) app_.playback.ReadWord();
}

// Gives the next hint in a fixed order: meaning, first letters, reading, phonetics, whole word,
// then the answer itself. The step is worked out from the labels on each call, so hints already
// opened from the menu or F1 to F5 are passed over.
void FillIn::TextCueOrder() {
  if (!form_) return;
  auto& F = *form_;
  auto& w = app_.state.word;
  auto hint = [&](int i) -> ui::Label* { return F.CurrentWordTextLabel.Get(i); };
  // A missing label doesn't count as empty, so its step is never picked and the switch can use
  // hint(i) without a test.
  auto empty = [&](int i) { return hint(i) && hint(i)->Caption().empty(); };
  // 1.-2. The step from the labels still empty.
  if (pmo == 0) w.wnp = 0;
  // Stands when no label is empty, which means that all hints are out and the answer is due. If
  // only labels 1 and 2 are filled, the first empty one is 3 and the step becomes 2.
  pmo = 6;
  const int order[] = {1, 3, 4, 2, 0};
  for (int k = 0; k < 5; ++k)
    if (empty(order[k])) {
      pmo = k + 1;
      break;
    }
  // Overrides the search: a finished word goes on even when hints are still unused.
  if (WordComplete()) pmo = 7;
  // 3.-4.
  LoadCurrentWord();
  const std::string& headword = w.RecordHeadword;
  switch (pmo) {
    case 1:
      // The trailing spaces separate the hints and also keep the label from being empty, so a word
      // without a meaning doesn't hold the order at this step.
      hint(1)->SetCaption(F.WordChineseTextLabel.Caption() + "  ");
      break;
    case 2:
      w.wnp += 1;
      if (w.wnp > static_cast<long>(common::Len(headword))) w.wnp = 1;
      hint(3)->SetCaption(common::Left(headword, w.wnp) + "   ");
      break;
    case 3:
      app_.playback.ReadWord();
      // The caption marks this step as done; without it the next call would only read the word
      // again.
      hint(4)->SetCaption("复读");
      break;
    case 4:
      hint(2)->SetCaption(F.WordPronTextLabel.Caption() + "   ");
      break;
    case 5:
      hint(0)->SetCaption(headword + "  ");
      break;
    case 6: {
      // Zero makes the next round start the letters hint afresh. Filling the box below lets Check
      // show the tip, so the following call takes step 7.
      pmo = 0;
      F.Command9.SetEnabled(true);
      const long current = w.CurrentWriteIndex;
      if (const ui::Label* word = F.CurrentWordSenLabel.Get(static_cast<int>(current));
          word && current >= 1) {
        F.CurrentWordWriteText.SetText(word->Caption());
        F.CurrentWordWriteText.SetSelStart(static_cast<int>(common::Len(word->Caption())));
      }
      if (ui::CommandButton* erase = F.Command7.Get(2))
        erase->SetEnabled(!F.CurrentWordWriteText.Text().empty());
      break;
    }
    case 7:
      GoOn();
      break;
    default:
      break;
  }
  // 5.
  app_.words.SetCue();
}

void FillIn::TextWordMenu(int item) {
  if (!form_) return;
  auto& F = *form_;
  auto& w = app_.state.word;
  LoadCurrentWord();
  const std::string& headword = w.RecordHeadword;
  ui::Label* hint0 = F.CurrentWordTextLabel.Get(0);
  switch (item) {
    case 0:
      if (ui::Label* l = F.CurrentWordTextLabel.Get(1))
        l->SetCaption(F.WordChineseTextLabel.Caption() + "  ");
      break;
    case 1:
      // The letter the hint switch showed counts as shown.
      if (w.wnp == 0 && Checked("CurrentWordFrist")) w.wnp = 1;
      // From 0, the first press shows two letters with CurrentWordFrist ticked and one letter
      // without it. After the full word the count returns to 1.
      w.wnp += 1;
      if (w.wnp > static_cast<long>(common::Len(headword))) w.wnp = 1;
      if (ui::Label* l = F.CurrentWordTextLabel.Get(3))
        l->SetCaption(common::Left(headword, w.wnp) + "   ");
      break;
    case 2:
      app_.playback.ReadWord();
      if (ui::Label* l = F.CurrentWordTextLabel.Get(4)) l->SetCaption("复读");
      break;
    case 3:
      if (ui::Label* l = F.CurrentWordTextLabel.Get(2))
        l->SetCaption(F.WordPronTextLabel.Caption() + "   ");
      break;
    case 4:
      // The first choice shows the word as a hint, the second writes it into the box, and a third
      // goes on, because hmk then finds the word finished.
      if (hint0 && !hint0->Caption().empty())
        hmk();
      else if (hint0)
        hint0->SetCaption(headword + "  ");
      break;
    default:
      break;
  }
  app_.words.SetCue();
}

// Returns true for a key that belongs to this exercise, even if it changed nothing, as with
// Backspace on an unfinished word.
bool FillIn::Key(int key) {
  if (!form_) return false;
  auto& st = app_.state;
  auto& F = *form_;
  st.speech.NoteReadSen = false;
  switch (key) {
    case kF1:
    case kF2:
    case kF3:
    case kF4:
    case kF5:
      // Depends on the codes of F1 to F5 being consecutive: F3 gives item 2, the reading.
      TextWordMenu(key - kF1);
      return true;
    case kF6:
      TextCueOrder();
      return true;
    case kLeft:
    case kF7:
    case kF12:
      ClearAnswer();
      return true;
    case kRight:
    case kF8:
      hmk();
      return true;
    case kF10:
      st.keys.InputStyle = 9;
      hmk();
      return true;
    case kF11:
      Show(F.Label1.Get(118), true);
      Show(F.Label1.Get(119), false);
      return true;
    case kBack:
      if (WordComplete()) ClearAnswer();
      return true;
    default:
      return false;
  }
}

void FillIn::Answer_KeyPress(int& key_ascii) {
  auto& st = app_.state;
  st.keys.InputStyle = 2;
  st.speech.NoteReadSen = false;
  if (key_ascii == kSpace && WordComplete()) {
    // The space is swallowed before going on so that it can't become the first character of the
    // next answer.
    key_ascii = 0;
    GoOn();
    // Cleared after the move, so the check it triggers judges an empty answer against the new
    // word.
    form_->CurrentWordWriteText.SetText("");
  }
}

void FillIn::Answer_MouseUp(int button) {
  auto& st = app_.state;
  st.keys.InputStyle = 6;
  st.speech.NoteReadSen = false;
  if (button == ui::kLeftButton) {
    hmk();
  } else if (button == ui::kRightButton && (app_.HasForm2() || app_.desktop)) {
    app_.form2().Popup(*form_, "WordCueMenu", Below(form_->CurrentWordWriteText, 30));
    FocusAnswer();
  }
  HideWordPicture();
}

void FillIn::Command9_Click() {
  app_.state.keys.InputStyle = 1;
  app_.state.speech.NoteReadSen = false;
  hmk();
}

void FillIn::Command7_MouseUp(int index, int button) {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  const double r = st.display.DpiRatio;
  st.speech.NoteReadSen = false;
  switch (index) {
    case 0:
      app_.playback.ReadWord();
      break;
    case 1:
      st.keys.InputStyle = 3;
      if (button == ui::kLeftButton) {
        TextCueOrder();
      } else if (button == ui::kRightButton && (app_.HasForm2() || app_.desktop)) {
        if (ui::CommandButton* hint = F.Command7.Get(1))
          app_.form2().Popup(F, "WordCueMenu", Below(*hint, 30 * r));
      }
      break;
    case 2:
      F.CurrentWordWriteText.SetText("");
      if (ui::CommandButton* erase = F.Command7.Get(2)) erase->SetEnabled(false);
      break;
    case 3:
    case 4:
      Show(F.Picture7.Get(28), true);
      Show(F.Picture7.Get(19), true);
      app_.modes.Timer25_4.SetEnabled(true);
      ui::Step([&] { app_.layout.FocusModeInput(); });
      break;
    default:
      break;
  }
  FocusAnswer();
  // Comes last because the handler cleared NoteReadSen above and WordReadSen sets it again.
  if (index == 5) WordReadSen();
}

void FillIn::Command7_MouseDown(int index, int button) {
  // The voice menu opens on a right press unless the backup engine is in use; the reading itself
  // waits for the release.
  if (index == 5 && button == ui::kRightButton && !app_.playback.BackupEngine() &&
      (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "RightMenu");
}

void FillIn::Panel_MouseDown(int button) {
  if (button == ui::kRightButton && (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "CurrentWordModeSet");
  // A click on the panel with any button hands the focus back to the mode's input.
  ui::Step([&] { app_.layout.FocusModeInput(); });
  HideWordPicture();
}

void FillIn::PointerOverWords() {
  ui::PictureBox* tip = form_->Picture7.Get(17);
  // While Timer25_7 runs the tip is left to it; otherwise the first pointer movement over the
  // words hides it.
  if (tip && tip->Visible() && !app_.sentence.Timer25_7.Enabled()) tip->SetVisible(false);
}

void FillIn::SentenceLabel_MouseUp(int index) {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  auto& F = *form_;
  w.SenCurrentWord = index;
  HideWordPicture();
  const ui::Label* sen = F.SenWordLabel.Get(index);
  if (sen && index >= 1 && index <= st.sentence.SenWordCount &&
      sen->MousePointer() == ui::MousePointer::kCustom) {
    w.SenWordPos = index;
    app_.lesson.ReadWordRecord();
    // Has to be set before GetWord, which prefers the picked word over the sentence's first new
    // word.
    w.PickedWordIndex = index;
    app_.words.GetWord();
    // Set again so that the record read and looked up next is the clicked word's, wherever GetWord
    // left the position.
    w.SenWordPos = index;
    if (app_.lesson.ReadWordRecord()) {
      w.CurrentWord = w.RecordHeadword;
      ui::Step([&] { app_.lookup.FindCurrentWord(); });
    }
    app_.words.UpdateWordNavButtons();
  }
  if (Checked("CurrentWordPron")) app_.playback.ReadWord();
  // A click on any word enters mode 9, chosen or not. The mode is set before FocusAnswer, which
  // does nothing in other modes.
  st.mode.ModeIndex = 9;
  app_.modes.ModeSelect();
  FocusAnswer();
  app_.modes.PlaceTabMarker(9);
}

void FillIn::HintLabel_Click(int) {
  auto& w = app_.state.word;
  // Whichever hint label is clicked, the loaded headword is looked up; with none loaded the click
  // does nothing.
  if (w.RecordHeadword.empty()) return;
  app_.lookup.LookUp(w.RecordHeadword, true);
  app_.words.UpdateWordNavButtons();
}

}  // namespace writing
