#pragma once
// The Chinese ANSI code page (GBK, code page 936) of the data files. GBK is
// decoded and encoded through constant tables that the build makes from
// iconv's code page 936 (tools/gbk-table): nothing is made at run time, a
// conversion touches only the pages of the characters it meets, and a
// multi-megabyte file converts in milliseconds. Other code pages go through
// iconv.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Decodes GBK bytes to UTF-8; nullopt when the bytes are not well-formed GBK.
std::optional<std::string> GbkToUtf8(std::string_view bytes);
// Appends the UTF-8 of GBK bytes to out; false (out holding a part of it)
// when the bytes are not well-formed GBK.
bool AppendGbkAsUtf8(std::string& out, std::string_view bytes);

// Decodes GBK bytes to UTF-8, each byte that starts no valid character read
// as U+FFFD.
std::string GbkToUtf8Lossy(std::string_view bytes);

// The UTF-8 form of a code point below U+10000 packed for writing: its
// bytes from the lowest byte up, their count in the top byte (a 4-byte
// store writes it, the count says how far it goes).
constexpr std::uint32_t PackUtf8(char32_t cp) {
  if (cp < 0x80) return (1U << 24) | cp;
  if (cp < 0x800) return (2U << 24) | (0xC0 | (cp >> 6)) | ((0x80 | (cp & 0x3F)) << 8);
  return (3U << 24) | (0xE0 | (cp >> 12)) | ((0x80 | ((cp >> 6) & 0x3F)) << 8) |
         ((0x80 | (cp & 0x3F)) << 16);
}

// Where the table of GBK pairs keeps the character of a lead and a trail
// byte: a row for each lead byte 0x81..0xFE and a column for each trail byte
// 0x40..0xFE. The column of 0x7F, which is no trail byte, holds zeros and
// stands for every other byte that is no trail; a last row of zeros stands
// for every byte that is no lead. So any two bytes have a place, and a
// look-up needs no test of their range.
struct GbkPairIndex {
  static constexpr int kFirstLead = 0x81, kLastLead = 0xFE;
  static constexpr int kFirstTrail = 0x40, kLastTrail = 0xFE;
  static constexpr int kRows = kLastLead - kFirstLead + 2;
  static constexpr int kColumns = kLastTrail - kFirstTrail + 1;
  static constexpr int kEntries = kRows * kColumns;

  std::uint16_t row[256];    // a byte's row times kColumns
  std::uint8_t column[256];  // a byte's column

  constexpr GbkPairIndex() : row(), column() {
    for (int b = 0; b < 256; ++b) {
      const bool lead = b >= kFirstLead && b <= kLastLead;
      const bool trail = b >= kFirstTrail && b <= kLastTrail;
      row[b] = static_cast<std::uint16_t>((lead ? b - kFirstLead : kRows - 1) * kColumns);
      column[b] = static_cast<std::uint8_t>(trail ? b - kFirstTrail : 0x7F - kFirstTrail);
    }
  }
  // The place of the pair lead, trail.
  constexpr int At(unsigned char lead, unsigned char trail) const {
    return row[lead] + column[trail];
  }
};
inline constexpr GbkPairIndex kGbkPairIndex;

// The decoding of GBK for readers that take its bytes one at a time, as
// GbkToUtf8Lossy reads them, each character's UTF-8 as PackUtf8 packs it.
struct GbkDecoding {
  // kGbkPairIndex.At(lead, trail): the character of a lead and a trail
  // byte; 0 where the two bytes are no character.
  const std::uint32_t* pairs;
  // The byte 0x80 alone (the euro sign); 0 when code page 936 has none.
  std::uint32_t single80;
  // U+FFFD, for a byte that starts no character.
  static constexpr std::uint32_t kReplacement = PackUtf8(0xFFFD);

  // The character of any two bytes; 0 where they are none.
  std::uint32_t Pair(unsigned char lead, unsigned char trail) const {
    return pairs[kGbkPairIndex.At(lead, trail)];
  }
};
// The tables, made by the build.
GbkDecoding GbkDecodingTables();

// Encodes UTF-8 text as GBK; a character that GBK cannot hold (and a
// malformed byte) becomes `replacement`.
std::string Utf8ToGbk(std::string_view utf8, std::string_view replacement = "?");

// Appends the GBK bytes of cp and returns true, or returns false when GBK
// cannot hold cp.
bool AppendGbk(std::string& out, char32_t cp);

// Decodes bytes of a Windows code page (936, 1252, 950, 932, 949, 1250 ...,
// 65001 for UTF-8) to UTF-8, malformed bytes as U+FFFD. A code page that
// iconv does not know is read as Latin-1.
std::string CodePageToUtf8(std::string_view bytes, int code_page);
// The same, appended to out.
void AppendCodePageText(std::string& out, std::string_view bytes, int code_page);

}  // namespace common
