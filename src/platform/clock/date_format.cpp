/*
 * Writes and reads dates and times by patterns such as yyyy-MM-dd and HH:mm:ss. Pieces splits a
 * pattern into fields and literals, and both Format and Read walk that list. Read only collects
 * numbers; ValidDate and TakeTime then decide whether they name a real date or time. ParseDateTime
 * tries a date with an optional time first, then a time alone, and accepts a result only when
 * nothing but blanks is left over.
 */
#include "platform/clock/date_format.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

// One element of a pattern: a field letter with its run length, or a
// literal character.
struct Piece {
  char field = 0;  // 'y' 'M' 'd' 'H' 'h' 'm' 's' 'A' or 0 for a literal
  int width = 0;
  char literal = 0;
};

// Cuts a pattern into runs of one letter: "HH:mm" becomes H of width 2, the literal ':' and m of
// width 2. Other characters, quotes included, stand for themselves.
std::vector<Piece> Pieces(const std::string& pattern) {
  std::vector<Piece> out;
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c == 'a' || c == 'A') {
      std::size_t j = i + 1;
      if (j < pattern.size() && (pattern[j] == 'p' || pattern[j] == 'P')) ++j;
      out.push_back({'A', 2, 0});
      i = j;
      continue;
    }
    if (c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's') {
      std::size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      out.push_back({c, static_cast<int>(j - i), 0});
      i = j;
      continue;
    }
    out.push_back({0, 0, c});
    ++i;
  }
  return out;
}

std::string Digits(int v, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, v);
  return buf;
}

std::string Format(const DateTime& t, const std::string& pattern) {
  std::string out;
  for (const Piece& p : Pieces(pattern)) {
    switch (p.field) {
      case 'y':
        out += p.width <= 2 ? Digits(t.year % 100, 2) : Digits(t.year, 4);
        break;
      case 'M':
        out += Digits(t.month, p.width >= 2 ? 2 : 1);
        break;
      case 'd':
        out += Digits(t.day, p.width >= 2 ? 2 : 1);
        break;
      case 'H':
        out += Digits(t.hour, p.width >= 2 ? 2 : 1);
        break;
      case 'h': {
        // The 12-hour clock has no hour 0: midnight and noon show as 12, and 13 shows as 1.
        int h = t.hour % 12;
        out += Digits(h == 0 ? 12 : h, p.width >= 2 ? 2 : 1);
        break;
      }
      case 'm':
        out += Digits(t.minute, p.width >= 2 ? 2 : 1);
        break;
      case 's':
        out += Digits(t.second, p.width >= 2 ? 2 : 1);
        break;
      case 'A':
        out += t.hour < 12 ? "AM" : "PM";
        break;
      default:
        out += p.literal;
    }
  }
  return out;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

struct Fields {
  // -1 marks a field that was not read, which keeps it apart from a real 0 such as midnight.
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
  int ampm = -1;  // 0 am, 1 pm
};

// Reads `text` from `pos` by the pattern; true when the pattern matched.
bool Read(const std::string& text, std::size_t& pos, const std::string& pattern, Fields& f) {
  for (const Piece& p : Pieces(pattern)) {
    if (p.field == 0) {
      // A blank in the pattern matches a run of blanks or none at all, so "9:30PM" fits "h:mm ap".
      if (Blank(p.literal)) {
        while (pos < text.size() && Blank(text[pos])) ++pos;
        continue;
      }
      if (pos >= text.size() || text[pos] != p.literal) return false;
      ++pos;
      continue;
    }
    if (p.field == 'A') {
      while (pos < text.size() && Blank(text[pos])) ++pos;
      if (pos + 2 <= text.size()) {
        std::string w = text.substr(pos, 2);
        for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (w == "AM" || w == "PM") {
          f.ampm = w == "PM" ? 1 : 0;
          pos += 2;
          continue;
        }
      }
      return false;
    }
    std::size_t b = pos;
    long v = 0;
    // The pattern's width is not checked, so 'd' also takes "05"; the limit of six digits keeps v
    // far from overflow.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
           pos - b < 6) {
      v = v * 10 + (text[pos] - '0');
      ++pos;
    }
    if (pos == b) return false;
    const int n = static_cast<int>(v);
    switch (p.field) {
      case 'y':
        // Goes by the number of digits, not the value: "24" becomes 2024, while "0024" stays 24.
        f.year = pos - b <= 2 ? 2000 + n : n;
        break;
      case 'M':
        f.month = n;
        break;
      case 'd':
        f.day = n;
        break;
      case 'H':
      case 'h':
        f.hour = n;
        break;
      case 'm':
        f.minute = n;
        break;
      case 's':
        f.second = n;
        break;
    }
  }
  return true;
}

