/*
 * Pins down the lesson text format on plain strings: records stand between "*", the fields of a
 * record are split by "#", and field 0 holds items between "^" whose subfields are split by "$".
 * The tests work inward from the whole text to records, fields, items and click regions, then take
 * up the marks, the writers, random text and merging. Expected texts are mostly spelled out in
 * full, so a change to the stored format shows up as a plain text difference. The tests share no
 * state and can run in any order.
 */
#include "lesson/format.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace lesson {
namespace {

// The braces pick the iterator-range constructor, which builds each string explicitly; a
// string_view does not convert to a string by itself. The copies can then be compared with the V
// literals.
std::vector<std::string> Strings(const std::vector<std::string_view>& v) {
  return {v.begin(), v.end()};
}

using V = std::vector<std::string>;

// Cutting and counting are checked on the same texts because they must agree, malformed ones
// included. A leading "*" opens the text and each later one ends a record, so "*" holds no record
// and "**" holds one empty record.
TEST(LessonText, CutsRecordsAndCountsSentences) {
  struct Case {
    std::string text;
    V records;
  } cases[] = {
      {"*", {}},
      {"", {}},
      {"*A#1*", {"A#1"}},
      {"*A*B*C*", {"A", "B", "C"}},
      {"**", {""}},  // one empty record
      {"*A**B*", {"A", "", "B"}},
      // Malformed texts are read as what they hold.
      {"A*B*", {"A", "B"}},  // no leading "*": the first character is kept
      {"*A*B", {"A", "B"}},  // no final "*": the trailing text is a record
      {"no stars", {"no stars"}},
      {"*A*\r\n", {"A"}},  // a line break after the last "*" is no sentence
      {" \r\n*A*B", {"A", "B"}},
      {" ", {" "}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Strings(CutRecords(c.text)), c.records) << c.text;
    EXPECT_EQ(SentenceCount(c.text), static_cast<int>(c.records.size())) << c.text;
  }
  // Joining undoes cutting: the three records give "*A**B*", which the table above cuts back into
  // the same three. No records give "*" and not an empty text.
  EXPECT_EQ(JoinRecords({"A", "", "B"}), "*A**B*");
  EXPECT_EQ(JoinRecords({}), "*");
  // Records are numbered from 1. Both 0 and count + 1 give no value; they are not clamped to a
  // neighbour.
  EXPECT_EQ(RecordAt("*A*B*", 2), "B");
  EXPECT_FALSE(RecordAt("*A*B*", 3).has_value());
  EXPECT_FALSE(RecordAt("*A*B*", 0).has_value());
}

// The three "#" inside the short record and the thirteen appended make 16 separators, hence the 17
// fields the other tests expect. A record that already ends in the run stays as it is, or every
// load would lengthen it.
TEST(FixUp, AppendsThirteenSeparatorsToShortRecords) {
  EXPECT_EQ(FixUpRecord("^Hello$hello$$$$$^#你好#1#2"), "^Hello$hello$$$$$^#你好#1#2#############");
  const std::string full = "E#C#0#0#############";
  EXPECT_EQ(FixUpRecord(full), full);
  // Every run shorter than seven: both an OrderScore and a SpeakerName.
  const std::string scattered = "E#C#1#2#n#1##85####Tom#####";
  // This record already has 17 fields, so the decision cannot rest on the field count. It is
  // extended all the same, to 29 separators and 30 fields.
  ASSERT_TRUE(NeedsFixUp(scattered));
  const std::string fixed = FixUpRecord(scattered);
  EXPECT_EQ(fixed, scattered + "#############");
  EXPECT_EQ(FixUpRecord(fixed), fixed);  // the next load appends nothing
  // The separators go on at the end, so the fields in front keep their index and their text.
  for (int k = 0; k <= 12; ++k) EXPECT_EQ(Field(fixed, k), Field(scattered, k)) << k;
  EXPECT_EQ(Field(fixed, field::OrderScore), "85");
  EXPECT_EQ(Field(fixed, field::SpeakerName), "Tom");
}

// The closing "@#" is not part of the fields. The run has to go in before it: appended behind it,
// the end time would read "0@" and the mark would no longer be last.
TEST(FixUp, KeepsAKeySentenceAKeySentence) {
  const std::string fixed = FixUpRecord("E#C#0#0@#");
  EXPECT_EQ(fixed, "E#C#0#0#############@#");
  EXPECT_TRUE(HasFinalKeyMark(fixed));
  EXPECT_EQ(Field(fixed, field::EndTime), "0");
}

TEST(Fields, LocatesAndReplacesKeepingTheFieldCount) {
  const std::string r = "^a$a$$$$$^#中#1.5#3.25#note#1##85####Tom#####";
  EXPECT_EQ(FieldCount(r), 17);
  EXPECT_EQ(Field(r, field::EnglishTokens), "^a$a$$$$$^");
  EXPECT_EQ(Field(r, field::ChineseText), "中");
  EXPECT_EQ(Field(r, field::SentenceNote), "note");
  EXPECT_EQ(Field(r, field::DictationPassed), "1");
  // Field 16 exists and is empty, field 17 does not exist, and both read as "". FieldCount is what
  // tells them apart.
  EXPECT_EQ(Field(r, 16), "");
  EXPECT_EQ(Field(r, 17), "");
  EXPECT_EQ(Field("abc", 0), "abc");
  EXPECT_EQ(Field("E#C", 1), "C");
  EXPECT_DOUBLE_EQ(StartTimeOf(r), 1.5);
  EXPECT_DOUBLE_EQ(EndTimeOf(r), 3.25);
  // Separators are counted from 1 and positions are bytes from 0: "^a$a$$$$$^" takes bytes 0 to 9,
  // so the first "#" is at 10. With 16 separators there is no seventeenth.
  EXPECT_EQ(SeparatorPos(r, 1), 10u);
  EXPECT_EQ(SeparatorPos(r, 17), std::string::npos);

  const std::string a = ReplaceField(r, field::SentenceNote, "new note");
  EXPECT_EQ(Field(a, field::SentenceNote), "new note");
  EXPECT_EQ(FieldCount(a), 17);
  // Emptying a field keeps its "#", so the fields behind it do not move up.
  const std::string b = ReplaceField(a, field::SentenceNote, "");
  EXPECT_EQ(b, "^a$a$$$$$^#中#1.5#3.25##1##85####Tom#####");
  // The 14 are bytes: ten for the tokens, one for "#" and three for the Chinese character in
  // UTF-8.
  EXPECT_EQ(ReplaceField(r, 0, "^b$b$$$$$^").substr(0, 14), "^b$b$$$$$^#中");
  // No "#" follows the last field, so filling it when it is empty is the same as appending.
  EXPECT_EQ(ReplaceField(r, 16, "x"), r + "x");
  // A record too short for the field is given the empty fields in between.
  EXPECT_EQ(ReplaceField("E#C", 4, "n"), "E#C###n");
  // Start and end must both be 0. A recording may begin at 0, and its end of 0.5 still makes it
  // one.
  EXPECT_TRUE(HasNoRecording("E#C#0#0#############"));
  EXPECT_FALSE(HasNoRecording("E#C#0#0.5#############"));
}

// The "^" works like the "*" of the records: a single one holds no item, "^^" holds one empty
// item, and text outside the marks is kept as an item of its own.
TEST(Tokens, ReadsItemsOfEveryShape) {
  struct Case {
    std::string field;
    V items;
  } cases[] = {
      {"^It$it$$$$$^ ^is$is$$$$$^.^", {"It$it$$$$$", " ", "is$is$$$$$", "."}},
      {"", {}},
      {"^", {}},
      {"^^", {""}},
      {"^a^^b^", {"a", "", "b"}},
      {"Hello world", {"Hello world"}},  // no "^" at all
      {"x^y", {"x", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Strings(TokenItems(c.field)), c.items) << c.field;
  // The record of "**" has an empty tokens field, read without a fault.
  EXPECT_TRUE(TokenItems(Field(FixUpRecord(CutRecords("**")[0]), 0)).empty());

  // Two of the four items have "$" subfields and count as words; they show the text before their
  // first "$". The blank and the full stop show themselves.
  const auto items = TokenItems("^It$it$$$$$^ ^is$is$$$$$^.^");
  std::vector<std::string> shown;
  int words = 0;
  for (auto item : items) {
    shown.emplace_back(ItemDisplayText(item));
    words += IsWordItem(item) ? 1 : 0;
  }
  EXPECT_EQ(shown, (V{"It", " ", "is", "."}));
  EXPECT_EQ(words, 2);
  EXPECT_EQ(JoinTokenItems({"It$it$$$$$", " "}), "^It$it$$$$$^ ^");
}

// The subfields are taken by position, 0 to 4, and the underline keeps its closing "/". An item
// without "$" fills the surface text alone, and a missing subfield reads as empty.
TEST(Tokens, ParsesWordItemsAndTheirMarks) {
  const WordItem w = ParseWordItem("a lot of$a lot of$◆$1200/3000/600/240$1/2/3/4/$$");
  EXPECT_EQ(w.SurfaceText, "a lot of");
  EXPECT_EQ(w.Headword, "a lot of");
  EXPECT_EQ(w.NewWordMark, "◆");
  EXPECT_EQ(w.ClickRegion, "1200/3000/600/240");
  EXPECT_EQ(w.RegionUnderline, "1/2/3/4/");
  const WordItem p = ParseWordItem(",");
  EXPECT_EQ(p.SurfaceText, ",");
  EXPECT_EQ(p.Headword, "");
  EXPECT_EQ(ParseWordItem("cat$Cat").Headword, "Cat");

  EXPECT_TRUE(IsNewWord("cat$cat$◆$$$$"));
  EXPECT_FALSE(IsNewWord("cat$cat$$$$$"));
  // The count takes each "◆" in the text, wherever it stands: one in the word item, one in the
  // translation and one in the note make 3.
  EXPECT_EQ(NewWordCount("*^cat$cat$◆$$$$^#◆ in a translation#0#0#注◆#*"), 3);
  EXPECT_EQ(MakeWordItem("Hello", "hello"), "Hello$hello$$$$$");
  EXPECT_EQ(ToggleNewWordMark("cat$cat$$$$$"), "cat$cat$◆$$$$");
  EXPECT_EQ(ToggleNewWordMark("cat$cat$◆$$$$"), "cat$cat$$$$$");
  // Punctuation has no subfield for the mark, so toggling leaves it unchanged instead of turning
  // it into a word item.
  EXPECT_EQ(ToggleNewWordMark("."), ".");
  EXPECT_EQ(ReplaceSubfield("cat$cat$$$$$", 3, "1/2/3/4"), "cat$cat$$1/2/3/4$$$");
  // An item too short for the subfield is extended, as ReplaceField does with a short record.
  EXPECT_EQ(ReplaceSubfield("cat", 1, "cat"), "cat$cat");
}

TEST(Regions, ReadsAndScalesRegions) {
  const Region r = ReadClickRegion("1200/3000/600/240");
  // Left, top and height take the zoom alone, 1200 × 1.15 = 1380. The width also grows with the
  // last argument: 600 × 1.15 = 690, and a twentieth more is 724.5. With zoom 1 and 0.5 it grows
  // by a fortieth, from 600 to 615.
  const PlacedRegion p = ScaleRegion(r, 1.15, 1);
  EXPECT_DOUBLE_EQ(*p.Left, 1380);
  EXPECT_DOUBLE_EQ(*p.Top, 3450);
  EXPECT_DOUBLE_EQ(*p.Width, 724.5);
  EXPECT_DOUBLE_EQ(*p.Height, 276);
  const PlacedRegion q = ScaleRegion(ReadClickRegion("0/3000/600/240"), 1.15, 1);
  EXPECT_FALSE(q.Left.has_value());  // a stored 0 is not applied
  EXPECT_DOUBLE_EQ(*q.Top, 3450);
  EXPECT_DOUBLE_EQ(*ScaleRegion(r, 1, 0.5).Width, 615);

  // Odd region texts read their missing or non-numeric numbers as 0.
  const Region odd = ReadClickRegion("12abc/x//7.5/99");
  // The slashes fix the positions. The empty third part is the width, so 7.5 is the height, and
  // the fifth part is ignored. Of "12abc" the leading digits count.
  EXPECT_DOUBLE_EQ(odd.Left, 12);
  EXPECT_DOUBLE_EQ(odd.Top, 0);
  EXPECT_DOUBLE_EQ(odd.Width, 0);
  EXPECT_DOUBLE_EQ(odd.Height, 7.5);
  const Region empty = ReadClickRegion("");
  EXPECT_DOUBLE_EQ(empty.Left + empty.Top + empty.Width + empty.Height, 0);

  // The stored order is X1, X2, Y1, Y2, not point by point: scaled by 1.3, the second number 700
  // gives X2 = 910 and the third, 350, gives Y1 = 455.
  const Underline u = ReadRegionUnderline("100/700/350/360/");
  EXPECT_DOUBLE_EQ(u.X1, 100);
  EXPECT_DOUBLE_EQ(u.Y2, 360);
  const Underline su = ScaleUnderline("100/700/350/360/", Region{}, 1.3, 1);
  EXPECT_DOUBLE_EQ(su.X2, 910);
  EXPECT_DOUBLE_EQ(su.Y1, 455);
  // Without a stored underline the line runs along the region, 15 above its lower edge. The region
  // passed in is already scaled, so 1.15 is not applied to it again.
  const Underline bottom = ScaleUnderline("", Region{1380, 3450, 724.5, 276}, 1.15, 1);
  EXPECT_DOUBLE_EQ(bottom.X1, 1380);
  EXPECT_DOUBLE_EQ(bottom.X2, 1380 + 724.5);
  EXPECT_DOUBLE_EQ(bottom.Y1, 3450 + 276 - 15);
  EXPECT_DOUBLE_EQ(bottom.Y2, bottom.Y1);
  // The two writers differ at the end: an underline closes with "/", a region does not.
  EXPECT_EQ(RegionText(Region{1380, 3450, 724.5, 276}), "1380/3450/724.5/276");
  EXPECT_EQ(UnderlineText(Underline{1, 2.5, 3, 4}), "1/2.5/3/4/");
}

TEST(KeyMark, TogglesOnlyTheFinalMark) {
  const std::string r = "E#C#0#0#############";
  const std::string key = ToggleKeyMark(r);
  EXPECT_EQ(key, r + "@#");
  EXPECT_EQ(ToggleKeyMark(key), r);
  // A note that ends in "@" holds an "@#" that is a field end, not a mark.
  const std::string note = "E#C#0#0#mail me @#############";
  // The first toggle adds a mark behind the thirteen "#" and the second takes off that same one.
  // Removing the "@#" inside the note instead would join two fields.
  EXPECT_EQ(ToggleKeyMark(ToggleKeyMark(note)), note);
  EXPECT_FALSE(HasFinalKeyMark(note));
  EXPECT_TRUE(HasKeyMarkAnywhere(note));
  EXPECT_TRUE(HasKeyMarkAfterFirstField(note));
  // The two wider readers respond to a bare "@": the word "a@" has no "@#" here, yet it counts as
  // a mark when field 0 is searched too.
  EXPECT_FALSE(HasKeyMarkAfterFirstField("^a@$a$$$$$^#C#0#0#############"));
  EXPECT_TRUE(HasKeyMarkAnywhere("^a@$a$$$$$^#C#0#0#############"));
  EXPECT_TRUE(LessonHasKeySentences("*" + key + "*"));
  EXPECT_FALSE(LessonHasKeySentences("*" + r + "*"));
}

TEST(NoteSource, BuildsAndReadsTheSourceOfANotebookRecord) {
  const std::string key = "E#C#0#0#############@#";
  // The source becomes a field of its own, closed by "#", and goes in before the key mark, so that
  // "@#" stays last and HasFinalKeyMark still finds it.
  const std::string note = MakeNoteRecord(key, "X", "5");
  EXPECT_EQ(note, "E#C#0#0##############X~5#@#");
  EXPECT_TRUE(HasFinalKeyMark(note));
  const auto src = ReadNoteSource(note);
  ASSERT_TRUE(src.has_value());
  EXPECT_EQ(src->Course, "X");
  EXPECT_EQ(src->Lesson, "5");
  EXPECT_EQ(MakeNoteRecord("E#C#0#0#############", "[自建]课本1", "12"),
            "E#C#0#0##############[自建]课本1~12#");
  EXPECT_FALSE(ReadNoteSource("E#C#0#0#############").has_value());
  // The source is also read from a text without any "#", where it makes up the whole text.
  const auto bare = ReadNoteSource("X~5");
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ(bare->Course, "X");
  EXPECT_EQ(bare->Lesson, "5");
}

TEST(TailMarks, AreFoundWhereTheirReadersLook) {
  // One "}" and two "}}" behind the run of "#" are different marks, and the single one must not
  // pass for the double.
  const std::string r = "^a$a$$$$$^#C#0#0######}#######";
  EXPECT_TRUE(HasFlashMark(r));
  EXPECT_FALSE(HasNearFlashMark(r));
  EXPECT_TRUE(HasNearFlashMark("E#C######}}#######"));
  EXPECT_TRUE(HasPictureSlotMark("E#C#|{#"));
  EXPECT_TRUE(HasPictureMark("E#C#|{#"));
  EXPECT_FALSE(HasPictureSlotMark("^|^#C#0#0"));  // field 0 does not count
  // Without a "#" nothing comes after field 0, so there is no place where this mark could count.
  EXPECT_FALSE(HasPictureSlotMark("no separator |"));
  // The two spacing readers differ in reach: one takes a "`" at the head of field 0, the other
  // starts behind that field.
  EXPECT_TRUE(HasSpacingMark("`^Title$title$$$$$^#C"));
  EXPECT_FALSE(HasSpacingMarkAfterFirstField("`^Title$title$$$$$^#C"));
  EXPECT_TRUE(HasSpacingMarkAfterFirstField("E#C#`|"));
}

TEST(Writers, NewRecordWordItemAndFreeText) {
  // A new record is complete from the start, with 16 separators and both times 0, so the next load
  // appends nothing and it counts as having no recording.
  const std::string r = NewRecord("^Hi$hi$$$$$^", "你好");
  EXPECT_EQ(r, "^Hi$hi$$$$$^#你好#0#0#############");
  EXPECT_EQ(FieldCount(r), 17);
  EXPECT_FALSE(NeedsFixUp(r));
  EXPECT_TRUE(HasNoRecording(r));
  // Each character with a meaning in the format becomes its full-width form; blanks and Chinese
  // text pass through. Otherwise a typed "#" would shift the fields and a "*" would split the
  // record.
  EXPECT_EQ(SanitizeFreeText("a*b#c^d$e~f@g 你好"), "a＊b＃c＾d＄e～f＠g 你好");
  // A sanitised note keeps the record's shape.
  const std::string noted = ReplaceField(r, field::SentenceNote, SanitizeFreeText("see #3 @home*"));
  EXPECT_EQ(FieldCount(noted), 17);
  EXPECT_EQ(SentenceCount(JoinRecords({noted})), 1);
  EXPECT_FALSE(HasKeyMarkAnywhere(noted));
  // Tail marks typed into a translation, a note or a speaker name are no marks.
  EXPECT_EQ(SanitizeFreeText("a|b{c}d`e"), "a｜b｛c｝d｀e");
  // The three texts land behind field 0, in the part the tail readers search, so the replaced
  // characters are what keeps them from matching.
  std::string marked = ReplaceField(r, field::ChineseText, SanitizeFreeText("选{A}|`B`"));
  marked = ReplaceField(marked, field::SentenceNote, SanitizeFreeText("}} | {"));
  marked = ReplaceField(marked, field::SpeakerName, SanitizeFreeText("`Tom|"));
  EXPECT_FALSE(HasFlashMark(marked));
  EXPECT_FALSE(HasNearFlashMark(marked));
  EXPECT_FALSE(HasPictureSlotMark(marked));
  EXPECT_FALSE(HasPictureMark(marked));
  EXPECT_FALSE(HasSpacingMark(marked));
  EXPECT_EQ(FieldCount(marked), 17);
}

}  // namespace
}  // namespace lesson

namespace lesson {
namespace {

// Every reader of the format finishes on any text, bounded by its end.
TEST(DamagedInput, ReadersFinishOnRandomText) {
  // The fixed seed gives the same texts on each run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 rng(7);
  // Separators and marks make up much of the alphabet, so broken structures come up often. The
  // bytes at the end are picked singly, so multi-byte characters are mostly torn.
  const std::string alphabet = "*#^$@~{}|`/0123456789. a\xE2\x97\x86";
  std::uniform_int_distribution<std::size_t> len(0, 120);
  // The upper bound is inclusive, hence the - 1.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int i = 0; i < 3000; ++i) {
    std::string text(len(rng), ' ');
    for (char& c : text) c = alphabet[pick(rng)];
    int records = 0;
    for (auto record : CutRecords(text)) {
      ++records;
      const std::string fixed = FixUpRecord(record);
      // A record without any "#" receives thirteen and then has 14 fields, the lowest count
      // expected here.
      EXPECT_GE(FieldCount(fixed), 14);
      // The results are dropped on purpose: the check is that the call returns, also for fields 14
      // to 16, which a short record does not have.
      for (int k = 0; k < 17; ++k) (void)Field(fixed, k);
      for (auto item : TokenItems(Field(fixed, field::EnglishTokens))) {
        const WordItem w = ParseWordItem(item);
        (void)ScaleRegion(ReadClickRegion(w.ClickRegion), 1.15, 1);
        (void)ScaleUnderline(w.RegionUnderline, Region{}, 1.15, 1);
        (void)ToggleNewWordMark(item);
      }
      (void)ReadNoteSource(fixed);
      EXPECT_EQ(ToggleKeyMark(ToggleKeyMark(fixed)), fixed);
      // The note is field 4 and at least 14 fields exist by now, so replacing it needs no padding
      // and the count must stay the same.
      EXPECT_EQ(FieldCount(ReplaceField(fixed, field::SentenceNote, "n")), FieldCount(fixed));
    }
    EXPECT_EQ(records, SentenceCount(text));
  }
}

// The start comes from the earlier record and the end from the later one, 1.5 and 6.0 in the first
// case. The Chinese texts are joined by a blank, the notes without one. The score 80, the name Ann
// and the key mark of that case are gone from the result.
TEST(MergeRecords, JoinsTheTwoSentencesIntoOneUnscoredRecord) {
  const std::string good = "^Good$good$$$$$^ ^morning$morning$$$$$^";
  const std::string tom = "^Tom$tom$$$$$^.^";
  struct Case {
    const char* what;
    std::string earlier, later, merged;
  } cases[] = {
      {"a word at the end keeps a blank before the next sentence",
       good + "#早上好#1.5#3.2#n1#1##80####Ann####@#", tom + "#汤姆。#3.4#6.0#n2#1#",
       "^Good$good$$$$$^ ^morning$morning$$$$$^ ^Tom$tom$$$$$^.^#早上好 汤姆。#1.5#6.0#n1n2"
       "#############"},
      {"punctuation at the end joins directly", "^Hi$hi$$$$$^.^#嗨#0#1#", tom + "#汤姆#1#2#",
       "^Hi$hi$$$$$^.^Tom$tom$$$$$^.^#嗨 汤姆#0#2##############"},
      {"empty and malformed field 0 stay bounded", "#a#1#2#", "Tom$tom$$$$$#b#3#4#",
       "^Tom$tom$$$$$^#a b#1#4##############"},
      {"records without fields", "", "", "^# ###" + std::string(kFixUpRun)},
  };
  // Tokens, Chinese, start, end and note need four separators; the thirteen behind them make 17,
  // so a merged record has 18 fields, one more than NewRecord writes.
  for (const auto& c : cases) {
    const auto merged = MergeRecords(c.earlier, c.later);
    // The assertion must come first, since reading an empty optional is undefined. The label names
    // the failing case.
    ASSERT_TRUE(merged.has_value()) << c.what;
    EXPECT_EQ(*merged, c.merged) << c.what;
    EXPECT_EQ(FieldCount(*merged), 18) << c.what;
    EXPECT_FALSE(HasFinalKeyMark(*merged)) << c.what;
    EXPECT_EQ(Field(*merged, field::DictationPassed), "") << c.what;
    EXPECT_EQ(Field(*merged, field::OrderScore), "") << c.what;
  }
}

TEST(MergeRecords, NotebookRecordsMergeOnlyWithinOneSourceAndKeepIt) {
  const std::string a = MakeNoteRecord("^A$a$$$$$^#甲#1#2#x#1#", "老友记1", "7");
  const std::string b = MakeNoteRecord("^B$b$$$$$^#乙#3#4#y#", "老友记1", "7");
  const std::string other = MakeNoteRecord("^B$b$$$$$^#乙#3#4#y#", "老友记1", "6");
  // The last argument switches on the notebook rule: both records need a source, and course and
  // lesson must match. The record named other differs from b in the lesson number alone, so its
  // refusal below can come from nothing else.
  const auto merged = MergeRecords(a, b, true);
  ASSERT_TRUE(merged.has_value());
  const auto source = ReadNoteSource(*merged);
  ASSERT_TRUE(source.has_value());
  EXPECT_EQ(source->Course, "老友记1");
  EXPECT_EQ(source->Lesson, "7");
  EXPECT_EQ(Field(*merged, field::EnglishTokens), "^A$a$$$$$^ ^B$b$$$$$^");
  EXPECT_EQ(Field(*merged, field::EndTime), "4");
  EXPECT_FALSE(MergeRecords(a, other, true).has_value());
  EXPECT_FALSE(MergeRecords(a, "^B$b$$$$$^#乙#3#4#", true).has_value());
  // Outside the notebook a "~" in the English is no source.
  EXPECT_TRUE(MergeRecords("^a~b^#c#1#2#", "^d^#e#3#4#").has_value());
}

}  // namespace
}  // namespace lesson
