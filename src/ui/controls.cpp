/*
 * Implements the concrete kinds of control: their content, fitting, selections, lists and tree. A
 * setter called by code stores the value, tells the host through Changed and raises the event that
 * belongs to it, if there is one. The Host methods go the other way: the widget already shows the
 * value, so they store it and raise events, mostly without a report back. Text positions count
 * characters, and a rich text box keeps one format per character, which its selection code relies
 * on. A tree view owns its nodes in one list and refers to them by plain pointers elsewhere, so
 * removal has to clear those too.
 */
#include "ui/controls.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/text.h"
#include "ui/form.h"

namespace ui {

namespace {
// Selections and character formats count characters, not bytes.
int CharLen(std::string_view s) { return static_cast<int>(common::Len(s)); }
// `start0` counts from zero while Mid counts from one: start 2 and length 3 in "abcdef" ask for
// Mid(3, 3), "cde".
std::string SelectedChars(std::string_view s, int start0, int length) {
  if (length <= 0) return {};
  return common::Mid(s, start0 + 1, length);
}
}  // namespace

namespace {
// Tells whether the field changed. The setters report and raise events on true alone, which also
// ends the loop when a handler sets the same value again.
template <class T>
bool Assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}
// The lower bound wins when the bounds cross: Clamp(5, 0, -1) is 0.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }
}  // namespace

// ---- Label ----

void Label::Init() {}

void Label::SetCaption(const std::string& c) {
  if (!Assign(text_, c)) return;
  Changed(Prop::kCaption);
  // Comes after the caption report, so the host has the new text before it hears of a new size.
  Refit();
}

void Label::SetAutoSize(bool on) { SetFitRule(p_.auto_size, on); }

void Label::SetWordWrap(bool on) { SetFitRule(p_.word_wrap, on); }

void Label::SetBackStyle(int s) {
  if (Assign(p_.back_style, s)) Changed(Prop::kBackStyle);
}
void Label::SetAlignment(ui::Alignment a) {
  if (Assign(p_.alignment, a)) Changed(Prop::kStyle);
}
void Label::SetBorderStyle(int s) {
  if (Assign(p_.border_style, s)) Changed(Prop::kStyle);
}

// A label that does not wrap ignores kResize, so a size set from code stays until the caption,
// font or a fit rule changes next.
void Label::Fit(FitReason why) {
  if (!p_.auto_size) return;
  const TextMetrics& m = form().desktop().metrics();
  if (p_.word_wrap) {
    // The width stays; the height follows the wrapped caption.
    const Size s = m.Measure(Font(), text_, Width());
    // Overrides a height set from code as well: after Move(0, 0, 1200, 50) the width is 1200, but
    // the height is that of the caption wrapped at 1200.
    SetSizeDirect(Width(), s.height);
  } else if (why == FitReason::kContent) {
    // The 0 in place of a width asks for the measure without wrapping.
    const Size s = m.Measure(Font(), text_, 0);
    SetSizeDirect(s.width, s.height);
  }
}

// ---- PictureBox ----

void PictureBox::Init() {}

void PictureBox::SetPicture(const std::string& path) {
  // Compares paths, not files: setting the same path again does nothing, even when the file behind
  // it has changed.
  if (!Assign(p_.picture, path)) return;
  Changed(Prop::kPicture);
  Refit();
}

void PictureBox::SetAutoSize(bool on) { SetFitRule(p_.auto_size, on); }

void PictureBox::SetBorderStyle(int s) {
  if (Assign(p_.border_style, s)) Changed(Prop::kStyle);
}

// Follows the picture on a content change only. With an empty path, or a picture whose size cannot
// be told, the box keeps the size it has.
void PictureBox::Fit(FitReason why) {
  if (!p_.auto_size || p_.picture.empty() || why != FitReason::kContent) return;
  if (auto s = form().desktop().pictures().PictureSize(p_.picture)) {
    SetSizeDirect(s->width, s->height);
  }
}

// ---- Image ----

void Image::Init() {}

void Image::SetPicture(const std::string& path) {
  if (!Assign(p_.picture, path)) return;
  Changed(Prop::kPicture);
  Refit();
}

// Turning Stretch off counts as a content change, so the picture's size then replaces one set from
// code; turning it on leaves the size as it is.
void Image::SetStretch(bool on) { SetFitRule(p_.stretch, on); }

void Image::SetBorderStyle(int s) {
  if (Assign(p_.border_style, s)) Changed(Prop::kStyle);
}

void Image::Fit(FitReason why) {
  // Without Stretch an image takes its picture's size whenever the picture
  // or the Stretch switch changes; a size set from code then stays.
  if (p_.stretch || p_.picture.empty() || why != FitReason::kContent) return;
  if (auto s = form().desktop().pictures().PictureSize(p_.picture)) {
    SetSizeDirect(s->width, s->height);
  }
}

// ---- TextBox ----

void TextBox::Init() {}

