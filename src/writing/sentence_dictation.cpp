/*
 * Runs the typed dictation of a sentence: it lays out the answer line, checks what was typed,
 * gives hints and looks up the word under the pointer. Bind comes first, since it stores the form,
 * attaches the handlers and hands steps to the mode, layout and hold-button objects. Enter sends
 * the typed text through ScanLetters, and the positions found go into app_.state.word, where
 * MarkFirstWrong and a later English hint read them. Pointer moves keep RichCharOffset current,
 * and a right click turns it into a word for the look-up.
 */
#include "writing/sentence_dictation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "common/utf8.h"
#include "platform/sounds/interface_sounds.h"
#include "sentence/sentence.h"
#include "ui/text_metrics.h"

namespace writing {

namespace {

constexpr const char* kMaskFont = "Times New Roman";
constexpr const char* kShownFont = "Arial";
constexpr int kEnter = 13;

// ASCII letters only. Digits, apostrophes, spaces and accented letters are not letters here, so
// the spelling check passes over them.
bool Letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
char32_t Lower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 32 : c; }
// The hyphen joins words for the layout runs only; the check and InstrSen use Letter, where a
// hyphen separates.
bool WordClass(char32_t c) { return Letter(c) || c == U'-'; }

std::string Encode(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) common::AppendUtf8(out, c);
  return out;
}

// Counts characters, not bytes, because selection positions are in characters: a Chinese character
// counts 1 although it takes three bytes in UTF-8.
long Length(std::string_view s) { return static_cast<long>(ui::DecodeUtf8(s).size()); }

}  // namespace

// Compares letters alone, without regard to case, spaces or punctuation, and reports 1-based
// positions. Answer "It's me" with typed "its ma" gives SenLetters "itsme" and TypedLetters
// "itsma"; the fifth letters differ, so TypedMark is 6 (the "a" typed) and FirstWrongPos is 7 (the
// "e" of the answer). When all letters agree, both positions stand one past the end of their text.
LetterScan ScanLetters(std::string_view answer_utf8, std::string_view typed_utf8) {
  const std::u32string answer = ui::DecodeUtf8(answer_utf8);
  const std::u32string typed = ui::DecodeUtf8(typed_utf8);
  LetterScan s;
  for (char32_t c : answer)
    if (Letter(c)) s.SenLetters += static_cast<char>(Lower(c));
  // Typed scan: stops at the first letter that differs from the answer's
  // letter at the same count (no letter there counts as different).
  s.TypedMark = static_cast<long>(typed.size()) + 1;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (!Letter(typed[i])) continue;
    s.TypedLetters += static_cast<char>(Lower(typed[i]));
    const std::size_t k = s.TypedLetters.size();
    // The differing letter has already been added to TypedLetters, so the answer scan below stops
    // at the same letter count. A letter typed beyond the answer's last one also ends the scan
    // here.
    if (k > s.SenLetters.size() || s.TypedLetters[k - 1] != s.SenLetters[k - 1]) {
      s.TypedMark = static_cast<long>(i) + 1;
      break;
    }
  }
  // Answer scan: the first answer letter the typed letters do not match.
  s.FirstWrongPos = static_cast<long>(answer.size()) + 1;
  std::size_t k = 0;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (!Letter(answer[i])) continue;
    const char want = static_cast<char>(Lower(answer[i]));
    if (k >= s.TypedLetters.size() || s.TypedLetters[k] != want) {
      s.FirstWrongPos = static_cast<long>(i) + 1;
      break;
    }
    ++k;
  }
  return s;
}

// Cuts the sentence into alternating runs of word characters and other characters: "Well-known,
// ok?" gives "Well-known", ", ", "ok" and "?". Joined again, the runs are the sentence unchanged.
std::vector<std::string> SpellRuns(std::string_view sentence) {
  const std::u32string text = ui::DecodeUtf8(sentence);
  std::vector<std::string> runs;
  std::size_t start = 0;
  for (std::size_t p = 1; p <= text.size(); ++p) {
    // The step at p == size closes the last run, which has no following character to end it.
    if (p == text.size() || WordClass(text[p]) != WordClass(text[start])) {
      runs.push_back(Encode(std::u32string_view(text).substr(start, p - start)));
      start = p;
    }
  }
  // An empty sentence still yields one empty run, because LayoutSpellSentence reads Label4(1)
  // without checking that it exists.
  if (runs.empty()) runs.emplace_back();
  return runs;
}

