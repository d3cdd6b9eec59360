/*
 * Turns a word into the parts of a dictionary entry, writes them to the main window's labels and
 * lays the pop-up out around them. A look-up first runs FindCurrentWord, which fills the headword,
 * phonetic and meaning, and then WordPictureSet, which reads those labels to build the phrase rows
 * or the word-form strip, so the two cannot change places. They share EntryStart, the Stem fields,
 * the separator positions, the character count and the wrap edge, and a later search overwrites
 * what an earlier one left there. Bind has to supply the main window first. The tip window does no
 * search of its own but copies the same labels.
 */
#include "lookup/lookup.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "app/app.h"
#include "app/main_form.h"
#include "common/program_folder.h"
#include "common/save_failure.h"
#include "common/text.h"
#include "platform/mci/mci_device.h"
#include "platform/media/media_player.h"
#include "platform/windowing/window_system.h"
#include "ui/close_button.h"
#include "ui/step.h"

namespace lookup {

namespace {

using ui::Step;

// The length test comes first: with a shorter s the unsigned subtraction would wrap round and
// substr would throw.
bool EndsWith(std::string_view s, std::string_view x) {
  return s.size() >= x.size() && s.substr(s.size() - x.size()) == x;
}

// "S ends in x, or holds x followed by a blank".
bool EndsOrHolds(std::string_view s, std::string_view x) {
  // The blank lets an inflected word inside a phrase count: "looked up" holds "d " and so matches
  // "d", though it ends in "p".
  return EndsWith(s, x) || s.find(std::string(x) + " ") != std::string_view::npos;
}

// Indexes of the controls that make up one phrase row: icon is an element of IconImage, the other
// four are elements of Label1.
struct PhraseRow {
  int word, pron, meaning, icon, rule;
};
// The rows stand in the order of the phrase's parts. Their icons must stay consecutive, because
// IconImage_MouseUp gets the row number by subtracting 34.
constexpr PhraseRow kRows[] = {
    {153, 156, 157, 34, 239}, {158, 159, 160, 35, 262}, {161, 162, 163, 36, 263}};

}  // namespace

// Keeps a plain pointer to the form and handlers that use it, so the form has to outlive their
// use.
void Lookup::Bind(app::MainForm& form) {
  form_ = &form;
  online.Bind(form);
  // This just names the file; the reading is begun by PrepareDictionary or LoadDictionary.
  if (auto file = DictionaryFile()) dictionary.SetFile(*file);
  // The menu button's picture; without it the button is an empty hot spot.
  if (auto picture = app_.folder.Resolve("Bitmap\\WordMore.gif");
      picture && form.desktop().pictures().PictureSize(picture->string()))
    form.WordMoreImage.SetPicture(picture->string());

  // Drag: a press on the panel's own background, then moves with the left
  // button alone, from the press point every drag of the window keeps.
  form.WordPicture.OnMouseDown = [this](int, int, ui::Twips x, ui::Twips y) {
    app_.layout.DragStart(x, y);
  };
  form.WordPicture.OnMouseMove = [this](int buttons, int, ui::Twips x, ui::Twips y) {
    if (buttons != ui::kLeftButton || !form_) return;
    app_.layout.DragTo(form_->WordPicture, x, y);
  };
  form.WordMoreImage.OnClick = [this] { WordMoreSet(); };
  form.IconImage.On(&ui::Image::OnMouseUp, [this](int i, int button, int, ui::Twips, ui::Twips) {
    IconImage_MouseUp(i, button);
  });
  BindEditors(form);
  notebooks.Bind(form);
  notes.Bind(form);
}

void Lookup::BindButtons(app::MainForm& form) {
  notebooks.BindButtons(form);
  notes.BindButtons(form);
}

std::optional<std::filesystem::path> Lookup::DictionaryFile() const {
  return app_.folder.Resolve("SETTING\\lib.dll");
}

void Lookup::PrepareDictionary() {
  const std::optional<std::filesystem::path> file = DictionaryFile();
  std::error_code ec;
  // With the error_code overload a failed check returns false instead of throwing, so a file that
  // cannot be examined also ends here.
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return;
  dictionary.SetFile(*file);
  dictionary.BeginLoad(*file);
}

void Lookup::LoadDictionary() {
  const std::optional<std::filesystem::path> file = DictionaryFile();
  if (file) {
    dictionary.SetFile(*file);
    // When PrepareDictionary has already begun this file, a second read is not started.
    if (dictionary.Source() != *file) dictionary.BeginLoad(*file);
  } else {
    dictionary.SetText("");
  }
}

void Lookup::Finish() {
  // What the learner typed last is kept: the open editor and the note.
  ConfirmEditor();
  notes.FlushNote();
  // Confirming the editor above can start another save, so the wait comes after it, and the
  // failure is asked for once that save has ended.
  dictionary.WaitSaved();
  ReportSaveFailure();
}

void Lookup::ReportSaveFailure() {
  const std::optional<common::WriteError> failure = dictionary.TakeSaveFailure();
  if (failure && app_.dialogs)
    app_.dialogs->Notice(
        common::SaveFailureNotice("词库文件无法保存，新增或修改的词条只在本次运行中有效。",
                                  {common::FailedWriteOf(app_.folder, dictionary.File(), *failure)}));
}

// EntryStart is written on a hit and on a miss, while parts stays untouched on a miss. Callers use
// EntryStart to fetch the raw entry, which they must do before another search replaces it.
bool Lookup::Search(const std::string& w, EntryParts& parts) {
  EntryStart = dictionary.Find(w);
  if (EntryStart == 0) return false;
  parts = SplitEntry(dictionary.Entry(EntryStart));
  return true;
}

// Uses form_ unchecked; FindCurrentWord and ShowWordEntry test it first. The meaning caption and
// the wrap edge must both be set before bmr, which reads them. With a Label5 width of 200 and a
// ratio of 1.25 the edge lies at 200 * 24 * 1.25 = 6000.
void Lookup::SetEntryLabels(const std::string& raw, const EntryParts& parts) {
  app::MainForm& f = *form_;
  app_.state.word.WordMid = "$" + raw;
  f.WordEnglishTextLabel.SetCaption(parts.headword);
  f.WordPronTextLabel.SetCaption(parts.phonetic);
  f.WordChineseTextLabel.SetCaption(parts.meaning);
  MeaningWrapRight = f.Label5[0].Width() * 24 * app_.state.display.DpiRatio;
  bmr();
  if (ui::TextBox* box = f.Text1.Get(6)) box->SetText(parts.meaning);
}

void Lookup::FindCurrentWord() {
  if (!form_) return;
  app::MainForm& f = *form_;
  // An editor still open keeps its text before the labels change.
  ConfirmEditor();
  const std::string word = app_.state.word.CurrentWord;
  // The same word again keeps the labels as they are. The editor has been confirmed by then, so
  // its text is kept even on this early return.
  if (word == LastFindWord) return;
  const double d = app_.state.display.DpiRatio;
  EntryParts parts;
  if (Search(word, parts)) {
    SetEntryLabels(dictionary.Entry(EntryStart), parts);
  } else {
    f.WordEnglishTextLabel.SetCaption(word);
    f.WordMoreImage.SetLeft(Right(f.WordEnglishTextLabel) + 90 * d);
    // The strip reaches from its own left edge to a little past the menu button: a button ending
    // at 2000 and a strip starting at 100 give, at ratio 1, a width of 2000 + 60 - 100 = 1960.
    if (ui::Image* strip = f.IconImage.Get(25))
      strip->SetWidth(Right(f.WordMoreImage) + 60 * d - strip->Left());
    f.WordPronTextLabel.SetCaption("");
    if (ui::Label* close = f.Label1.Get(90)) close->SetLeft(Right(f.WordPronTextLabel) + 30 * d);
    // A word that can name an entry is added; one holding the format's
    // marks, or none at all, is shown without being added.
    if (dictionary.AddMissing(word)) ReportSaveFailure();
    f.WordChineseTextLabel.SetCaption(std::string(kNoMeaning));
    if (ui::TextBox* box = f.Text1.Get(6)) box->SetText(std::string(kNoMeaning));
    MeaningWrapRight = f.Label5[0].Width() * 24 * d;
    bmr();
    app_.playback.WordSoundStop();
  }
  // Remembered after a miss as well, so repeating an unknown word does not add it or stop the
  // sound again.
  LastFindWord = word;
}

// On a hit StemHeadword, the input, is replaced by the entry's own headword. On a miss the Stem
// fields stay as they were and EntryStart is 0, which is what FindWinWord tests.
void Lookup::wb() {
  EntryParts parts;
  if (!Search(StemHeadword, parts)) return;
  app_.state.word.WordMid = "$" + dictionary.Entry(EntryStart);
  StemHeadword = parts.headword;
  StemPron = parts.phonetic;
  StemMeaning = parts.meaning;
}

// Tries to reach an entry by cutting an ending off StemWord. The result is left in EntryStart and
// the Stem fields; a word with none of the endings below goes straight to the miss at the end.
void Lookup::FindWinWord() {
  const std::string& w = StemWord;
  const long n = static_cast<long>(common::Len(w));
  // Short words can make the count negative: "ed" has n = 2, so n - 3 is -1 and that candidate is
  // passed over.
  auto first = [&](long k) -> std::optional<std::string> {
    if (k < 0) return std::nullopt;
    return common::Left(w, k);
  };
  struct Candidate {
    long keep;
    const char* add;
  };
  std::vector<Candidate> candidates;
  // The five endings close on different letters, so at most one branch applies. Within a branch
  // the order decides, since the first stem with an entry wins: "running" tries "runn", "runne"
  // and then "run"; "stories" tries "storie", "stori" and then "story".
  if (EndsWith(w, "ing"))
    candidates = {{n - 3, ""}, {n - 3, "e"}, {n - 4, ""}};
  else if (EndsWith(w, "er"))
    candidates = {{n - 2, ""}, {n - 2, "e"}, {n - 3, "y"}, {n - 3, ""}};
  else if (EndsWith(w, "est"))
    candidates = {{n - 3, ""}, {n - 2, ""}, {n - 4, "y"}};
  else if (EndsWith(w, "s"))
    candidates = {{n - 1, ""}, {n - 2, ""}, {n - 3, "y"}};
  else if (EndsWith(w, "ed"))
    candidates = {{n - 2, ""}, {n - 2, "e"}, {n - 3, "y"}, {n - 3, ""}};
  EntryStart = 0;
  for (const Candidate& c : candidates) {
    const std::optional<std::string> stem = first(c.keep);
    if (!stem) continue;
    StemHeadword = *stem + c.add;
    wb();
    if (EntryStart != 0) return;
  }
  // After a miss StemHeadword goes back to the word as given, so that the caller shows the word
  // itself and not the last stem tried.
  EntryStart = 0;
  StemHeadword = StemWord;
}

void Lookup::LookChinese() {
  auto& w = app_.state.word;
  // When no record can be read, the current word stays and is looked up instead. Unlike LookUp,
  // this path plays no sound.
  if (app_.lesson.ReadWordRecord()) w.CurrentWord = w.RecordHeadword;
  FindCurrentWord();
  WordPictureSet();
  if (form_) form_->WordPicture.SetVisible(true);
  app_.lesson.steps.UpdateWordNavButtons();
}

void Lookup::ShowWordEntry() {
  if (!form_) return;
  app::MainForm& f = *form_;
  EntryParts parts;
  // Searches by the label's text and not by CurrentWord, and passes by the LastFindWord test, so
  // the entry is read again even for the word already shown. A miss leaves the pop-up as it is.
  if (!Search(f.WordEnglishTextLabel.Caption(), parts)) return;
  const double d = app_.state.display.DpiRatio;
  // Each caption is set before the controls to its right are moved, because their places come from
  // the edge the new text gives the label.
  f.WordEnglishTextLabel.SetCaption(parts.headword);
  f.WordMoreImage.SetLeft(Right(f.WordEnglishTextLabel) + 110 * d);
  if (ui::Image* strip = f.IconImage.Get(25))
    strip->SetWidth(Right(f.WordMoreImage) + 60 * d - strip->Left());
  f.WordPronTextLabel.SetCaption(parts.phonetic);
  if (ui::Label* close = f.Label1.Get(90)) close->SetLeft(Right(f.WordPronTextLabel) + 30 * d);
  SetEntryLabels(dictionary.Entry(EntryStart), parts);
}

void Lookup::LookUp(const std::string& word, bool sound) {
  if (!form_) return;
  app_.state.word.CurrentWord = word;
  FindCurrentWord();
  if (sound) app_.playback.ReadWord();
  // The layout runs before the pop-up is shown, so a hidden pop-up appears already sized and
  // placed for the new word.
  WordPictureSet();
  form_->WordPicture.SetVisible(true);
}

void Lookup::LookUpTip(const std::string& word) {
  if (!form_) return;
  app_.state.word.CurrentWord = word;
  FindCurrentWord();
  app_.playback.ReadWord();
  // Needed although the pop-up is not shown here: a click on the tip opens the word menu, and that
  // reads the phrase parts and separator positions set by this call.
  WordPictureSet();
  ShowWordTip();
}

// The desktop is used unchecked, so a caller must know that it exists, as ShowWordTip does.
Form3& Lookup::form3() {
  if (!form3_) {
    form3_ = std::make_unique<Form3>(*app_.desktop, static_cast<int>(app_.state.display.DPI),
                                     app_.state.display.DpiRatio);
    form3_->Image1.OnClick = [this] { WordMoreSet(); };
    // Owned by the main window, so that it stays above the mini bar that is
    // clicked (and so raised) to show it.
    if (form_) form3_->SetOwner(form_);
    // The tip lives until the exit: the window manager's close hides it,
    // as the pointer leaving the word does.
    ui::RefuseClose(*form3_, [this] { HideWordTip(); });
  }
  return *form3_;
}

void Lookup::CloseForm3() {
  if (!form3_) return;
  // Unloaded before it is destroyed. A later call of form3 would make a new tip.
  form3_->Unload();
  form3_.reset();
}

void Lookup::ShowWordTip() {
  if (!form_ || !app_.desktop) return;
  const double d = app_.state.display.DpiRatio;
  Form3& tip = form3();
  tip.Label1.SetCaption(form_->WordEnglishTextLabel.Caption());
  tip.Label2.SetCaption("[" + form_->WordPronTextLabel.Caption() + "]");
  tip.Label3.SetCaption(form_->WordChineseTextLabel.Caption());
  // The labels are placed from left to right, each from the finished edge of the one before: at
  // ratio 1.5 a headword ending at 1000 puts the phonetic at 1000 + 60 * 1.5 = 1090. The width and
  // the two covering controls follow from the last edge.
  tip.Label2.SetLeft(Right(tip.Label1) + 60 * d);
  tip.Label3.SetLeft(Right(tip.Label2) + 60 * d);
  tip.SetWidth(Right(tip.Label3) + 60 * d);
  tip.Shape1.Move(0, 0, tip.Width(), tip.Height());
  tip.Image1.Move(0, 0, tip.Width(), tip.Height());
  if (app_.windows) {
    const ui::Point at = app_.windows->CursorPosition();
    const ui::Twips screen = app_.windows->ScreenSize().width;
    ui::Twips left = at.x + 150 * d;
    // Keeps the right edge on the screen: with a screen of 28800, a left of 27150 and a tip 4000
    // wide, 31150 is too far and left becomes 24800. The height gets no such test.
    if (left + tip.Width() > screen) left = screen - tip.Width();
    tip.Move(left, at.y + 150 * d);
  }
  tip.Show();
}

void Lookup::HideWordTip() {
  // Tests the pointer instead of calling form3(), which would make the tip just to hide it.
  if (form3_) form3_->SetVisible(false);
}

void Lookup::HideWordPicture() {
  if (form_) form_->WordPicture.SetVisible(false);
}

// Works from top to bottom, as the place of each control comes from the bottom edge of the one
// above it. Font sizes are therefore set before the edges they affect are read.
void Lookup::stb() {
  if (!form_) return;
  app::MainForm& f = *form_;
  const double d = app_.state.display.DpiRatio;
  ui::Label& e = f.WordEnglishTextLabel;
  ui::Label& p = f.WordPronTextLabel;
  ui::Label& c0 = f.Label5[0];
  ui::ControlArray<ui::Label>& l1 = f.Label1;
  const double wordSize = f.AllWordTextLabel[0].Font().size;
  e.SetFontSize(wordSize);
  e.SetFontName("Arial");
  f.WordMoreImage.SetTop(e.Top() + e.Height() / 2 - f.WordMoreImage.Height() / 2 + 15 * d);
  p.SetTop(Bottom(e) + 30 * d);
  ui::Label& open = l1[89];
  ui::Label& close = l1[90];
  open.SetTop(p.Top() + 30 * d);
  close.SetTop(p.Top() + 30 * d);
  open.SetLeft(e.Left());
  p.SetLeft(Right(open));
  close.SetLeft(Right(p));
  c0.SetTop(Bottom(p) + 60 * d);
  // The meaning is drawn smaller than the headword: a word size of 20 gives 14.8. bmr copies this
  // size from element 0 to the character labels.
  c0.SetFontSize(wordSize * 0.74);
  for (const PhraseRow& row : kRows) {
    l1[row.word].SetFontSize(e.Font().size);
    l1[row.meaning].SetFontSize(c0.Font().size);
  }
  // The label of the meaning's last character marks where the text ends. Element 0 stands in when
  // that label does not exist.
  const ui::Label& last = f.Label5.Exists(static_cast<int>(MeaningCharCount))
                              ? f.Label5[static_cast<int>(MeaningCharCount)]
                              : c0;
  ui::Twips above = Bottom(last);
  for (const PhraseRow& row : kRows) {
    ui::Label& word = l1[row.word];
    ui::Label& pron = l1[row.pron];
    ui::Label& meaning = l1[row.meaning];
    // The variable above carries the lowest edge so far from row to row. At ratio 1, an edge at
    // 1000 puts the word at 1060 and its rule at 1045.
    word.SetTop(above + 60 * d);
    ui::Label& rule = l1[row.rule];
    rule.SetTop(word.Top() - 15 * d);
    rule.SetWidth(f.WordPicture.Width() - 360 * d);
    ui::Image& icon = f.IconImage[row.icon];
    icon.SetTop(word.Top() + word.Height() / 2 - icon.Height() / 2 + 15 * d);
    pron.SetTop(Bottom(word) + 15 * d);
    meaning.SetTop(Bottom(pron) + 45 * d);
    above = Bottom(meaning);
  }
  // The editors open over the labels they edit.
  if (ui::TextBox* word = f.Text1.Get(5)) {
    word->SetFontSize(e.Font().size);
    word->Move(e.Left(), e.Top(), e.Width(), e.Height());
  }
  if (ui::TextBox* pron = f.Text1.Get(4)) {
    pron->SetFontSize(p.Font().size);
    pron->Move(open.Left(), p.Top(), pron->Width(), p.Height());
  }
  if (ui::PictureBox* keypad = f.Picture7.Get(48)) keypad->SetTop(Bottom(p));
  // The box spans the drawn characters, from the first label to the bottom of the last, so it
  // needs element 1; an empty meaning that never had one leaves the box where it was.
  if (ui::TextBox* meaning = f.Text1.Get(6); meaning && f.Label5.Exists(1)) {
    const ui::Label& c1 = f.Label5[1];
    meaning->SetFontSize(c0.Font().size);
    meaning->Move(c1.Left(), c0.Top(), f.WordPicture.Width() - c1.Left() - 45 * d,
                  Bottom(last) - c1.Top());
  }
}

// Wraps the meaning by hand, one label to a character, against MeaningWrapRight. Callers set the
// meaning's caption and that edge first.
void Lookup::bmr() {
  if (!form_) return;
  app::MainForm& f = *form_;
  // Runs before the new text is drawn, so it places the phrase rows by the characters of the
  // previous drawing. Rows that must follow the new text need another stb or bmr afterwards.
  Step([&] { stb(); });
  const std::string meaning = f.WordChineseTextLabel.Caption();
  MeaningCharCount = static_cast<long>(common::Len(meaning));
  ui::ControlArray<ui::Label>& c = f.Label5;
  const double size = c[0].Font().size;
  // Labels are reused and not removed. Hiding them all first keeps a 10-character meaning from
  // showing characters 11 to 30 of an earlier, longer one.
  for (int i = 1; i <= c.UBound(); ++i) {
    if (!c.Exists(i)) continue;
    c[i].SetVisible(false);
    c[i].SetFontSize(size);
  }
  // Makes just the labels beyond the highest existing element, so the array grows to the longest
  // meaning met.
  for (int i = c.UBound() + 1; i <= MeaningCharCount; ++i) {
    Step([&] {
      ui::Label& made = c.Load(i);
      made.SetAutoSize(true);
      made.SetFontSize(size);
    });
  }
  const ui::Twips firstLeft = f.WordEnglishTextLabel.Left() + 30;
  for (int i = 1; i <= MeaningCharCount; ++i) {
    // A character takes its place from its predecessor, so a gap in the array skips both the
    // missing element and the one after it.
    if (!c.Exists(i) || !c.Exists(i - 1)) continue;
    ui::Label& l = c[i];
    const ui::Label& before = c[i - 1];
    l.SetFontSize(size);
    l.SetCaption(common::Mid(meaning, i, 1));
    l.Move(i == 1 ? firstLeft : Right(before), before.Top());
    l.SetVisible(true);
    // The edge is tested after the move because the label's width depends on its character. With
    // the wrap edge at 4800, a character at 4700 that is 200 wide ends at 4900 and goes to the
    // start of the next line.
    if (Right(l) > MeaningWrapRight) l.Move(c[1].Left(), Bottom(before));
  }
}

// Relies on the labels filled by FindCurrentWord. The steps depend on one another: texts decide
// the widths, the wrapped meaning decides the height, and the size is needed to place the pop-up.
void Lookup::WordPictureSet() {
  if (!form_) return;
  app::MainForm& f = *form_;
  const double d = app_.state.display.DpiRatio;
  ui::PictureBox& pic = f.WordPicture;
  ui::ControlArray<ui::Label>& l1 = f.Label1;
  ui::Label& e = f.WordEnglishTextLabel;
  ui::Image& more = f.WordMoreImage;
  ui::Shape* frame = f.ModeShape.Get(2);
  // Looked up afresh at each call, because bmr may have moved the last character in between.
  auto lastChar = [&]() -> ui::Label& {
    const int n = static_cast<int>(MeaningCharCount);
    return f.Label5.Exists(n) ? f.Label5[n] : f.Label5[0];
  };
  auto sizeFrame = [&] {
    if (frame) frame->Move(0, 0, pic.Width(), pic.Height());
  };

  // 1. Rows, rules hidden.
  stb();
  for (const PhraseRow& row : kRows) l1[row.rule].SetVisible(false);

  // 2. Base size and the headword row.
  pic.SetWidth(f.Label5[0].Width() * 25 * d);
  more.SetLeft(Right(e) + 90 * d);
  if (ui::Image* strip = f.IconImage.Get(25)) strip->SetWidth(Right(more) + 60 * d - strip->Left());
  l1[90].SetLeft(Right(f.WordPronTextLabel) + 30 * d);
  // A long headword can push the menu button past the base width. At ratio 1, a button ending at
  // 5000 in a pop-up 5000 wide leaves less than 90 free, so the width becomes 5115.
  if (pic.Width() - 90 * d < Right(more)) pic.SetWidth(Right(more) + 115 * d);
  pic.SetHeight(Bottom(lastChar()) + 120 * d);

  // 3. Empty rows.
  l1[153].SetCaption("");
  // Clears old phrase parts with their phonetics and meanings. The empty label 153 is also what
  // later tells step 7 that this is a single word.
  for (int i = 156; i <= 163; ++i) l1[i].SetCaption("");
  l1[168].SetCaption("");

  // 4. A phrase is split at "-", else at blanks.
  const std::string h = e.Caption();
  // A hyphen goes before a blank, so "well-known fact" splits into "well" and "known fact".
  const std::string sep = h.find('-') != std::string::npos   ? "-"
                          : h.find(' ') != std::string::npos ? " "
                                                             : "";
  const bool phrase = !sep.empty();
  auto phraseHeight = [&] {
    const bool third = PhraseSepPos2 != 0;
    pic.SetHeight(Bottom(l1[third ? 163 : 160]) + 127 * d);
    l1[239].SetVisible(true);
    l1[262].SetVisible(true);
    l1[263].SetVisible(third);
  };
  // The rows of the parts show whole (word, phonetic, meaning and sound
  // icon); a row without a part, and every row of a single word, hides.
  auto showRows = [&](int count) {
    for (int r = 0; r < 3; ++r) {
      const PhraseRow& row = kRows[r];
      for (int i : {row.word, row.pron, row.meaning}) l1[i].SetVisible(r < count);
      f.IconImage[row.icon].SetVisible(r < count);
    }
  };
  if (phrase) {
    // Positions count from 1 and 0 means not found. "look after it" gives 5 and 11, so the middle
    // part is 11 - 5 - 1 = 5 characters long: "after". Further separators stay in the third part:
    // "once in a while" ends with "a while".
    PhraseSepPos1 = common::InStr(h, sep);
    PhraseSepPos2 = common::InStr(h, sep, PhraseSepPos1 + 1);
    std::string parts[3];
    parts[0] = common::Left(h, PhraseSepPos1 - 1);
    if (PhraseSepPos2 == 0) {
      parts[1] = common::Mid(h, PhraseSepPos1 + 1);
    } else {
      parts[1] = common::Mid(h, PhraseSepPos1 + 1, PhraseSepPos2 - PhraseSepPos1 - 1);
      parts[2] = common::Mid(h, PhraseSepPos2 + 1);
    }
    const int rowCount = PhraseSepPos2 == 0 ? 2 : 3;
    showRows(rowCount);
    for (int r = 0; r < rowCount; ++r) {
      const PhraseRow& row = kRows[r];
      ui::Label& word = l1[row.word];
      ui::Label& pron = l1[row.pron];
      ui::Label& meaning = l1[row.meaning];
      word.SetCaption(parts[r]);
      EntryParts found;
      // The part is tried as written before its ending is cut off, so a form with an entry of its
      // own keeps it.
      if (Search(parts[r], found)) {
        pron.SetCaption("[" + found.phonetic + "]");
        meaning.SetCaption(found.meaning);
      } else {
        // FindWinWord takes its input from StemWord. Its StemHeadword is then shown in both cases:
        // the entry's headword on a hit, the part itself on a miss.
        StemWord = parts[r];
        FindWinWord();
        word.SetCaption(StemHeadword);
        if (EntryStart != 0) {
          pron.SetCaption("[" + StemPron + "]");
          meaning.SetCaption(StemMeaning);
        } else {
          pron.SetCaption("[]");
          meaning.SetCaption(std::string(kNoMeaning));
        }
      }
      // The sound icon after its word, clear of the word's last letter
      // (laid 80 into the word, its picture hid the letter's end).
      f.IconImage[row.icon].SetLeft(Right(word) + 30 * d);
    }
    phraseHeight();
    // A phrase's meaning may run as far as the main window is wide; the loop below then widens the
    // pop-up to hold it.
    MeaningWrapRight = f.Width();
    bmr();
    // The pop-up grows to the furthest edge and is not narrowed here. At ratio 1, an edge at 6000
    // in a width of 5000 makes it 6270. The third icon counts as 0 without a third part, so it
    // cannot widen anything.
    for (ui::Twips right : {Right(more), Right(lastChar()), l1[157].Width(), l1[160].Width(),
                            l1[163].Width(), Right(f.IconImage[34]), Right(f.IconImage[35]),
                            PhraseSepPos2 != 0 ? Right(f.IconImage[36]) : 0.0}) {
      if (pic.Width() - 270 * d < right) pic.SetWidth(right + 270 * d);
    }
    sizeFrame();
  } else {
    // WordMoreSet reads the second position later, so that of an earlier phrase must not remain.
    PhraseSepPos1 = 0;
    PhraseSepPos2 = 0;
    showRows(0);
  }

  // 7. The word-form strip, for a word that stands inflected in its sentence.
  ui::PictureBox& strip = f.Picture7[47];
  const ui::Label* senWord =
      f.SenWordLabel.Get(static_cast<int>(app_.state.word.CurrentWriteIndex));
  const std::string s =
      senWord && app_.state.word.CurrentWriteIndex > 0 ? senWord->Caption() : std::string();
  // Case is ignored, so "The" for the headword "the" brings no strip, while "goes" for "go" does.
  // An index of 0 is no sentence word.
  if (l1[153].Caption().empty() && senWord && app_.state.word.CurrentWriteIndex > 0 &&
      common::LCase(s) != common::LCase(h)) {
    strip.SetVisible(true);
    const std::string& m = f.WordChineseTextLabel.Caption();
    const bool hasV = m.find('v') != std::string::npos;
    const bool hasN = m.find('n') != std::string::npos;
    std::string form;
    // The tests run in turn and a later match replaces an earlier one. With no match, as for
    // "went", the form stays empty and the strip shows the word alone.
    if (EndsOrHolds(s, "d")) form = "过去式/过去分词：";
    if (EndsOrHolds(s, "s")) {
      // An "s" form can be a verb or a plural. The meaning's first letter decides which name comes
      // first, and the letters "v" and "n" anywhere in it decide whether both are given.
      if (!m.empty() && m.front() == 'v')
        form = hasN ? "第三人称单数/复数：" : "第三人称单数：";
      else
        form = hasV && hasN ? "复数/第三人称单数：" : "复数：";
    }
    if (EndsOrHolds(s, "ing")) form = "现在分词：";
    if (EndsOrHolds(s, "er")) form = "比较级：";
    if (EndsOrHolds(s, "est")) form = "最高级：";
    l1[168].SetCaption("（" + form);
    l1[169].SetCaption(common::LCase(s));
    l1[169].SetLeft(Right(l1[168]));
    l1[170].SetLeft(Right(l1[169]));
    strip.SetWidth(Right(l1[170]));
    f.IconImage[36].SetVisible(false);
    // A strip wider than the pop-up widens it, and the meaning is wrapped again to the strip's
    // width. This happens before the strip's top is set, as the last character may have moved.
    if (Right(strip) + 45 * d > pic.Width()) {
      pic.SetWidth(Right(strip) + 45 * d);
      MeaningWrapRight = strip.Width();
      bmr();
    }
    strip.SetTop(Bottom(lastChar()) + 30 * d);
    pic.SetHeight(Bottom(strip) + 60 * d);
    sizeFrame();
  } else {
    strip.SetVisible(false);
  }

  // 8. In front, by the pointer.
  pic.ZOrder(0);
  PlacePopup();

  // 9. A phrase's rows follow the meaning drawn last.
  if (phrase) {
    // The earlier bmr placed the rows before it redrew the meaning with the wider edge. This
    // second run puts them below the redrawn text, and the height is taken again from their new
    // place.
    bmr();
    phraseHeight();
  }
  sizeFrame();
}

// Needs the pop-up's width and height already set. The pointer is given on the screen, so the
// window's left and top are subtracted to get a place inside the window.
void Lookup::PlacePopup() {
  app::MainForm& f = *form_;
  ui::PictureBox& pic = f.WordPicture;
  if (!app_.windows) return;
  const ui::Point at = app_.windows->CursorPosition();
  // The gaps to the pointer are scaled with the screen, as the pop-up is.
  const double d = app_.state.display.DpiRatio;
  ui::Twips left = at.x - f.Left() + 150 * d;
  // Turns the pop-up to the left of the pointer when it would pass the window's right edge.
  if (left + pic.Width() > f.Width()) left = at.x - f.Left() - pic.Width();
  ui::Twips top = at.y - f.Top() + 150 * d;
  // Without room below, the pop-up goes above the pointer, except in mode 5. With the pointer at
  // 9000, window top 1000 and height 10000, a pop-up 3000 high would end at 11150, so at ratio 1
  // its top becomes 9000 - 210 - 1000 - 3000 = 4790.
  if (app_.state.mode.ModeIndex != 5 && top + pic.Height() > f.Height())
    top = at.y - 210 * d - f.Top() - pic.Height();
  pic.Move(left, top);
}

// Sets captions and visibility afresh at each opening, because the menu keeps what the last one
// left. Mode 6 has a menu of its own and returns early.
void Lookup::WordMoreSet() {
  if (!form_) return;
  app::MainForm& f = *form_;
  menus::Form2& m = app_.form2();
  const auto& w = app_.state.word;
  if (app_.state.mode.ModeIndex == 6) {
    m.Item("CutListWord").SetVisible(false);
    const ui::Label* word = f.Label1.Get(142);
    const std::string t = word ? word->Caption() : std::string();
    m.Item("LookWordFind").SetVisible(t.find_first_of("- ") != std::string::npos);
    app_.reading.list.tzb();
    m.Popup(f, "WordListSet");
    return;
  }
  // The sentence's first word stands for the whole sentence: background style 1 on it means the
  // sentence is marked, so the item offers to unmark it.
  const long first = app_.sentence.SentenceLabelBase + 1;
  const ui::Label* firstWord = f.AllWordTextLabel.Get(static_cast<int>(first));
  m.Item("WordSetSen")
      .SetCaption(firstWord && firstWord->BackStyle() == 1 ? "取消当前句为重点句"
                                                           : "将当前句设为重点句");
  const ui::Label* wordLabel = app_.state.mode.ModeIndex == 1
                                   ? f.AllWordTextLabel.Get(static_cast<int>(w.AllCurrentWord))
                                   : f.SenWordLabel.Get(static_cast<int>(w.CurrentWriteIndex));
  // Whether a word is marked as new is read from its colour, by comparison with element 0 of the
  // same label array. Mode 1 uses the full text's labels, other modes the sentence's.
  const ui::Label& plain =
      app_.state.mode.ModeIndex == 1 ? f.AllWordTextLabel[0] : f.SenWordLabel[0];
  const bool isNew = wordLabel && wordLabel->ForeColor() != plain.ForeColor();
  m.Item("AddKeyWord").SetCaption(isNew ? "取消该单词为生词" : "将该单词设为生词");
  m.Item("CutThisWord").SetVisible(false);
  const ui::Label* senWord = f.SenWordLabel.Get(static_cast<int>(w.CurrentWriteIndex));
  const std::string words[5] = {
      f.WordEnglishTextLabel.Caption(), senWord ? senWord->Caption() : std::string(),
      f.Label1[153].Caption(), f.Label1[158].Caption(), f.Label1[161].Caption()};
  // The items are the headword, the sentence's word and the three phrase parts. All but the first
  // are hidden here and shown again below where they apply.
  for (int i = 0; i < 5; ++i) {
    ui::MenuItem& item = m.Item("WebFindWord", i);
    item.SetCaption("查询“" + words[i] + "”");
    if (i > 0) item.SetVisible(false);
  }
  // Tests the word as it stands in the sentence, not the headword. The fourth part's item also
  // needs the second separator found by the last WordPictureSet.
  if (words[1].find_first_of("- ") != std::string::npos) {
    m.Item("WebFindWord", 2).SetVisible(true);
    m.Item("WebFindWord", 3).SetVisible(true);
    if (PhraseSepPos2 != 0) m.Item("WebFindWord", 4).SetVisible(true);
  }
  if (f.Picture7[47].Visible()) m.Item("WebFindWord", 1).SetVisible(true);
  m.Popup(f, "WordMenu");
}

// The row is used as an index without a check and must be 0 to 2.
void Lookup::PlayPartWord(int row) {
  if (!form_) return;
  const ui::Label* label = form_->Label1.Get(kRows[row].word);
  const std::string w = label ? label->Caption() : std::string();
  const std::string first = common::Mid(w, 1, 1);
  // The label's text becomes a folder and a file name: "look" is sought as Word\l\look.wav. A text
  // that fails the check plays nothing.
  if (!common::IsSafePathComponent(w) || !common::IsSafePathComponent(first)) return;
  const std::optional<std::filesystem::path> file =
      app_.folder.Resolve("Word\\" + first + "\\" + w + ".wav");
  if (!file) return;
  playback::Playback& p = app_.playback;
  if (p.BackupEngine()) {
    if (!p.MMControl3) return;
    // The device lets go of its former file before it is given the next name and opened again.
    p.MMControl3->Command("close");
    p.MMControl3->SetFileName(file->string());
    p.MMControl3->Command("open");
    p.MMControl3->Command("play");
    return;
  }
  if (!p.WordPlayer) return;
  p.WordPlayer->Open(file->string());
  p.WordPlayer->SetPosition(0);
}

void Lookup::IconImage_MouseUp(int index, int button) {
  (void)button;
  if (!form_) return;
  switch (index) {
    case 2:
      app_.playback.VoicePause();
      app_.help.WordHelp();
      return;
    case 13:
      // The free-spelling view's strip: a word spelt right starts again.
      if (form_->Picture7.Exists(6) && form_->Picture7[6].Visible()) {
        form_->BackText.SetText("");
        if (ui::PictureBox* marker = form_->Picture7.Get(24)) marker->SetVisible(false);
      }
      return;
    case 23:
      // The word-order dictation: the word typed again from nothing.
      form_->WriteWordText.SetText("");
      app_.state.word.WordRightCount = 0;
      if (ui::PictureBox* done = form_->Picture7.Get(37)) done->SetVisible(false);
      return;
    case 25:
      WordMoreSet();
      return;
    case 26:
      app_.results.ShowResults();
      return;
    case 33: {
      ui::Image& icon = form_->IconImage[33];
      if (auto path = app_.folder.Resolve("Bitmap\\Read_0.gif")) icon.SetPicture(path->string());
      // The running voice is paused first, so that the word is not spoken over it.
      app_.playback.VoicePause();
      app_.playback.ReadWord();
      return;
    }
    case 28:
      if (app_.dialogs)
        app_.dialogs->MessageBox(
            "当前句为重点句（默认重点句为本单元常用表达法，Ctrl+鼠标点击句子可以添加重点句）",
            platform::MsgButtons::kOk, platform::MsgIcon::kInformation, "提示");
      return;
    case 34:
    case 35:
    case 36: {
      // Icons 34, 35 and 36 become rows 0, 1 and 2 of kRows.
      PlayPartWord(index - 34);
      ui::Image& icon = form_->IconImage[index];
      icon.Move(icon.Left() - 15, icon.Top() - 15);
      return;
    }
    default:
      return;
  }
}

}  // namespace lookup