int TextBox::CharCount() const { return CharLen(text_); }

void TextBox::SetText(const std::string& t) {
  if (!Assign(text_, t)) return;
  // The old selection may lie past the end of the new text. It goes back to the start before
  // Change is raised, so the handler finds a valid one.
  p_.sel_start = 0;
  p_.sel_length = 0;
  Changed(Prop::kCaption);
  RaiseChange();
}

// There is no kCaption report, as the host's widget is where the text comes from.
void TextBox::HostTextEdited(const std::string& t) {
  if (!Assign(text_, t)) return;
  RaiseEdited();
}

void TextBox::HostTextEdited(const std::string& t, int sel_start, int sel_length) {
  if (!Assign(text_, t)) {
    // The text is the same but the caret may have moved: the selection is taken over and no event
    // follows.
    HostSelectionChanged(sel_start, sel_length);
    return;
  }
  // Follows the new text, because the selection is clamped to its length: after typing "c" behind
  // "ab" the caret 3 is valid, while the old text would cut it to 2. It comes before the events,
  // so handlers see the caret where the typing left it.
  HostSelectionChanged(sel_start, sel_length);
  RaiseEdited();
}

void TextBox::OpenForTyping(Caret caret) {
  // The keyboard moves first, since focus handlers may run at once and touch the selection; what
  // is set below then stands.
  TakeKeyboard();
  const int length = CharCount();
  // The start goes before the length, because SetSelStart resets the length. For a text of 5
  // characters, kAtEnd gives start 5 and length 0; otherwise start 0 and length 5 select the whole
  // text.
  SetSelStart(caret == Caret::kAtEnd ? length : 0);
  SetSelLength(caret == Caret::kAtEnd ? 0 : length);
}

// The learner's own change of the text: what it sets off is the box's own
// input, as its keys are.
void TextBox::RaiseEdited() {
  AsOwnInput([this] {
    // A Change handler may unload the box, and OnEdited goes with it, so the token is checked
    // before it is read.
    std::weak_ptr<bool> here = alive();
    RaiseChange();
    if (!here.expired()) Invoke(OnEdited);
  });
}

void TextBox::SetSelStart(int pos) {
  p_.sel_start = Clamp(pos, 0, CharCount());
  p_.sel_length = 0;
  Changed(Prop::kSelection);
}

void TextBox::SetSelLength(int len) {
  // Cut to what is left behind the start: with 10 characters, start 7 and length 5 give a
  // selection of 3.
  p_.sel_length = Clamp(len, 0, CharCount() - p_.sel_start);
  Changed(Prop::kSelection);
}

// The start is stored first because the limit of the length depends on it. Nothing is reported, or
// the host would get its own selection back.
void TextBox::HostSelectionChanged(int start, int length) {
  p_.sel_start = Clamp(start, 0, CharCount());
  p_.sel_length = Clamp(length, 0, CharCount() - p_.sel_start);
}

std::string TextBox::SelText() const { return SelectedChars(text_, p_.sel_start, p_.sel_length); }

void TextBox::SetMultiLine(bool on) {
  if (Assign(p_.multi_line, on)) Changed(Prop::kStyle);
}
void TextBox::SetScrollBars(int s) {
  if (Assign(p_.scroll_bars, s)) Changed(Prop::kStyle);
}
void TextBox::SetLocked(bool on) {
  if (Assign(p_.locked, on)) Changed(Prop::kStyle);
}
void TextBox::SetMaxLength(int n) {
  if (Assign(p_.max_length, std::max(0, n))) Changed(Prop::kStyle);
}
void TextBox::SetAlignment(ui::Alignment a) {
  if (Assign(p_.alignment, a)) Changed(Prop::kStyle);
}
void TextBox::SetBorderStyle(int s) {
  if (Assign(p_.border_style, s)) Changed(Prop::kStyle);
}
void TextBox::SetContextMenu(bool on) {
  if (Assign(p_.context_menu, on)) Changed(Prop::kStyle);
}
void TextBox::HideCaret() {
  p_.caret_hidden = true;
  Changed(Prop::kStyle);
}

