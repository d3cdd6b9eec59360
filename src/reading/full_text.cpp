// The full-text pass: every token label of the lesson placed on the sheet,
// sentence after sentence, with or without a Chinese line under each
// sentence, the numbers, speaker icons and note icons, and at each
// sentence's end the recall view's lines of that sentence. Then the word
// list under the text and the key icons. The pass creates, fills and
// colours nothing: the lesson loader made the elements.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "lesson/format.h"
#include "reading/reading.h"

namespace reading {

// Course names, each between dollar signs. Listed falls back on this text when the form has no
// Label1(236), whose caption otherwise serves as the list.
const char* const kPictureTextCourses =
    "$新概念第一册美音版$$新概念第一册英音版$$新概念第二册美音版$$新概念第三册美音版$\r\n"
    "$新概念第四册美音版$$新概念第二册视频版$$新概念第三册视频版$$新概念第四册视频版$\r\n"
    "$新概念第二册英音版$$新概念第三册英音版$$新概念第四册英音版$$新东方背诵美文30篇$\r\n"
    "$背诵为王第一册$$背诵为王第二册$$听故事背六级单词$$考研英语高分必背30篇$\r\n"
    "$英语名篇名段背诵精华$$励志美文精华$$背诵为王第三册$$背诵为王第四册$\r\n"
    "$夏牧然高级美语$$夏牧然中级美语$";

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  // The size test must come first: the sizes are unsigned, so a tail longer than the text would
  // make the start position wrap round to a huge number.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Whole twips as the classic integer division takes them: halves to even.
long long WholeTwips(double v) { return static_cast<long long>(std::nearbyint(v)); }

}  // namespace

// Sizes the label to one line and, if that is wider than `width`, gives it a fixed width and a
// height of whole lines. Returns true only when it wrapped; a width of zero or less leaves the
// label on one line. The caller passes the height of a single line.
bool Reading::WrapChinese(ui::Label& l, double width, double line_height, double r) {
  // Sized to its text on one line first.
  l.SetWordWrap(false);
  l.SetAutoSize(false);
  l.SetAutoSize(true);
  const double one_line = l.Width();
  if (width <= 0 || one_line <= width) return false;
  const long long w = WholeTwips(width);
  // A width of half a twip or less rounds to 0, which would divide by zero in the next step.
  if (w <= 0) return false;
  // The count is an estimate from the one-line width, with 45 * r added so that a nearly full last
  // line gets room for one more. With r = 1 and a width of 2000, a text 5000 wide gives 5045 /
  // 2000 + 1 = 3 lines, and one 3990 wide gives 4035 / 2000 + 1 = 3 as well.
  const long long lines = WholeTwips(one_line + 45 * r) / w + 1;
  l.SetAutoSize(false);
  l.SetWordWrap(true);
  l.SetHeight(static_cast<double>(lines) * line_height);
  l.SetWidth(width);
  return true;
}

// Tells whether the current course is in the list that sends SetEnglishMode and the Chinese switch
// through ShowTextMode when Chinese is off. It is a plain substring search; the dollar signs take
// no part in the match.
bool Reading::Listed() const {
  const std::string& list = form_ && form_->Label1.Exists(236) ? form_->Label1[236].Caption()
                                                               : std::string(kPictureTextCourses);
  return list.find(app_.state.lesson.CurrentBook) != std::string::npos;
}

// The caption names the action of the next click, so "隐藏句子序号" (hide) means numbers are shown and
// "显示句子序号" (show) means they are not. Without a menu window to ask, the stored ShowSenIndex gives
// the same answer.
std::string Reading::ShowIndexCaption() const {
  if (app_.HasForm2() || app_.desktop) return app_.form2().Item("ShowIndex").Caption();
  return common::Val(app_.state.reading.ShowSenIndex) != 0 ? "隐藏句子序号" : "显示句子序号";
}

// Lays the full text out again from the stored AllChineseCheck, without toggling it. A value other
// than "0" counts as on and is written back as "1". A listed course with Chinese off still gets
// the Chinese layout first, and ShowTextMode then works on that result.
void Reading::SetEnglishMode() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  if (st.reading.AllChineseCheck == "0") {
    f.AllChineseCheckImage.SetPicture(
        app_.folder.Resolve("Bitmap\\check_0.jpg").value_or(std::filesystem::path()).string());
    if (Listed()) {
      ShowEnglishChinese();
      ShowTextMode();
    } else {
      OnlyShowEnglish();
    }
  } else {
    st.reading.AllChineseCheck = "1";
    f.AllChineseCheckImage.SetPicture(
        app_.folder.Resolve("Bitmap\\check_1.jpg").value_or(std::filesystem::path()).string());
    ShowEnglishChinese();
    ShowTipPanel(8, false);
  }
  // The layout has just given the recall boxes the page's background, which would spoil a covered
  // sentence. The reset paints the covers of the current click mode again, so it has to come after
  // the layout.
  ResetCommand_Click();
}

