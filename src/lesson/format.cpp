/*
 * Cuts lesson text into records, fields, items and subfields, and builds the changed text back up.
 * Two kinds of cutting carry it: SplitBounded for the "*" and "^" lists, whose separators also
 * stand at both ends, and NthPos with NthPiece for the "#" and "$" lists, where a piece is known
 * by its number. Functions that give a string_view point into the caller's text, which has to
 * outlive the result; those that write return a new string and leave their input alone. No state
 * is kept between calls.
 */
#include "lesson/format.h"

#include "common/number.h"
#include "common/text.h"

namespace lesson {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Splits text at sep: a leading sep opens the first piece, a trailing one
// closes the last; pieces between two neighbouring seps may be empty.
std::vector<std::string_view> SplitBounded(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  std::size_t begin = (text.front() == sep) ? 1 : 0;
  // After a closing sep begin equals the size and the loop ends, so no empty piece follows it:
  // "^a^^b^" gives "a", "" and "b".
  while (begin < text.size()) {
    const std::size_t end = text.find(sep, begin);
    if (end == npos) {
      pieces.push_back(text.substr(begin));
      break;
    }
    pieces.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return pieces;
}

// k counts from 1, and npos comes back when s holds fewer than k of c. Inside the loop npos means
// that nothing is found yet, so the first search starts at 0 and later ones just past the last
// hit.
std::size_t NthPos(std::string_view s, char c, int k) {
  if (k < 1) return npos;
  std::size_t p = npos;
  for (int i = 0; i < k; ++i) {
    p = s.find(c, p == npos ? 0 : p + 1);
    if (p == npos) return npos;
  }
  return p;
}

// Piece k (0-based) of s cut at c: between the k-th and (k+1)-th c.
std::string_view NthPiece(std::string_view s, char c, int k) {
  if (k < 0) return {};
  std::size_t begin = 0;
  if (k > 0) {
    const std::size_t p = NthPos(s, c, k);
    if (p == npos) return {};
    // May equal the size when s ends with c; substr allows that and gives an empty piece. For
    // "a#b#" and k = 2, p is 3 and begin is 4.
    begin = p + 1;
  }
  const std::size_t end = s.find(c, begin);
  return s.substr(begin, end == npos ? npos : end - begin);
}

// k must not be negative; ReplaceField and ReplaceSubfield return early for that.
std::string ReplaceNthPiece(std::string_view s, char c, int k, std::string_view value) {
  std::string out(s);
  int count = 0;
  for (char ch : out) count += (ch == c) ? 1 : 0;
  // Padding makes sure the k-th separator exists, since npos + 1 below would wrap to 0 and
  // overwrite the first piece. "a#b" with k = 3 and value "x" grows to "a#b##" and ends as
  // "a#b##x".
  if (count < k) out.append(static_cast<std::size_t>(k - count), c);
  const std::size_t begin = (k == 0) ? 0 : NthPos(out, c, k) + 1;
  std::size_t end = out.find(c, begin);
  if (end == npos) end = out.size();
  out.replace(begin, end - begin, value);
  return out;
}

// The numbers of a region text: the first three "/" separate four pieces,
// each read as its longest leading number.
void ReadFour(std::string_view text, double* v[4]) {
  std::size_t begin = 0;
  for (int i = 0; i < 4; ++i) {
    if (begin > text.size()) {
      *v[i] = 0;
      continue;
    }
    // The fourth piece runs to the end of the text, so the closing "/" of an underline stays in
    // it, behind the number.
    std::size_t end = (i < 3) ? text.find('/', begin) : npos;
    std::string_view piece = text.substr(begin, end == npos ? npos : end - begin);
    *v[i] = common::Val(piece);
    // One past the size marks the text as used up, and the remaining numbers become 0: "12/34"
    // reads as 12, 34, 0, 0. A begin equal to the size is still a piece, an empty one.
    begin = (end == npos) ? text.size() + 1 : end + 1;
  }
}

}  // namespace

namespace {
bool IsBlankPiece(std::string_view s) { return s.find_first_not_of(" \t\r\n") == npos; }
}  // namespace

std::vector<std::string_view> CutRecords(std::string_view lesson_text) {
  std::vector<std::string_view> records = SplitBounded(lesson_text, '*');
  // Line breaks or blanks before the first "*" or after the last one (a file
  // touched by a text editor) are not sentences.
  if (lesson_text.find('*') != npos) {
    // Testing the outer character keeps a blank record that stands between two "*", so the
    // sentences after it keep their numbers. "\n*A*\n" is cut into three pieces and ends as just
    // "A".
    if (lesson_text.front() != '*' && !records.empty() && IsBlankPiece(records.front())) {
      records.erase(records.begin());
    }
    if (lesson_text.back() != '*' && !records.empty() && IsBlankPiece(records.back())) {
      records.pop_back();
    }
  }
  return records;
}

int SentenceCount(std::string_view lesson_text) {
  return static_cast<int>(CutRecords(lesson_text).size());
}

std::string JoinRecords(const std::vector<std::string>& records) {
  std::string out = "*";
  for (const auto& r : records) {
    out += r;
    out += '*';
  }
  return out;
}

std::optional<std::string_view> RecordAt(std::string_view lesson_text, int index1) {
  // Cuts the whole text on each call, so a loop over the sentences is cheaper on one CutRecords
  // result. The returned view outlives this local vector because it points into lesson_text.
  const auto records = CutRecords(lesson_text);
  if (index1 < 1 || index1 > static_cast<int>(records.size())) return std::nullopt;
  return records[static_cast<std::size_t>(index1 - 1)];
}

bool NeedsFixUp(std::string_view record) { return record.find("#######") == npos; }

std::string FixUpRecord(std::string_view record) {
  // The appended run itself holds seven "#", so a second pass returns the record unchanged.
  if (!NeedsFixUp(record)) return std::string(record);
  if (HasFinalKeyMark(record)) {
    std::string out(record.substr(0, record.size() - kKeySentenceMark.size()));
    out += kFixUpRun;
    out += kKeySentenceMark;
    return out;
  }
  std::string out(record);
  out += kFixUpRun;
  return out;
}

std::size_t SeparatorPos(std::string_view record, int k) { return NthPos(record, '#', k); }

int FieldCount(std::string_view record) {
  int n = 1;
  for (char c : record) n += (c == '#') ? 1 : 0;
  return n;
}

std::string_view Field(std::string_view record, int k) { return NthPiece(record, '#', k); }

std::string ReplaceField(std::string_view record, int k, std::string_view value) {
  if (k < 0) return std::string(record);
  return ReplaceNthPiece(record, '#', k, value);
}

std::string_view AfterFirstField(std::string_view record) {
  const std::size_t p = record.find('#');
  return p == npos ? std::string_view{} : record.substr(p);
}

double StartTimeOf(std::string_view record) { return common::Val(Field(record, field::StartTime)); }
double EndTimeOf(std::string_view record) { return common::Val(Field(record, field::EndTime)); }

bool HasNoRecording(std::string_view record) { return record.find(kNoRecordingTimes) != npos; }

std::vector<std::string_view> TokenItems(std::string_view english_tokens) {
  // Blank items are kept here, unlike the blank outer pieces in CutRecords: a blank between two
  // words is an item of its own.
  return SplitBounded(english_tokens, '^');
}

std::string JoinTokenItems(const std::vector<std::string>& items) {
  std::string out = "^";
  for (const auto& item : items) {
    out += item;
    out += '^';
  }
  return out;
}

bool IsWordItem(std::string_view item) { return item.find('$') != npos; }

// Without a "$" find gives npos, and substr then takes the whole item.
std::string_view ItemDisplayText(std::string_view item) { return item.substr(0, item.find('$')); }

bool IsNewWord(std::string_view item) { return item.find(kNewWordMark) != npos; }

std::string_view Subfield(std::string_view item, int k) { return NthPiece(item, '$', k); }

WordItem ParseWordItem(std::string_view item) {
  WordItem w;
  w.SurfaceText = std::string(Subfield(item, 0));
  w.Headword = std::string(Subfield(item, 1));
  w.NewWordMark = std::string(Subfield(item, 2));
  w.ClickRegion = std::string(Subfield(item, 3));
  w.RegionUnderline = std::string(Subfield(item, 4));
  return w;
}

std::string ReplaceSubfield(std::string_view item, int k, std::string_view value) {
  if (k < 0) return std::string(item);
  return ReplaceNthPiece(item, '$', k, value);
}

std::string MakeWordItem(std::string_view word, std::string_view headword) {
  std::string out(word);
  out += '$';
  out += headword;
  // The first "$" closes the headword and five empty subfields follow, which makes seven:
  // "go$go$$$$$".
  out += "$$$$$";
  return out;
}

std::string ToggleNewWordMark(std::string_view item) {
  const std::size_t p = NthPos(item, '$', 2);
  if (p == npos) return std::string(item);
  std::string out(item);
  // Compares and erases by the mark's byte length, as "◆" takes several bytes in UTF-8. In
  // "go$go$$$$$" the second "$" is at 5, so the mark goes in at 6 and gives "go$go$◆$$$$"; the
  // next toggle takes it out again.
  if (item.substr(p + 1, kNewWordMark.size()) == kNewWordMark) {
    out.erase(p + 1, kNewWordMark.size());
  } else {
    out.insert(p + 1, kNewWordMark);
  }
  return out;
}

int NewWordCount(std::string_view lesson_text) {
  return static_cast<int>(common::CountOf(lesson_text, kNewWordMark));
}

Region ReadClickRegion(std::string_view click_region) {
  Region r;
  double* v[4] = {&r.Left, &r.Top, &r.Width, &r.Height};
  ReadFour(click_region, v);
  return r;
}

Underline ReadRegionUnderline(std::string_view region_underline) {
  Underline u;
  // The order follows the stored text, both x values before both y values, not point by point.
  double* v[4] = {&u.X1, &u.X2, &u.Y1, &u.Y2};
  ReadFour(region_underline, v);
  return u;
}

PlacedRegion ScaleRegion(const Region& stored, double zoom, double dpi_ratio) {
  PlacedRegion p;
  if (stored.Left != 0) p.Left = zoom * stored.Left;
  if (stored.Top != 0) p.Top = zoom * stored.Top;
  // The 30 is added before zooming, so it grows with the page: width 100 at zoom 2 and dpi_ratio 1
  // gives 260.
  if (stored.Width != 0) p.Width = zoom * (stored.Width + 30 * dpi_ratio);
  if (stored.Height != 0) p.Height = zoom * stored.Height;
  return p;
}

Underline ScaleUnderline(std::string_view region_underline, const Region& placed, double zoom,
                         double dpi_ratio) {
  if (region_underline.empty()) {
    // placed already includes the zoom, so it is not applied again; passing the stored region
    // would put the line in the wrong place at any zoom but 1. Top 200 and height 60 at dpi_ratio
    // 1 give y = 245.
    const double y = placed.Top + placed.Height - 15 * dpi_ratio;
    return Underline{placed.Left, placed.Left + placed.Width, y, y};
  }
  const Underline u = ReadRegionUnderline(region_underline);
  return Underline{zoom * u.X1, zoom * u.X2, zoom * u.Y1, zoom * u.Y2};
}

std::string RegionText(const Region& r) {
  return common::NumberText(r.Left) + "/" + common::NumberText(r.Top) + "/" +
         common::NumberText(r.Width) + "/" + common::NumberText(r.Height);
}

std::string UnderlineText(const Underline& u) {
  return common::NumberText(u.X1) + "/" + common::NumberText(u.X2) + "/" +
         common::NumberText(u.Y1) + "/" + common::NumberText(u.Y2) + "/";
}

bool HasFinalKeyMark(std::string_view record) {
  // The size test comes first because the subtraction is unsigned and would wrap for a record
  // shorter than the mark.
  return record.size() >= kKeySentenceMark.size() &&
         record.substr(record.size() - kKeySentenceMark.size()) == kKeySentenceMark;
}

bool HasKeyMarkAnywhere(std::string_view record) { return record.find('@') != npos; }

bool HasKeyMarkAfterFirstField(std::string_view record) {
  return AfterFirstField(record).find('@') != npos;
}

std::string_view WithoutFinalKeyMark(std::string_view record) {
  return HasFinalKeyMark(record) ? record.substr(0, record.size() - kKeySentenceMark.size())
                                 : record;
}

std::string ToggleKeyMark(std::string_view record) {
  if (HasFinalKeyMark(record)) return std::string(WithoutFinalKeyMark(record));
  std::string out(record);
  out += kKeySentenceMark;
  return out;
}

bool LessonHasKeySentences(std::string_view lesson_text) { return lesson_text.find('@') != npos; }

std::string MakeNoteRecord(std::string_view source_record, std::string_view course,
                           std::string_view lesson_number) {
  // The key mark is taken off and put back behind the source, because HasFinalKeyMark looks at the
  // end alone. "A#B@#" with course "C" and lesson "3" becomes "A#B#C~3#@#".
  std::string out(WithoutFinalKeyMark(source_record));
  out += '#';
  out += course;
  out += '~';
  out += lesson_number;
  out += '#';
  if (HasFinalKeyMark(source_record)) out += kKeySentenceMark;
  return out;
}

std::optional<NoteSource> ReadNoteSource(std::string_view record) {
  const std::size_t tilde = record.rfind('~');
  if (tilde == npos) return std::nullopt;
  const std::size_t hash_before = record.rfind('#', tilde);
  const std::size_t course_begin = (hash_before == npos) ? 0 : hash_before + 1;
  // Stops the lesson at the "#" that closes the source, which keeps a key mark behind it out of
  // the number: "A#B#C~3#@#" gives "C" and "3".
  const std::size_t hash_after = record.find('#', tilde + 1);
  NoteSource s;
  s.Course = std::string(record.substr(course_begin, tilde - course_begin));
  s.Lesson =
      std::string(record.substr(tilde + 1, hash_after == npos ? npos : hash_after - tilde - 1));
  return s;
}

// A record with "}}" passes this test as well as HasNearFlashMark.
bool HasFlashMark(std::string_view record) { return record.find('}') != npos; }
bool HasNearFlashMark(std::string_view record) { return record.find("}}") != npos; }
bool HasPictureSlotMark(std::string_view record) {
  return AfterFirstField(record).find('|') != npos;
}
bool HasPictureMark(std::string_view record) { return AfterFirstField(record).find('{') != npos; }
bool HasSpacingMark(std::string_view record) { return record.find('`') != npos; }
bool HasSpacingMarkAfterFirstField(std::string_view record) {
  return AfterFirstField(record).find('`') != npos;
}

std::string NewRecord(std::string_view english_tokens, std::string_view chinese_text) {
  std::string out(english_tokens);
  out += '#';
  out += chinese_text;
  // The first "#" of the run that follows completes "#0#0#", so HasNoRecording is true for a new
  // record.
  out += "#0#0";
  out += kFixUpRun;
  return out;
}

// Meant for one value before it is put into a record; run over a whole record it would turn the
// separators into text. Going byte by byte is sound in UTF-8, where no byte of a multi-byte
// character equals an ASCII one.
std::string SanitizeFreeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '*':
        out += "＊";
        break;
      case '#':
        out += "＃";
        break;
      case '^':
        out += "＾";
        break;
      case '$':
        out += "＄";
        break;
      case '~':
        out += "～";
        break;
      case '@':
        out += "＠";
        break;
      // The tail marks: every free-text field lies after the record's first
      // "#", where the readers of all four look for them.
      case '|':
        out += "｜";
        break;
      case '{':
        out += "｛";
        break;
      case '}':
        out += "｝";
        break;
      case '`':
        out += "｀";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

// ---- Merging neighbouring sentences ------------------------------------

std::optional<std::string> MergeRecords(std::string_view earlier, std::string_view later,
                                        bool note_records) {
  std::optional<NoteSource> source;
  if (note_records) {
    // Both sources are read before anything is built, so a refused merge returns early. Without
    // note_records source stays empty, and the last step adds none.
    source = ReadNoteSource(earlier);
    const auto other = ReadNoteSource(later);
    if (!source || !other || source->Course != other->Course || source->Lesson != other->Lesson)
      return std::nullopt;
  }
  std::vector<std::string> items;
  for (std::string_view item : TokenItems(Field(earlier, field::EnglishTokens)))
    items.emplace_back(item);
  // A word at the end of the earlier sentence keeps a blank before the
  // later one's first token.
  if (!items.empty() && !items.back().empty() && items.back().back() == '$')
    items.emplace_back(" ");
  for (std::string_view item : TokenItems(Field(later, field::EnglishTokens)))
    items.emplace_back(item);
  // With "^go$go$$$$$^#A#1#2" and "^on^#B#3#4" the text becomes "^go$go$$$$$^ ^on^#A B#1#4#",
  // followed by the thirteen "#".
  std::string merged = JoinTokenItems(items);
  merged += '#';
  merged += Field(earlier, field::ChineseText);
  merged += ' ';
  merged += Field(later, field::ChineseText);
  merged += '#';
  merged += Field(earlier, field::StartTime);
  merged += '#';
  merged += Field(later, field::EndTime);
  merged += '#';
  merged += Field(earlier, field::SentenceNote);
  merged += Field(later, field::SentenceNote);
  merged += kFixUpRun;
  // The source goes behind the run, where ReadNoteSource finds it by the last "~" even if the
  // English holds one. merged ends in "##", so MakeNoteRecord adds no key mark.
  if (source) return MakeNoteRecord(merged, source->Course, source->Lesson);
  return merged;
}

}  // namespace lesson
