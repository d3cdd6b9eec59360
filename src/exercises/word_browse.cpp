/*
 * Presents one word at a time and checks its spelling as it is typed. The methods and the app's
 * services pass the word along through app_.state.word: SenWordPos is set before ReadWordRecord,
 * and the headword it yields becomes CurrentWord before the look-up and the reading aloud.
 * WordView fills the labels and builds the mask, then WordChineseSet decides between mask and
 * text. SpellingChange shows a tip once the spelling is right, and SpellingKeyPress takes the
 * tip's visibility as the sign that the space bar moves on. Bind must come first, since it
 * supplies form_.
 */
#include "exercises/word_browse.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "menus/form2.h"
#include "platform/sounds/interface_sounds.h"
#include "ui/step.h"
#include "writing/typed_word.h"

namespace exercises {

// A word the learner picked counts as picked even when it is also a new word, so picked is tested
// first.
const char* WordBrowse::KindOf(bool picked, bool new_word) {
  if (picked) return "用户指定";
  return new_word ? "生词" : "系统指定";
}

void WordBrowse::Bind(app::MainForm& form) {
  form_ = &form;
  // The help icon beside the kind of word; without its picture it is an
  // empty hot spot.
  if (ui::Image* help = form.IconImage.Get(2))
    if (auto picture = app_.folder.Resolve("Bitmap\\Help.gif");
        picture && form.desktop().pictures().PictureSize(picture->string()))
      help->SetPicture(picture->string());
  // Buttons 0 to 2 step among the new words (the current word's own
  // handlers); every button hands the focus back to the spelling box.
  for (int i = 0; i <= 6; ++i) {
    ui::CommandButton* b = form.VoiceModeCommand.Get(i);
    if (!b) continue;
    // The handler already on the button is copied before OnClick is replaced; buttons 0 to 2 would
    // otherwise lose their stepping. It must therefore be installed before Bind runs.
    std::function<void()> step = b->OnClick;
    b->OnClick = [this, i, step] {
      if (i <= 2) {
        if (step) step();
      } else {
        VoiceModeCommand_Click(i);
      }
      Focus();
    };
    b->OnMouseDown = [this, i](int button, int, ui::Twips, ui::Twips) {
      VoiceModeCommand_MouseDown(i, button);
    };
  }
  form.VoiceModePicture.OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
    VoiceModePicture_MouseDown(button);
  };
  form.RecordWordLabel.On(&ui::Label::OnMouseUp,
                          [this](int i, int button, int shift, ui::Twips, ui::Twips) {
                            RecordWordLabel_MouseUp(i, button, shift);
                          });
  form.VoiceChineseTextLabel.OnClick = [this] { VoiceChineseTextLabel_Click(); };
  if (ui::TextBox* box = form.Text1.Get(3)) {
    box->OnChange = [this] { SpellingChange(); };
    // The key goes back through the reference, so a result of 0 swallows it.
    box->OnKeyPress = [this](int& key) { key = SpellingKeyPress(key); };
  }
}

// With neither an existing Form2 nor a desktop, form2() is not called and the item counts as
// unticked.
bool WordBrowse::Checked(const char* item) const {
  return (app_.HasForm2() || app_.desktop) && app_.form2().Item(item).Checked();
}

void WordBrowse::Focus() {
  ui::Step([&] { app_.layout.FocusModeInput(); });
}

void WordBrowse::PlaySound(const char* file) {
  if (!app_.sounds) return;
  // A missing sound file plays nothing.
  if (auto path = app_.folder.Resolve(std::string("SETTING\\Sound\\") + file)) {
    // With an error code the file test reports failure as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(*path, ec)) app_.sounds->Play(path->string());
  }
}

// Command1 has precedence and Command6 is the fallback; with both disabled nothing moves. form_ is
// used untested, so callers check it first.
void WordBrowse::NextNewWordOrFirst() {
  if (form_->Command1.Enabled())
    app_.words.NextNewWord();
  else if (form_->Command6.Enabled())
    app_.words.Command6_Click();
}

// ---- Entering and showing ----------------------------------------------------------