namespace {

// The character under a point of a text in a box of `width`, wrapped at
// blanks when `wrap` is on: the query of text boxes and rich text boxes.
int CharAtPoint(const TextMetrics& m, const Font& font, const std::string& text, Twips width,
                bool wrap, Twips x, Twips y) {
  // The characters as UTF-8 pieces, to measure runs of them.
  std::vector<std::string> chars;
  // The first byte gives the length of a character: "×" is C3 97, so 0xC3 makes one piece of two
  // bytes. A byte below 0xC0 is a piece by itself.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0xF0)
      n = 4;
    else if (b >= 0xE0)
      n = 3;
    else if (b >= 0xC0)
      n = 2;
    // A character cut off at the end of the text takes just the bytes that are there.
    n = std::min(n, text.size() - i);
    chars.push_back(text.substr(i, n));
    i += n;
  }
  if (chars.empty()) return 0;
  // Measures the run as one string, since the width of a run need not be the sum of its
  // characters' widths. Each call builds the run anew, so long lines are costly.
  auto width_of = [&](std::size_t from, std::size_t to) {
    std::string run;
    for (std::size_t k = from; k < to; ++k) run += chars[k];
    return m.Measure(font, run, 0).width;
  };
  // Lines: greedy at blanks, a blank staying at the end of its line.
  std::vector<std::size_t> starts{0};
  // Without wrap a line feed does not start a row either: the whole text is one row.
  if (wrap) {
    std::size_t line = 0;
    std::size_t blank = std::string::npos;
    for (std::size_t k = 0; k < chars.size(); ++k) {
      if (chars[k] == "\n") {
        // The line feed stays the last character of its row. One at the very end of the text adds
        // an empty row that starts at chars.size().
        starts.push_back(k + 1);
        line = k + 1;
        blank = std::string::npos;
        continue;
      }
      // k > line leaves at least one character in a row, even in a box narrower than that
      // character.
      if (k > line && width_of(line, k + 1) > width) {
        // With room for four equal characters, "aa bb" overflows at k = 4; the last blank is at 2,
        // so the next row starts at 3 with "bb". A word without a blank before it in the row
        // breaks at k itself.
        line = blank != std::string::npos && blank >= line ? blank + 1 : k;
        starts.push_back(line);
        blank = std::string::npos;
      }
      if (chars[k] == " ") blank = k;
    }
  }
  // The rows are taken to be equally high, each as high as an "A". At a height of 240, y = 500
  // falls in row 2; a point above the text gives the first row, one below it the last.
  const Twips line_height = m.Measure(font, "A", 0).height;
  std::size_t row = 0;
  if (line_height > 0 && y > 0)
    row = std::min(starts.size() - 1, static_cast<std::size_t>(y / line_height));
  const std::size_t from = starts[row];
  const std::size_t to = row + 1 < starts.size() ? starts[row + 1] : chars.size();
  // The empty row after a final line feed: for "ab\n" it starts at 3, and the answer is 2, the
  // line feed.
  if (from >= to) return static_cast<int>(std::min(from, chars.size() - 1));
  // Takes the first character whose right edge lies beyond x, so a point left of the row gives its
  // first character and one right of it its last.
  for (std::size_t k = from; k < to; ++k)
    if (x < width_of(from, k + 1)) return static_cast<int>(k);
  return static_cast<int>(to - 1);
}

}  // namespace

int TextBox::CharFromPos(Twips x, Twips y) const {
  return CharAtPoint(form().desktop().metrics(), Font(), text_, Width(), p_.multi_line, x, y);
}

int RichTextBox::CharFromPos(Twips x, Twips y) const {
  // Wraps in any case, and measures with the box's own font; the formats of single characters play
  // no part.
  return CharAtPoint(form().desktop().metrics(), Font(), text_, Width(), true, x, y);
}

// ---- RichTextBox ----

void RichTextBox::Init() {}

void RichTextBox::SetText(const std::string& t) {
  // The same text set again keeps its colours and styles. The count is compared too, so a text
  // whose formats are out of step is set up afresh.
  if (t == text_ && p_.formats.size() == static_cast<size_t>(CharLen(t))) return;
  text_ = t;
  CharFormat f;
  f.color = ForeColor();
  f.bold = Font().bold;
  f.italic = Font().italic;
  f.underline = Font().underline;
  // One format per character: the selection methods use the size of this list as the length of the
  // text and index it without a further check.
  p_.formats.assign(static_cast<size_t>(CharLen(t)), f);
  p_.sel_start = 0;
  p_.sel_length = 0;
  Changed(Prop::kCaption);
  RaiseChange();
}

void RichTextBox::HostTextEdited(const std::string& t) {
  if (t == text_) return;
  TakeEditedText(t);
  RaiseChange();
}

void RichTextBox::HostTextEdited(const std::string& t, int sel_start, int sel_length) {
  if (t == text_) {
    HostSelectionChanged(sel_start, sel_length);
    return;
  }
  // Must come before the new selection is stored, since the typed characters take the format at
  // the old caret.
  TakeEditedText(t);
  HostSelectionChanged(sel_start, sel_length);
  RaiseChange();
}