void Reading::ShowEnglishChinese() { LayOutFullText(true); }
void Reading::OnlyShowEnglish() { LayOutFullText(false); }

// Writes the number with at least two digits and a full stop, and moves it left of the template's
// position by an amount that suits its length: 7 becomes "07." moved by 75 * r, 100 becomes "100."
// moved by 165 * r.
void Reading::Numbering(long n) {
  auto& f = *form_;
  ui::Label* num = f.SenNumLabel.Get(static_cast<int>(n));
  if (!num) return;
  const double r = app_.state.display.DpiRatio;
  num->SetCaption((n < 10 ? "0" : "") + common::IntText(n) + ".");
  num->SetLeft(f.SenNumLabel[0].Left() - (n <= 99 ? 75 : 165) * r);
}

void Reading::PlaceNoteIcon(long n, const ui::Label& last, const ui::Label& at) {
  ui::Image* note = form_->NoteImage.Get(static_cast<int>(n));
  if (!note) return;
  const double r = app_.state.display.DpiRatio;
  const std::string& c = last.Caption();
  double left = Right(last) + 30 * r;
  // Trailing spaces widen the last token, so the icon is drawn back over them. Two spaces must be
  // tested before one, since such a caption also ends in one. With a right edge at 1000 and r = 1
  // the icon lands at 1030, 955 or 865 for none, one or two spaces.
  if (EndsWith(c, "  "))
    left = Right(last) - 135 * r;
  else if (EndsWith(c, " "))
    left = Right(last) - 45 * r;
  note->Move(left, at.Top());
}