void WordBrowse::IntoRecord() {
  if (!form_) return;
  auto& w = app_.state.word;
  if (ui::TextBox* box = form_->Text1.Get(3)) {
    box->SetText("");
    if (box->ShownInWindow()) box->SetFocus();
  }
  // The current word's place in the sentence; a place before the
  // sentence's first word is no word and reads nothing.
  const long item = w.AllWriteIndex - app_.sentence.SentenceLabelBase;
  // With a base of 20 and 8 words, index 25 gives place 5, while 20 gives 0 and 29 gives 9, which
  // both leave here with SenWordPos unchanged.
  if (item <= 0 || item > app_.state.sentence.SenWordCount) return;
  w.SenWordPos = item;
  if (!app_.lesson.ReadWordRecord()) return;
  w.CurrentWord = w.RecordHeadword;
  app_.lookup.FindCurrentWord();
  app_.playback.ReadWord();
}

void WordBrowse::WordView() {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  auto& F = *form_;
  const double d = st.display.DpiRatio;
  // 1. The current word marked in the sentence row.
  if (ui::Label* current = F.RecordWordLabel.Get(static_cast<int>(w.CurrentWriteIndex));
      current && w.CurrentWriteIndex >= 1 && !st.view.ToolColor.empty())
    current->SetForeColor(static_cast<ui::Color>(common::Val(st.view.ToolColor)));
  // 2. Word, phonetics, meaning from the look-up.
  ui::Label* word = F.Label1.Get(142);
  ui::Label* meaning = F.Label1.Get(144);
  if (word) word->SetCaption(w.RecordHeadword);
  if (ui::Label* pron = F.Label1.Get(143))
    pron->SetCaption("[" + F.WordPronTextLabel.Caption() + "]");
  if (meaning) meaning->SetCaption(F.WordChineseTextLabel.Caption());
  // 3.
  if (st.mode.ModeIndex == 6) app_.playback.ReadWord();
  // 4.
  if (ui::Label* counter = F.Label1.Get(147))
    if (const ui::Label* fill = F.Label1.Get(49)) counter->SetCaption(fill->Caption());
  // 5. The speaker beside the word.
  if (ui::Image* speaker = F.IconImage.Get(33); speaker && word)
    speaker->Move(word->Left() + word->Width() + 45 * d,
                  word->Top() + word->Height() / 2 - speaker->Height() / 2 + 30 * d);
  // 6.
  if (ui::TextBox* box = F.Text1.Get(3)) box->SetText("");
  // 7. The kind of word.
  const ui::Label* twin = F.SenWordLabel.Get(static_cast<int>(w.SenWordPos));
  // Whether the word is new is read from the colour of its label in the sentence view, so that row
  // must be coloured before this runs. Place 0 is the pattern label and never counts.
  const bool new_word =
      twin && w.SenWordPos >= 1 && twin->ForeColor() == static_cast<ui::Color>(st.view.WordColor);
  if (ui::Label* kind = F.Label1.Get(150)) {
    kind->SetCaption(KindOf(w.PickedWordIndex > 0, new_word));
    // Placed after the caption is set, because the icon's position depends on the width of the
    // label.
    if (ui::Image* help = F.IconImage.Get(2)) help->SetLeft(kind->Left() + kind->Width() + 45 * d);
  }
  // 8. One mask character per character of the meaning.
  w.MeaningMask.clear();
  // Counted while the label still holds the real meaning; WordChineseSet below may replace it with
  // the mask. A meaning of four characters gives four squares, an empty one an empty mask.
  const std::size_t n = meaning ? common::Len(meaning->Caption()) : 0;
  for (std::size_t i = 0; i < n; ++i) w.MeaningMask += "■";
  // 9.
  WordChineseSet();
}

void WordBrowse::WordChineseSet() {
  if (!form_) return;
  auto& F = *form_;
  ui::Label* meaning = F.Label1.Get(144);
  if (Checked("WordLate")) {
    if (meaning) {
      // Only the label's caption is replaced. The real text stays in WordChineseTextLabel, from
      // which the other branch restores it and against which VoiceModePicture_MouseDown compares.
      meaning->SetCaption(app_.state.word.MeaningMask);
      if (const ui::Label* cover = F.Label1.Get(221)) meaning->SetForeColor(cover->BackColor());
      meaning->SetMousePointer(ui::MousePointer::kCustom);
    }
    F.VoiceChineseTextLabel.SetVisible(false);
    F.VoiceChineseTextLabel.SetMousePointer(ui::MousePointer::kCustom);
    Show(F.Label1.Get(151), true);
  } else {
    if (meaning) {
      meaning->SetCaption(F.WordChineseTextLabel.Caption());
      meaning->SetForeColor(ui::kBlack);
      meaning->SetMousePointer(ui::MousePointer::kArrow);
    }
    F.VoiceChineseTextLabel.SetVisible(true);
    F.VoiceChineseTextLabel.SetMousePointer(ui::MousePointer::kArrow);
    Show(F.Label1.Get(151), false);
  }
}

