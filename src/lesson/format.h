#pragma once
// The lesson file format: the one definition that every reader and writer of
// lesson text uses.
//
// A lesson text is "*", then each sentence record followed by "*" ("*" alone
// is a lesson without sentences). A record is a list of fields separated by
// "#":
//   0 EnglishTokens  "^" item "^" item ... "^"
//   1 ChineseText    2 StartTime   3 EndTime (seconds, "0" = not set)
//   4 SentenceNote   5 DictationPassed ("1" or empty)   7 OrderScore
//   11 SpeakerName   6, 8-10, 12-16 empty
// Marks follow the standard fields: "@#" at the end (key sentence), a note
// source "#<course>~<lesson>#" in notebook lessons, and the tail marks "}",
// "}}", "|", "{" and "`".
//
// A word item of EnglishTokens has seven "$"-separated subfields: SurfaceText,
// Headword, NewWordMark ("◆" or empty), ClickRegion ("l/t/w/h"),
// RegionUnderline ("x1/x2/y1/y2/" or empty), and two empty ones. An item
// without "$" (blanks, punctuation) is shown as it is.
//
// Every scan here is bounded by the end of its text: malformed text (no
// leading or trailing "*", no "^" around the tokens) is read as what is there.
// Positions are byte offsets into the UTF-8 text; every structural character
// is ASCII, so they always fall on character boundaries.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lesson {

// Field numbers of a sentence record.
namespace field {
constexpr int EnglishTokens = 0;
constexpr int ChineseText = 1;
constexpr int StartTime = 2;
constexpr int EndTime = 3;
constexpr int SentenceNote = 4;
constexpr int DictationPassed = 5;
constexpr int OrderScore = 7;
constexpr int SpeakerName = 11;
// The loader locates this many "#"; fields 0..12 are the ones read by position.
constexpr int LocatedSeparators = 13;
}  // namespace field

inline constexpr std::string_view kNewWordMark = "◆";
inline constexpr std::string_view kKeySentenceMark = "@#";
inline constexpr std::string_view kFixUpRun = "#############";  // thirteen "#"
inline constexpr std::string_view kNoRecordingTimes = "#0#0#";
inline constexpr std::string_view kNoChinese = "暂无中文";

// ---- Lesson text and records -------------------------------------------

// The records of a lesson text, in order. A well-formed text "*R1*R2*...*"
// gives R1, R2, ...; "*" gives none; "**" gives one empty record. A text that
// does not begin with "*" keeps its first character in its first record; text
// after the last "*" is one more record, unless it is only blanks and line
// breaks (the same for text before the first "*").
std::vector<std::string_view> CutRecords(std::string_view lesson_text);

// The number of sentences: the number of records CutRecords finds (for a
// well-formed text the number of "*" minus 1).
int SentenceCount(std::string_view lesson_text);

// The lesson text of records: "*" + each record + "*".
std::string JoinRecords(const std::vector<std::string>& records);

// Record i (1-based) of the lesson text, or nullopt when there is none.
std::optional<std::string_view> RecordAt(std::string_view lesson_text, int index1);

// ---- Fix-up --------------------------------------------------------------

// True when the record holds no run of seven "#" and so gets the fix-up.
bool NeedsFixUp(std::string_view record);

// The record as the loader holds it: a record without a run of seven "#" gets
// thirteen "#" appended, placed before a final "@#" when it ends with one so
// that a key sentence stays a key sentence. Other records are unchanged.
std::string FixUpRecord(std::string_view record);

// ---- Fields --------------------------------------------------------------

// Byte offset of the k-th "#" (k >= 1) of the record, or npos.
std::size_t SeparatorPos(std::string_view record, int k);

// Number of fields (number of "#" plus one).
int FieldCount(std::string_view record);

// Field k (0-based): the text between the k-th and the (k+1)-th "#" (the rest
// of the record for the last field); empty when the record has no field k.
std::string_view Field(std::string_view record, int k);

