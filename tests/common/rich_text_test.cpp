// The rich-text reader: the same text as the plain reader, with the
// character formats of an RTF document as runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "common/fileio.h"
#include "common/textdoc.h"
#include "common/utf8.h"

namespace common {
namespace {

// The format of character i (0-based) of doc.
TextFormat FormatAt(const RichText& doc, long i) {
  TextFormat f;
  for (const RichText::Run& r : doc.runs) {
    if (r.start > i) break;
    f = r.format;
  }
  return f;
}

TEST(RichText, FormatsFollowTheirGroupsAndTheColourTable) {
  // "标题" bold and 14 pt, a red line, underline and italic, \plain, \'xx
  // of code page 936 and \uN with its fallback.
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 SimSun;}}"
      "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue255;}"
      "{\\b\\fs28 \\'b1\\'ea\\'cc\\'e2}\\par "
      "\\cf1 red\\cf0  {\\ul u} {\\i i\\i0 n}\\par "
      "\\b x\\plain y\\u8364?z\\cf2 q}";
  const RichText doc = DocumentBytesToRichText(rtf);
  ASSERT_EQ(doc.text, "标题\r\nred u in\r\nxy€zq");
  EXPECT_EQ(doc.text, DocumentBytesToText(rtf));
  TextFormat title;
  title.bold = true;
  title.size = 14;
  EXPECT_EQ(FormatAt(doc, 0), title);
  EXPECT_EQ(FormatAt(doc, 1), title);
  EXPECT_EQ(FormatAt(doc, 2), TextFormat{});  // the paragraph mark after the group
  EXPECT_EQ(FormatAt(doc, 4).colour, 200);    // "r": RGB(200, 0, 0) as 0x00BBGGRR
  EXPECT_EQ(FormatAt(doc, 7).colour, -1);     // \cf0: the automatic colour
  EXPECT_TRUE(FormatAt(doc, 8).underline);
  EXPECT_FALSE(FormatAt(doc, 9).underline);
  EXPECT_TRUE(FormatAt(doc, 10).italic);
  EXPECT_FALSE(FormatAt(doc, 11).italic);
  EXPECT_TRUE(FormatAt(doc, 14).bold);            // "x"
  EXPECT_EQ(FormatAt(doc, 15), TextFormat{});     // "y" after \plain
  EXPECT_EQ(FormatAt(doc, 16), TextFormat{});     // "€"
  EXPECT_EQ(FormatAt(doc, 18).colour, 0xFF0000);  // "q": blue
  // Runs stand in order, inside the text.
  for (std::size_t k = 1; k < doc.runs.size(); ++k)
    EXPECT_LT(doc.runs[k - 1].start, doc.runs[k].start);
  EXPECT_LT(doc.runs.back().start, 19);
}

TEST(RichText, ReadsTheWordProcessorFixturesAsThePlainReaderDoes) {
  for (const char* name : {"pandoc.rtf", "libreoffice.rtf", "plain-gbk.txt"}) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(std::filesystem::path(ES_TEST_DATA_DIR) / "rtf" / name, bytes));
    const RichText doc = DocumentBytesToRichText(bytes);
    EXPECT_EQ(doc.text, DocumentBytesToText(bytes)) << name;
    EXPECT_FALSE(doc.text.empty()) << name;
  }
  // A plain text has no runs; a file that is not there reads as nothing.
  RichText doc;
  doc.text = "old";
  EXPECT_FALSE(LoadRichTextDocument("/nonexistent/es/doc.rtf", doc));
  EXPECT_TRUE(doc.text.empty());
  EXPECT_TRUE(DocumentBytesToRichText("plain 文本").runs.empty());
}

TEST(RichText, DamagedDocumentsReadWithoutHarm) {
  // An unclosed group, a colour index past the table, a huge size.
  const RichText open = DocumentBytesToRichText("{\\rtf1{\\colortbl;\\red1;}{\\b\\cf9\\fs99999 ab");
  EXPECT_EQ(open.text, "ab");
  EXPECT_TRUE(FormatAt(open, 0).bold);
  EXPECT_EQ(FormatAt(open, 0).colour, -1);
  EXPECT_LE(FormatAt(open, 0).size, 1638.0);

  std::mt19937 rng(36);
  const std::string alphabet = "{}\\\\'bicfulsnoneplainpar colortbl;red0123456789 abc\xC4\xE3\xFF";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int i = 0; i < 2000; ++i) {
    std::string body(200, ' ');
    for (char& c : body) c = alphabet[pick(rng)];
    const std::string bytes = "{\\rtf1" + body;
    const RichText doc = DocumentBytesToRichText(bytes);
    ASSERT_EQ(doc.text, DocumentBytesToText(bytes));
    const long length = static_cast<long>(CharCountBefore(doc.text, doc.text.size()));
    for (const RichText::Run& r : doc.runs) ASSERT_LT(r.start, std::max(1L, length));
  }

  // 10 MB of formatted text reads whole.
  std::string big = "{\\rtf1 ";
  while (big.size() < 10'000'000) big += "{\\b bold}{\\i it}plain ";
  big += "}";
  const RichText doc = DocumentBytesToRichText(big);
  EXPECT_GT(doc.text.size(), 3'000'000u);
  EXPECT_TRUE(FormatAt(doc, 0).bold);
  EXPECT_TRUE(FormatAt(doc, 4).italic);
}

}  // namespace
}  // namespace common
