/*
 * Measures text without a real screen, using fixed character widths, and shortens text to fit a
 * given room. Measure decodes UTF-8 first, so widths count code points rather than bytes, then
 * collects one width per line. The result is the widest line by the number of lines times the line
 * height.
 */
#include "ui/text_metrics.h"

#include <algorithm>
#include <vector>

#include "common/text.h"

namespace ui {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // A bad lead byte, a cut-off sequence or a wrong following byte yields one U+FFFD and skips a
    // single byte, so decoding resumes at the next one.
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

Twips FakeTextMetrics::CharWidth(const Font& font, char32_t c) {
  // At size 10 an ASCII character is 100 wide and any other 200; bold makes that 110 and 220.
  Twips w = font.size * (c < 0x80 ? 10 : 20);
  if (font.bold) w *= 1.1;
  return w;
}

Size FakeTextMetrics::Measure(const Font& font, std::string_view text, Twips wrap_width) const {
  ++calls;
  const std::u32string s = DecodeUtf8(text);
  std::vector<Twips> lines;
  Twips line = 0;
  size_t i = 0;
  auto width_of = [&](size_t from, size_t to) {
    Twips w = 0;
    for (size_t k = from; k < to; ++k) w += CharWidth(font, s[k]);
    return w;
  };
  // The loop also runs once at the end of the text to store the last line, so empty text still
  // counts as one line.
  while (i <= s.size()) {
    if (i == s.size() || s[i] == U'\n' || s[i] == U'\r') {
      lines.push_back(line);
      line = 0;
      if (i < s.size() && s[i] == U'\r' && i + 1 < s.size() && s[i + 1] == U'\n') ++i;
      ++i;
      continue;
    }
    // The next word, with the blanks before it.
    size_t j = i;
    while (j < s.size() && s[j] == U' ') ++j;
    while (j < s.size() && s[j] != U' ' && s[j] != U'\n' && s[j] != U'\r') ++j;
    Twips w = width_of(i, j);
    // At size 10 with a wrap width of 500, "abc def" has 300 on the line and 400 for " def", so it
    // breaks and "def" starts anew at 300.
    if (wrap_width > 0 && line > 0 && line + w > wrap_width) {
      lines.push_back(line);
      while (i < j && s[i] == U' ') ++i;  // the blanks at the break vanish
      line = 0;
      w = width_of(i, j);
    }
    if (wrap_width > 0 && w > wrap_width) {
      for (size_t k = i; k < j; ++k) {  // a word too long for a line is cut
        const Twips cw = CharWidth(font, s[k]);
        // Testing line > 0 puts at least one character on each line, even when it is wider than
        // the wrap width.
        if (line > 0 && line + cw > wrap_width) {
          lines.push_back(line);
          line = 0;
        }
        line += cw;
      }
    } else {
      line += w;
    }
    i = j;
  }
  Twips width = 0;
  for (Twips l : lines) width = std::max(width, l);
  return {width, LineHeight(font) * static_cast<Twips>(lines.size())};
}

std::optional<Size> FakePictureProbe::PictureSize(const std::string& path) const {
  auto it = sizes_.find(path);
  if (it == sizes_.end()) return std::nullopt;
  return it->second;
}

std::string FitWithEllipsis(const TextMetrics& metrics, const Font& font, const std::string& whole,
                            Twips room) {
  if (metrics.Measure(font, whole, 0).width <= room) return whole;
  long fits = 0, over = static_cast<long>(common::Len(whole));
  // A start of `fits` characters is the longest known to fit, `over` the shortest known not to.
  // Eight ASCII characters at size 10 in a room of 500 try 4, 2 and 3, and keep 3 plus the
  // ellipsis. If no start fits, the ellipsis alone is returned.
  while (over - fits > 1) {  // the longest start that fits with its "…"
    const long mid = (fits + over) / 2;
    (metrics.Measure(font, common::Left(whole, mid) + "…", 0).width <= room ? fits : over) = mid;
  }
  return common::Left(whole, fits) + "…";
}

}  // namespace ui