void RichTextBox::TakeEditedText(const std::string& t) {
  // Typed characters take the format at the caret; the host sends the text
  // and the caret, so keep what lies before the caret and after the edit.
  const size_t n = static_cast<size_t>(CharLen(t));
  CharFormat f = SelFormat();
  // Starts with the typed format everywhere; the two loops below put back the old formats of the
  // unchanged ends. From "abcd" to "abXd" the prefix is 2 and the suffix 1, so only index 2 keeps
  // `f`.
  std::vector<CharFormat> formats(n, f);
  const size_t old_n = p_.formats.size();
  size_t common_prefix = 0;
  const std::u32string a = DecodeUtf8(text_), b = DecodeUtf8(t);
  while (common_prefix < a.size() && common_prefix < b.size() &&
         a[common_prefix] == b[common_prefix]) {
    ++common_prefix;
  }
  size_t common_suffix = 0;
  // The suffix may not reach into the prefix, or a character would count twice: from "aa" to "aaa"
  // the prefix is 2, nothing is left for a suffix, and the third character is the typed one.
  while (common_suffix < a.size() - common_prefix && common_suffix < b.size() - common_prefix &&
         a[a.size() - 1 - common_suffix] == b[b.size() - 1 - common_suffix]) {
    ++common_suffix;
  }
  for (size_t i = 0; i < common_prefix && i < old_n; ++i) formats[i] = p_.formats[i];
  // Runs back from both ends, as the edit has shifted the positions: the last new character takes
  // the last old format.
  for (size_t k = 0; k < common_suffix && k < old_n; ++k) {
    formats[n - 1 - k] = p_.formats[old_n - 1 - k];
  }
  text_ = t;
  p_.formats = std::move(formats);
}

void RichTextBox::SetSelStart(int pos) {
  p_.sel_start = Clamp(pos, 0, static_cast<int>(p_.formats.size()));
  p_.sel_length = 0;
  Changed(Prop::kSelection);
}

void RichTextBox::SetSelLength(int len) {
  p_.sel_length = Clamp(len, 0, static_cast<int>(p_.formats.size()) - p_.sel_start);
  Changed(Prop::kSelection);
}

void RichTextBox::HostSelectionChanged(int start, int length) {
  const int n = static_cast<int>(p_.formats.size());
  p_.sel_start = Clamp(start, 0, n);
  p_.sel_length = Clamp(length, 0, n - p_.sel_start);
}

std::string RichTextBox::SelText() const {
  return SelectedChars(text_, p_.sel_start, p_.sel_length);
}

// For an empty text the format comes from the box's colour and font, which is also what the first
// characters typed into it get through TakeEditedText.
CharFormat RichTextBox::SelFormat() const {
  if (p_.formats.empty()) {
    CharFormat f;
    f.color = ForeColor();
    f.bold = Font().bold;
    f.italic = Font().italic;
    f.underline = Font().underline;
    return f;
  }
  size_t i = static_cast<size_t>(p_.sel_start);
  if (p_.sel_length == 0 && i > 0) --i;  // at the caret: the character before it
  // A caret at 3 reads character 2, while a selection from 3 reads character 3. The limit matters
  // for a selection start that equals the number of characters.
  return p_.formats[std::min(i, p_.formats.size() - 1)];
}

// Without a selection nothing changes, and no format is remembered for the caret. However many
// characters change, the host gets one report, and none when they all had the format already. The
// loop stays inside the list because the selection is clamped to its size.
template <class F>
void RichTextBox::FormatSelection(F change) {
  bool any = false;
  for (int i = p_.sel_start; i < p_.sel_start + p_.sel_length; ++i) {
    CharFormat& f = p_.formats[static_cast<size_t>(i)];
    const CharFormat before = f;
    change(f);
    any = any || !(before == f);
  }
  if (any) Changed(Prop::kTextFormat);
}

void RichTextBox::SetSelColor(Color c) {
  FormatSelection([c](CharFormat& f) { f.color = c; });
}
void RichTextBox::SetSelBold(bool on) {
  FormatSelection([on](CharFormat& f) { f.bold = on; });
}
void RichTextBox::SetSelItalic(bool on) {
  FormatSelection([on](CharFormat& f) { f.italic = on; });
}
void RichTextBox::SetSelUnderline(bool on) {
  FormatSelection([on](CharFormat& f) { f.underline = on; });
}
void RichTextBox::SetSelFontSize(double points) {
  FormatSelection([points](CharFormat& f) { f.size = points; });
}
void RichTextBox::SetFormats(std::vector<CharFormat> formats) {
  // A list of another length is dropped without a word, since it would break the rule of one
  // format per character.
  if (formats.size() != p_.formats.size() || formats == p_.formats) return;
  p_.formats = std::move(formats);
  Changed(Prop::kTextFormat);
}
void RichTextBox::SetLocked(bool on) {
  if (Assign(p_.locked, on)) Changed(Prop::kStyle);
}
void RichTextBox::SetScrollBars(int s) {
  if (Assign(p_.scroll_bars, s)) Changed(Prop::kStyle);
}
void RichTextBox::SetBorderStyle(int s) {
  if (Assign(p_.border_style, s)) Changed(Prop::kStyle);
}
void RichTextBox::SetContextMenu(bool on) {
  if (Assign(p_.context_menu, on)) Changed(Prop::kStyle);
}
void RichTextBox::HideCaret() {
  p_.caret_hidden = true;
  Changed(Prop::kStyle);
}

// ---- CommandButton ----

