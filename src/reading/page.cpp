// The page view: click-reading on the regions of the page picture, the
// Chinese tip of a double click, the page's drag, and the region editor
// with its capture into the lesson file.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "lesson/format.h"
#include "lesson/store.h"
#include "platform/dialogs/dialogs.h"
#include "reading/reading.h"
#include "reading/region_editor.h"

namespace reading {

namespace {

// A missing label counts as not shown, so callers can pass the result of Get() straight in without
// a null test of their own.
bool Shown(const ui::Label* l) { return l && l->Visible(); }

}  // namespace

// ---- Regions ---------------------------------------------------------------------

void Reading::PictureClickLabel_MouseDown(int k, int button, int shift, ui::Twips x, ui::Twips y) {
  if (!form_) return;
  // While regions are edited, the press point is kept for the drag in PictureClickLabel_MouseMove.
  // Picture2_MouseDown uses the same two fields for dragging the page.
  if (RegionEditMode == 1) {
    PressX = x;
    PressY = y;
  }
  LongPressDone = false;
  app_.state.word.ClickSource = 1;
  PressedWordIndex = k;
  PressShift = shift;
  // The timer starts only for a left press outside region editing, so dragging a region never sets
  // it running. LongPressDone has been cleared by then, so each press starts without the mark of
  // an earlier one.
  if (button == ui::kLeftButton && RegionEditMode != 1) Timer25_35.SetEnabled(true);
  ShowTipPanel(59, false);
}

void Reading::PictureClickLabel_MouseUp(int k, int button, int shift, ui::Twips, ui::Twips) {
  WordRelease(k, button, shift, true);
}

void Reading::PictureClickLabel_MouseMove(int k, int buttons, ui::Twips x, ui::Twips y) {
  if (!form_ || RegionEditMode != 1) return;
  auto& f = *form_;
  ui::Label* region = f.PictureClickLabel.Get(k);
  if (!region) return;
  // x and y are relative to the label, so the grabbed point stays under the pointer: with Left
  // 1000, a press at 50 and the pointer now at 80, the label goes to 1030. PressX needs no update,
  // since the label has moved along with the pointer.
  if (buttons == ui::kLeftButton)
    region->Move(region->Left() - PressX + x, region->Top() - PressY + y);
  if (ui::Label* cursor = f.Label1.Get(266)) cursor->SetVisible(false);
  if (const ui::Label* word = f.AllWordTextLabel.Get(k)) region->SetToolTipText(word->Caption());
}

void Reading::PictureClickLabel_DblClick(int k) {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  ui::PictureBox* tip = f.Picture7.Get(59);
  ui::Label* text = f.Label1.Get(272);
  if (!tip || !text) return;
  // The smaller of the two limits keeps the searches below within both the lesson's words and the
  // labels that exist. An index outside 1..count leaves before the tip is made visible.
  const long count = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  if (k < 1 || k > count) return;
  tip->SetVisible(true);
  const ui::Label* zh = f.ChineseTextLabel.Get(static_cast<int>(st.sentence.f));
  text->SetCaption(zh ? zh->Caption() : std::string());
  // Aligned with the sentence's first word region (one leading region that
  // is not shown skipped) ...
  long s = 0;
  // The search starts at k - 1, so a closing item that is itself clicked still belongs to the
  // sentence it ends. With closing items at 6 and 12 and k = 9, s becomes 6 and the tip aligns
  // with region 7, or 8 if 7 is not shown. In the first sentence nothing is found and s stays 0,
  // which gives region 1.
  for (long j = k - 1; j >= 1; --j)
    if (IsClosing(f.AllWordTextLabel.Get(static_cast<int>(j)))) {
      s = j;
      break;
    }
  const ui::Label* first = f.PictureClickLabel.Get(static_cast<int>(s + 1));
  if (!Shown(first)) first = f.PictureClickLabel.Get(static_cast<int>(s + 2));
  if (first) tip->SetLeft(first->Left());
  // ... and under its last.
  long e = count;
  // Here k itself is included, as it may be the closing item. In the example above e is 12, so the
  // tip goes below region 11, or 10 if 11 is not shown.
  for (long j = k; j <= count; ++j)
    if (IsClosing(f.AllWordTextLabel.Get(static_cast<int>(j)))) {
      e = j;
      break;
    }
  const ui::Label* last = f.PictureClickLabel.Get(static_cast<int>(e - 1));
  if (!Shown(last)) last = f.PictureClickLabel.Get(static_cast<int>(e - 2));
  if (last) tip->SetTop(last->Top() + last->Height() + 30 * r);
  // The line height is that of one line: a wrap left by the last double
  // click is undone first.
  text->SetWordWrap(false);
  text->SetAutoSize(false);
  text->SetAutoSize(true);
  WrapChinese(*text, app_.layout.ChineseLineWidth, text->Height(), r);
  // The panel takes its size from the text after wrapping, so both lines must follow WrapChinese.
  tip->SetWidth(text->Width() + 150 * r);
  tip->SetHeight(text->Height() + 90 * r);
  // This test needs the final width. With r = 1, a page 10000 wide and a tip 4000 wide at 7000,
  // the right edge would be 11000, so the tip moves to 10000 - 4000 - 485 = 5515.
  if (tip->Left() + tip->Width() > f.Picture2.Width())
    tip->SetLeft(f.Picture2.Width() - tip->Width() - 485 * r);
  tip->ZOrder(0);
}

// ---- The bare page ----------------------------------------------------------------

void Reading::Picture2_MouseDown(int button, ui::Twips x, ui::Twips y) {
  if (!form_) return;
  app_.layout.FocusModeInput();
  PressX = x;
  PressY = y;
  // The exact comparisons with 0.85 and 1.3 below depend on the snapped zoom step, so the raw
  // index must not be used in its place.
  const double z = layout::Layout::SnapZoom(app_.state.display.PictureZoomIndex);
  ui::MenuItem* menu = nullptr;
  if (app_.video.HasForm4() || app_.desktop) {
    video::Form4& menus = app_.video.form4();
    if (ui::MenuItem* out = menus.FindMenu("PictureSize", 1); out && z == 0.85)
      out->SetEnabled(false);
    if (ui::MenuItem* in = menus.FindMenu("PictureSize", 0); in && z == 1.3) in->SetEnabled(false);
    menu = menus.FindMenu("ClickWin");
  }
  // The menu pointer stays null when the menu form was not consulted or has no such menu, and a
  // right click then opens nothing. The popup comes last so that it shows the item states set
  // above.
  if (button == ui::kRightButton && RegionEditMode == 0 && menu) form_->PopupMenu(*menu);
}

void Reading::Picture2_MouseMove(int buttons, ui::Twips x, ui::Twips y) {
  if (!form_) return;
  auto& f = *form_;
  const double r = app_.state.display.DpiRatio;
  ui::PictureBox& page = f.Picture2;
  const ui::PictureBox* frame = f.Picture7.Get(60);
  const double across = frame ? page.Width() - frame->Width() : 0;
  const double down = frame ? page.Height() - frame->Height() : 0;
  // Only a page larger than its frame by more than 30 * r in one direction can be dragged. Without
  // a frame both differences are 0, and the page stays put.
  const bool overhangs = across > 30 * r || down > 30 * r;
  page.SetMousePointer(RegionEditMode != 0 ? ui::MousePointer::kCross
                       : overhangs         ? ui::MousePointer::kSizeAll
                                           : ui::MousePointer::kArrow);
  if (buttons == ui::kLeftButton && RegionEditMode == 0 && overhangs) {
    page.Move(page.Left() - PressX + x, page.Top() - PressY + y);
    app_.layout.mvs();
  }
  ShowTipPanel(59, false);
  if (RegionEditMode != 1) return;
  // The cursor label shows the next word to place and follows the pointer.
  ui::Label* cursor = f.Label1.Get(266);
  if (!cursor) return;
  ++RegionMoveCount;
  // The word is looked up only on the first nine moves after a reset of the counter; later moves
  // keep the caption and just shift the label. PlaceNextRegion and StartRegionEditorAfresh set the
  // counter to 0, so the caption is renewed after each click.
  if (RegionMoveCount < 10) {
    const long count = std::min<long>(app_.state.lesson.AllWordCount, f.AllWordTextLabel.UBound());
    long next = count;
    for (long j = static_cast<long>(app_.state.view.RegionWordIndex) + 1; j <= count; ++j)
      if (Shown(f.PictureClickLabel.Get(static_cast<int>(j)))) {
        next = j;
        break;
      }
    if (const ui::Label* word = f.AllWordTextLabel.Get(static_cast<int>(next)))
      cursor->SetCaption(word->Caption());
  }
  cursor->Move(x + 90, y + 90);
  cursor->SetVisible(true);
  cursor->ZOrder(0);
}

void Reading::Picture2_MouseUp(int button, ui::Twips x, ui::Twips y) {
  if (!form_) return;
  HideWordPicture();
  ShowTipPanel(59, false);
  if (RegionEditMode == 1) PlaceNextRegion(button, x, y);
}

// ---- The region editor ------------------------------------------------------------

void Reading::StartRegionEditorAfresh() {
  // With the progress at 0, the next placement searches from word 1.
  app_.state.view.RegionWordIndex = 0;
  RegionLabelIndex = 0;
  RegionMoveCount = 0;
  if (!form_) return;
  if (ui::Label* placed = form_->Label1.Get(267)) placed->SetCaption("");
  if (ui::Label* tip = form_->Label1.Get(266)) tip->SetVisible(false);
}

// form_ must be set, which Picture2_MouseUp checks before calling. One click places one word: the
// next shown region is found, sized, moved to the pointer and then handed to jhb() to be written
// to the lesson.
void Reading::PlaceNextRegion(int button, ui::Twips x, ui::Twips y) {
  auto& st = app_.state;
  auto& f = *form_;
  auto& progress = st.view.RegionWordIndex;
  const long count = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  RegionMoveCount = 0;
  if (ui::Label* l = f.Label1.Get(264)) l->SetCaption(common::NumberText(progress));
  if (ui::Label* l = f.Label1.Get(265)) l->SetCaption(common::IntText(count));
  if (ui::Label* l = f.Label1.Get(266)) l->SetVisible(false);
  long next = 0;
  // At least three words must remain. With count 50, a progress of 47 still searches, while 48
  // leaves next at 0 and brings the notice.
  if (count - static_cast<long>(progress) >= 3) {
    for (long j = static_cast<long>(progress) + 1; j <= count && !next; ++j)
      if (Shown(f.PictureClickLabel.Get(static_cast<int>(j)))) next = j;
  }
  // Near the lesson's end, or with no further word to place.
  if (next == 0) {
    if (app_.dialogs) app_.dialogs->Notice("dd");
    return;
  }
  // Progress is the index of the last placed word, not a number of clicks: from 7, with region 8
  // not shown, it goes to 9.
  progress = static_cast<double>(next);
  ui::Label& region = f.PictureClickLabel[static_cast<int>(next)];
  const ui::Label* before = nullptr;
  for (long j = next - 1; j >= 1 && !before; --j)
    if (const ui::Label* l = f.PictureClickLabel.Get(static_cast<int>(j)); Shown(l)) before = l;
  // Sized to the word's text in the font the region before it stands for,
  // also when that one was read from the file in the template's font, and
  // as high as it (a line of that font, without the rounding to pixels).
  if (before) {
    lesson::FitRegionToWord(region, f.AllWordTextLabel[static_cast<int>(next)].Caption(),
                            lesson::RegionFontSize(*before));
    region.SetHeight(before->Height());
  }
  // A left click continues the line at the top of the region before it, so only x is taken from
  // the pointer. Another button, or having no earlier region, takes y as well and so starts a new
  // line.
  const bool same_line = button == ui::kLeftButton && before;
  region.Move(x, same_line ? before->Top() : y);
  SentenceWalk(next);
  app_.words.GetWord();
  // jhb() reads this index and the region's position, so both must be set before it is called.
  RegionLabelIndex = next;
  jhb();
  if (ui::Label* l = f.Label1.Get(267))
    l->SetCaption(f.AllWordTextLabel[static_cast<int>(next)].Caption());
  // The panel's font size is the chosen region's: the one just placed.
  lesson::ShowRegionFontSize(f, next);
}

void ApplyRegionEditMode(int mode, app::MainForm& f) {
  if (mode == 0) {
    if (ui::PictureBox* editor = f.Picture7.Get(58)) editor->SetVisible(false);
    if (ui::Label* cursor = f.Label1.Get(266)) cursor->SetVisible(false);
  } else if (mode == 1) {
    if (ui::Label* region = f.PictureClickLabel.Get(0)) region->SetBorderStyle(1);
  }
}

// Rounds to seven significant digits, so that division by the zoom leaves no long tails in the
// lesson file: 1234.56789 becomes 1234.568. The buffer holds any finite double at this precision,
// and a value that is not finite is written as 0.
std::string Reading::CaptureText(double v) {
  if (!std::isfinite(v)) return "0";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 7);
  double rounded = 0;
  std::from_chars(buffer, end.ptr, rounded);
  return common::NumberText(rounded);
}