// Walks the token labels in order, placing each at the right edge of the one before. A closing
// label ends a sentence, and the label after it opens the next. With Chinese, the closing label
// itself moves down to head the new sentence's line; without, the first word starts a new line at
// the margin. The `chinese` argument steers the placing, while SetWordTop at the end goes by
// AllChineseCheck.
void Reading::LayOutFullText(bool chinese) {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  // The lesson's count is capped by the labels that exist, so the walk and the icon placing after
  // it stay inside the array.
  const long words = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  const long sentences = st.lesson.AllSenCount;

  // Speaker names and pictures belong to the running-text layout.
  for (ui::Label& name : f.CharLabel)
    if (name.Index() >= 1) name.SetVisible(false);
  for (ui::Image& slot : f.LessonImage)
    if (slot.Index() >= 1) slot.SetVisible(false);
  NoTip();
  if (app_.HasForm2() || app_.desktop) app_.form2().Item("ShowIndex").SetEnabled(true);
  f.AllWordMainPicture.Move(0, 0, f.AllWordTextPicture.Width() - 300 * r,
                            f.AllWordMainPicture.Height());
  f.AllWordMoveImage.SetTop(255 * r);
  const double margin = (common::Val(st.reading.ShowSenIndex) != 0 ? 570 : 510) * r;
  const double limit = f.AllWordMainPicture.Width() - 300 * r;
  ui::Label& anchor = f.AllWordTextLabel[0];
  // Label 0 is an anchor whose right edge stands on the margin, so that label 1 reaches the margin
  // by the same rule as later tokens. With a margin of 570 and an anchor 100 wide, the anchor's
  // left is 470.
  anchor.Move(margin - anchor.Width(), 140 * r);
  // The width is kept in the layout object because PlaceRecallLines and AutoShowChinese wrap by it
  // too. A pass without Chinese leaves the last value standing.
  if (chinese)
    app_.layout.ChineseLineWidth = f.MainPicture.Width() - f.EnglishTextLabel[0].Left() - 60 * r;
  // Chinese lines start hidden; with `chinese` set, a sentence gets its line back when the walk
  // reaches its closing label.
  for (long k = 1; k <= sentences; ++k)
    if (ui::Label* zh = f.AllChineseLabel.Get(static_cast<int>(k))) zh->SetVisible(false);

  // Centres the speaker icon on a text line and puts the number 15 * r above the icon's top. For a
  // line at 1000 that is 300 high, an icon of 200 and r = 1, the icon's top is 1035 and the
  // number's 1020. The height is passed separately because with Chinese the line is given by the
  // closing label but measured by the word after it.
  auto voice_on = [&](long n, const ui::Label& line, double height) {
    ui::Image* voice = f.AllVoiceImage.Get(static_cast<int>(n));
    if (!voice) return;
    voice->SetTop(line.Top() + (height - voice->Height()) / 2 - 15 * r);
    if (ui::Label* num = f.SenNumLabel.Get(static_cast<int>(n))) num->SetTop(voice->Top() - 15 * r);
  };
  // The sentence being laid out, counted from 1. `widest` is its longest line so far, measured
  // from the margin, and `first_line` a label on its first line; together they give the recall
  // view's box its size.
  long n = 1;
  double widest = 0;
  const ui::Label* first_line = nullptr;
  // The loop numbers a sentence when it passes the closing label before it, so sentence 1 is done
  // here. Label 1 has not been placed yet, hence the fixed 140 * r and not its own top.
  if (words >= 1 && sentences >= 1) {
    ui::Label& one = f.AllWordTextLabel[1];
    if (ui::Image* voice = f.AllVoiceImage.Get(1)) {
      voice->SetTop(140 * r + (one.Height() - voice->Height()) / 2 - 15 * r);
      if (ui::Label* num = f.SenNumLabel.Get(1)) num->SetTop(voice->Top() - 15 * r);
    }
    Numbering(1);
    first_line = &one;
  }

  for (long i = 1; i <= words; ++i) {
    ui::Label* prev = f.AllWordTextLabel.Get(static_cast<int>(i - 1));
    ui::Label* label = f.AllWordTextLabel.Get(static_cast<int>(i));
    if (!prev || !label) break;
    ui::Label& P = *prev;
    ui::Label& L = *label;
    const bool starts = IsClosing(&P);
    auto place_and_wrap = [&] {
      L.Move(Right(P), P.Top());
      L.SetVisible(true);
      // Only a token that begins with a letter moves to the next line. Others, such as
      // punctuation, stay beside their word even when they pass the limit.
      if (Right(L) > limit && common::BeginsWithLetter(L.Caption())) L.Move(margin, Bottom(P));
    };
    if (chinese) {
      if (starts) {
        ++n;
        widest = 0;
        const ui::Label* zh = f.AllChineseLabel.Get(static_cast<int>(n - 1));
        // The finished sentence's closing label is reused as the head of the new line, 60 * r
        // under the Chinese: with that line's bottom at 900 and r = 1, its top becomes 960. Its
        // old position was already read by PlaceRecallLines in the step before.
        P.Move(margin + 15 * r, (zh ? Bottom(*zh) : Bottom(P)) + 60 * r);
        Numbering(n);
        voice_on(n, P, L.Height());
        first_line = &P;
      }
      place_and_wrap();
    } else {
      // For a sentence's first word the position set here is replaced just below, but the call is
      // still what makes the label visible.
      place_and_wrap();
      if (starts) {
        ++n;
        widest = 0;
        L.Move(margin, P.Top() + L.Height() + 150 * r);
        Numbering(n);
        voice_on(n, L, L.Height());
        // The sentence just ended gets its note icon now: label i - 2 is its last token, and P,
        // its closing label, gives the height on the sheet.
        if (i >= 2) PlaceNoteIcon(n - 1, f.AllWordTextLabel[static_cast<int>(i - 2)], P);
        first_line = &L;
      }
    }
    const bool closes = IsClosing(&L);
    if (closes && chinese) {
      if (ui::Label* zh = f.AllChineseLabel.Get(static_cast<int>(n))) {
        // P is the last token before the closing label, so the Chinese hangs under the sentence's
        // last text line. It must be wrapped before the next step, which places the following
        // sentence by its bottom.
        zh->Move(margin, Bottom(P) + 60 * r);
        WrapChinese(*zh, app_.layout.ChineseLineWidth, f.AllChineseLabel[0].Height(), r);
        zh->SetVisible(true);
      }
      PlaceNoteIcon(n, P, P);
    }
    // The underline takes the label's final position, so it is set after wrapping and after the
    // new-sentence move.
    if (ui::Line* line = f.AllWordLine.Get(static_cast<int>(i)))
      line->SetPoints(L.Left(), Bottom(L), Right(L), Bottom(L));
    if (!closes) {
      widest = std::max(widest, Right(L) - margin);
    } else {
      L.SetVisible(false);
      // Sentences must come here in order, since each recall line is hung under the Chinese of the
      // one before. The closing label, hidden and left out of `widest`, still marks the top of the
      // last text line.
      PlaceRecallLines(n, widest, first_line ? first_line->Top() : L.Top(), L.Top(),
                       anchor.Height());
      first_line = &L;
    }
  }

  SetWordTop();
  // No label follows the last sentence to trigger its note icon, so without Chinese it is placed
  // here from the last two labels.
  if (!chinese && words >= 2 && sentences >= 1)
    PlaceNoteIcon(sentences, f.AllWordTextLabel[static_cast<int>(words - 1)],
                  f.AllWordTextLabel[static_cast<int>(words)]);
  // A sentence shows either its number or its speaker icon, never both.
  const bool numbers = ShowIndexCaption() == "隐藏句子序号";
  for (long k = 1; k <= sentences; ++k) {
    if (ui::Label* num = f.SenNumLabel.Get(static_cast<int>(k))) num->SetVisible(numbers);
    if (ui::Image* voice = f.AllVoiceImage.Get(static_cast<int>(k))) voice->SetVisible(!numbers);
  }
  // The key icons stand beside the note icons, so they come after the last of those is placed.
  SetKeyImage();
}