void CommandButton::Init() {}

void CommandButton::SetCaption(const std::string& c) {
  if (Assign(text_, c)) Changed(Prop::kCaption);
}

void CommandButton::HostHover(bool on) {
  // Repeated reports of the same state stop here, so OnHover runs once on entering and once on
  // leaving.
  if (!Assign(p_.hover, on)) return;
  Changed(Prop::kHover);
  Invoke(OnHover, on);
}

void CommandButton::SetHoverForeColor(Color c) {
  if (Assign(p_.hover_fore, c)) Changed(Prop::kHover);
}

// ---- Line ----

void Line::Init() {}

void Line::SetPoints(Twips x1, Twips y1, Twips x2, Twips y2) {
  if (x1 == p_.x1 && y1 == p_.y1 && x2 == p_.x2 && y2 == p_.y2) return;
  p_.x1 = x1;
  p_.y1 = y1;
  p_.x2 = x2;
  p_.y2 = y2;
  // Before the report, so a host that reads the bounds on it finds the new box.
  UpdateBounds();
  Changed(Prop::kGeometry);
}

// The line from (300, 100) to (100, 400) gets left 100, top 100, width 200 and height 300. The box
// loses the direction of the line, so the end points are kept beside it.
void Line::UpdateBounds() {
  SetBoundsDirect({std::min(p_.x1, p_.x2), std::min(p_.y1, p_.y2), std::abs(p_.x2 - p_.x1),
                   std::abs(p_.y2 - p_.y1)});
}

void Line::SetBorderColor(Color c) {
  if (Assign(p_.color, c)) Changed(Prop::kStyle);
}
void Line::SetBorderWidth(int w) {
  // A width of 0 or less is stored as 1, so setting 0 on a line of width 1 changes nothing.
  if (Assign(p_.width, std::max(1, w))) Changed(Prop::kStyle);
}

// ---- Shape ----

void Shape::Init() {}

void Shape::SetShape(ShapeKind s) {
  if (Assign(p_.shape, s)) Changed(Prop::kStyle);
}
void Shape::SetFillColor(Color c) {
  if (Assign(p_.fill_color, c)) Changed(Prop::kStyle);
}
void Shape::SetFillStyle(int s) {
  if (Assign(p_.fill_style, s)) Changed(Prop::kStyle);
}
void Shape::SetBorderColor(Color c) {
  if (Assign(p_.border_color, c)) Changed(Prop::kStyle);
}
void Shape::SetBorderWidth(int w) {
  if (Assign(p_.border_width, std::max(1, w))) Changed(Prop::kStyle);
}
void Shape::SetBorderStyle(int s) {
  if (Assign(p_.border_style, s)) Changed(Prop::kStyle);
}
void Shape::SetBackStyle(int s) {
  if (Assign(p_.back_style, s)) Changed(Prop::kBackStyle);
}

// ---- ListBox ----

void ListBox::Init() {}

void ListBox::AddItem(const std::string& item, int index) {
  // An index out of range, negative ones included, appends.
  if (index < 0 || index > ListCount()) index = ListCount();
  items_.insert(items_.begin() + index, item);
  // Keeps the same entry selected: with 2 selected, an insertion at 2 makes it 3. Without a
  // selection the -1 stays, as the index is at least 0 here. No Click is raised, since the choice
  // itself is the same.
  if (p_.list_index >= index) ++p_.list_index;
  Changed(Prop::kItems);
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) return;
  items_.erase(items_.begin() + index);
  // Removing the selected entry leaves none selected; removing one before it moves the index, so 3
  // becomes 2 when entry 1 goes. Neither raises Click.
  if (p_.list_index == index) {
    p_.list_index = -1;
  } else if (p_.list_index > index) {
    --p_.list_index;
  }
  Changed(Prop::kItems);
}

void ListBox::Clear() {
  items_.clear();
  p_.list_index = -1;
  Changed(Prop::kItems);
}

void ListBox::SetList(int i, const std::string& text) {
  if (i < 0 || i >= ListCount() || items_[static_cast<size_t>(i)] == text) return;
  items_[static_cast<size_t>(i)] = text;
  Changed(Prop::kItems);
}

void ListBox::SetListIndex(int i) {
  // -1 is valid and clears the selection; other values outside the list are ignored.
  if (i < -1 || i >= ListCount()) return;
  if (!Assign(p_.list_index, i)) return;
  Changed(Prop::kSelection);
  // RaiseClick asks TakesInput, so a disabled or hidden list changes its selection without the
  // event.
  RaiseClick();
}

void ListBox::HostSelected(int i) {
  if (i < -1 || i >= ListCount()) return;
  // The widget already shows this entry, so there is only the event and no kSelection report.
  if (Assign(p_.list_index, i)) RaiseClick();
}

// ---- ComboBox ----

void ComboBox::Init() {}