// The record with field k replaced by value: the record up to and including
// its k-th "#" and from its (k+1)-th "#" on are kept, so the number of fields
// never changes. A record with fewer fields is first given empty fields up to
// field k. value must not hold "#" or "*" (see SanitizeFreeText).
std::string ReplaceField(std::string_view record, int k, std::string_view value);

// The record from its first "#" on (field 0 left out), or "" when it has none.
std::string_view AfterFirstField(std::string_view record);

// StartTime and EndTime read as numbers (the longest leading number; 0 when
// there is none).
double StartTimeOf(std::string_view record);
double EndTimeOf(std::string_view record);

// True when the record holds "#0#0#" anywhere: the sentence has no recording.
bool HasNoRecording(std::string_view record);

// ---- EnglishTokens items -------------------------------------------------

// The items of an EnglishTokens field: the pieces between neighbouring "^".
// A field that does not begin with "^" has its leading text as the first
// item, one that does not end with "^" its trailing text as the last; an empty
// field or "^" alone has no items.
std::vector<std::string_view> TokenItems(std::string_view english_tokens);

// "^" + each item + "^".
std::string JoinTokenItems(const std::vector<std::string>& items);

// True when the item holds "$" (a word or phrase with its subfields).
bool IsWordItem(std::string_view item);

// What a word element shows: the item up to its first "$" (the whole item
// when it has none).
std::string_view ItemDisplayText(std::string_view item);

// True when "◆" occurs anywhere in the item.
bool IsNewWord(std::string_view item);

struct WordItem {
  std::string SurfaceText;
  std::string Headword;
  std::string NewWordMark;
  std::string ClickRegion;
  std::string RegionUnderline;
};

// The subfields of an item, found by its first five "$" (missing subfields
// are empty; an item without "$" is all SurfaceText).
WordItem ParseWordItem(std::string_view item);

// Subfield k (0..6) of an item; empty when missing.
std::string_view Subfield(std::string_view item, int k);

// The item with subfield k replaced, the number of "$" kept (a shorter item is
// first given empty subfields up to k).
std::string ReplaceSubfield(std::string_view item, int k, std::string_view value);

// A word item as the sentence editors write it: word + "$" + headword + "$$$$$".
std::string MakeWordItem(std::string_view word, std::string_view headword);

// The new-word toggle: "◆" inserted right after the item's second "$", or,
// when the character there is "◆", that character removed. An item with fewer
// than two "$" is returned unchanged.
std::string ToggleNewWordMark(std::string_view item);

// Number of "◆" anywhere in the text (the lesson's new-word count).
int NewWordCount(std::string_view lesson_text);

// ---- Page regions --------------------------------------------------------

struct Region {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};

struct Underline {
  double X1 = 0;
  double X2 = 0;
  double Y1 = 0;
  double Y2 = 0;
};

// The four numbers of a ClickRegion ("left/top/width/height"), each read as
// its longest leading number (empty or non-numeric reads as 0).
Region ReadClickRegion(std::string_view click_region);

// The four numbers of a RegionUnderline ("x1/x2/y1/y2/").
Underline ReadRegionUnderline(std::string_view region_underline);

// A region placed on the page picture at zoom; a stored value that reads as 0
// is not applied (nullopt: the element keeps what it had).
struct PlacedRegion {
  std::optional<double> Left;
  std::optional<double> Top;
  std::optional<double> Width;
  std::optional<double> Height;
};

// left = zoom * left, top = zoom * top, width = zoom * (width + 30 * dpi_ratio),
// height = zoom * height.
PlacedRegion ScaleRegion(const Region& stored, double zoom, double dpi_ratio);

// The line under a word's region. With region_underline empty it runs along
// the region as placed (left, top, width, height of the element) from its left
// to its right edge at top + height - 15 * dpi_ratio; otherwise it is the
// stored underline times zoom.
Underline ScaleUnderline(std::string_view region_underline, const Region& placed, double zoom,
                         double dpi_ratio);

// "left/top/width/height" and "x1/x2/y1/y2/" as the region editor writes them.
std::string RegionText(const Region& r);
std::string UnderlineText(const Underline& u);