LetterRun InstrSen(std::string_view text_utf8, long probe) {
  const std::u32string text = ui::DecodeUtf8(text_utf8);
  const long n = static_cast<long>(text.size());
  auto letter_at = [&](long pos) { return pos >= 1 && pos <= n && Letter(text[pos - 1]); };
  LetterRun r;
  r.RunEnd = n + 1;
  for (long p = std::max(probe, 1L); p <= n; ++p)
    if (!letter_at(p)) {
      r.RunEnd = p;
      break;
    }
  r.RunStart = 0;
  for (long p = std::min(probe, n); p >= 1; --p)
    if (!letter_at(p)) {
      r.RunStart = p;
      break;
    }
  return r;
}

SentenceDictation::SentenceDictation(app::App& app) : app_(app) {}

void SentenceDictation::Bind(app::MainForm& form) {
  form_ = &form;
  using ui::Twips;
  // The returned code replaces the key: 0 swallows it, any other value lets the box handle it.
  // Enter is swallowed this way, so it does not put a line break into the typed text.
  form.WriteText.OnKeyPress = [this](int& ascii) { ascii = WriteText_KeyPress(ascii); };
  form.WriteText.OnMouseDown = [this](int button, int, Twips, Twips) {
    WriteText_MouseDown(button);
  };
  form.WriteModeCommand.On(&ui::CommandButton::OnClick,
                           [this](int i) { WriteModeCommand_Click(i); });
  // The hold buttons keep their own press and release; the speed menu
  // comes on the same press.
  form.WriteModeCommand.On(&ui::CommandButton::OnMouseDown,
                           [this, hold = &app_.modes.Holds](int i, int button, int, Twips, Twips) {
                             WriteModeCommand_MouseDown(i, button);
                             hold->WriteModeCommand_MouseDown(i);
                           });
  form.WriteSenBackCommand.OnClick = [this] { WriteSenBackCommand_Click(); };
  form.WriteSenNextCommand.OnClick = [this] { WriteSenNextCommand_Click(); };
  form.WriteSenChineseLabel.OnClick = [this] { WriteSenChineseLabel_Click(); };
  form.RichTextBox2.OnMouseUp = [this](int button, int, Twips, Twips) {
    RichTextBox2_MouseUp(button);
  };
  // The pointer's character first; the study area's own move rules after.
  ui::Control::MouseHandler study_move = form.RichTextBox2.OnMouseMove;
  // The earlier handler is held in study_move and called afterwards. A second Bind on the same
  // form would nest this handler inside itself.
  form.RichTextBox2.OnMouseMove = [this, study_move](int b, int s, Twips x, Twips y) {
    RichTextBox2_MouseMove(x, y);
    if (study_move) study_move(b, s, x, y);
  };
  form.RichTextBox2.OnGotFocus = [this] { RichTextBox2_GotFocus(); };
  form.WriteModePicture.OnMouseDown = [this](int button, int, Twips, Twips) {
    WriteModePicture_MouseDown(button);
  };
  form.WriteModePicture.OnMouseUp = [this](int button, int, Twips, Twips) {
    WriteModePicture_MouseUp(button);
  };
  form.CueEnglishCommand.OnClick = [this] { CueEnglishCommand_Click(); };
  form.CueChineseCommand.OnClick = [this] { CueChineseCommand_Click(); };
  form.EnglishCheckImage.OnClick = [this] { EnglishCheckImage_Click(); };
  form.ChineseCheckImage.OnClick = [this] { ChineseCheckImage_Click(); };
  form.WriteSetLabel.OnClick = [this] {
    if (app_.desktop) app_.form2().Popup(*form_, "WriteSet");
    app_.layout.FocusModeInput();
  };

  // The steps the mode switch, the window layout and the hold buttons run.
  app_.modes.calls.LayoutSpellSentence = [this] { LayoutSpellSentence(); };
  app_.layout.calls.SetUseNum = [this] { SetUseNum(); };
  app_.calls.FocusWriteText = [this] { FocusWriteText(); };
  app_.modes.Holds.steps.WriteNextText = [this] { WriteNextText(); };
  app_.modes.Holds.steps.WriteBackText = [this] { WriteBackText(); };
}

std::string SentenceDictation::Answer() const {
  return form_ ? form_->SenEnglishTextLabel.Caption() : std::string();
}

void SentenceDictation::Sound(const char* file) const {
  if (!app_.sounds) return;
  if (auto path = app_.folder.Resolve(std::string("SETTING\\Sound\\") + file))
    app_.sounds->Play(path->string());
}

