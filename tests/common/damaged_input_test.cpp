// Damaged and random input never crashes or hangs a reader (the sanitizer
// build runs these too), and every cut-off RTF document still yields text.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "common/fileio.h"
#include "common/textdoc.h"
#include "common/utf8.h"

namespace common {
namespace {

std::string RandomText(std::mt19937& rng, std::string_view alphabet, std::size_t max_len) {
  std::uniform_int_distribution<std::size_t> len(0, max_len);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string s(len(rng), ' ');
  for (char& c : s) c = alphabet[pick(rng)];
  return s;
}

TEST(DamagedInput, EveryPrefixOfARealDocumentReads) {
  for (const char* name : {"pandoc.rtf", "libreoffice.rtf"}) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(std::filesystem::path(ES_TEST_DATA_DIR) / "rtf" / name, bytes));
    const std::string whole = DocumentBytesToText(bytes);
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
      const std::string text = DocumentBytesToText(bytes.substr(0, n));
      // A cut-off document gives at most what the whole one gives, plus a
      // paragraph mark it did not get to drop.
      EXPECT_LE(text.size(), whole.size() + 2) << name << " cut at " << n;
    }
  }
}

TEST(DamagedInput, RandomRtfAndPlainBytes) {
  std::mt19937 rng(20240601);
  using namespace std::string_view_literals;
  const std::string rtf_alphabet =
      std::string("{}\\\\\\'uucbinpar*fcharset134 -0123456789abcdef?\r\n\t\xC4\xE3\x81\xFF\x80"sv);
  for (int i = 0; i < 3000; ++i) {
    const std::string body = RandomText(rng, rtf_alphabet, 200);
    (void)DocumentBytesToText("{\\rtf1" + body);
    (void)DocumentBytesToText(body);
  }
  // Every text, however odd, survives a save.
  const std::string pieces[] = {"a",       "\\", "{", "}",  "\r", "\n", "\t", std::string(1, '\0'),
                                "*",       "#",  "@", "你", "◆",  "😀",  "€",  "\xFF",
                                "\xE4\xBD"};
  std::uniform_int_distribution<std::size_t> count(0, 40);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (std::size_t k = count(rng); k > 0; --k) text += pieces[pick(rng)];
    const std::string back = DocumentBytesToText(TextToRtf(text));
    // Malformed UTF-8 comes back as U+FFFD; well-formed text exactly.
    if (IsValidUtf8(text)) {
      EXPECT_EQ(back, text);
    } else {
      EXPECT_TRUE(IsValidUtf8(back));
    }
  }
}

}  // namespace
}  // namespace common