// ---- Key sentences -------------------------------------------------------

// True when the record ends with "@#" (the toggle, the key-only view and the
// notebook import test this).
bool HasFinalKeyMark(std::string_view record);

// True when "@" occurs anywhere in the record (the key icon of the full text).
bool HasKeyMarkAnywhere(std::string_view record);

// True when "@" occurs from the record's first "#" on (the full-text highlight).
bool HasKeyMarkAfterFirstField(std::string_view record);

// The key-mark toggle: a record ending with "@#" loses that final "@#" (only
// that one: an "@#" elsewhere is the end of a field that ends in "@");
// any other record gets "@#" appended.
std::string ToggleKeyMark(std::string_view record);

// The record without a final "@#" (unchanged when it has none).
std::string_view WithoutFinalKeyMark(std::string_view record);

// True when "@" occurs anywhere in the lesson text (a lesson without "@" has
// no key sentences).
bool LessonHasKeySentences(std::string_view lesson_text);

// ---- Note source (notebook lessons) --------------------------------------

struct NoteSource {
  std::string Course;
  std::string Lesson;
};

// The record of a sentence imported into a notebook lesson: the source record
// without a final "@#", + "#" + course + "~" + lesson + "#", then "@#" when
// the source was a key sentence.
std::string MakeNoteRecord(std::string_view source_record, std::string_view course,
                           std::string_view lesson_number);

// The note source of a record, by its last "~" (the source field is
// appended after the record's own fields, whose English may hold a "~"
// of its own): the course is the text
// between the "#" before it and the "~", the lesson the text from the "~" to
// the next "#" (or the end). nullopt when the record has no "~".
std::optional<NoteSource> ReadNoteSource(std::string_view record);

// ---- Merging neighbouring sentences ------------------------------------

// The record that two neighbouring sentences, `earlier` and `later`, become
// when merged into one: field 0 the items of both, with one blank item put
// between them when the earlier ends with a word item; field 1 the two
// Chinese texts joined by a blank; field 2 the start of the earlier, field 3
// the end of the later (the pause between them belongs to the merged
// sentence); field 4 the two notes run together; then thirteen "#" (18
// fields in all). The dictation result, the ordering score, the speaker and
// every mark stay behind: the merged sentence starts unscored.
//
// Notebook records (`note_records`) merge only when both come from the same
// course and lesson, and the merged record keeps that source; nullopt when
// the sources differ or one is missing.
std::optional<std::string> MergeRecords(std::string_view earlier, std::string_view later,
                                        bool note_records = false);

// ---- Tail marks ----------------------------------------------------------

// "}" anywhere: the sentence has Flash courseware.
bool HasFlashMark(std::string_view record);
// "}}" anywhere: the courseware icon stands close to the sentence's region.
bool HasNearFlashMark(std::string_view record);
// "|" from the first "#" on: a new line (and a picture slot) after the sentence.
bool HasPictureSlotMark(std::string_view record);
// "{" from the first "#" on: the slot shows the lesson's next numbered picture.
bool HasPictureMark(std::string_view record);
// "`" anywhere: in the first record, a title line.
bool HasSpacingMark(std::string_view record);
// "`" from the first "#" on (read with "|" and without "{": a wider gap).
bool HasSpacingMarkAfterFirstField(std::string_view record);

// ---- Writing records -----------------------------------------------------

// A new record: tokens + "#" + chinese + "#0#0" + thirteen "#" (17 fields).
std::string NewRecord(std::string_view english_tokens, std::string_view chinese_text);

// Free text that a writer puts into a record (a note, a translation, a
// speaker name) with the structural characters "*", "#", "^", "$", "~", "@"
// mapped to their full-width forms "＊", "＃", "＾", "＄", "～", "＠", and the
// tail marks "|", "{", "}", "`" (read anywhere after the first "#", where
// every free-text field lies) to "｜", "｛", "｝", "｀".
std::string SanitizeFreeText(std::string_view text);

}  // namespace lesson
