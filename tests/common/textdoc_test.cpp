#include "common/textdoc.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/fileio.h"
#include "common/gbk.h"
#include "common/utf8.h"
#include "test_support/temp_folder.h"

namespace common {
namespace {

TEST(Gbk, ConvertsBothWaysAndRefusesMalformedBytes) {
  EXPECT_EQ(GbkToUtf8("\xC4\xE3\xBA\xC3 ok"), "你好 ok");
  EXPECT_EQ(Utf8ToGbk("你好 ok"), "\xC4\xE3\xBA\xC3 ok");
  EXPECT_EQ(Utf8ToGbk("★☆◆"), "\xA1\xEF\xA1\xEE\xA1\xF4");
  EXPECT_EQ(GbkToUtf8("\x80"), "€");  // code page 936's single-byte euro sign
  EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");
  EXPECT_EQ(Utf8ToGbk("a😀b", ""), "ab");
  EXPECT_FALSE(GbkToUtf8("\xC4").has_value());      // lead byte cut off
  EXPECT_FALSE(GbkToUtf8("\xC4\x20").has_value());  // not a trail byte
  EXPECT_FALSE(GbkToUtf8("\xFF").has_value());
  EXPECT_EQ(GbkToUtf8Lossy("a\xFF\xC4\xE3"), "a\xEF\xBF\xBD你");
  EXPECT_EQ(CodePageToUtf8("caf\xE9", 1252), "café");
  EXPECT_EQ(CodePageToUtf8("\xA7\x41", 950), "你");
}

// The character iconv's code page 936 decodes bytes to, when they are one
// character of the BMP other than U+FFFD; 0 otherwise.
char32_t IconvCharacter(iconv_t cd, std::string bytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char out[16];
  char* src = bytes.data();
  char* dst = out;
  std::size_t src_left = bytes.size(), dst_left = sizeof out;
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) ||
      iconv(cd, nullptr, nullptr, &dst, &dst_left) == static_cast<std::size_t>(-1)) {
    return 0;
  }
  const std::string utf8(out, dst);
  if (utf8.empty()) return 0;
  std::size_t i = 0;
  const char32_t cp = DecodeUtf8(utf8, i);
  return i == utf8.size() && cp != 0xFFFD && cp < 0x10000 ? cp : 0;
}

TEST(Gbk, TablesAgreeWithIconvForEveryPairAndCodePoint) {
  // iconv_open reports failure as (iconv_t)-1.
  const auto none = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  iconv_t cd = iconv_open("UTF-8", "CP936");
  if (cd == none) cd = iconv_open("UTF-8", "GBK");
  ASSERT_NE(cd, none) << "iconv knows neither CP936 nor GBK";
  // What iconv says, and the GBK code of each code point: the first code of
  // a character wins, the single byte 0x80 only when no pair has it.
  std::vector<char32_t> expected(0x10000, 0);
  std::vector<std::uint16_t> code_of(0x10000, 0);
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const char32_t cp = IconvCharacter(cd, {static_cast<char>(lead), static_cast<char>(trail)});
      expected[lead << 8 | trail] = cp;
      if (cp >= 0x80 && code_of[cp] == 0) {
        code_of[cp] = static_cast<std::uint16_t>(lead << 8 | trail);
      }
    }
  }
  char32_t euro = IconvCharacter(cd, "\x80");
  iconv_close(cd);
  if (euro < 0x80) euro = 0;
  if (euro != 0 && code_of[euro] == 0) code_of[euro] = 0x80;

  const GbkDecoding d = GbkDecodingTables();
  EXPECT_EQ(d.single80, euro == 0 ? 0 : PackUtf8(euro));
  int wrong = 0;
  for (unsigned k = 0; k < 0x10000; ++k) {
    const std::uint32_t want = expected[k] == 0 ? 0 : PackUtf8(expected[k]);
    const std::uint32_t got = d.Pair(static_cast<unsigned char>(k >> 8), k & 0xFF);
    const std::string bytes{static_cast<char>(k >> 8), static_cast<char>(k & 0xFF)};
    std::optional<std::string> text;
    if (expected[k] != 0) AppendUtf8(text.emplace(), expected[k]);
    // Only pairs with a lead byte decode as a pair on their own.
    const bool pair = (k >> 8) >= 0x81 && (k >> 8) <= 0xFE;
    if (got != want || (pair && GbkToUtf8(bytes) != text)) {
      ADD_FAILURE() << std::hex << "bytes 0x" << k << ": U+" << static_cast<unsigned>(expected[k])
                    << " by iconv";
      if (++wrong == 10) return;
    }
  }
  for (char32_t cp = 0; cp < 0x10000; ++cp) {
    std::string want;
    if (cp < 0x80) {
      want = std::string(1, static_cast<char>(cp));
    } else if (code_of[cp] >= 0x100) {
      want = {static_cast<char>(code_of[cp] >> 8), static_cast<char>(code_of[cp] & 0xFF)};
    } else if (code_of[cp] != 0) {
      want = std::string(1, static_cast<char>(code_of[cp]));
    }
    std::string got;
    const bool held = AppendGbk(got, cp);
    if (held != !want.empty() || got != want) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(cp) << " encodes wrongly";
      if (++wrong == 10) return;
    }
  }
}

