/*
 * Cuts the stored line into numbered texts and converts single values between text and typed form,
 * for reading and for writing. The splitter only cuts; a caller picks the reader that suits each
 * item. Readers that return an optional report unusable text as nothing, so the caller can leave
 * its target alone. The functions keep no state between calls.
 */
#include "app/settings_line.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/number.h"
#include "common/text.h"

namespace app {

const std::optional<std::string>& SettingsLine::Item(int k) const {
  // The result is a reference, so the empty answer must outlive the call; index 0 and numbers past
  // 152 share this one.
  static const std::optional<std::string> none;
  if (k < 1 || k > kSettingsItemCount) return none;
  return items[static_cast<std::size_t>(k)];
}

SettingsLine SplitSettingsLine(std::string_view text) {
  // "/" is a single byte in UTF-8 and never part of a longer character, so
  // the separators can be found byte by byte.
  SettingsLine line;
  std::size_t start = 0;
  for (int k = 1; k <= kSettingsItemCount; ++k) {
    std::size_t slash = text.find('/', start);
    // Text after the last "/" is dropped as possibly cut short: "a/b" delivers item 1 as "a" and
    // leaves item 2 absent, while "a//" delivers item 2 as present but empty.
    if (slash == std::string_view::npos) break;
    line.items[static_cast<std::size_t>(k)] = std::string(text.substr(start, slash - start));
    line.separators = k;
    start = slash + 1;
  }
  return line;
}

std::string SettingsValueText(std::string_view value) { return common::Replace(value, "/", "／"); }

double ReadNumberWay(std::string_view text) { return common::Val(text); }

std::optional<std::int32_t> ReadRoundedWay(std::string_view text) {
  double v = common::Val(text);
  // The bounds are those of the rounding: -2147483648.5 goes to the even -2147483648 and fits, but
  // 2147483647.5 would round up past the 32-bit range. The negated test also turns NaN away before
  // the cast.
  if (!(v >= -2147483648.5 && v < 2147483647.5)) return std::nullopt;
  return static_cast<std::int32_t>(common::RoundHalfEven(v));
}

std::optional<float> ReadSizeWay(std::string_view text) {
  std::optional<double> v = common::ParseNumber(text);
  // A font holds sizes from above 0 up to 2160 points; the control refuses
  // anything else, and the label keeps its size.
  if (!v || !(*v > 0.0) || *v > 2160.0) return std::nullopt;
  return static_cast<float>(*v);
}

std::optional<std::int32_t> ReadColourWay(std::string_view text) {
  std::optional<double> v = common::ParseNumber(text);
  if (!v || !(*v >= -2147483648.5 && *v < 2147483647.5)) return std::nullopt;
  return static_cast<std::int32_t>(common::RoundHalfEven(*v));
}

std::optional<bool> ReadCheckWay(std::string_view text) {
  std::string t = common::LCase(common::Trim(text));
  if (t == "true") return true;
  if (t == "false") return false;
  // Any nonzero number counts as checked, so "-1" reads as true.
  std::optional<double> v = common::ParseNumber(text);
  if (!v) return std::nullopt;
  return *v != 0.0;
}

std::string CheckText(bool checked) { return checked ? "True" : "False"; }

std::string SizeText(float points) {
  // A font size is single precision: its shortest single-precision form
  // reads back to the same size ("12.3", not "12.3000001907349").
  if (!std::isfinite(points)) return "0";
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, points);
  return std::string(buf, res.ptr);
}

std::string ShortDateText(std::chrono::year_month_day date) {
  return common::IntText(static_cast<int>(date.year())) + "-" +
         common::IntText(static_cast<long>(static_cast<unsigned>(date.month()))) + "-" +
         common::IntText(static_cast<long>(static_cast<unsigned>(date.day())));
}

std::optional<std::chrono::year_month_day> ParseShortDate(std::string_view text) {
  std::string t = common::Replace(common::Trim(text), "/", "-");
  long parts[3] = {0, 0, 0};
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    const char* b = t.data() + pos;
    const char* e = t.data() + t.size();
    // from_chars would accept a minus sign, so each part must begin with a digit.
    if (b == e || *b < '0' || *b > '9') return std::nullopt;
    auto res = std::from_chars(b, e, parts[i]);
    // At most four digits per part, leading zeros included, which keeps the later casts in range.
    if (res.ec != std::errc() || res.ptr - b > 4) return std::nullopt;
    pos = static_cast<std::size_t>(res.ptr - t.data());
    if (i < 2) {
      if (pos >= t.size() || t[pos] != '-') return std::nullopt;
      ++pos;
    }
  }
  if (pos != t.size()) return std::nullopt;
  std::chrono::year_month_day d{std::chrono::year(static_cast<int>(parts[0])),
                                std::chrono::month(static_cast<unsigned>(parts[1])),
                                std::chrono::day(static_cast<unsigned>(parts[2]))};
  // Years below 100 are refused, and ok() rejects impossible days such as 2025-2-29.
  if (parts[0] < 100 || !d.ok()) return std::nullopt;
  return d;
}

long DaysBetween(std::chrono::year_month_day from, std::chrono::year_month_day to) {
  // Counting through sys_days takes in month lengths and leap years: 2024-2-28 to 2024-3-1 gives
  // 2.
  return static_cast<long>((std::chrono::sys_days(to) - std::chrono::sys_days(from)).count());
}

double ChoosePageZoom(long screenWidthPx, long screenHeightPx, long dpi, double dpiRatio) {
  if (dpi <= 0) dpi = 96;
  double w =
      static_cast<double>(screenWidthPx) * 1440.0 / static_cast<double>(dpi) / 15.0 * dpiRatio;
  double h =
      static_cast<double>(screenHeightPx) * 1440.0 / static_cast<double>(dpi) / 15.0 * dpiRatio;
  // Both limits are inclusive for 0.85: 1920x1080 at 144 DPI and ratio 1 becomes 1280x720, wide
  // enough for 1, but the height brings it back to 0.85.
  double zoom = w > 1024.0 ? 1.0 : 0.85;
  if (h <= 720.0) zoom = 0.85;
  return zoom;
}

}  // namespace app
