/*
 * Reads entries from an SQLite dictionary table and cleans them for a text form in which "$", "["
 * and "]" are delimiters. Rows are reached either one word at a time through FindRow, which Find
 * and BaseHeadword share, or in one pass through ForEachImpl. Both ways select the same column
 * list and run the phonetic and meaning through the same cleaners, which decode to code points,
 * replace or drop characters, and encode again. Headwords are passed on as stored, so callers test
 * them with UsableHeadword.
 */
#include "ecdict.h"

#include <sqlite3.h>

#include <stdexcept>

namespace content {
namespace {

// Splits UTF-8 text into code points; a malformed byte stands for itself.
std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length; 0 marks a byte that cannot start a sequence.
    // For E2 82 AC the length is 3, the lead contributes 2, and two six-bit shifts give U+20AC.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A bad lead byte, or a sequence cut off by the end, yields U+FFFD, and decoding resumes at
    // the very next byte.
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// The inverse of Decode for one code point: U+0259 has 9 above its low six bits and 0x19 in them,
// giving C9 99.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Collapses runs of blanks into one.
std::string Squeeze(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Testing for an empty out drops leading blanks too, so at most one trailing blank is left to
    // trim.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  return TrimBlanks(out);
}

std::string Column(sqlite3_stmt* st, int i) {
  // SQLite returns a null pointer for an SQL NULL, which becomes an empty string. The text is
  // copied because the pointer dies with the next step or finalize.
  const unsigned char* t = sqlite3_column_text(st, i);
  return t ? reinterpret_cast<const char*>(t) : "";
}

// The frq column wins and bnc only fills in: frq 0 with bnc 812 gives 812. NULL reads as 0, so a
// row with neither has rank 0.
long Rank(sqlite3_stmt* st, int frq, int bnc) {
  long f = sqlite3_column_int(st, frq);
  long b = sqlite3_column_int(st, bnc);
  if (f > 0) return f;
  return b > 0 ? b : 0;
}

// The order matters: the readers below fetch these columns by position, 0 to 5.
constexpr const char* kColumns = "word, phonetic, translation, frq, bnc, exchange";

}  // namespace

std::string CleanPhonetic(std::string_view raw) {
  // The marker has to go as a whole before the switch runs, which drops "?" and "@" but keeps
  // parentheses and would leave "()". As an example of the full cleaning, "ri'pi:t" becomes
  // "riˈpiːt".
  std::string s(raw);
  // The data marks a second, American form with "(?@)"; keep the form only.
  for (size_t p; (p = s.find("(?@)")) != std::string::npos;) s.erase(p, 4);
  std::string out;
  for (char32_t cp : Decode(s)) {
    switch (cp) {
      case U'\u04D9':
        cp = U'\u0259';
        break;  // Cyrillic schwa
      case U'\u0454':
      case U'\u03B5':
        cp = U'\u025B';
        break;  // Cyrillic ye, Greek epsilon
      case U'\'':
      case U'\u02CA':
        cp = U'\u02C8';
        break;  // primary stress
      case U',':
        cp = U'\u02CC';
        break;  // secondary stress
      case U':':
        cp = U'\u02D0';
        break;  // length mark
      case U'^':
        cp = U'\u0261';
        break;  // the data's stand-in for g
      case U'\\':
        cp = U'\u025C';
        break;  // the data's stand-in for open-mid e
      case U'\u00A0':
      case U'\t':
        cp = U' ';
        break;
      case U'[':
      case U']':
      case U'$':
      case U'?':
      case U'@':
        // This continues the for loop, not the switch, so the character is dropped.
        continue;
      default:
        break;
    }
    // Other control characters vanish without leaving a blank; the tab has already become one.
    if (cp < 0x20) continue;
    Append(out, cp);
  }
  return Squeeze(out);
}

std::string CleanMeaning(std::string_view raw) {
  std::string out;
  std::string line;
  // Ends a source line. Blank lines add nothing, so "\r\n" does not produce an empty part: "n.
  // 书\r\nv. 预订" becomes "n. 书；v. 预订".
  auto flush = [&] {
    std::string t = Squeeze(line);
    line.clear();
    if (t.empty()) return;
    if (!out.empty()) out += "；";
    out += t;
  };
  for (char32_t cp : Decode(raw)) {
    if (cp == U'\n' || cp == U'\r') {
      flush();
      continue;
    }
    if (cp == U'$') cp = U'\uFF04';  // the full-width sign reads the same and breaks nothing
    if (cp < 0x20 || cp == 0x7F) cp = U' ';
    Append(line, cp);
  }
  // The last line usually has no line break after it to trigger the flush.
  flush();
  return out;
}

bool UsableHeadword(std::string_view word) {
  if (word.empty() || word.front() == ' ' || word.back() == ' ') return false;
  for (char c : word) {
    // Without the cast, UTF-8 bytes from 0x80 up could be negative as char and be taken for
    // control characters.
    auto u = static_cast<unsigned char>(c);
    if (c == '$' || c == '[' || c == ']' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

Ecdict::Ecdict(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite normally hands back a handle even when opening fails. The message is copied before
    // the handle is closed, and closing happens here because the destructor does not run when a
    // constructor throws.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open " + path + ": " + msg);
  }
}

Ecdict::~Ecdict() { sqlite3_close(db_); }

std::optional<Ecdict::Row> Ecdict::FindRow(std::string_view word) const {
  std::string sql =
      std::string("SELECT ") + kColumns + " FROM stardict WHERE word = ?1 COLLATE NOCASE LIMIT 1";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("dictionary query failed: ") + sqlite3_errmsg(db_));
  }
  // The length is passed because a string_view need not end in a zero byte; SQLITE_TRANSIENT makes
  // SQLite keep its own copy.
  sqlite3_bind_text(st, 1, word.data(), static_cast<int>(word.size()), SQLITE_TRANSIENT);
  std::optional<Row> row;
  if (sqlite3_step(st) == SQLITE_ROW) {
    Row r;
    r.entry.headword = Column(st, 0);
    r.entry.phonetic = CleanPhonetic(Column(st, 1));
    r.entry.meaning = CleanMeaning(Column(st, 2));
    r.entry.rank = Rank(st, 3, 4);
    r.exchange = Column(st, 5);
    row = std::move(r);
  }
  sqlite3_finalize(st);
  return row;
}

std::optional<Entry> Ecdict::Find(std::string_view word) const {
  auto row = FindRow(word);
  if (!row) return std::nullopt;
  return row->entry;
}

// An exchange of "0:go/1:p" on the row for "went" gives base "go" and kinds "p", so the row for
// "go" is looked up and its stored spelling returned. Only one step is taken: the base is not
// reduced again.
std::optional<std::string> Ecdict::BaseHeadword(std::string_view word) const {
  auto row = FindRow(word);
  if (!row) return std::nullopt;
  // exchange holds "type:form" pairs separated by "/"; "0:" names the base
  // word of an inflected form and "1:" which inflections this form is.
  std::string base, kinds;
  // The view points into row, which must stay alive and unchanged while the pairs are read.
  std::string_view ex = row->exchange;
  while (!ex.empty()) {
    size_t slash = ex.find('/');
    std::string_view pair = ex.substr(0, slash);
    if (pair.size() > 2 && pair[1] == ':') {
      if (pair[0] == '0') base = pair.substr(2);
      if (pair[0] == '1') kinds = pair.substr(2);
    }
    if (slash == std::string_view::npos) break;
    ex.remove_prefix(slash + 1);
  }
  // Both pairs are required before the word counts as inflected. If the base has no row or an
  // unusable headword, the word's own headword is used instead.
  if (!base.empty() && !kinds.empty() && base != row->entry.headword) {
    if (auto b = FindRow(base); b && UsableHeadword(b->entry.headword)) return b->entry.headword;
  }
  if (!UsableHeadword(row->entry.headword)) return std::nullopt;
  return row->entry.headword;
}

void Ecdict::ForEachImpl(bool ranked_only, void (*cb)(void*, Entry&&), void* ctx) const {
  std::string sql = std::string("SELECT ") + kColumns + " FROM stardict";
  // A row with only a bnc rank and no tag is left out here, although Rank would give it a rank.
  if (ranked_only) sql += " WHERE frq > 0 OR (tag IS NOT NULL AND tag <> '')";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("dictionary query failed: ") + sqlite3_errmsg(db_));
  }
  int rc;
  // rc outlives the loop because the end of the rows and a read error both stop it; only
  // SQLITE_DONE means the table was read to its end.
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    Entry e;
    e.headword = Column(st, 0);
    e.phonetic = CleanPhonetic(Column(st, 1));
    e.meaning = CleanMeaning(Column(st, 2));
    e.rank = Rank(st, 3, 4);
    cb(ctx, std::move(e));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    throw std::runtime_error(std::string("dictionary read failed: ") + sqlite3_errmsg(db_));
  }
}

}  // namespace content