// ---- Recall lines -------------------------------------------------------------

void Reading::PlaceRecallLines(long k, double widest, double first_top, double last_top,
                               double line_height) {
  auto& f = *form_;
  const double r = app_.state.display.DpiRatio;
  const int i = static_cast<int>(k);
  ui::Label* en = f.EnglishTextLabel.Get(i);
  ui::Label* zh = f.ChineseTextLabel.Get(i);
  if (!en || !zh) return;
  // Sentence 1 hangs under the template at index 0, later ones under their predecessor's Chinese
  // line.
  const ui::Label* before = k == 1 ? &f.ChineseTextLabel[0] : f.ChineseTextLabel.Get(i - 1);
  if (!before) return;
  en->SetAutoSize(false);
  en->SetBackStyle(0);
  // The distance from first to last line plus one line height gives the height: lines at 140, 440
  // and 740 with a height of 300 make 900, room for three lines.
  en->Move(en->Left(), Bottom(*before) + 60 * r, widest, line_height + (last_top - first_top));
  // The text box lies over the label and is what CoverEnglish paints. Its background goes back to
  // the page's colour here, so covers have to be applied again after a layout.
  if (ui::TextBox* box = f.Text2.Get(i)) {
    box->SetBackColor(f.AllWordTextPicture.BackColor());
    box->Move(en->Left(), en->Top(), en->Width(), en->Height());
    box->ZOrder(0);
    box->SetWidth(en->Width() + 30 * r);
  }
  if (ui::Line* line = f.SenLine.Get(i))
    line->SetPoints(en->Left(), Bottom(*en), Right(*en), Bottom(*en));
  zh->SetWordWrap(false);
  zh->SetTop(Bottom(*en) + 60 * r);
  if (WrapChinese(*zh, app_.layout.ChineseLineWidth, f.ChineseTextLabel[0].Height(), r))
    zh->ZOrder(0);
  // The block behind the Chinese reaches 45 * r above and below it. CoverChinese turns its
  // background on and off.
  if (ui::Label* block = f.ChinesePointLabel.Get(i)) {
    block->SetAutoSize(false);
    block->Move(zh->Left(), zh->Top() - 45 * r, zh->Width(), zh->Height() + 90 * r);
    block->SetVisible(true);
  }
  // Set anew for each sentence, so the sheet ends 180 * r under the last one placed.
  f.MainPicture.SetHeight(Bottom(*zh) + 180 * r);
  // Centres the horn on the sentence's first line, using the template's height because the label
  // itself may be several lines tall. Halves are whole twips: 255 / 2 gives 127.
  if (ui::Image* horn = f.HornImage.Get(i))
    horn->SetTop(en->Top() + static_cast<double>(WholeTwips(f.EnglishTextLabel[0].Height()) / 2) -
                 static_cast<double>(WholeTwips(horn->Height()) / 2));
}

// ---- The word list under the text -----------------------------------------------