void SentenceDictation::FocusWriteText() {
  if (!form_) return;
  // The panel is tried first and the box second: the box ends up with the focus if it can take it,
  // otherwise the panel keeps it.
  if (form_->WriteModePicture.ShownInWindow() && form_->WriteModePicture.TakesInput())
    form_->WriteModePicture.SetFocus();
  if (form_->WriteText.ShownInWindow() && form_->WriteText.TakesInput())
    form_->WriteText.SetFocus();
}

// ---- Layout ---------------------------------------------------------------

void SentenceDictation::LayoutSpellSentence() {
  if (!form_) return;
  auto& F = *form_;
  const double d = app_.state.display.DpiRatio;
  ui::Label& english = F.WriteSenEnglishLabel;
  // The runs are rebuilt in mode 7 only; in other modes the English line keeps its size and just
  // the lines below are placed.
  if (app_.state.mode.ModeIndex == 7 && F.Label4.Exists(0)) {
    const std::string sentence = Answer();
    // Label4(0) stays loaded, because the first run is placed at its right edge. The rest go,
    // since the last sentence may have had more runs than this one.
    for (int i = F.Label4.UBound(); i >= 1; --i)
      if (F.Label4.Exists(i)) F.Label4.Unload(i);
    const std::vector<std::string> runs = SpellRuns(sentence);
    const double limit = app_.layout.WriteWrapWidth;
    double widest = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      const ui::Label& prev = F.Label4[i - 1];
      ui::Label& run = F.Label4.Load(i);
      run.SetAutoSize(true);
      run.SetCaption(runs[k]);
      run.Move(prev.Left() + prev.Width(), prev.Top());
      const std::u32string chars = ui::DecodeUtf8(runs[k]);
      const bool ends_in_letter = !chars.empty() && Letter(chars.back());
      // A run ending in a letter that passes the limit starts a new row under Label4(1). With a
      // limit of 9000, a word at 8600 that is 700 wide would end at 9300, so it moves down. Spaces
      // and punctuation stay on the row of the word before them, even past the limit, and the
      // first run has no row to leave.
      if (ends_in_letter && run.Left() + run.Width() > limit && i > 1)
        run.Move(F.Label4[1].Left(), prev.Top() + prev.Height());
      widest = std::max(widest, run.Left() + run.Width() - F.Label4[1].Left());
    }
    const ui::Label& first = F.Label4[1];
    const ui::Label& last = F.Label4[static_cast<int>(runs.size())];
    double high = last.Top() + last.Height() - first.Top();
    // The rich-text copy shows the sentence in "Arial" and the masked model
    // in "Times New Roman", not in the runs' font. When either needs more
    // rows in the box than the runs take, the line is widened to the wrap
    // width and made as high as that text wrapped there, so that neither is
    // cut off.
    const double room = std::max(limit - first.Left(), widest);
    // One above the last run's index, so measuring cannot disturb a run; it is unloaded after each
    // text.
    const int scratch = static_cast<int>(runs.size()) + 1;
    for (const auto& [text, font] :
         {std::pair{sentence, kShownFont}, std::pair{sentence::MaskedModel(sentence), kMaskFont}}) {
      ui::Label& measure = F.Label4.Load(scratch);
      measure.SetFontName(font);
      measure.SetWordWrap(true);
      measure.SetAutoSize(true);
      measure.SetWidth(widest);
      measure.SetCaption(text);
      if (measure.Height() > high) {
        // The wider line stays for the next text as well. Widening it while the masked model is
        // measured cannot hurt the Arial copy, which needs no more rows on a wider line.
        widest = room;
        measure.SetWidth(room);
        measure.SetCaption("");
        measure.SetCaption(text);
        high = std::max(high, measure.Height());
      }
      F.Label4.Unload(scratch);
    }
    english.ZOrder(0);
    // Turned off before the caption and size are set; an autosizing label would take its size from
    // its text instead of the width and height worked out above.
    english.SetAutoSize(false);
    english.SetCaption(sentence);
    english.SetWidth(widest);
    english.SetHeight(high);
    F.RichTextBox2.SetWidth(english.Width() + 60 * d);
    F.RichTextBox2.SetHeight(english.Height());
    F.RichTextBox2.ZOrder(0);
  }
  // The lines under the English line, in every mode.
  ui::Label& chinese = F.WriteSenChineseLabel;
  // From here each position builds on the one before: the Chinese line hangs under the English
  // one, and the typing box under the Chinese one. FitChineseLine therefore has to run before the
  // line's height is read for the box.
  chinese.SetTop(english.Top() + english.Height() + 125 * d);
  app_.layout.FitChineseLine(chinese);
  if (ui::Label* caption = F.Label1.Get(4)) caption->SetTop(chinese.Top());
  const double line53 = F.Label1.Exists(53) ? F.Label1[53].Height() : 0;
  const double line57 = F.Label1.Exists(57) ? F.Label1[57].Height() : 0;
  F.ChineseCheckImage.SetTop(chinese.Top() + line53 / 2 - F.ChineseCheckImage.Height() / 2 -
                             15 * d);
  F.WriteText.SetTop(chinese.Top() + chinese.Height() + 110 * d);
  // The box is as wide as the English line may be: the wrap width less
  // where its runs start; it reaches down to 780 above the panel's bottom,
  // clear of the help line, from wherever the lines above put its top, and
  // keeps one line at the least.
  if (F.Label4.Exists(0)) F.WriteText.SetWidth(app_.layout.WriteWrapWidth - F.Label4[0].Left());
  // At scale 1, a panel 6000 high with the box at 3000 leaves 6000 - 3000 - 780 = 2220. With the
  // box at 5400 the result is -180, and the one-line height line57 is used instead.
  F.WriteText.SetHeight(
      std::max(line57, F.WriteModePicture.Height() - F.WriteText.Top() - 780 * d));
  if (ui::Label* spell = F.Label1.Get(5)) {
    // Centred on the first line of the typing box, not on the whole box.
    spell->SetTop(F.WriteText.Top() + line57 / 2 - spell->Height() / 2);
    // 15 twips whatever the scale.
    if (ui::Label* a = F.Label1.Get(6)) a->SetTop(spell->Top() - 15);
  }
  // The help line and the two hints in the strip the typing box leaves at
  // the panel's bottom; the switches show their states.
  const double bottom = F.WriteModePicture.Height();
  if (ui::Label* help = F.Label1.Get(14)) help->SetTop(bottom - 600 * d);
  // The hints end left of the sentence counter's column: the counter stands
  // right-aligned 240 twips from the panel's edge and is at most as wide as
  // the lesson's last count.
  double counter = 0;
  if (const ui::Label* c = F.Label1.Get(10)) {
    const std::string last = common::IntText(app_.state.lesson.AllSenCount);
    counter = F.desktop().metrics().Measure(c->Font(), last + " / " + last, 0).width;
  }
  // Worked example at scale 1: a panel 10000 wide and a counter of 900 give 10000 - 240 - 900 -
  // 120 = 8740 as the right end of the Chinese hint. The English hint is then placed from the
  // Chinese one's left edge, so that one has to move first.
  const double hints_end = std::min(F.WriteModePicture.Width() - 150 * d,
                                    F.WriteModePicture.Width() - 240 * d - counter - 120 * d);
  F.CueChineseCommand.Move(hints_end - F.CueChineseCommand.Width(), bottom - 690 * d);
  F.CueEnglishCommand.Move(F.CueChineseCommand.Left() - 1560 * d, bottom - 690 * d);
  auto picture = [&](ui::Image& image, long check) {
    const char* file = check == 1 ? "Bitmap\\check_1.jpg" : "Bitmap\\check_0.jpg";
    // An unchanged picture is not loaded again, and a missing file leaves the present one in
    // place.
    if (auto path = app_.folder.Resolve(file); path && image.Picture() != path->string())
      image.SetPicture(path->string());
  };
  picture(F.EnglishCheckImage, app_.state.reading.WriteEnglishCheck);
  picture(F.ChineseCheckImage, app_.state.reading.WriteChineseCheck);
}