TEST(Gbk, TrailBytesThatLookLikeMarksStayInsideTheirCharacter) {
  // GBK trail bytes take the values of "@", "^", "{", "|", "}", "`" and "\".
  const std::string bytes = "\x81\x40\x81\x5E\x81\x7B\x81\x7C\x81\x7D\x81\x60\x81\x5C";
  const auto text = GbkToUtf8(bytes);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->find_first_of("@^{|}`\\"), std::string::npos);
  EXPECT_EQ(Utf8ToGbk(*text), bytes);
  // And through a saved document, where "\" "{" "}" are escapes.
  EXPECT_EQ(DocumentBytesToText(TextToRtf(*text)), *text);
  EXPECT_EQ(DocumentBytesToText(bytes), *text);
}

TEST(TextDocument, RoundTripsEveryKindOfText) {
  const std::string cases[] = {
      "",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one record, split for length
      "*^Hello$hello$$$$$^ ^world$world$◆$1200/3000/600/240$1/2/3/4/$$^#你好，世界#1.5#3#note "
      "@#1##85####Tom#####@#}}|{`*",
      "★☆◆ 暂无解释 \\ { } {{\\par}} \\'c4",
      "line one\r\nline two\r\n",
      "\r\n\r\n",
      "tab\there, lone\rcr and lone\nlf",
      "outside GBK: 😀 𠀀 € ₩ ü é ß ☃",
      " leading blank and trailing blank ",
      "123 digits after the header",
      std::string("nul\0inside", 10),
  };
  for (const auto& text : cases) {
    const std::string rtf = TextToRtf(text);
    EXPECT_EQ(DocumentBytesToText(rtf), text) << rtf;
    EXPECT_TRUE(LooksLikeRtf(rtf));
  }
}

TEST(TextDocument, WritesTheRichTextControlsForm) {
  const std::string rtf = TextToRtf("你{a}");
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
  EXPECT_NE(rtf.find("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;"), std::string::npos);  // 宋体
  EXPECT_NE(rtf.find("\\'c4\\'e3\\{a\\}\\par\r\n}"), std::string::npos);
  // Every byte of the document is ASCII.
  for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(TextDocument, ReadsHandWrittenRtf) {
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      // A destination, a nested group, \line and \tab, and the final \par dropped.
      {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
       "{\\*\\generator x;}a{\\b b}c\\line d\\tab e\\par}",
       "abc\r\nd\te"},
      // \uN with a one-character fallback, then with \uc2 and byte fallbacks.
      {"{\\rtf1\\ansi \\u20320?\\u22909?{\\uc2\\u21834\\'b0\\'a1}!}", "你好啊!"},
      // A surrogate pair and a negative \u.
      {"{\\rtf1 \\u-10179?\\u-8704?\\u-3?}", "😀\xEF\xBF\xBD"},
      // A Chinese font's bytes in a Latin document code page.
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\froman Times;}{\\f1\\fnil\\fcharset134 SimSun;}}"
       "\\f0 caf\\'e9 \\f1 \\'c4\\'e3}",
       "café 你"},
      // Pictures and \bin data are not text, whatever bytes they hold.
      {"{\\rtf1 a{\\pict\\pngblip 89504e47{}}b{\\*\\shppict{\\pict x}}\\bin3 }}}c}", "abc"},
      // A double-byte character whose trail byte is written as plain text,
      // even as an escaped "\".
      {"{\\rtf1\\ansi\\ansicpg936 \\'81@\\'81\\\\x}", "丂乗x"},
      // A lead byte waits for its trail across a control that is no text,
      // and ends as U+FFFD at one that is; a byte that is no trail starts
      // afresh, as a lead byte itself.
      {"{\\rtf1\\ansi\\ansicpg936 \\'c4\\lang2052 \\'e3!}", "你!"},
      {"{\\rtf1\\ansi\\ansicpg936 \\'c4\\u20320?\\'c4}", "\xEF\xBF\xBD你\xEF\xBF\xBD"},
      {"{\\rtf1\\ansi\\ansicpg936 \\'f8\xC1u\\'f8\\'c1\\'75}", "\xEF\xBF\xBD羥\xEF\xBF\xBD羥"},
      {"{\\rtf1\\ansi\\ansicpg936 \\'80\\'ff\\'c4}", "€\xEF\xBF\xBD\xEF\xBF\xBD"},
      // Bytes read in the code page of the default font when they were
      // written, though the default font changes after them.
      {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset134 x;}{\\f1\\fcharset0 y;}}"
       "\\'c4\\'e3\\deff1 \\'c4\\'e3}",
       "你Äã"},
      // Unbalanced and cut-off documents still give what they hold.
      {"{\\rtf1 abc", "abc"},
      {"{\\rtf1 a}}}}b", "a"},
      {"{\\rtf1 a\\", "a"},
      {"{\\rtf1 \\'c", "c"},
  };
  for (const auto& c : cases) EXPECT_EQ(DocumentBytesToText(c.rtf), c.text) << c.rtf;
}