void Reading::SetWordTop() {
  if (!form_) return;
  // The list's panel and separators follow the sheet's width.
  list.Widen();
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  const int words = static_cast<int>(std::max<long>(0, st.lesson.AllWordCount));
  const int sentences = static_cast<int>(std::max<long>(0, st.lesson.AllSenCount));
  const bool chinese = st.reading.AllChineseCheck != "0";
  // From here on `list` is this flag and hides the member of that name, which is why the panel is
  // widened before it.
  const bool list = st.reading.CloseWord == 0;
  // Stays 0 when the element that should end the text is not there; the panel and the sheet are
  // then placed from the top.
  double bottom = 0;
  if (chinese) {
    if (const ui::Label* zh = f.AllChineseLabel.Get(sentences)) bottom = Bottom(*zh);
  } else if (list && (st.lesson.CurrentBook == "新概念第一册美音版" ||
                      st.lesson.CurrentBook == "新概念第一册英音版")) {
    // These two courses end with their last picture slot (the template
    // while the layout has made none).
    const ui::Image* slot = f.LessonImage.Get(static_cast<int>(PictureSlotCount));
    if (!slot) slot = &f.LessonImage[0];
    bottom = Bottom(*slot);
  } else {
    // The last label gives the line and label 1 the line height. A lesson without words falls back
    // on the anchor at index 0.
    const ui::Label* last = f.AllWordTextLabel.Get(words);
    const ui::Label* one = f.AllWordTextLabel.Get(words >= 1 ? 1 : 0);
    if (last && one) bottom = last->Top() + one->Height();
  }
  if (list) {
    f.WordListPicture.SetVisible(true);
    f.WordListPicture.SetTop(bottom + 135 * r);
    f.AllWordMainPicture.SetHeight(bottom + 90 * r + f.WordListPicture.Height());
  } else {
    f.WordListPicture.SetVisible(false);
    f.AllWordMainPicture.SetHeight(bottom + 90 * r);
  }
  // The scroll bar depends on the sheet's height, so it is worked out after the height is set.
  app_.layout.SetVScroll();
  app_.layout.AllSen();
}

// ---- Title line ----------------------------------------------------------------------

void Reading::NoTip() {
  if (!form_) return;
  auto& f = *form_;
  const double r = app_.state.display.DpiRatio;
  ui::Label& anchor = f.AllWordTextLabel[0];
  // Undoes ShowTip: the anchor returns to the margin, then the labels are closed up behind it one
  // after another.
  anchor.SetLeft((common::Val(app_.state.reading.ShowSenIndex) != 0 ? 570 : 510) * r -
                 anchor.Width());
  const int last = std::min<int>(100, f.AllWordTextLabel.UBound());
  for (int k = 1; k <= last; ++k) {
    ui::Label* l = f.AllWordTextLabel.Get(k);
    const ui::Label* before = f.AllWordTextLabel.Get(k - 1);
    // The bold run from label 1 is the title, so the first label that is not bold ends the work.
    // On a title that was never centred the loop stops at once.
    if (!l || !before || !l->Font().bold) break;
    l->SetFontBold(false);
    l->SetLeft(Right(*before));
    if (ui::Line* line = f.AllWordLine.Get(k))
      line->SetPoints(l->Left(), Bottom(*l), Right(*l), Bottom(*l));
  }
}

void Reading::ShowTip() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  // Only a lesson whose first record carries the spacing mark has a title line to centre.
  if (!lesson::HasSpacingMark(app_.lesson.Record(1))) return;
  // The closing label of sentence 1, never past the lesson's labels.
  const int last =
      static_cast<int>(std::min<long>({100, st.lesson.AllWordCount, f.AllWordTextLabel.UBound()}));
  int close = 0;
  for (int k = 1; k <= last; ++k) {
    const ui::Label* l = f.AllWordTextLabel.Get(k);
    if (l && l->Caption().find('#') != std::string::npos) {
      close = k;
      break;
    }
  }
  if (close == 0) return;
  ui::Label& anchor = f.AllWordTextLabel[0];
  // Measured from positions already on the sheet, so the layout must have placed the labels first.
  const double title = f.AllWordTextLabel[close].Left() - f.AllWordTextLabel[1].Left();
  const double w = anchor.Width();
  const double a = st.lesson.CurrentBook == "新概念第一册英音版" ? 5 : 3;
  // Puts the anchor left of a centred title, shifted by `a` more anchor widths. With a sheet of
  // 10000, a title of 3000, an anchor of 100 and a = 3: 5000 - 1500 - 100 - 300 = 3100, so label 1
  // starts at 3200.
  anchor.SetLeft(static_cast<double>(WholeTwips(f.AllWordMainPicture.Width()) / 2) -
                 static_cast<double>(WholeTwips(title) / 2) - w - a * w);
  for (int k = 1; k <= close; ++k) {
    ui::Label* l = f.AllWordTextLabel.Get(k);
    const ui::Label* before = f.AllWordTextLabel.Get(k - 1);
    if (!l || !before) break;
    // Bold type can change a label's width, so the next label is placed from the new right edge
    // and the underline is drawn again.
    l->SetFontBold(true);
    l->SetLeft(Right(*before));
    if (ui::Line* line = f.AllWordLine.Get(k))
      line->SetPoints(l->Left(), Bottom(*l), Right(*l), Bottom(*l));
  }
}

// ---- Numbers, key icons, the notes panel ---------------------------------------------

