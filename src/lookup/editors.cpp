// The entry editors of the look-up pop-up and the phonetic keypad.

#include <algorithm>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "lesson/format.h"
#include "lookup/lookup.h"
#include "ui/step.h"

namespace lookup {

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;

}  // namespace

std::string KeypadSymbol(int key) {
  static const char* const kSymbols[] = {"æ", "ə", "ʌ", "ɔ", "ɪ", "ʊ", "θ", "ð", "ʃ", "ŋ"};
  // A key outside 0 to 9 gives the empty string, which KeypadKey_Click takes as nothing to type.
  return key >= 0 && key < 10 ? kSymbols[key] : "";
}

std::string CleanPhonetic(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  // SplitEntry ends the phonetic at the first "]" and the dictionary ends an entry at "$", so both
  // become their full-width forms. A "[" may stay, because only the first one in an entry counts.
  out = common::Replace(out, "]", "］");
  return common::Replace(out, "$", "＄");
}

std::string CleanMeaning(std::string_view text) {
  std::string out = common::Replace(text, "； ", "；");
  // The pair goes first so that one line break gives one space: "a\r\nb" becomes "a b", not "a"
  // and "b" two spaces apart. "]" is left alone, as the meaning follows the first one.
  out = common::Replace(out, "\r\n", " ");
  out = common::Replace(out, "\r", " ");
  out = common::Replace(out, "\n", " ");
  return common::Replace(out, "$", "＄");
}

void Lookup::BindEditors(app::MainForm& form) {
  for (int i : {4, 5, 6}) {
    ui::TextBox* box = form.Text1.Get(i);
    if (!box) continue;
    box->OnLostFocus = [this, i] {
      // ConfirmEditor and CancelEditor set editing_ to 0 before they hide the box, so a focus loss
      // caused by the hiding confirms nothing a second time.
      if (editing_ == i) ConfirmEditor();
    };
    // Enter hands the focus to the pop-up, which confirms through the lost
    // focus; the meaning takes no line break from it. Escape leaves the
    // editor with the entry as it is stored.
    box->OnKeyDown = [this](int& key, int) {
      if ((key != kEnter && key != kEscape) || !form_) return;
      // Cancelling comes before the focus moves; otherwise the lost focus would confirm the text
      // that Escape is meant to drop.
      if (key == kEscape) CancelEditor();
      key = 0;
      if (form_->WordPicture.TakesInput())
        form_->WordPicture.SetFocus();
      else
        ConfirmEditor();
    };
    box->OnKeyPress = [](int& ascii) {
      if (ascii == kEnter) ascii = 0;
    };
  }
  form.WordPronTextLabel.OnClick = [this] { app_.help.ShowPhoneticsChart(); };
  form.Label5.On(&ui::Label::OnClick, [this](int) { EditWordChinese(); });
  // Each key of the keypad shows the symbol it types.
  for (int k = 0; k < 10; ++k)
    if (ui::Label* key = form.Label1.Get(209 + k)) key->SetCaption(KeypadSymbol(k));
}

void Lookup::EditWordPron() {
  if (!form_) return;
  app::MainForm& f = *form_;
  ui::TextBox* box = f.Text1.Get(4);
  if (!box) return;
  // An open editor is confirmed first, since that may rewrite the labels read below. It also sets
  // editing_ to 0, so the new number must be assigned afterwards.
  ConfirmEditor();
  const std::string e = f.WordEnglishTextLabel.Caption(), p = f.WordPronTextLabel.Caption(),
                    c = f.WordChineseTextLabel.Caption();
  // ReplaceEntries matches whole raw entries, so this must equal the stored text exactly: "cat",
  // "kæt" and "animal" give "cat[kæt]animal".
  edit_entry_ = e + "[" + p + "]" + c;
  editing_ = 4;
  box->SetVisible(true);
  box->SetText(p);
  box->OpenForTyping(ui::TextBox::Caret::kSelectAll);
  if (ui::PictureBox* keypad = f.Picture7.Get(48)) {
    keypad->ZOrder(0);
    keypad->SetVisible(true);
  }
}