// Writes the rectangle of the region at RegionLabelIndex into its word's item in the sentence
// record, then saves. Each failed check returns false before the record is touched.
bool Reading::jhb() {
  if (!form_) return false;
  auto& st = app_.state;
  auto& f = *form_;
  const long k = RegionLabelIndex;
  const long sentence = st.sentence.f;
  const ui::Label* region = f.PictureClickLabel.Get(static_cast<int>(k));
  const ui::Line* line = f.PictureClickLine.Get(static_cast<int>(k));
  const ui::Label* word = f.AllWordTextLabel.Get(static_cast<int>(k));
  if (!region || !line || !word || sentence < 1 || sentence > st.lesson.AllSenCount) return false;
  const std::string record = app_.lesson.Record(sentence);
  const auto items = lesson::TokenItems(lesson::Field(record, lesson::field::EnglishTokens));
  // n is the word's place in its sentence, counted from 1: with SenStartMark 6 and k = 9 it is 3,
  // which is items[2].
  const long n = k - SenStartMark;
  if (n < 1 || n > static_cast<long>(items.size())) return false;
  const std::string_view item = items[static_cast<std::size_t>(n - 1)];
  // Only the word's own item: the label and the item must say the same.
  if (!lesson::IsWordItem(item) || lesson::ItemDisplayText(item) != word->Caption()) return false;
  // The stored form, which the loader scales by the zoom and widens by 30.
  const double z = layout::Layout::SnapZoom(st.display.PictureZoomIndex);
  const double r = st.display.DpiRatio;
  // Dividing by the zoom comes before taking off the 30 * r: at zoom 1.3 with r = 1, a width of
  // 1339 gives 1030 and is stored as 1000.
  const std::string rect = CaptureText(region->Left() / z) + "/" + CaptureText(region->Top() / z) +
                           "/" + CaptureText(region->Width() / z - 30 * r) + "/" +
                           CaptureText(region->Height() / z);
  std::string changed_item = lesson::ReplaceSubfield(item, 3, rect);
  if (RegionLineMode) {
    // The order is both x values, then both y values, with a closing slash, and not point by
    // point.
    const std::string under = CaptureText(line->X1() / z) + "/" + CaptureText(line->X2() / z) +
                              "/" + CaptureText(line->Y1() / z) + "/" +
                              CaptureText(line->Y2() / z) + "/";
    changed_item = lesson::ReplaceSubfield(changed_item, 4, under);
    changed_item = lesson::ReplaceSubfield(changed_item, 5, "");
  } else {
    changed_item = lesson::ReplaceSubfield(changed_item, 4, "");
  }
  // The offset is a pointer difference, so item must still be a view into record, and record must
  // not change before this line. An item at offset 40 with 12 characters keeps the first 40 and
  // everything from 52 on.
  const std::size_t at = static_cast<std::size_t>(item.data() - record.data());
  const std::string changed = record.substr(0, at) + changed_item + record.substr(at + item.size());
  // An unchanged record skips SetRecord but still goes on to the save.
  if (changed != record && !app_.lesson.SetRecord(sentence, changed)) return false;
  return SaveOrTell();
}

}  // namespace reading