void Reading::TheSenIndex() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  // True when numbers are on show before the click, which means this click hides them. The caption
  // then changes to offer the opposite.
  const bool shown = ShowIndexCaption() != "显示句子序号";
  const std::string caption = shown ? "显示句子序号" : "隐藏句子序号";
  if (app_.HasForm2() || app_.desktop) app_.form2().Item("ShowIndex").SetCaption(caption);
  for (long i = 1; i <= st.lesson.AllSenCount; ++i) {
    if (ui::Label* num = f.SenNumLabel.Get(static_cast<int>(i))) num->SetVisible(!shown);
    if (ui::Image* voice = f.AllVoiceImage.Get(static_cast<int>(i))) voice->SetVisible(shown);
  }
  // Stored before the layout runs, because the margin depends on it: 570 * r with numbers, 510 * r
  // without. The menu caption is likewise already changed, as the layout reads it to choose
  // between numbers and icons.
  st.reading.ShowSenIndex = shown ? "0" : "1";
  SetEnglishMode();
  app_.layout.SetVScroll();
}

void Reading::SetKeyImage() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  const bool by_highlight =
      (app_.HasForm2() || app_.desktop) && app_.form2().Item("ShowKeySen").Checked();
  const ui::Label* one = f.AllWordTextLabel.Get(1);
  const double line = one ? one->Height() : 0;
  for (long i = 1; i <= st.lesson.AllSenCount; ++i) {
    ui::Image* key = f.KeyImage.Get(static_cast<int>(i));
    const ui::Image* note = f.NoteImage.Get(static_cast<int>(i));
    if (!key) continue;
    // With the menu's ShowKeySen item checked the icons are hidden and their positions left alone.
    if (by_highlight) {
      key->SetVisible(false);
      continue;
    }
    if (note) {
      // A visible note icon takes up room, so the key stands 180 * r from its left edge, or 60 * r
      // when the note is hidden. For a line of 300, a key of 200, a note at 1000 and r = 1, the
      // top is 1000 + 150 - 100 - 30 = 1020.
      key->SetLeft(note->Left() + (note->Visible() ? 180 : 60) * r);
      key->SetTop(note->Top() + line / 2 - key->Height() / 2 - 30 * r);
    }
    key->SetVisible(st.mode.ShowLessonMode == 0 &&
                    lesson::HasKeyMarkAnywhere(app_.lesson.Record(i)));
  }
}

void Reading::SetAnnoShow() {
  if (!form_) return;
  auto& f = *form_;
  const double r = app_.state.display.DpiRatio;
  ui::PictureBox* panel = f.Picture7.Get(22);
  const ui::Label* at = f.AllWordTextLabel.Get(static_cast<int>(app_.sentence.SentenceLabelBase));
  if (!panel || !at) return;
  // The label's position counts from its sheet, so the offsets of the three containers are added
  // to get a position on the form, where the panel is placed.
  double left = f.AllWordModePicture.Left() + f.AllWordTextPicture.Left() +
                f.AllWordMainPicture.Left() + at->Left() - 375 * r;
  double top = f.AllWordModePicture.Top() + f.AllWordTextPicture.Top() +
               f.AllWordMainPicture.Top() + Bottom(*at) + 60 * r;
  panel->ZOrder(0);
  // A panel that would cross the window's right or bottom edge is pulled back inside. With r = 1,
  // a window 12000 wide and a panel of 4000 at 9000, the left becomes 7770.
  if (left + panel->Width() > f.Width()) left = f.Width() - panel->Width() - 230 * r;
  if (top + panel->Height() > f.Height()) top = f.Height() - panel->Height() - 420 * r;
  panel->Move(left, top);
  panel->SetVisible(true);
}

// Toggles AllChineseCheck and lays the text out again. The state is stored before the layout,
// because SetWordTop inside it reads the state to find where the text ends.
void Reading::AllChineseCheckLabel_Click() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  auto picture = [&](const char* file) {
    f.AllChineseCheckImage.SetPicture(app_.folder.Resolve(std::string("Bitmap\\") + file)
                                          .value_or(std::filesystem::path())
                                          .string());
  };
  if (st.reading.AllChineseCheck == "1") {
    st.reading.AllChineseCheck = "0";
    picture("check_0.jpg");
    if (Listed()) {
      ShowEnglishChinese();
      ResetCommand_Click();
      ShowTextMode();
    } else {
      OnlyShowEnglish();
      ResetCommand_Click();
    }
    ShowTipPanel(8, true);
  } else {
    st.reading.AllChineseCheck = "1";
    picture("check_1.jpg");
    ShowEnglishChinese();
    ResetCommand_Click();
    ShowTipPanel(8, false);
  }
  app_.layout.SetVScroll();
  app_.layout.ScrollRecallToSentence();
  ShowTipPanel(16, false);
  list.LoadWordList();
  app_.layout.AllSen();
  // Repeated after the word list is loaded, since the sheet's height includes the list panel's.
  SetWordTop();
  list.ListMode();
  st.word.ListHoverIndex = 0;
  app_.layout.FocusModeInput();
}

