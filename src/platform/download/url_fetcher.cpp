/*
 * Makes text fit to stand as one piece of a URL path, byte by byte, so a slash becomes %2F and a
 * UTF-8 é becomes %C3%A9.
 */
#include "platform/download/url_fetcher.h"

namespace platform {

std::string PercentEncodeSegment(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  // Unsigned, so a byte of 0x80 or more gives a table index of 8 to 15 and not a negative one.
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace platform