int SentenceDictation::Return_Offset(const ui::RichTextBox& box, ui::Twips x, ui::Twips y) const {
  // Whole pixels, as the control is asked in pixels.
  const long dpi = app_.state.display.DPI > 0 ? app_.state.display.DPI : 96;
  // At 96 dpi a pixel is 15 twips, so x = 100 becomes pixel 6 and is asked as 90. The lower bound
  // of 1 keeps the divisions below from dividing by 0 at very high resolutions.
  const long per_pixel = std::max(1L, static_cast<long>(common::RoundHalfEven(1440.0 / dpi)));
  const long px = static_cast<long>(common::RoundHalfEven(x)) / per_pixel;
  const long py = static_cast<long>(common::RoundHalfEven(y)) / per_pixel;
  return box.CharFromPos(static_cast<ui::Twips>(px * per_pixel),
                         static_cast<ui::Twips>(py * per_pixel));
}

void SentenceDictation::SetUseNum() {
  if (!form_) return;
  const double d = app_.state.display.DpiRatio;
  const long uses = app_.state.view.UseNum;
  const ui::PictureBox* prompt = form_->Picture7.Get(5);
  const double on = prompt ? prompt->Top() : 0;
  // The tips are put away by position, not by Visible: a negative top lies above the parent's
  // upper edge. Each of the first two goes there after its own count (30 or 10) or once UseNum
  // reaches 5.
  const double off = -880 * d;
  if (ui::PictureBox* tip = form_->Picture7.Get(38))
    tip->SetTop(app_.dictation.RightTipCount >= 30 || uses >= 5 ? off : on);
  if (ui::PictureBox* tip = form_->Picture7.Get(34))
    tip->SetTop(app_.dictation.WrongTipCount >= 10 || uses >= 5 ? off : on);
  if (ui::PictureBox* tip = form_->Picture7.Get(33)) tip->SetTop(off);
}