// ---- The Chinese voice shows what it reads -------------------------------------------

void Reading::AutoShowChinese() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  const long sentence = st.sentence.f;
  if (st.mode.ModeIndex == 1) {
    ui::PictureBox* tip = f.Picture7.Get(16);
    if (tip && st.reading.AllChineseCheck == "0" && f.Label1.Exists(129)) {
      // The first underlined label: the closing label before the current
      // sentence, or label 1. Without an underline the tip stays where it is.
      const int count =
          static_cast<int>(std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound()));
      // Stays 0 when no underline is visible; the i > 0 test below then leaves the tip alone.
      int i = 0;
      for (int k = 1; k <= count && i == 0; ++k)
        if (const ui::Line* line = f.AllWordLine.Get(k); line && line->Visible()) i = k;
      const ui::Label* at = f.AllWordTextLabel.Get(i);
      const ui::Label* before = f.AllWordTextLabel.Get(i - 1);
      if (i > 0 && at && before) {
        tip->SetVisible(true);
        ui::Label& text = f.Label1[129];
        const ui::Label* zh = f.ChineseTextLabel.Get(static_cast<int>(sentence));
        text.SetCaption(zh ? zh->Caption() : std::string());
        if (Listed()) {
          tip->Move(at->Left(), at->Top() + at->Height() + 30 * r);
        } else {
          tip->Move(f.AllWordTextLabel[1].Left(), before->Top() + at->Height() + 30 * r);
        }
        text.SetWordWrap(false);
        text.SetAutoSize(false);
        text.SetAutoSize(true);
        // The label has just been sized to one line, so the height passed here is that of a single
        // line, as WrapChinese needs.
        WrapChinese(text, app_.layout.ChineseLineWidth, text.Height(), r);
        tip->SetWidth(text.Width() + 60 * r);
        tip->SetHeight(text.Height() + 90 * r);
      }
    }
    if (tip && tip->Left() + tip->Width() > f.AllWordTextPicture.Width())
      tip->SetLeft(f.AllWordTextPicture.Width() - tip->Width() - 485 * r);
  }
  if (st.mode.ModeIndex == 3 && sentence >= 1) CoverChinese(sentence, false);
  // Every sentence view shows its Chinese line in place of its cover.
  const struct {
    // A row pairs a Chinese line with the Label1 index of its cover. Lines fetched from Label1 may
    // be null, hence the test in the loop.
    ui::Label* line;
    int cover;
  } rows[] = {{&f.SenChineseLabel, 114},       {&f.WriteWordChineseLabel, 115},
              {&f.VoiceChineseTextLabel, 151}, {&f.ClickWordChineseLabel, 122},
              {f.Label1.Get(118), 119},        {f.Label1.Get(120), 121},
              {f.Label1.Get(116), 117}};
  for (const auto& row : rows) {
    if (ui::Label* cover = f.Label1.Get(row.cover)) cover->SetVisible(false);
    if (row.line) row.line->SetVisible(true);
  }
  lookup::SentenceNotes::ShowInvitation(f, true);
  f.SenNoteText.SetVisible(true);
  f.WriteSenChineseLabel.SetCaption(f.SenChineseLabel.Caption());
  f.WriteSenChineseLabel.SetForeColor(ui::kBlack);
  // The mini bar grows to hold its Chinese line; there the window is the
  // bar, and the bar keeps the height the window got.
  if (st.mode.ModeIndex == 12) {
    ui::PictureBox& bar = f.MiniModePicture;
    ui::Label& line = f.MiniChineseTextLabel;
    bar.SetHeight(line.Top() + line.Height() + 90 * r);
    line.SetVisible(true);
    f.SetHeight(bar.Height());
    bar.SetHeight(f.Height());
  }
}

// ---- Recall covers -------------------------------------------------------------------

namespace {
struct CoverMode {
  int mode;
  bool english, chinese;
  const char* tip;
};
// CoverAll picks a row by mode - 1, so the rows must stay in mode order.
constexpr CoverMode kCoverModes[] = {
    {1, false, true, "点击遮挡的中文可显示或隐藏，按重置恢复界面"},
    {2, true, false, "点击遮挡的英文可显示或隐藏，按重置恢复界面"},
    {3, true, true, "点击喇叭图标朗读句子，点击遮挡的英文和中文可显示或隐藏"},
};
}  // namespace