void Lookup::EditWordChinese() {
  if (!form_) return;
  app::MainForm& f = *form_;
  ui::TextBox* box = f.Text1.Get(6);
  if (!box) return;
  // A second click while the box is open would otherwise confirm the half-typed text and open the
  // editor again.
  if (editing_ == 6) return;
  ConfirmEditor();
  const double d = app_.state.display.DpiRatio;
  const std::string e = f.WordEnglishTextLabel.Caption(), p = f.WordPronTextLabel.Caption(),
                    c = f.WordChineseTextLabel.Caption();
  edit_entry_ = e + "[" + p + "]" + c;
  editing_ = 6;
  box->SetWidth(f.WordPicture.Width() - box->Left() - 45 * d);
  const int n = static_cast<int>(MeaningCharCount);
  // The box spans from the top of label 1 to the bottom of label n. When either is absent it keeps
  // its earlier height.
  if (f.Label5.Exists(n) && f.Label5.Exists(1) && n >= 1)
    box->SetHeight(Bottom(f.Label5[n]) - f.Label5[1].Top());
  box->SetText(c);
  box->SetVisible(true);
  box->ZOrder(0);
  box->OpenForTyping(ui::TextBox::Caret::kSelectAll);
}

void Lookup::EditWordEnglish() {
  if (!form_) return;
  app::MainForm& f = *form_;
  ui::TextBox* box = f.Text1.Get(5);
  if (!box) return;
  ConfirmEditor();
  edit_headword_ = f.WordEnglishTextLabel.Caption();
  // The sentence number is kept with the headword so that ConfirmHeadword can tell when another
  // sentence has become current and drop the edit.
  edit_sentence_ = app_.state.sentence.f;
  editing_ = 5;
  box->SetText(edit_headword_);
  box->SetVisible(true);
  box->ZOrder(0);
  box->OpenForTyping(ui::TextBox::Caret::kSelectAll);
}

void Lookup::ConfirmEditor() {
  const int open = editing_;
  // Cleared before the work starts, so an event that calls back into this method meanwhile finds
  // no open editor.
  editing_ = 0;
  switch (open) {
    case 4:
      ConfirmPron();
      break;
    case 5:
      ConfirmHeadword();
      break;
    case 6:
      ConfirmMeaning();
      break;
    // With no editor open nothing changed, and the word list is not loaded again.
    default:
      return;
  }
  // The word list shows the dictionary's entries: it follows every edit.
  ui::Step([&] { app_.reading.list.LoadWordList(); });
}

void Lookup::CancelEditor() {
  const int open = editing_;
  editing_ = 0;
  // Labels and dictionary are not touched while an editor is open, so hiding the box is enough to
  // undo the typing.
  if (!form_ || open == 0) return;
  app::MainForm& f = *form_;
  ui::TextBox* box = f.Text1.Get(open);
  if (!box) return;
  box->SetVisible(false);
  // The meaning box holds the stored meaning between its edits.
  if (open == 6) box->SetText(f.WordChineseTextLabel.Caption());
  if (open == 4)
    if (ui::PictureBox* keypad = f.Picture7.Get(48)) keypad->SetVisible(false);
}

void Lookup::ConfirmPron() {
  app::MainForm& f = *form_;
  ui::TextBox& box = f.Text1[4];
  const EntryParts before = SplitEntry(edit_entry_);
  const std::string pron = CleanPhonetic(box.Text());
  const std::string entry = before.headword + "[" + pron + "]" + before.meaning;
  // An unchanged entry causes no save. WordMid follows only when the dictionary really held the
  // old entry, and it carries the entry with its opening "$".
  if (entry != edit_entry_ && dictionary.ReplaceEntries(edit_entry_, entry) > 0)
    app_.state.word.WordMid = "$" + entry;
  ReportSaveFailure();
  box.SetVisible(false);
  // The label takes the cleaned text, not the typed one, because the next edit builds edit_entry_
  // from the labels and must match the stored entry.
  f.WordPronTextLabel.SetCaption(pron);
  if (ui::PictureBox* keypad = f.Picture7.Get(48)) keypad->SetVisible(false);
  // The phonetic label's right edge depends on its new caption, so this label is placed again
  // after the caption is set.
  if (ui::Label* close = f.Label1.Get(90))
    close->SetLeft(Right(f.WordPronTextLabel) + 30 * app_.state.display.DpiRatio);
}