// ---- The check, the hint and the delete --------------------------------------

void SentenceDictation::MarkFirstWrong(bool recolour_all) {
  // Uses form_ unchecked; the callers have tested it. The position is the FirstWrongPos of the
  // last check, 1-based in the answer, so the box has to show the answer for the mark to fall on
  // the right letter.
  ui::RichTextBox& box = form_->RichTextBox2;
  const long pos = app_.state.word.SpellCheckLetter;
  if (recolour_all) {
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(Length(box.Text())));
    box.SetSelColor(ui::kBlack);
    box.SetSelUnderline(false);
  }
  box.SetSelStart(static_cast<int>(pos - 1));
  box.SetSelLength(1);
  // Past the end there is nothing to mark.
  if (pos >= 1 && pos <= Length(box.Text())) {
    box.SetSelColor(ui::Rgb(255, 0, 0));
    box.SetSelUnderline(true);
  }
  // The selection is closed after colouring, so the mark is seen as colour and underline rather
  // than as selected text.
  box.SetSelLength(0);
  box.SetSelStart(0);
}

int SentenceDictation::WriteText_KeyPress(int ascii) {
  if (!form_) return ascii;
  auto& F = *form_;
  auto& st = app_.state;
  const std::string answer = Answer();
  // A reveal for a moment ends with the next key.
  if (F.WriteSenEnglishLabel.Caption() == answer && st.reading.WriteEnglishCheck == 0)
    app_.sentence.SetWriteSenEnglishLabel();
  if (ascii != kEnter) {
    Sound("type.wav");
    return ascii;
  }
  ui::PictureBox* prompt = F.Picture7.Get(31);
  // While the "correct" prompt is up, Enter means go on, not check. This has to come before the
  // scan; otherwise the same correct text would be checked again and the learner would stay on the
  // sentence. The last sentence has no next one, so SenBegainCommand_Click runs there.
  if (prompt && prompt->Visible()) {
    prompt->SetVisible(false);
    if (F.WriteSenNextCommand.Enabled())
      WriteSenNextCommand_Click();
    else
      app_.playback.SenBegainCommand_Click();
    return 0;
  }
  st.word.SpellCheckMarked = true;
  const LetterScan scan = ScanLetters(answer, F.WriteText.Text());
  st.word.SpellCheckLetter = scan.FirstWrongPos;
  st.word.SpellCheckTyped = scan.TypedMark;
  // Marked only while the English is switched on, because marking the hidden line would give away
  // where the error is.
  if (st.reading.WriteEnglishCheck == 1) MarkFirstWrong(true);
  FocusWriteText();
  // Selects the first wrong character, so the next key typed replaces it: for "its ma" TypedMark
  // is 6 and the "a" at offset 5 is selected. With no difference the caret goes to the end and
  // nothing is selected.
  F.WriteText.SetSelStart(static_cast<int>(scan.TypedMark - 1));
  F.WriteText.SetSelLength(1);
  if (!scan.Right()) {
    Sound("wrong.wav");
    return 0;
  }
  const double d = st.display.DpiRatio;
  ui::Label* text = F.Label1.Get(92);
  if (text) {
    // The caption is set first, because the prompt's width and then its frame's width are taken
    // from this label.
    text->SetCaption(F.WriteSenNextCommand.Enabled()
                         ? "句子拼写正确，请继续按回车键进入下一句，或按F12键重做当前句子"
                         : "句子拼写正确，当前句为最后一句，请继续按回车键" +
                               app_.catalogue.SenEndPhrase + "，或按F12键重做当前句子");
  }
  if (prompt) {
    if (text) prompt->SetWidth(text->Width() + 180 * d);
    if (ui::Shape* frame = F.ModeShape.Get(25)) frame->SetWidth(prompt->Width());
    prompt->SetTop(F.WriteText.Top() + F.WriteSenEnglishLabel.Height() + 140 * d);
    prompt->SetVisible(true);
  }
  Sound("SenDone.wav");
  return 0;
}

