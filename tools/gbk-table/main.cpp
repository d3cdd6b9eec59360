// es_gbk_table OUTPUT: writes the GBK tables of the common library
// (common/gbk_table.h) as a C++ source file. Each lead and trail byte of code
// page 936 gets the character that iconv decodes the two bytes to, packed as
// PackUtf8 packs it; 0 where iconv refuses them, decodes them to more than
// one character, to U+FFFD or to a character past U+FFFF. The byte 0x80
// alone gets its character the same way. Each character gets the first code
// that decodes to it, the single byte 0x80 only when no pair does. Fails
// when iconv knows neither CP936 nor GBK: a program built without the tables
// could read none of its documents.

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/gbk.h"
#include "common/utf8.h"

namespace {

// Converts one whole sequence with cd; false when iconv refuses any of it.
bool ConvertAll(iconv_t cd, std::string_view in, std::string& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.clear();
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  char buf[64];
  while (src_left > 0) {
    char* dst = buf;
    std::size_t dst_left = sizeof buf;
    const std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
  }
  char* dst = buf;
  std::size_t dst_left = sizeof buf;
  if (iconv(cd, nullptr, nullptr, &dst, &dst_left) == static_cast<std::size_t>(-1)) return false;
  out.append(buf, static_cast<std::size_t>(dst - buf));
  return true;
}

// A converter to UTF-8, or nullptr.
iconv_t OpenFrom(const char* code) {
  iconv_t cd = iconv_open("UTF-8", code);
  // iconv_open reports failure as (iconv_t)-1.
  return cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd;  // NOLINT(performance-no-int-to-ptr)
}

// The character bytes decode to, or 0.
char32_t Character(iconv_t cd, std::string_view bytes) {
  std::string out;
  if (!ConvertAll(cd, bytes, out) || out.empty()) return 0;
  std::size_t i = 0;
  const char32_t cp = common::DecodeUtf8(out, i);
  if (i != out.size() || cp == 0xFFFD || cp >= 0x10000) return 0;
  return cp;
}

// Appends the values as lines of hexadecimal numbers.
template <typename T>
void AppendNumbers(std::string& text, const std::vector<T>& values) {
  char num[16];
  for (std::size_t k = 0; k < values.size(); ++k) {
    text += k % 10 == 0 ? "\n   " : "";
    std::snprintf(num, sizeof num, " 0x%X,", static_cast<unsigned>(values[k]));
    text += num;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: es_gbk_table OUTPUT\n");
    return 2;
  }
  iconv_t cd = OpenFrom("CP936");
  if (cd == nullptr) cd = OpenFrom("GBK");
  if (cd == nullptr) {
    std::fprintf(stderr, "es_gbk_table: iconv knows neither CP936 nor GBK\n");
    return 1;
  }
  using Index = common::GbkPairIndex;
  std::vector<std::uint32_t> pairs(Index::kEntries, 0);
  std::vector<std::uint16_t> codes(0x10000, 0);
  for (int lead = Index::kFirstLead; lead <= Index::kLastLead; ++lead) {
    for (int trail = Index::kFirstTrail; trail <= Index::kLastTrail; ++trail) {
      if (trail == 0x7F) continue;
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const char32_t cp = Character(cd, std::string_view(bytes, 2));
      if (cp == 0) continue;
      const int at = common::kGbkPairIndex.At(static_cast<unsigned char>(lead),
                                              static_cast<unsigned char>(trail));
      pairs[static_cast<std::size_t>(at)] = common::PackUtf8(cp);
      if (cp >= 0x80 && codes[cp] == 0) codes[cp] = static_cast<std::uint16_t>(lead << 8 | trail);
    }
  }
  const char b80 = static_cast<char>(0x80);
  const char32_t euro = Character(cd, std::string_view(&b80, 1));
  std::uint32_t single80 = 0;
  if (euro >= 0x80) {
    single80 = common::PackUtf8(euro);
    if (codes[euro] == 0) codes[euro] = 0x80;
  }
  iconv_close(cd);

  std::string text =
      "// Written by es_gbk_table from iconv's code page 936.\n"
      "#include \"common/gbk_table.h\"\n\n"
      "namespace common::gbk_table {\n\n";
  char num[16];
  std::snprintf(num, sizeof num, "0x%X", static_cast<unsigned>(single80));
  text += "const std::uint32_t kSingle80 = " + std::string(num) + ";\n\n";
  text += "const std::uint32_t kPairs[GbkPairIndex::kEntries] = {";
  AppendNumbers(text, pairs);
  text += "\n};\n\nconst std::uint16_t kCodes[0x10000] = {";
  AppendNumbers(text, codes);
  text += "\n};\n\n}  // namespace common::gbk_table\n";

  // Written beside and renamed, so that a failed run leaves no half table.
  const std::string out = argv[1];
  const std::string part = out + ".part";
  {
    std::ofstream f(part, std::ios::binary);
    f << text;
    if (!f.flush()) {
      std::fprintf(stderr, "es_gbk_table: cannot write %s\n", part.c_str());
      return 1;
    }
  }
  if (std::rename(part.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "es_gbk_table: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