void Lookup::ConfirmMeaning() {
  app::MainForm& f = *form_;
  ui::TextBox& box = f.Text1[6];
  const EntryParts before = SplitEntry(edit_entry_);
  const std::string meaning = CleanMeaning(box.Text());
  const std::string entry = before.headword + "[" + before.phonetic + "]" + meaning;
  if (entry != edit_entry_ && dictionary.ReplaceEntries(edit_entry_, entry) > 0)
    app_.state.word.WordMid = "$" + entry;
  ReportSaveFailure();
  box.SetVisible(false);
  // Box, label and entry all end with the same cleaned meaning. CancelEditor restores the box from
  // the label and relies on this.
  box.SetText(meaning);
  f.WordChineseTextLabel.SetCaption(meaning);
  MeaningWrapRight = f.Label5[0].Width() * 24 * app_.state.display.DpiRatio;
  bmr();
}

void Lookup::ConfirmHeadword() {
  app::MainForm& f = *form_;
  ui::TextBox& box = f.Text1[5];
  box.SetVisible(false);
  // The link goes into a record: the format's marks become full-width, and
  // an empty text links nothing.
  const std::string to = lesson::SanitizeFreeText(common::Trim(box.Text()));
  const auto& st = app_.state;
  // Nothing is written for an empty or unchanged text, for a sentence other than the one the
  // editor was opened on, or for a sentence number below 1.
  if (to.empty() || to == edit_headword_ || edit_sentence_ != st.sentence.f || edit_sentence_ < 1)
    return;
  const std::string record = app_.lesson.Record(edit_sentence_);
  // The "$" on both sides limits the match to a whole link: with "cat" as the old headword,
  // "$cat$" matches but "$cats$" and a plain "cat" do not.
  const std::string changed = common::Replace(record, "$" + edit_headword_ + "$", "$" + to + "$");
  // When the record holds no such link the text comes back equal, and the lesson is neither saved
  // nor loaded again.
  if (changed == record || !app_.lesson.SetRecord(edit_sentence_, changed)) return;
  app_.lesson.SaveDataOrTell();
  app_.lesson.LoadData();
  app_.playback.VoicePause();
}

void Lookup::KeypadKey_Click(int label) {
  if (!form_ || !form_->Text1.Exists(4)) return;
  ui::TextBox& box = form_->Text1[4];
  // Labels 209 to 218 stand for keys 0 to 9.
  const std::string symbol = KeypadSymbol(label - 209);
  if (symbol.empty()) return;
  const std::string text = box.Text();
  const long size = static_cast<long>(common::Len(text));
  // Start and length are limited to the text, so the pieces cut below stay within it: with size 5
  // and start 4, a length of 3 becomes 1.
  const long start = std::clamp<long>(box.SelStart(), 0, size);
  const long length = std::clamp<long>(box.SelLength(), 0, size - start);
  // Mid counts from 1, hence the + 1. In "kt" with the caret at 1 and nothing selected, "æ" gives
  // "kæt"; with the "t" selected it gives "kæ".
  box.SetText(common::Left(text, start) + symbol + common::Mid(text, start + length + 1));
  // A symbol counts as one position, so the caret lands right after it and the next key continues
  // from there.
  box.SetSelStart(static_cast<int>(start + 1));
  box.SetSelLength(0);
  if (!box.HasFocus()) box.SetFocus();
}

}  // namespace lookup
