#include "common/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "common/gbk_table.h"
#include "common/utf8.h"

namespace common {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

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

// The packed UTF-8 of the character at p (p < end, *p >= 0x80); 0 when none
// starts there. Its GBK length is 1 for 0x80, else 2.
std::uint32_t DecodeAt(const GbkDecoding& d, const unsigned char* p, const unsigned char* end) {
  const unsigned char c = *p;
  if (c == 0x80) return d.single80;
  if (p + 1 >= end) return 0;
  return d.Pair(c, p[1]);
}

// Appends the UTF-8 of GBK bytes to out through a small buffer, whole runs of
// ASCII at once. A byte that starts no character ends it (false) when
// kStrict, else becomes U+FFFD.
template <bool kStrict>
bool AppendGbkText(std::string& out, std::string_view bytes) {
  const GbkDecoding d = GbkDecodingTables();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  constexpr std::size_t kBuf = 1024;
  char buf[kBuf];
  std::size_t n = 0;
  auto write = [&](std::uint32_t packed) {
    std::memcpy(buf + n, &packed, 4);  // the top byte is overwritten by the next
    n += packed >> 24;
  };
  while (p < end) {
    // A run of ASCII: eight bytes at a time while none has its high bit.
    const unsigned char* run = p;
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if ((w & 0x8080808080808080ULL) != 0) break;
      p += 8;
    }
    while (p < end && *p < 0x80) ++p;
    const auto len = static_cast<std::size_t>(p - run);
    if (len > kBuf - 4 - n) {
      out.append(buf, n);
      n = 0;
      if (len > kBuf - 4) {
        out.append(reinterpret_cast<const char*>(run), len);
      } else {
        std::memcpy(buf, run, len);
        n = len;
      }
    } else {
      std::memcpy(buf + n, run, len);
      n += len;
    }
    // A run of GBK characters.
    while (p < end && *p >= 0x80) {
      if (n > kBuf - 8) {
        out.append(buf, n);
        n = 0;
      }
      const std::uint32_t packed = DecodeAt(d, p, end);
      if (packed == 0) {
        if constexpr (kStrict) return false;
        write(PackUtf8(kReplacement));
        ++p;
      } else {
        write(packed);
        p += *p == 0x80 ? 1 : 2;
      }
    }
  }
  out.append(buf, n);
  return true;
}

}  // namespace

GbkDecoding GbkDecodingTables() { return GbkDecoding{gbk_table::kPairs, gbk_table::kSingle80}; }

std::optional<std::string> GbkToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  if (!AppendGbkText<true>(out, bytes)) return std::nullopt;
  return out;
}

bool AppendGbkAsUtf8(std::string& out, std::string_view bytes) {
  return AppendGbkText<true>(out, bytes);
}

std::string GbkToUtf8Lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  AppendGbkText<false>(out, bytes);
  return out;
}

bool AppendGbk(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
    return true;
  }
  if (cp >= 0x10000) return false;
  const std::uint16_t code = gbk_table::kCodes[cp];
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
  std::string out;
  AppendCodePageText(out, bytes, code_page);
  return out;
}

void AppendCodePageText(std::string& out, std::string_view bytes, int code_page) {
  if (code_page == 936) {
    AppendGbkText<false>(out, bytes);
    return;
  }
  if (code_page == 65001) {
    std::size_t i = 0;
    while (i < bytes.size()) AppendUtf8(out, DecodeUtf8(bytes, i));
    return;
  }
  char num[16];
  const auto nr = std::to_chars(num, num + sizeof num, code_page);
  const std::string name = "CP" + std::string(num, nr.ptr);
  IconvHandle cd = OpenIconv("UTF-8", name.c_str());
  if (!cd) {
    for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    return;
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
}

}  // namespace common