void ComboBox::AddItem(const std::string& item, int index) {
  if (index < 0 || index > ListCount()) index = ListCount();
  items_.insert(items_.begin() + index, item);
  if (p_.list_index >= index) ++p_.list_index;
  Changed(Prop::kItems);
}

void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) return;
  items_.erase(items_.begin() + index);
  if (p_.list_index == index) {
    p_.list_index = -1;
  } else if (p_.list_index > index) {
    --p_.list_index;
  }
  Changed(Prop::kItems);
}

void ComboBox::Clear() {
  items_.clear();
  p_.list_index = -1;
  // The text goes with the entries, but without Change.
  text_.clear();
  Changed(Prop::kItems);
}

void ComboBox::SetListIndex(int i) {
  if (i < -1 || i >= ListCount()) return;
  if (!Assign(p_.list_index, i)) return;
  // Set before Click is raised, so a handler that reads the text gets the chosen entry. The text
  // changes here without a Change event.
  text_ = i >= 0 ? List(i) : std::string();
  Changed(Prop::kSelection);
  RaiseClick();
}

void ComboBox::HostSelected(int i) {
  if (i < -1 || i >= ListCount()) return;
  if (!Assign(p_.list_index, i)) return;
  text_ = i >= 0 ? List(i) : std::string();
  RaiseClick();
}

void ComboBox::SetText(const std::string& t) {
  if (!Assign(text_, t)) return;
  Changed(Prop::kCaption);
  RaiseChange();
}

void ComboBox::HostTextEdited(const std::string& t) {
  if (Assign(text_, t)) RaiseChange();
}

void ComboBox::SetStyle(int s) {
  if (Assign(p_.style, s)) Changed(Prop::kStyle);
}
void ComboBox::SetLocked(bool on) {
  if (Assign(p_.locked, on)) Changed(Prop::kStyle);
}

// ---- OptionButton ----

void OptionButton::Init() {}

void OptionButton::SetCaption(const std::string& c) {
  if (Assign(text_, c)) Changed(Prop::kCaption);
}

// Turning a button on turns the others of its group off, and Click comes last, when the group is
// settled. The calls for the others return at the test of `on`, so they neither click nor go round
// the group again.
void OptionButton::SetValue(bool on) {
  if (!Assign(p_.value, on)) return;
  Changed(Prop::kValue);
  if (!on) return;
  // The group is the option buttons with the same container, so two frames on one window hold
  // independent groups.
  const auto& sibs = Container() ? Container()->Children() : form().Children();
  for (Control* c : sibs) {
    if (c != this && c->kind() == Kind::kOptionButton) {
      static_cast<OptionButton*>(c)->SetValue(false);
    }
  }
  RaiseClick();
}

void OptionButton::UserClick() {
  // A click on a button that is already on still raises Click, though nothing changes. In the
  // other case SetValue raises it, so there is one Click either way.
  if (p_.value) {
    RaiseClick();
  } else {
    SetValue(true);
  }
}

// ---- CheckBox ----

void CheckBox::Init() {}

void CheckBox::SetCaption(const std::string& c) {
  if (Assign(text_, c)) Changed(Prop::kCaption);
}

void CheckBox::SetValue(int v) {
  // Values outside 0 to 2 are pulled in: 7 is stored as 2. Click follows a change made by code as
  // well as one by the learner.
  if (!Assign(p_.value, Clamp(v, 0, 2))) return;
  Changed(Prop::kValue);
  RaiseClick();
}

// A click goes from 1 to 0, and from 0 or 2 to 1; the value 2 can only come from code.
void CheckBox::UserClick() { SetValue(p_.value == 1 ? 0 : 1); }

// ---- Frame ----

void Frame::Init() {}

void Frame::SetCaption(const std::string& c) {
  if (Assign(text_, c)) Changed(Prop::kCaption);
}
void Frame::SetBorderStyle(int s) {
  if (Assign(p_.border_style, s)) Changed(Prop::kStyle);
}

// ---- Slider ----

void Slider::Init() {}

void Slider::SetRange(int min, int max) {
  if (max < min) std::swap(min, max);
  if (min == p_.min && max == p_.max) return;
  p_.min = min;
  p_.max = max;
  // A value outside the new range moves to its nearest end without a Change event: 80 becomes 50
  // when the range shrinks to 0 to 50.
  p_.value = Clamp(p_.value, min, max);
  Changed(Prop::kStyle);
  Changed(Prop::kValue);
}

// Code moving the slider raises no event; those come from HostScrolled and HostChanged.
void Slider::SetValue(int v) {
  if (Assign(p_.value, Clamp(v, p_.min, p_.max))) Changed(Prop::kValue);
}

void Slider::SetSteps(int small_change, int large_change) {
  p_.small_change = small_change;
  p_.large_change = large_change;
  Changed(Prop::kStyle);
}
void Slider::SetTickFrequency(int f) {
  if (Assign(p_.tick_frequency, f)) Changed(Prop::kStyle);
}
void Slider::SetOrientation(int o) {
  if (Assign(p_.orientation, o)) Changed(Prop::kStyle);
}