// Gives one more character of the answer and drops what was typed wrong. For the answer "It is"
// and typed "It x", three characters stand before the error, so the box gets the answer's first
// four, "It i". The minimum with the answer's length keeps a finished sentence as it is.
void SentenceDictation::WriteNextText() {
  if (!form_) return;
  auto& F = *form_;
  const std::string answer = Answer();
  const LetterScan scan = ScanLetters(answer, F.WriteText.Text());
  app_.state.word.SpellCheckLetter = scan.FirstWrongPos;
  FocusWriteText();
  const long n = scan.TypedMark - 1;
  const long m = std::min(n + 1, Length(answer));
  F.WriteText.SetText(common::Left(answer, m));
  F.WriteText.SetSelStart(static_cast<int>(m));
  F.WriteText.SetSelLength(0);
}

void SentenceDictation::WriteBackText() {
  if (!form_) return;
  auto& box = form_->WriteText;
  // Keeps the text up to one character before the caret and drops everything after, not just one
  // character: "abcd" with the caret after "c" becomes "ab". A caret at 0 or 1 empties the box.
  const long n = std::max(0L, static_cast<long>(box.SelStart()) - 1);
  box.SetText(common::Left(box.Text(), n));
  box.SetSelStart(static_cast<int>(Length(box.Text())));
  box.SetSelLength(0);
}

// ---- Hints and switches ----------------------------------------------------------

void SentenceDictation::CueEnglishCommand_Click() {
  if (!form_) return;
  auto& F = *form_;
  const double d = app_.state.display.DpiRatio;
  const std::string answer = Answer();
  F.WriteSenEnglishLabel.SetCaption(answer);
  auto add = [](ui::Label& l, long delta) {
    l.SetCaption(common::NumberText(common::Val(l.Caption()) + delta));
  };
  // Each reveal costs 10 points and counts as a word hint, in any mode and without a floor: 100
  // becomes 90, and 0 becomes -10. The click on the hidden line and the English switch come
  // through here too, so they cost the same.
  add(F.WordCueCountLabel, 1);
  add(F.SenFractionLabel, -10);
  F.WriteSenEnglishLabel.SetFontName(kShownFont);
  F.RichTextBox2.SetFontName(kShownFont);
  F.RichTextBox2.SetText(answer);
  F.RichTextBox2.SetHeight(F.WriteSenEnglishLabel.Height());
  F.RichTextBox2.SetWidth(F.WriteSenEnglishLabel.Width() + 60 * d);
  // Comes after SetText, since the mark belongs to the text in the box at that moment. It reuses
  // the position of the last check instead of scanning again.
  if (app_.state.word.SpellCheckMarked) MarkFirstWrong(false);
  FocusWriteText();
}

void SentenceDictation::CueChineseCommand_Click() {
  if (!form_) return;
  form_->WriteSenChineseLabel.SetCaption(form_->SenChineseLabel.Caption());
  form_->WriteSenChineseLabel.SetForeColor(ui::kBlack);
  FocusWriteText();
}

void SentenceDictation::EnglishCheckImage_Click() {
  if (!form_) return;
  auto& F = *form_;
  auto& check = app_.state.reading.WriteEnglishCheck;
  auto picture = [&](const char* file) {
    if (auto path = app_.folder.Resolve(std::string("Bitmap\\") + file))
      F.EnglishCheckImage.SetPicture(path->string());
  };
  const bool menus = app_.HasForm2() || app_.desktop;
  if (check == 1) {
    // check refers to the application state itself, so the switch is already off when
    // SetWriteSenEnglishLabel is called.
    check = 0;
    picture("check_0.jpg");
    app_.sentence.SetWriteSenEnglishLabel();
    if (menus) app_.form2().Item("SetEnglishText").SetCaption("显示英文");
    return;
  }
  check = 1;
  picture("check_1.jpg");
  F.WriteSenEnglishLabel.SetCaption(Answer());
  F.RichTextBox2.SetText(Answer());
  if (menus) app_.form2().Item("SetEnglishText").SetCaption("隐藏英文");
  F.WriteSenEnglishLabel.SetFontName(kShownFont);
  F.RichTextBox2.SetFontName(kShownFont);
  // Repeats the reveal for its other effects: the box is resized, the last error marked and the
  // focus returned, and the hint is charged.
  CueEnglishCommand_Click();
}

