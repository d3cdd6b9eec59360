#include "common/gbk.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/utf8.h"

namespace common {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kTrailCount = 0xFF - 0x40;  // trail bytes 0x40..0xFE

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenIconv(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // iconv_open reports failure as (iconv_t)-1.
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;  // NOLINT(performance-no-int-to-ptr)
  return IconvHandle(cd);
}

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

// The GBK tables, filled from iconv's code page 936 on first use.
struct GbkTables {
  char32_t single80 = 0;              // byte 0x80 alone (the euro sign), 0 when none
  std::vector<char32_t> dbcs;         // [(lead - 0x81) * kTrailCount + trail - 0x40]
  std::vector<std::uint16_t> encode;  // BMP code point -> GBK code (0 = none)

  GbkTables()
      : dbcs(static_cast<std::size_t>(0xFE - 0x81 + 1) * kTrailCount, 0), encode(0x10000, 0) {
    IconvHandle cd = OpenIconv("UTF-8", "CP936");
    if (!cd) cd = OpenIconv("UTF-8", "GBK");
    if (!cd) return;
    auto* h = static_cast<iconv_t>(cd.get());
    std::string out;
    auto decode_one = [&](std::string_view bytes) -> char32_t {
      if (!ConvertAll(h, bytes, out) || out.empty()) return 0;
      std::size_t i = 0;
      const char32_t cp = DecodeUtf8(out, i);
      return (i == out.size() && cp != kReplacement) ? cp : 0;
    };
    const char b80 = static_cast<char>(0x80);
    single80 = decode_one(std::string_view(&b80, 1));
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const char32_t cp = decode_one(std::string_view(pair, 2));
        dbcs[static_cast<std::size_t>(lead - 0x81) * kTrailCount + (trail - 0x40)] = cp;
        if (cp >= 0x80 && cp < 0x10000 && encode[cp] == 0) {
          encode[cp] = static_cast<std::uint16_t>((lead << 8) | trail);
        }
      }
    }
    if (single80 >= 0x80 && single80 < 0x10000 && encode[single80] == 0) encode[single80] = 0x80;
  }

  // Decodes the character at bytes[i]; 0 (and i unchanged) when none starts there.
  char32_t Decode(std::string_view bytes, std::size_t& i) const {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      return c;
    }
    if (c == 0x80) {
      if (single80 == 0) return 0;
      ++i;
      return single80;
    }
    if (c == 0xFF || i + 1 >= bytes.size()) return 0;
    const auto t = static_cast<unsigned char>(bytes[i + 1]);
    if (t < 0x40 || t == 0x7F || t == 0xFF) return 0;
    const char32_t cp = dbcs[static_cast<std::size_t>(c - 0x81) * kTrailCount + (t - 0x40)];
    if (cp != 0) i += 2;
    return cp;
  }
};

const GbkTables& Tables() {
  static const GbkTables tables;
  return tables;
}

}  // namespace

std::optional<std::string> GbkToUtf8(std::string_view bytes) {
  const GbkTables& t = Tables();
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    const char32_t cp = t.Decode(bytes, i);
    if (cp == 0) return std::nullopt;
    AppendUtf8(out, cp);
  }
  return out;
}

std::string GbkToUtf8Lossy(std::string_view bytes) {
  const GbkTables& t = Tables();
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    const char32_t cp = t.Decode(bytes, i);
    if (cp == 0) {
      AppendUtf8(out, kReplacement);
      ++i;
    } else {
      AppendUtf8(out, cp);
    }
  }
  return out;
}

bool AppendGbk(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
    return true;
  }
  if (cp >= 0x10000) return false;
  const std::uint16_t code = Tables().encode[cp];
  if (code == 0) return false;
  if (code < 0x100) {
    out.push_back(static_cast<char>(code));
  } else {
    out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
  }
  return true;
}

std::string Utf8ToGbk(std::string_view utf8, std::string_view replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t before = i;
    const char32_t cp = DecodeUtf8(utf8, i);
    const bool malformed = cp == kReplacement && Utf8CharLength(utf8, before) == 1 &&
                           static_cast<unsigned char>(utf8[before]) >= 0x80;
    if (malformed || !AppendGbk(out, cp)) out.append(replacement);
  }
  return out;
}

std::string CodePageToUtf8(std::string_view bytes, int code_page) {
  if (code_page == 936) return GbkToUtf8Lossy(bytes);
  std::string out;
  if (code_page == 65001) {
    std::size_t i = 0;
    while (i < bytes.size()) AppendUtf8(out, DecodeUtf8(bytes, i));
    return out;
  }
  char num[16];
  const auto nr = std::to_chars(num, num + sizeof num, code_page);
  const std::string name = "CP" + std::string(num, nr.ptr);
  IconvHandle cd = OpenIconv("UTF-8", name.c_str());
  if (!cd) {
    for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
  }
  auto* h = static_cast<iconv_t>(cd.get());
  char* src = const_cast<char*>(bytes.data());
  std::size_t src_left = bytes.size();
  char buf[256];
  while (src_left > 0) {
    char* dst = buf;
    std::size_t dst_left = sizeof buf;
    const std::size_t r = iconv(h, &src, &src_left, &dst, &dst_left);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A byte that starts no character of this code page: U+FFFD, and on.
      AppendUtf8(out, kReplacement);
      ++src;
      --src_left;
      iconv(h, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace common