// ---- Buttons, panel, row -----------------------------------------------------------------

void WordBrowse::VoiceModeCommand_Click(int index) {
  auto& st = app_.state;
  switch (index) {
    case 3:
      app_.playback.SenPlayCommand_Click();
      break;
    case 4:
      app_.playback.VoicePause();
      app_.playback.ReadWord();
      break;
    case 6:
      // Both flags are set before the call, which takes no arguments; they are all that sets this
      // button apart from button 3.
      st.speech.NoteReadSen = true;
      st.speech.PickReadSen = true;
      app_.playback.SenPlayCommand_Click();
      break;
    default:  // 5: the look-alike of the first word only takes the focus
      break;
  }
}

void WordBrowse::VoiceModeCommand_MouseDown(int index, int button) {
  if (index == 3 && button == ui::kRightButton && form_ && !app_.playback.BackupEngine() &&
      (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "RightMenu");
}

void WordBrowse::VoiceModePicture_MouseDown(int button) {
  if (!form_) return;
  // The right button opens the menu and then goes on through the same steps as any other button.
  if (button == ui::kRightButton && (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "RecordSet");
  form_->WordPicture.SetVisible(false);
  Focus();
  // With the meaning held back, the click after revealing it moves on.
  const ui::Label* meaning = form_->Label1.Get(144);
  // A masked caption differs from the real meaning, so that click does not advance. Once the two
  // are equal the next click does; an empty meaning equals its empty mask and advances at once.
  if (Checked("WordLate") && meaning && meaning->Caption() == form_->WordChineseTextLabel.Caption())
    NextNewWordOrFirst();
}

void WordBrowse::RecordWordLabel_MouseUp(int i, int button, int shift) {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  w.SenCurrentWord = i;
  const ui::Label* twin = form_->SenWordLabel.Get(i);
  // The custom mouse pointer on the sentence-view label marks a word that can be clicked. Other
  // labels stop here, with only SenCurrentWord changed.
  if (!twin || i < 1 || twin->MousePointer() != ui::MousePointer::kCustom) return;
  w.SenWordPos = i;
  app_.lesson.ReadWordRecord();
  const bool ctrl = (shift & ui::kCtrlMask) != 0;
  if (button == ui::kRightButton) {
    w.CurrentWriteIndex = i;
    // The flag is lent to SetSenKeyWord for this one call: it carries the state of Ctrl at the
    // click and then gets its earlier value back. The left-button branch does the same with
    // AllSetWord.
    bool& flag = st.keys.SenSetWord;
    const bool held = flag;
    flag = ctrl;
    app_.editors.SetSenKeyWord();
    flag = held;
  } else {
    bool& flag = st.keys.AllSetWord;
    const bool held = flag;
    flag = ctrl;
    app_.reading.SetAllKeySen();
    flag = held;
    if (st.lesson.CurrentBook != "我的笔记本" && (shift & ui::kShiftMask) != 0)
      app_.lookup.notebooks.SetNote();
  }
  // A picked index above 0 makes WordView show the word as the user's own choice, so it is set
  // before GetWord.
  w.PickedWordIndex = i;
  app_.words.GetWord();
  // Place and record are set again so that the look-up and the reading use the clicked word,
  // whatever the calls above left in the shared state.
  w.SenWordPos = i;
  app_.lesson.ReadWordRecord();
  w.CurrentWord = w.RecordHeadword;
  app_.lookup.FindCurrentWord();
  app_.playback.VoicePause();
  app_.playback.ReadWord();
  app_.words.UpdateWordNavButtons();
}

// Puts the cover back over the sentence's Chinese without touching the setting or the word's
// meaning; the next WordChineseSet decides afresh.
void WordBrowse::VoiceChineseTextLabel_Click() {
  if (!form_) return;
  Show(form_->Label1.Get(151), true);
  form_->VoiceChineseTextLabel.SetVisible(false);
  Focus();
}

// ---- The spelling box ------------------------------------------------------------------

void WordBrowse::SpellingChange() {
  if (!form_) return;
  auto& F = *form_;
  ui::TextBox* box = F.Text1.Get(3);
  if (!box) return;
  const double d = app_.state.display.DpiRatio;
  const std::string word = F.Label1.Exists(142) ? F.Label1[142].Caption() : std::string();
  const std::string typed = box->Text();
  const long typed_len = static_cast<long>(common::Len(typed));
  const long word_len = static_cast<long>(common::Len(word));
  // 1. A closing mark typed after as many characters as the word has: the
  // mark goes and the first wrong character on is selected. The right word
  // with its comma or full stop is no mistake: only the mark goes.
  if (typed_len - 1 >= word_len && typed_len >= 1 &&
      writing::EndsTypedWord(common::Mid(typed, typed_len, 1))) {
    const std::string kept = common::Mid(typed, 1, typed_len - 1);
    const bool right = writing::WordWithItsMark(typed, word);
    box->SetText(kept);
    const long n = typed_len - 1;
    box->SetSelStart(static_cast<int>(n));
    if (!right) {
      // Places count from 1 and the selection from 0. For "cat" typed as "cta." the kept text is
      // "cta", n is 3 and the first wrong place 2: the selection starts at 1 and covers 2
      // characters, "ta", and wnt becomes 1.
      const long p = writing::FirstWrongPlace(kept, word);
      box->SetSelStart(static_cast<int>(p - 1));
      box->SetSelLength(static_cast<int>(n - p + 1));
      app_.state.word.wnt = p - 1;
      PlaySound("Wrong.wav");
    }
  }
  // 2.
  Show(F.Picture7.Get(10), false);
  // 3. The box grows with its text.
  if (ui::Label* measure = F.Label1.Get(67)) {
    // The text is read from the box again because the step above may have removed the mark. The
    // label serves as a ruler: at a ratio of 1, a measured 900 leaves the box at 1245, and 1600
    // widens it to 1600.
    measure->SetCaption(box->Text());
    box->SetWidth(std::max(1245 * d, measure->Width()));
  }
  if (ui::PictureBox* bar = F.Picture7.Get(40)) bar->SetWidth(box->Width());
  if (ui::Image* pen = F.IconImage.Get(32)) pen->SetLeft(box->Left() + box->Width() - 15);
  // 4. Spelled right, in any case.
  if (!word.empty() && common::LCase(box->Text()) == common::LCase(word)) {
    ui::PictureBox* tip = F.Picture7.Get(10);
    ui::Label* text = F.Label1.Get(148);
    if (tip && text) {
      text->SetCaption(F.WordCountLabel.Caption() != "0"
                           ? "拼写正确，请按空格继续，或按删除键重写"
                           : "拼写正确，使用更多单词请在“全文浏览”界面Ctrl+鼠标右键点击设置生词");
      // The width is taken after the caption, since the two messages differ in length.
      tip->SetWidth(text->Width() + 145 * d);
      if (ui::Shape* frame = F.ModeShape.Get(26)) frame->SetWidth(tip->Width());
      // Right of the pen, which follows the box as it grows.
      if (const ui::Image* pen = F.IconImage.Get(32))
        tip->SetLeft(pen->Left() + pen->Width() + 120 * d);
      tip->SetVisible(true);
    }
  }
}

int WordBrowse::SpellingKeyPress(int key_ascii) {
  if (!form_) return key_ascii;
  const ui::PictureBox* tip = form_->Picture7.Get(10);
  // The tip is visible only while the box holds the right word, so a space typed earlier is an
  // ordinary character. Here it is swallowed, which keeps it out of the box for the next word.
  if (key_ascii == ' ' && tip && tip->Visible()) {
    NextNewWordOrFirst();
    PlaySound("WordRight.wav");
    return 0;
  }
  PlaySound("type.wav");
  return key_ascii;
}

}  // namespace exercises