// Covering paints text and background in one colour, so the words stay in the box but can't be
// read. Uncovering takes the text colour from the template box and the background from the page.
void Reading::CoverEnglish(long k, bool covered) {
  auto& f = *form_;
  ui::TextBox* box = f.Text2.Get(static_cast<int>(k));
  if (!box) return;
  if (covered) {
    const ui::Color cover =
        f.Label1.Exists(220) ? f.Label1[220].BackColor() : ui::Rgb(240, 240, 240);
    box->SetForeColor(cover);
    box->SetBackColor(cover);
  } else {
    box->SetForeColor(f.Text2[0].ForeColor());
    box->SetBackColor(f.AllWordTextPicture.BackColor());
  }
}

void Reading::CoverChinese(long k, bool covered) {
  auto& f = *form_;
  ui::Label* zh = f.ChineseTextLabel.Get(static_cast<int>(k));
  ui::Label* block = f.ChinesePointLabel.Get(static_cast<int>(k));
  if (!zh) return;
  const ui::Label& model = f.ChineseTextLabel[0];
  // The covered text takes the template's background colour, and the opaque back style fills the
  // label and its block.
  zh->SetForeColor(covered ? model.BackColor() : model.ForeColor());
  zh->SetBackStyle(covered ? 1 : 0);
  if (block) block->SetBackStyle(covered ? 1 : 0);
}

// The text colour is itself the record of what is shown, here and in ChineseShown. Code that
// recolours a line or its template changes the answer; a missing element counts as not shown.
bool Reading::EnglishShown(long k) const {
  const ui::TextBox* box = form_->Text2.Get(static_cast<int>(k));
  return box && box->ForeColor() == form_->Text2[0].ForeColor();
}

bool Reading::ChineseShown(long k) const {
  const ui::Label* zh = form_->ChineseTextLabel.Get(static_cast<int>(k));
  return zh && zh->ForeColor() == form_->ChineseTextLabel[0].ForeColor();
}

// The mode must be 1 to 3, as it indexes the table. Both languages are set for each sentence,
// covered or not, so a change of mode clears the earlier mode's covers and any lines opened by
// hand.
void Reading::CoverAll(int mode) {
  auto& f = *form_;
  const CoverMode& m = kCoverModes[mode - 1];
  for (long k = 1; k <= app_.state.lesson.AllSenCount; ++k) {
    CoverEnglish(k, m.english);
    if (ui::TextBox* box = f.Text2.Get(static_cast<int>(k)))
      box->SetMousePointer(m.english ? ui::MousePointer::kCustom : ui::MousePointer::kArrow);
    CoverChinese(k, m.chinese);
    const ui::MousePointer zh_pointer =
        m.chinese ? ui::MousePointer::kCustom : ui::MousePointer::kDefault;
    for (ui::Label* l : {f.ChineseTextLabel.Get(static_cast<int>(k)),
                         f.ChinesePointLabel.Get(static_cast<int>(k))}) {
      if (!l) continue;
      l->SetMousePointer(zh_pointer);
      l->SetVisible(true);
    }
  }
}

void Reading::PointChinese() {
  if (!form_) return;
  if (form_->Label1.Exists(8)) form_->Label1[8].SetCaption(kCoverModes[0].tip);
  CoverAll(1);
  // Kept so that ResetCommand_Click can apply the same covers again; the two methods below do
  // likewise.
  app_.state.mode.ClickMode = 1;
}

void Reading::PointEnglish() {
  if (!form_) return;
  if (form_->Label1.Exists(8)) form_->Label1[8].SetCaption(kCoverModes[1].tip);
  CoverAll(2);
  app_.state.mode.ClickMode = 2;
}

void Reading::PointEnglishChinese() {
  if (!form_) return;
  if (form_->Label1.Exists(8)) form_->Label1[8].SetCaption(kCoverModes[2].tip);
  CoverAll(3);
  app_.state.mode.ClickMode = 3;
}

void Reading::ResetCommand_Click() {
  if (!form_) return;
  const int mode = app_.state.mode.ClickMode;
  // Outside modes 1 to 3 there are no covers to restore, and the reset only scrolls the recall
  // sheet back to the top.
  if (mode >= 1 && mode <= 3) CoverAll(mode);
  form_->MainPicture.SetTop(0);
  form_->MoveImage.SetTop(255 * app_.state.display.DpiRatio);
  FocusCombo1();
}

}  // namespace reading