void SentenceDictation::ChineseCheckImage_Click() {
  if (!form_) return;
  auto& F = *form_;
  auto& check = app_.state.reading.WriteChineseCheck;
  auto picture = [&](const char* file) {
    if (auto path = app_.folder.Resolve(std::string("Bitmap\\") + file))
      F.ChineseCheckImage.SetPicture(path->string());
  };
  const bool menus = app_.HasForm2() || app_.desktop;
  if (check == 1) {
    check = 0;
    picture("check_0.jpg");
    // Label1(114) supplies both the text and the colour of the covered line; without it the
    // Chinese stays readable although the switch is off.
    if (const ui::Label* cover = F.Label1.Get(114)) {
      F.WriteSenChineseLabel.SetCaption(cover->Caption());
      F.WriteSenChineseLabel.SetForeColor(cover->ForeColor());
    }
    if (menus) app_.form2().Item("SetChineseText").SetCaption("显示中文");
    return;
  }
  check = 1;
  picture("check_1.jpg");
  // Taken from the list entry of the current sentence; the Chinese label of the main view serves
  // when that entry is not loaded.
  const ui::Label* zh = F.ChineseTextLabel.Get(static_cast<int>(app_.state.sentence.f));
  F.WriteSenChineseLabel.SetCaption(zh ? zh->Caption() : F.SenChineseLabel.Caption());
  F.WriteSenChineseLabel.SetForeColor(ui::kBlack);
  if (menus) app_.form2().Item("SetChineseText").SetCaption("隐藏中文");
}

// ---- The view's controls -------------------------------------------------------

void SentenceDictation::WriteModeCommand_Click(int index) {
  if (!form_) return;
  auto& F = *form_;
  switch (index) {
    case 0:
      app_.playback.SenPlayCommand_Click();
      break;
    case 1:
      F.WriteText.SetText("");
      // With the prompt hidden, the next Enter checks the emptied box instead of moving on.
      Show(F.Picture7.Get(31), false);
      break;
    default:
      break;
  }
  FocusWriteText();
  if (index == 2) app_.modes.SetFristCue();
  if (index == 3) {
    if (F.SenBegainCommand.Enabled()) app_.playback.SenBegainCommand_Click();
    F.WriteText.SetText("");
    // Focus is asked for again, because starting the sentence over may have moved it since the
    // call above.
    FocusWriteText();
  }
}

void SentenceDictation::WriteModeCommand_MouseDown(int index, int button) {
  // The speed menu on the media-player engine only.
  if (index == 0 && button == ui::kRightButton && !app_.playback.BackupEngine() && app_.desktop)
    app_.form2().Popup(*form_, "RightMenu");
}

void SentenceDictation::WriteSenBackCommand_Click() {
  if (!form_) return;
  if (form_->SenBackCommand.Enabled()) app_.playback.SenBackCommand_Click();
  FocusWriteText();
}

void SentenceDictation::WriteSenNextCommand_Click() {
  if (!form_) return;
  if (form_->SenNextCommand.Enabled()) app_.playback.SenNextCommand_Click();
  // The box is emptied even when there is no next sentence to go to; the way back above leaves the
  // typed text alone.
  form_->WriteText.SetText("");
  FocusWriteText();
}

void SentenceDictation::WriteSenChineseLabel_Click() {
  if (!form_) return;
  auto& F = *form_;
  ui::Label& line = F.WriteSenChineseLabel;
  // The caption itself tells which state the line is in, so no flag is kept: anything but the
  // Chinese text counts as covered.
  if (line.Caption() != F.SenChineseLabel.Caption()) {
    line.SetCaption(F.SenChineseLabel.Caption());
    line.SetForeColor(ui::kBlack);
    FocusWriteText();
  } else if (const ui::Label* cover = F.Label1.Get(114)) {
    line.SetCaption(cover->Caption());
    line.SetForeColor(cover->ForeColor());
  }
}

void SentenceDictation::RichTextBox2_MouseUp(int button) {
  if (!form_) return;
  if (button == ui::kLeftButton) {
    // A click on the masked line reveals it and is charged as a hint; a click on the revealed line
    // hides it again at no cost.
    if (form_->RichTextBox2.Text() != Answer())
      CueEnglishCommand_Click();
    else
      app_.sentence.SetWriteSenEnglishLabel();
  } else if (button == ui::kRightButton) {
    LookUpRun();
  }
  FocusWriteText();
}