TEST(TextDocument, ReadsPlainFilesByTheirEncoding) {
  EXPECT_EQ(DocumentBytesToText("\xC4\xE3\xBA\xC3*^a$a$$$$$^#"), "你好*^a$a$$$$$^#");
  EXPECT_EQ(DocumentBytesToText("\xEF\xBB\xBF你好"), "你好");      // UTF-8 with a BOM
  EXPECT_EQ(DocumentBytesToText("中文 UTF-8 ☃"), "中文 UTF-8 ☃");  // not GBK, valid UTF-8
  EXPECT_EQ(DocumentBytesToText("a\xFF"
                                "b"),
            "a\xEF\xBF\xBD"
            "b");  // neither
  EXPECT_EQ(DocumentBytesToText(""), "");
}

TEST(TextDocument, SavesAndLoadsFiles) {
  test_support::TempFolder tmp;
  const auto file = tmp.path() / "1.dat";
  const std::string text = "*^It$it$$$$$^#它#0#0#############*";
  ASSERT_TRUE(SaveTextDocument(file, text));
  std::string read;
  ASSERT_TRUE(LoadTextDocument(file, read));
  EXPECT_EQ(read, text);

  read = "old";
  EXPECT_FALSE(LoadTextDocument(tmp.path() / "missing.dat", read));
  EXPECT_EQ(read, "");
  EXPECT_FALSE(LoadTextDocument(tmp.path(), read));  // a folder
}

}  // namespace
}  // namespace common

namespace common {
namespace {

// The text of a UTF-8 sample as a word processor holds it: one paragraph per
// line, paragraphs separated by CR LF.
std::string AsParagraphs(const std::string& sample) {
  std::string out;
  std::size_t begin = 0;
  while (begin < sample.size()) {
    std::size_t end = sample.find('\n', begin);
    if (end == std::string::npos) end = sample.size();
    if (!out.empty()) out += "\r\n";
    out += sample.substr(begin, end - begin);
    begin = end + 1;
  }
  return out;
}

std::string Fixture(const char* name) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(std::filesystem::path(ES_TEST_DATA_DIR) / "rtf" / name, bytes)) << name;
  return bytes;
}

// The fixtures are made by tests/data/rtf/make-fixtures.sh.
TEST(TextDocument, ReadsRtfOfOtherWriters) {
  EXPECT_EQ(DocumentBytesToText(Fixture("pandoc.rtf")), AsParagraphs(Fixture("sample-pandoc.txt")));
  EXPECT_EQ(DocumentBytesToText(Fixture("libreoffice.rtf")), AsParagraphs(Fixture("sample.txt")));
}

TEST(TextDocument, ReadsAPlainGbkFile) {
  std::string text;
  ASSERT_TRUE(
      LoadTextDocument(std::filesystem::path(ES_TEST_DATA_DIR) / "rtf" / "plain-gbk.txt", text));
  const std::string sample = Fixture("sample.txt");
  std::string expected;
  for (std::size_t b = 0; b < sample.size();) {
    const std::size_t e = sample.find('\n', b) + 1;
    const std::string line = sample.substr(b, e - b);
    if (line.find("Outside GBK") == std::string::npos) expected += line;
    b = e;
  }
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("这是一本书"), std::string::npos);
}

}  // namespace
}  // namespace common