void Slider::HostScrolled(int v) {
  // Stored even when the slider takes no input, so it agrees with the widget; just the event is
  // held back. There is no comparison, so a repeated value raises the event again.
  p_.value = Clamp(v, p_.min, p_.max);
  if (TakesInput()) Invoke(OnScroll);
}

void Slider::HostChanged(int v) {
  p_.value = Clamp(v, p_.min, p_.max);
  if (TakesInput()) RaiseChange();
}

// ---- ProgressBar ----

void ProgressBar::Init() {}

void ProgressBar::SetRange(double min, double max) {
  if (max < min) std::swap(min, max);
  p_.min = min;
  p_.max = max;
  // Here the value is pulled into the range, whereas SetValue refuses one outside it: 30 becomes
  // 50 under a range of 50 to 100.
  p_.value = std::max(min, std::min(p_.value, max));
  Changed(Prop::kValue);
}

void ProgressBar::SetValue(double v) {
  // Values outside the range are refused, as the control does.
  if (v < p_.min || v > p_.max) return;
  if (Assign(p_.value, v)) Changed(Prop::kValue);
}

// ---- TreeView ----

void TreeView::Init() {}

TreeView::~TreeView() = default;

// Counts from 1 in the order of adding, not of display. It is looked up on each call, so it drops
// by one when a node added earlier is removed.
int TreeNode::Index() const {
  const auto& order = tree_->order_;
  auto it = std::find(order.begin(), order.end(), this);
  return static_cast<int>(it - order.begin()) + 1;
}

void TreeNode::SetText(const std::string& t) {
  if (Assign(text_, t)) tree_->ItemsChanged();
}
void TreeNode::SetImage(const std::string& image) {
  if (Assign(image_, image)) tree_->ItemsChanged();
}
void TreeNode::SetForeColor(Color c) {
  if (Assign(fore_color_, c)) tree_->ItemsChanged();
}
void TreeNode::SetBold(bool on) {
  if (Assign(bold_, on)) tree_->ItemsChanged();
}
void TreeNode::SetExpanded(bool on) {
  // OnExpand and OnCollapse are left to HostExpanded; code opening a node raises neither.
  if (Assign(expanded_, on)) tree_->ItemsChanged();
}
bool TreeNode::Selected() const { return tree_->selected_ == this; }
void TreeNode::SetSelected(bool on) {
  if (on) {
    tree_->SetSelectedItem(this);
  } else if (Selected()) {
    tree_->SetSelectedItem(nullptr);
  }
}

TreeNode* TreeNode::Next() const {
  const auto& sibs = tree_->SiblingList(parent_);
  auto it = std::find(sibs.begin(), sibs.end(), this);
  return (it == sibs.end() || it + 1 == sibs.end()) ? nullptr : *(it + 1);
}

TreeNode* TreeNode::Previous() const {
  const auto& sibs = tree_->SiblingList(parent_);
  auto it = std::find(sibs.begin(), sibs.end(), this);
  return (it == sibs.end() || it == sibs.begin()) ? nullptr : *(it - 1);
}

std::string TreeNode::FullPath() const {
  std::string path = text_;
  // Built from the node upwards: with "/" as separator, "c" below "b" below "a" grows from "c" to
  // "b/c" to "a/b/c".
  for (const TreeNode* p = parent_; p; p = p->parent_) path = p->text_ + tree_->p_.separator + path;
  return path;
}

// While a batch is open the change is only noted, so a hundred additions cost the host one
// rebuild.
void TreeView::ItemsChanged() {
  if (batches_ > 0) {
    held_change_ = true;
    return;
  }
  Changed(Prop::kItems);
}

TreeView::Batch::~Batch() {
  // With nested batches the outermost one reports, and only if something changed meanwhile.
  if (--tree_.batches_ == 0 && tree_.held_change_) {
    tree_.held_change_ = false;
    tree_.Changed(Prop::kItems);
  }
}

// A null parent stands for the top level. The result is the live list, so inserting or erasing in
// it changes the tree.
std::vector<TreeNode*>& TreeView::SiblingList(TreeNode* parent) {
  return parent ? parent->children_ : roots_;
}