bool ValidDate(int y, int m, int d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  // Counts on from the first of the month: 30 February 2024 lands on 1 March, so the month differs
  // and the date is refused.
  const DateTime back = CivilFromDays(DaysFromCivil(y, m, 1) + (d - 1));
  return back.month == m && back.day == d;
}

// The time fields of `f` into `t`; false when they name no time.
bool TakeTime(const Fields& f, DateTime& t) {
  // The hour has no default: without one h stays -1 and is refused below.
  int h = f.hour;
  if (f.ampm >= 0) {
    if (h < 1 || h > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    h = h % 12 + (f.ampm == 1 ? 12 : 0);
  }
  const int m = f.minute < 0 ? 0 : f.minute, s = f.second < 0 ? 0 : f.second;
  if (h < 0 || h > 23 || m > 59 || s > 59) return false;
  t.hour = h;
  t.minute = m;
  t.second = s;
  t.millisecond = 0;
  return true;
}

bool AtEnd(const std::string& text, std::size_t pos) {
  while (pos < text.size() && Blank(text[pos])) ++pos;
  return pos == text.size();
}

// The time pattern, and the same without its seconds (a time typed
// without them is still a time).
std::vector<std::string> TimePatterns(const std::string& time) {
  std::vector<std::string> out{time};
  std::size_t s = time.find('s');
  if (s != std::string::npos && s > 0) {
    // Backs up to just after the preceding 'm', so the separator goes with the seconds: "HH:mm:ss"
    // gives "HH:mm" and "h:mm:ss ap" gives "h:mm ap".
    std::size_t b = s;
    while (b > 0 && time[b - 1] != 'm') --b;
    std::size_t e = s;
    while (e < time.size() && time[e] == 's') ++e;
    out.push_back(time.substr(0, b) + time.substr(e));
  }
  return out;
}

}  // namespace

std::string FormatDateTime(const DateTime& t, const DateFormat& f) {
  return Format(t, f.date) + " " + Format(t, f.time);
}

std::optional<DateTime> ParseDateTime(const std::string& text, const DateFormat& f,
                                      const DateTime& today) {
  std::size_t start = 0;
  while (start < text.size() && Blank(text[start])) ++start;
  if (start == text.size()) return std::nullopt;
  // A date, maybe followed by a time.
  {
    std::size_t pos = start;
    Fields d;
    if (Read(text, pos, f.date, d) && d.year >= 0 && d.month >= 0 && d.day >= 0) {
      // The text has the shape of a date, so an impossible one fails here and is not tried as a
      // time.
      if (!ValidDate(d.year, d.month, d.day)) return std::nullopt;
      DateTime t{d.year, d.month, d.day, 0, 0, 0, 0};
      if (AtEnd(text, pos)) return t;
      while (pos < text.size() && Blank(text[pos])) ++pos;
      for (const std::string& tp : TimePatterns(f.time)) {
        // Every try starts from the same place with empty fields, as a failed Read may leave both
        // half used.
        std::size_t p = pos;
        Fields tf;
        if (Read(text, p, tp, tf) && AtEnd(text, p) && TakeTime(tf, t)) return t;
      }
      return std::nullopt;
    }
  }
  // A time alone: that time today.
  for (const std::string& tp : TimePatterns(f.time)) {
    std::size_t p = start;
    Fields tf;
    DateTime t{today.year, today.month, today.day, 0, 0, 0, 0};
    // With H:mm:ss, "9:30:75" fails on its seconds, and the short pattern leaves ":75" unread, so
    // neither is taken.
    if (Read(text, p, tp, tf) && AtEnd(text, p) && TakeTime(tf, t)) return t;
  }
  return std::nullopt;
}

}  // namespace platform