void SentenceDictation::LookUpRun() {
  auto& F = *form_;
  auto& st = app_.state;
  app_.words.GetWord();
  const std::string text = F.RichTextBox2.Text();
  const std::u32string chars = ui::DecodeUtf8(text);
  const long n = static_cast<long>(chars.size());
  // RichCharOffset counts from 0 and the text positions here from 1; the lower bound catches an
  // offset below 0.
  long probe = std::max(1, RichCharOffset + 1);
  // Back to the nearest letter; past the end counts as a letter.
  auto letter_at = [&](long p) { return p > n || Letter(chars[p - 1]); };
  if (!letter_at(probe)) {
    long p = probe;
    while (p >= 1 && !letter_at(p)) --p;
    probe = p >= 1 ? p : 1;
  }
  LastRun = InstrSen(text, probe);
  if (LastRun.RunEnd <= LastRun.RunStart + 1) return;  // no letter: only the word refreshed
  const std::string run =
      common::Mid(text, LastRun.RunStart + 1, LastRun.RunEnd - LastRun.RunStart - 1);
  const long count = st.sentence.SenWordCount;
  long p = 0;
  // Exact captions are searched first, and labels that merely contain the run second. In one pass
  // "he" could stop at an earlier "the"; the second pass is needed for labels such as "don't",
  // where the run is just "don".
  for (long i = 1; i <= count && p == 0; ++i)
    if (const ui::Label* w = F.SenWordLabel.Get(static_cast<int>(i)); w && w->Caption() == run)
      p = i;
  for (long i = 1; i <= count && p == 0; ++i)
    if (const ui::Label* w = F.SenWordLabel.Get(static_cast<int>(i));
        w && w->Caption().find(run) != std::string::npos)
      p = i;
  // A run no label holds (labels and text cut differently): nothing more.
  if (p == 0) return;
  st.word.SenCurrentWord = p;
  const ui::Label& word = F.SenWordLabel[static_cast<int>(p)];
  // The custom pointer marks the words that can be looked up; for any other word only
  // SenCurrentWord changes.
  if (word.MousePointer() != ui::MousePointer::kCustom) return;
  st.word.SenWordPos = p;
  app_.lesson.ReadWordRecord();
  st.word.CurrentWriteIndex = p;
  if (app_.reading.calls.SetSenKeyWord) app_.reading.calls.SetSenKeyWord();
  st.word.PickedWordIndex = p;
  app_.words.GetWord();
  // Set a second time because SetSenKeyWord and GetWord have run since, and ReadWordRecord has to
  // read the record of the clicked word.
  st.word.SenWordPos = p;
  const bool found = app_.lesson.ReadWordRecord();
  // The record's headword is preferred to the word as it stands in the sentence; the label's text
  // serves when there is no record or its headword is empty.
  app_.lookup.LookUp(found && !st.word.RecordHeadword.empty() ? st.word.RecordHeadword
                                                              : word.Caption());
  if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
}

void SentenceDictation::RichTextBox2_MouseMove(ui::Twips x, ui::Twips y) {
  if (!form_) return;
  // The mouse-up handler is given no position here, so the right click relies on the offset stored
  // by the last move.
  RichCharOffset = Return_Offset(form_->RichTextBox2, x, y);
}

void SentenceDictation::RichTextBox2_GotFocus() {
  if (!form_) return;
  form_->RichTextBox2.HideCaret();
  // This box only displays the sentence, so the focus goes straight on to the typing box.
  if (form_->WriteText.ShownInWindow() && form_->WriteText.TakesInput())
    form_->WriteText.SetFocus();
}

void SentenceDictation::WriteModePicture_MouseDown(int button) {
  if (button == ui::kRightButton && app_.desktop) app_.form2().Popup(*form_, "PenModeSet");
  app_.layout.FocusModeInput();
}

void SentenceDictation::WriteModePicture_MouseUp(int button) {
  if (!form_ || button != ui::kLeftButton) return;
  auto& F = *form_;
  // With the English switched on the line shows the answer all the time, so a matching text would
  // not mean a finished sentence; such a click just closes the look-up.
  if (app_.state.reading.WriteEnglishCheck == 0) {
    // Tested before HideWordPicture below, so a click that closes an open look-up does not also
    // change the sentence.
    if (!F.WordPicture.Visible() && F.RichTextBox2.Text() == Answer()) {
      if (F.SenNextCommand.Enabled())
        app_.playback.SenNextCommand_Click();
      else
        app_.playback.SenBegainCommand_Click();
    }
    FocusWriteText();
  }
  app_.lookup.HideWordPicture();
}

void SentenceDictation::WriteText_MouseDown(int button) {
  if (button == ui::kRightButton && app_.desktop) app_.form2().Popup(*form_, "PenModeSet");
  app_.lookup.HideWordPicture();
}

}  // namespace writing