TreeNode* TreeView::Add(TreeNode* relative, TreeRelation relation, const std::string& key,
                        const std::string& text, const std::string& image) {
  // Keys are unique in the tree, except the empty one, which any number of nodes may have. A
  // refused addition returns null and leaves the tree as it was.
  if (!key.empty() && NodeByKey(key)) return nullptr;
  if (relative && &relative->Tree() != this) return nullptr;
  TreeNode* parent = nullptr;
  // kChild puts the node below `relative`, other relations beside it; without a relative it
  // becomes a top node.
  if (relative) parent = relation == TreeRelation::kChild ? relative : relative->parent_;
  std::vector<TreeNode*>& sibs = SiblingList(parent);
  auto node = std::unique_ptr<TreeNode>(new TreeNode(*this, parent, key, text, image));
  TreeNode* n = node.get();
  // The end is the default place, also for kChild. With siblings a and c, kNext of a inserts at
  // position 1, between them.
  auto pos = sibs.end();
  if (relative && (relation == TreeRelation::kNext || relation == TreeRelation::kPrevious)) {
    pos = std::find(sibs.begin(), sibs.end(), relative);
    if (relation == TreeRelation::kNext && pos != sibs.end()) ++pos;
  } else if (relation == TreeRelation::kFirst) {
    pos = sibs.begin();
  }
  sibs.insert(pos, n);
  nodes_.push_back(std::move(node));
  // Appended whatever the place among the siblings, so a new node's Index() equals the number of
  // nodes.
  order_.push_back(n);
  ItemsChanged();
  return n;
}

TreeNode* TreeView::Add(const std::string& relative_key, TreeRelation relation,
                        const std::string& key, const std::string& text, const std::string& image) {
  TreeNode* rel = nullptr;
  if (!relative_key.empty()) {
    rel = NodeByKey(relative_key);
    // A key that names no node refuses the addition; just an empty one means the top level.
    if (!rel) return nullptr;
  }
  return Add(rel, relation, key, text, image);
}

// Takes the children out first, each call erasing its node from the parent's list, which is what
// ends the loop. Each node removed makes a report of its own, so a large branch is better removed
// inside a Batch.
void TreeView::Remove(TreeNode* node) {
  if (!node || &node->Tree() != this) return;
  while (!node->children_.empty()) Remove(node->children_.back());
  // The pointers in the sibling list, the order and the selection have to go before nodes_ lets go
  // of the node, which destroys it. Pointers that callers kept are then invalid.
  auto& sibs = SiblingList(node->parent_);
  sibs.erase(std::remove(sibs.begin(), sibs.end(), node), sibs.end());
  order_.erase(std::remove(order_.begin(), order_.end(), node), order_.end());
  if (selected_ == node) selected_ = nullptr;
  nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                              [node](const auto& p) { return p.get() == node; }),
               nodes_.end());
  ItemsChanged();
}

void TreeView::Clear() {
  roots_.clear();
  order_.clear();
  selected_ = nullptr;
  nodes_.clear();
  ItemsChanged();
}

// The counterpart of Index(): 1 is the first node added, and 0 or a number past the last gives
// null.
TreeNode* TreeView::Node(int index) const {
  if (index < 1 || index > NodeCount()) return nullptr;
  return order_[static_cast<size_t>(index - 1)];
}

TreeNode* TreeView::NodeByKey(const std::string& key) const {
  // Nodes without a key cannot be found by key, as several may share the empty one.
  if (key.empty()) return nullptr;
  for (TreeNode* n : order_) {
    if (n->key_ == key) return n;
  }
  return nullptr;
}

void TreeView::SetSelectedItem(TreeNode* node) {
  if (node && &node->Tree() != this) return;
  // Selecting the selected node again ends here, so ancestors closed in the meantime stay closed.
  if (selected_ == node) return;
  selected_ = node;
  // A selected node is made visible: its ancestors open.
  for (TreeNode* p = node ? node->parent_ : nullptr; p; p = p->parent_) p->expanded_ = true;
  // This one report stands for the selection and the opened ancestors; no expand or click handler
  // runs.
  Changed(Prop::kSelection);
}

void TreeView::SetIndentation(Twips t) {
  if (Assign(p_.indentation, t)) Changed(Prop::kStyle);
}
void TreeView::SetLineStyle(int s) {
  if (Assign(p_.line_style, s)) Changed(Prop::kStyle);
}

void TreeView::SetImageFile(const std::string& key, const std::string& path) {
  for (auto& [k, v] : p_.images) {
    if (k == key) {
      v = path;
      Changed(Prop::kItems);
      return;
    }
  }
  // Reached for a new key; a known key had its path replaced above, so a key occurs once in the
  // list.
  p_.images.emplace_back(key, path);
  Changed(Prop::kItems);
}

std::string TreeView::ImageFile(const std::string& key) const {
  for (const auto& [k, v] : p_.images) {
    if (k == key) return v;
  }
  return {};
}

void TreeView::RaiseNodeClick(TreeNode& node) {
  if (!TakesInput() || &node.Tree() != this) return;
  // Set directly, as the host shows the selection already. The click is raised below even for a
  // node that was selected before.
  if (selected_ != &node) selected_ = &node;
  Invoke(OnNodeClick, node);
}

void TreeView::HostExpanded(TreeNode& node, bool expanded) {
  // Stops a report of a state the node already has, such as one the host sends back after
  // SetExpanded.
  if (!Assign(node.expanded_, expanded)) return;
  Invoke(expanded ? OnExpand : OnCollapse, node);
}

}  // namespace ui
