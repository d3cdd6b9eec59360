#include "common/textdoc.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/fileio.h"
#include "common/gbk.h"
#include "common/utf8.h"

namespace common {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Code page of a font character set (\fcharsetN); 0 when the document's own
// code page applies.
int CodePageOfCharset(int charset) {
  switch (charset) {
    case 0:
    case 2:  // symbol fonts: their bytes read as Latin-1 look-alikes
      return 1252;
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 255:
      return 437;
    default:
      return 0;
  }
}

// Destinations whose text is not part of the document's text.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::string_view kWords[] = {"aftncn",
                                                "aftnsep",
                                                "aftnsepc",
                                                "annotation",
                                                "atnauthor",
                                                "atndate",
                                                "atnid",
                                                "atnref",
                                                "atrfend",
                                                "atrfstart",
                                                "author",
                                                "bkmkend",
                                                "bkmkstart",
                                                "buptim",
                                                "colortbl",
                                                "comment",
                                                "creatim",
                                                "datastore",
                                                "docvar",
                                                "doccomm",
                                                "falt",
                                                "fldinst",
                                                "filetbl",
                                                "footer",
                                                "footerf",
                                                "footerl",
                                                "footerr",
                                                "footnote",
                                                "ftncn",
                                                "ftnsep",
                                                "ftnsepc",
                                                "generator",
                                                "header",
                                                "headerf",
                                                "headerl",
                                                "headerr",
                                                "info",
                                                "keywords",
                                                "latentstyles",
                                                "listtable",
                                                "listoverridetable",
                                                "listtext",
                                                "mmathPr",
                                                "nonshppict",
                                                "object",
                                                "objdata",
                                                "operator",
                                                "pgdsctbl",
                                                "pict",
                                                "pntext",
                                                "pntxta",
                                                "pntxtb",
                                                "printim",
                                                "private",
                                                "revtbl",
                                                "revtim",
                                                "rsidtbl",
                                                "stylesheet",
                                                "subject",
                                                "tc",
                                                "template",
                                                "themedata",
                                                "colorschememapping",
                                                "title",
                                                "txe",
                                                "userprops",
                                                "xe",
                                                "xmlnstbl",
                                                "xmlopen"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

inline bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Byte tables: a hex digit's value (-1 for any other byte), and the bytes
// that end a run of plain text.
struct ByteTables {
  signed char hex[256];
  bool ends_text[256];
  constexpr ByteTables() : hex(), ends_text() {
    for (int c = 0; c < 256; ++c) {
      hex[c] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                               : -1);
      ends_text[c] = c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
    }
  }
};
constexpr ByteTables kBytes;

inline bool EndsText(char c) { return kBytes.ends_text[static_cast<unsigned char>(c)]; }

// The byte of two hex digits, indexed by the digits as a little-endian
// 16-bit number (the first digit in the low byte); -1 where either is no
// hex digit.
struct HexPairTable {
  std::int16_t value[0x10000];
  constexpr HexPairTable() : value() {
    for (int k = 0; k < 0x10000; ++k) {
      const int hi = kBytes.hex[k & 0xFF], lo = kBytes.hex[k >> 8];
      value[k] = static_cast<std::int16_t>((hi | lo) < 0 ? -1 : hi << 4 | lo);
    }
  }
};
constexpr HexPairTable kHexPairs;

// The byte written by the two hex digits at p, or -1.
inline int HexPair(const char* p) {
  std::uint16_t digits;
  std::memcpy(&digits, p, 2);
  return kHexPairs.value[digits];
}

// True when no byte of s has its high bit set; eight bytes at a time.
bool IsAscii(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if ((w & 0x8080808080808080ULL) != 0) return false;
  }
  for (; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  }
  return true;
}

// The format of the text from a byte offset of the reader's output on.
struct FormatMark {
  std::size_t offset;
  TextFormat format;
};

// Text in code page 936, the code page of the program's own documents, is
// decoded as it is read, straight into the text; text in any other code
// page is collected and decoded through iconv at the next control that can
// end it.
class RtfReader {
 public:
  // The text goes into `storage` (emptied first), whose memory is reused.
  RtfReader(std::string_view in, std::vector<FormatMark>* marks, std::string storage = {})
      : in_(in), marks_(marks), out_(std::move(storage)), gbk_(GbkDecodingTables()) {
    out_.clear();
    // The text is seldom longer than its document.
    out_.reserve(in.size());
    AdviseLargePages(out_.data(), out_.capacity());
  }

  std::string Run() {
    std::size_t i = 0;
    const std::size_t n = in_.size();
    while (i < n) {
      const char c = in_[i];
      switch (c) {
        case '{':
          Flush();
          skip_fallback_ = 0;
          {
            const State inherited = stack_.empty() ? State{} : stack_.back();
            stack_.push_back(inherited);
          }
          ++i;
          break;
        case '}':
          Flush();
          skip_fallback_ = 0;
          ++i;
          if (!stack_.empty()) stack_.pop_back();
          if (stack_.empty()) return Finish();  // the document's own group has closed
          code_page_ = CodePage();
          break;
        case '\\':
          i = ControlAt(i);
          break;
        case '\r':
        case '\n':
          ++i;  // line breaks of the RTF source are not text
          break;
        default:
          if (skip_fallback_ > 0) {
            --skip_fallback_;
            ++i;
          } else {
            // A run of plain text, taken whole: one scan finds its end and
            // whether any of its bytes has the high bit.
            std::size_t j = i + 1;
            unsigned high = static_cast<unsigned char>(c);
            while (j < n && !EndsText(in_[j])) high |= static_cast<unsigned char>(in_[j++]);
            const State& s = Current();
            if (s.color_table) {
              ColourTableText(in_.substr(i, j - i));
            } else if (!s.skip) {
              Bytes(in_.substr(i, j - i), high < 0x80);
            }
            i = j;
          }
          break;
      }
    }
    Flush();
    return Finish();
  }

 private:
  struct State {
    bool skip = false;         // inside a destination that is not text
    bool font_table = false;   // inside \fonttbl
    int uc = 1;                // fallback characters after \uN
    int font = -1;             // current font, -1 = the default font
    bool color_table = false;  // inside \colortbl
    TextFormat format;         // the character format of the text
  };

  State& Current() {
    if (stack_.empty()) stack_.push_back(State{});
    return stack_.back();
  }

  // The code page of the current font (the stack left as it is).
  int CodePage() const {
    const int font = stack_.empty() || stack_.back().font < 0 ? default_font_ : stack_.back().font;
    const auto it = font_code_page_.find(font);
    if (it != font_code_page_.end() && it->second != 0) return it->second;
    return doc_code_page_;
  }

  // Room for n more bytes of text at out_.data() + len_. The string is kept
  // longer than the text, the room zero-filled in steps small beside the
  // text written over it; Finish cuts it to the text.
  [[gnu::always_inline]] char* Room(std::size_t n) {
    if (out_.size() - len_ < n) out_.resize(len_ + n + (std::size_t{64} << 10));
    return out_.data() + len_;
  }

  void Put(std::string_view s) {
    if (s.empty()) return;
    std::memcpy(Room(s.size()), s.data(), s.size());
    len_ += s.size();
  }

  // Put for a run of the document's own bytes: a short one by one move of
  // 16 bytes, those past its end written over by what follows.
  void PutRun(std::string_view run) {
    if (run.size() <= 16 && run.data() + 16 <= in_.data() + in_.size()) {
      std::memcpy(Room(16), run.data(), 16);
      len_ += run.size();
    } else {
      Put(run);
    }
  }

  // A character packed as GbkDecoding gives it.
  [[gnu::always_inline]] void PutPacked(std::uint32_t packed) {
    std::memcpy(Room(4), &packed, 4);
    len_ += packed >> 24;
  }

  // The UTF-8 of cp, as AppendUtf8 writes it.
  void PutCodePoint(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp >= 0x80 && cp < 0x10000) {
      PutPacked(PackUtf8(cp));
      return;
    }
    char* o = Room(4);
    if (cp < 0x80) {
      o[0] = static_cast<char>(cp);
      len_ += 1;
    } else {
      o[0] = static_cast<char>(0xF0 | (cp >> 18));
      o[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      o[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      o[3] = static_cast<char>(0x80 | (cp & 0x3F));
      len_ += 4;
    }
  }

  // One byte of text in code page 936: a lead byte waits for its trail.
  void GbkByte(unsigned char b) {
    if (lead_ != 0) {
      const std::uint32_t packed = gbk_.Pair(static_cast<unsigned char>(lead_), b);
      lead_ = 0;
      if (packed != 0) {
        PutPacked(packed);
        return;
      }
      // The lead byte starts no character; b starts afresh.
      PutPacked(GbkDecoding::kReplacement);
    }
    if (b < 0x80) {
      *Room(1) = static_cast<char>(b);
      ++len_;
    } else if (b == 0x80) {
      PutPacked(gbk_.single80 != 0 ? gbk_.single80 : GbkDecoding::kReplacement);
    } else if (b == 0xFF) {
      PutPacked(GbkDecoding::kReplacement);
    } else {
      lead_ = b;
    }
  }

  // Bytes of text in the code page in force (the group is not skipped), a
  // run of the document; `ascii` when none has the high bit.
  void Bytes(std::string_view bytes, bool ascii) {
    if (code_page_ != 936) {
      pending_.append(bytes);
      return;
    }
    Mark();
    if (lead_ == 0 && ascii) {
      PutRun(bytes);
      return;
    }
    for (char c : bytes) GbkByte(static_cast<unsigned char>(c));
  }

  void Byte(char c) {
    if (code_page_ != 936) {
      pending_.push_back(c);
      return;
    }
    Mark();
    GbkByte(static_cast<unsigned char>(c));
  }

  // Decodes the bytes collected so far in the code page they were written in.
  [[gnu::always_inline]] void Flush() {
    if (lead_ != 0 || !pending_.empty()) FlushPending();
  }
  void FlushPending() {
    if (lead_ != 0) {
      lead_ = 0;
      PutPacked(GbkDecoding::kReplacement);  // a lead byte without its trail
    }
    if (pending_.empty()) return;
    Mark();
    if (IsAscii(pending_)) {
      Put(pending_);
    } else {
      decoded_.clear();
      AppendCodePageText(decoded_, pending_, code_page_);
      Put(decoded_);
    }
    pending_.clear();
  }

  void Emit(std::string_view utf8) {
    Flush();
    if (Current().skip) return;
    Mark();
    Put(utf8);
  }

  [[gnu::always_inline]] void EmitCodePoint(char32_t cp) {
    Flush();
    if (Current().skip) return;
    Mark();
    PutCodePoint(cp);
  }

  // Notes the format of the text about to be appended, when it differs from
  // the format of the text before it.
  [[gnu::always_inline]] void Mark() {
    if (!marks_) return;
    const TextFormat& f = Current().format;
    if (!marks_->empty() && marks_->back().format == f) return;
    if (!marks_->empty() && marks_->back().offset == len_) {
      marks_->back().format = f;
      return;
    }
    marks_->push_back({len_, f});
  }

  // The text of the colour table: each ";" ends one colour; an entry with no
  // colour words is the automatic colour.
  void ColourTableText(std::string_view text) {
    for (char c : text) {
      if (c != ';') continue;
      colours_.push_back(colour_set_ ? static_cast<long>(red_ | (green_ << 8) | (blue_ << 16))
                                     : -1L);
      red_ = green_ = blue_ = 0;
      colour_set_ = false;
    }
  }

  void ParagraphMark() {
    Flush();
    if (Current().skip) return;
    Mark();
    Put("\r\n");
    last_paragraph_end_ = len_;
  }

  // The document's text, without its closing paragraph mark.
  std::string Finish() {
    Flush();
    if (high_surrogate_ != 0) {
      PutCodePoint(0xFFFD);
      high_surrogate_ = 0;
    }
    if (last_paragraph_end_ == len_ && len_ >= 2) len_ -= 2;
    out_.resize(len_);
    return std::move(out_);
  }

  // Index just past the group that encloses position i (whose "{" has been read).
  std::size_t SkipGroup(std::size_t i) const {
    int depth = 1;
    const std::size_t n = in_.size();
    while (i < n) {
      const char c = in_[i];
      if (c == '\\') {
        // \binN: N raw bytes that may hold any brace.
        if (in_.compare(i + 1, 3, "bin") == 0 && i + 4 < n && IsDigit(in_[i + 4])) {
          std::size_t j = i + 4;
          long count = 0;
          while (j < n && IsDigit(in_[j]) && count < 1000000000L) {
            count = count * 10 + (in_[j++] - '0');
          }
          if (j < n && in_[j] == ' ') ++j;
          i = std::min(n, j + static_cast<std::size_t>(count));
          continue;
        }
        i += 2;
        continue;
      }
      if (c == '{') ++depth;
      if (c == '}' && --depth == 0) return i + 1;
      ++i;
    }
    return n;
  }

  void LeaveSkippedGroup(std::size_t& i) {
    Flush();
    i = SkipGroup(i);
    skip_fallback_ = 0;
    if (!stack_.empty()) stack_.pop_back();
    code_page_ = CodePage();
  }

  // Handles the control word or symbol at in_[i] ("\") and returns the index after it.
  std::size_t ControlAt(std::size_t i) {
    const std::size_t n = in_.size();
    if (i + 1 >= n) return n;
    const char c = in_[i + 1];
    if (c == '\'') return ByteEscapes(i);
    if (!IsLetter(c)) return ControlSymbol(i + 1);
    if (c == 'u' && i + 2 < n) {
      const char d = in_[i + 2];
      if (IsDigit(d) || (d == '-' && i + 3 < n && IsDigit(in_[i + 3]))) return UnicodeWord(i + 2);
    }

    std::size_t j = i + 1;
    while (j < n && IsLetter(in_[j]) && j - i <= 32) ++j;
    const std::string_view word = in_.substr(i + 1, j - i - 1);
    bool has_param = false;
    long param = 0;
    bool negative = false;
    if (j < n && in_[j] == '-' && j + 1 < n && IsDigit(in_[j + 1])) {
      negative = true;
      ++j;
    }
    while (j < n && IsDigit(in_[j])) {
      if (param < 100000000L) param = param * 10 + (in_[j] - '0');
      has_param = true;
      ++j;
    }
    if (negative) param = -param;
    if (j < n && in_[j] == ' ') ++j;

    if (skip_fallback_ > 0 && word != "bin") {
      --skip_fallback_;
      return j;
    }
    return ControlWord(word, has_param, param, j);
  }

  // \uN, its number at in_[j] (a digit, or "-" and a digit): the word read
  // as ControlAt and ControlWord read it; the index after it. Its fallback
  // when it is one byte of plain text is skipped here.
  std::size_t UnicodeWord(std::size_t j) {
    const std::size_t n = in_.size();
    const bool negative = in_[j] == '-';
    if (negative) ++j;
    long param = 0;
    while (j < n && IsDigit(in_[j])) {
      if (param < 100000000L) param = param * 10 + (in_[j] - '0');
      ++j;
    }
    if (negative) param = -param;
    if (j < n && in_[j] == ' ') ++j;
    if (skip_fallback_ > 0) {
      --skip_fallback_;
      return j;
    }
    const State& s = Current();
    if (s.color_table) return j;
    const long v = param < 0 ? param + 65536 : param;
    if (high_surrogate_ == 0 && v >= 0x80 && v < 0x10000 && (v < 0xD800 || v > 0xDFFF)) {
      // The common case, a character of its own, written here.
      Flush();
      if (!s.skip) {
        Mark();
        PutPacked(PackUtf8(static_cast<char32_t>(v)));
      }
    } else {
      UnicodeChar(v);
    }
    skip_fallback_ = s.uc;
    if (skip_fallback_ == 1 && j < n && !EndsText(in_[j])) {
      skip_fallback_ = 0;
      ++j;
    }
    return j;
  }

  // The run of \'hh byte escapes at in_[i] ("\"), taken whole; the index
  // after it. An escape without its two hex digits is the symbol "'" alone,
  // the digits after it plain text.
  std::size_t ByteEscapes(std::size_t i) {
    const std::size_t n = in_.size();
    const std::size_t first = i;
    const bool text = !Current().skip;
    if (text && skip_fallback_ == 0 && code_page_ == 936) i = GbkPairEscapes(i);
    while (i + 3 < n && in_[i] == '\\' && in_[i + 1] == '\'') {
      const int byte = HexPair(in_.data() + i + 2);
      if (byte < 0) break;
      i += 4;
      if (skip_fallback_ > 0) {
        --skip_fallback_;
      } else if (text) {
        Byte(static_cast<char>(byte));
      }
    }
    return i == first ? i + 2 : i;
  }

  // The GBK characters written as two escapes each ("\'b5\'c4") from in_[i]
  // on, eight bytes at a time while no lead byte waits; the index after the
  // last one taken.
  std::size_t GbkPairEscapes(std::size_t i) {
    if (lead_ != 0) return i;
    const char* p = in_.data() + i;
    const char* const end = in_.data() + in_.size();
    for (;;) {
      // Each character writes at most 3 bytes.
      const std::size_t most = std::min<std::size_t>(static_cast<std::size_t>(end - p) / 8, 4096);
      if (most == 0) break;
      char* const o0 = Room(most * 3 + 1);
      char* o = o0;
      std::size_t k = 0;
      for (; k < most; ++k, p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        // "\'" at bytes 0 and 4, read little-endian.
        if ((w & 0x0000FFFF0000FFFFULL) != 0x0000275C0000275CULL) break;
        const int lead = HexPair(p + 2), trail = HexPair(p + 6);
        if ((lead | trail) < 0) break;
        const std::uint32_t packed =
            gbk_.Pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
        if (packed == 0) break;  // not a pair: taken one byte at a time
        std::memcpy(o, &packed, 4);
        o += packed >> 24;
      }
      if (o != o0) {
        Mark();
        len_ += static_cast<std::size_t>(o - o0);
      }
      if (k < most) break;
    }
    return static_cast<std::size_t>(p - in_.data());
  }

  std::size_t ControlSymbol(std::size_t k) {
    const char c = in_[k];
    if (skip_fallback_ > 0 && c != '*') {
      --skip_fallback_;
      return k + 1;
    }
    switch (c) {
      case '\\':
      case '{':
      case '}':
        if (!Current().skip) Byte(c);
        break;
      case '~':
        EmitCodePoint(0x00A0);
        break;
      case '_':
        EmitCodePoint(0x2011);
        break;
      case '-':
        break;  // optional hyphen: not shown
      case '\r':
      case '\n':
        ParagraphMark();
        break;
      case '\t':
        Emit("\t");
        break;
      case '*': {
        // An ignorable destination: the rest of the group is not text.
        std::size_t i = k + 1;
        LeaveSkippedGroup(i);
        return i;
      }
      default:
        break;
    }
    return k + 1;
  }

  std::size_t ControlWord(std::string_view w, bool has_param, long param, std::size_t next) {
    State& s = Current();
    if (w.size() == 1 && w[0] == 'u' && has_param && !s.color_table) {
      // The most common word of a saved document: a character outside its code page.
      UnicodeChar(param < 0 ? param + 65536 : param);
      skip_fallback_ = s.uc;
      return next;
    }
    if (s.color_table) {
      const long v = std::clamp(param, 0L, 255L);
      if (w == "red") red_ = v;
      if (w == "green") green_ = v;
      if (w == "blue") blue_ = v;
      if (w == "red" || w == "green" || w == "blue") colour_set_ = true;
      return next;
    }
    if (w == "b" || w == "i" || w == "ul" || w == "ulnone" || w == "cf" || w == "fs" ||
        w == "plain") {
      Flush();
      TextFormat& f = s.format;
      const bool on = !has_param || param != 0;
      if (w == "b") f.bold = on;
      if (w == "i") f.italic = on;
      if (w == "ul") f.underline = on;
      if (w == "ulnone") f.underline = false;
      if (w == "cf") {
        const std::size_t k = static_cast<std::size_t>(std::max(0L, param));
        f.colour = has_param && k < colours_.size() ? colours_[k] : -1;
      }
      if (w == "fs") f.size = has_param && param > 0 ? std::min(param, 3276L) / 2.0 : 0;
      if (w == "plain") f = TextFormat{};
    }
    if (w == "colortbl") {
      Flush();
      s.color_table = true;
      s.skip = true;
      colours_.clear();
      red_ = green_ = blue_ = 0;
      colour_set_ = false;
      return next;
    }
    if (w == "par" || w == "line" || w == "sect" || w == "page" || w == "row") {
      ParagraphMark();
    } else if (w == "tab" || w == "cell") {
      Emit("\t");
    } else if (w == "u" && has_param) {
      UnicodeChar(param < 0 ? param + 65536 : param);
      skip_fallback_ = s.uc;
    } else if (w == "uc" && has_param) {
      s.uc = static_cast<int>(std::clamp(param, 0L, 16L));
    } else if (w == "f" && has_param) {
      if (s.font_table) {
        font_being_defined_ = static_cast<int>(param);
      } else {
        Flush();
        s.font = static_cast<int>(param);
        code_page_ = CodePage();
      }
    } else if (w == "fcharset" && has_param && s.font_table) {
      Flush();
      font_code_page_[font_being_defined_] = CodePageOfCharset(static_cast<int>(param));
      code_page_ = CodePage();
    } else if (w == "cpg" && has_param && s.font_table) {
      Flush();
      font_code_page_[font_being_defined_] = static_cast<int>(param);
      code_page_ = CodePage();
    } else if (w == "ansicpg" && has_param) {
      Flush();
      doc_code_page_ = static_cast<int>(param);
      code_page_ = CodePage();
    } else if (w == "deff" && has_param) {
      Flush();
      default_font_ = static_cast<int>(param);
      code_page_ = CodePage();
    } else if (w == "mac" || w == "pc" || w == "pca") {
      Flush();
      doc_code_page_ = w == "mac" ? 10000 : w == "pc" ? 437 : 850;
      code_page_ = CodePage();
    } else if (w == "plain") {
      Flush();
      s.font = -1;
      code_page_ = CodePage();
    } else if (w == "fonttbl") {
      Flush();
      s.font_table = true;
      s.skip = true;
    } else if (w == "bin") {
      // Raw bytes of a picture or object: never text.
      const auto count = static_cast<std::size_t>(std::max(0L, param));
      return std::min(in_.size(), next + count);
    } else if (w == "emdash") {
      EmitCodePoint(0x2014);
    } else if (w == "endash") {
      EmitCodePoint(0x2013);
    } else if (w == "bullet") {
      EmitCodePoint(0x2022);
    } else if (w == "lquote") {
      EmitCodePoint(0x2018);
    } else if (w == "rquote") {
      EmitCodePoint(0x2019);
    } else if (w == "ldblquote") {
      EmitCodePoint(0x201C);
    } else if (w == "rdblquote") {
      EmitCodePoint(0x201D);
    } else if (w == "emspace") {
      EmitCodePoint(0x2003);
    } else if (w == "enspace") {
      EmitCodePoint(0x2002);
    } else if (w == "qmspace") {
      EmitCodePoint(0x2005);
    } else if (IsSkippedDestination(w)) {
      LeaveSkippedGroup(next);
    }
    return next;
  }

  void UnicodeChar(long v) {
    const auto cp = static_cast<char32_t>(v);
    if (high_surrogate_ == 0 && (cp < 0xD800 || cp > 0xDFFF)) {
      EmitCodePoint(cp);  // the common case: a character of its own
      return;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      Flush();
      if (high_surrogate_ != 0) EmitCodePoint(0xFFFD);
      high_surrogate_ = cp;
      return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      if (high_surrogate_ != 0) {
        const char32_t full = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (cp - 0xDC00);
        high_surrogate_ = 0;
        EmitCodePoint(full);
      } else {
        EmitCodePoint(0xFFFD);
      }
      return;
    }
    if (high_surrogate_ != 0) {
      high_surrogate_ = 0;
      EmitCodePoint(0xFFFD);
    }
    EmitCodePoint(cp);
  }

  std::string_view in_;
  std::vector<FormatMark>* marks_;
  std::vector<long> colours_;  // the colour table: 0x00BBGGRR, -1 automatic
  long red_ = 0, green_ = 0, blue_ = 0;
  bool colour_set_ = false;
  std::string out_;  // the text, out_[0, len_), and room after it
  std::size_t len_ = 0;
  const GbkDecoding gbk_;
  unsigned lead_ = 0;    // a lead byte of code page 936 waiting for its trail; 0 none
  std::string pending_;  // bytes in another code page, not yet decoded
  std::string decoded_;  // their text
  std::vector<State> stack_;
  std::map<int, int> font_code_page_;
  int font_being_defined_ = 0;
  int default_font_ = 0;
  int doc_code_page_ = 1252;
  int code_page_ = 1252;  // the code page in force, CodePage()
  int skip_fallback_ = 0;
  char32_t high_surrogate_ = 0;
  std::size_t last_paragraph_end_ = std::string::npos;
};

void AppendUnicodeEscape(std::string& out, char32_t unit) {
  // \uN takes a signed 16-bit number.
  const long v = unit > 32767 ? static_cast<long>(unit) - 65536 : static_cast<long>(unit);
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append("\\u");
  out.append(buf, r.ptr);
  out.push_back('?');
}

}  // namespace

bool LooksLikeRtf(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  while (!bytes.empty() && (bytes.front() == ' ' || bytes.front() == '\r' ||
                            bytes.front() == '\n' || bytes.front() == '\t')) {
    bytes.remove_prefix(1);
  }
  return bytes.substr(0, 5) == "{\\rtf";
}

namespace {

// DocumentBytesToText into `storage`, whose memory is reused.
std::string DecodeDocument(std::string_view bytes, std::string storage) {
  if (LooksLikeRtf(bytes)) {
    const std::size_t start = bytes.find('{');
    return RtfReader(bytes.substr(start), nullptr, std::move(storage)).Run();
  }
  storage.clear();
  if (bytes.substr(0, kBom.size()) == kBom && IsValidUtf8(bytes.substr(kBom.size()))) {
    storage.assign(bytes.substr(kBom.size()));
    return storage;
  }
  if (AppendGbkAsUtf8(storage, bytes)) return storage;
  if (IsValidUtf8(bytes)) {
    storage.assign(bytes);
    return storage;
  }
  storage.clear();
  AppendCodePageText(storage, bytes, 936);  // malformed bytes as U+FFFD
  return storage;
}

}  // namespace

std::string DocumentBytesToText(std::string_view bytes) { return DecodeDocument(bytes, {}); }

RichText DocumentBytesToRichText(std::string_view bytes) {
  RichText doc;
  if (!LooksLikeRtf(bytes)) {
    doc.text = DocumentBytesToText(bytes);
    return doc;
  }
  std::vector<FormatMark> marks;
  const std::size_t start = bytes.find('{');
  doc.text = RtfReader(bytes.substr(start), &marks).Run();
  // Byte offsets of the text to character positions, dropping the runs of
  // the closing paragraph mark cut off by the reader.
  std::size_t byte = 0, chars = 0;
  for (const FormatMark& m : marks) {
    if (m.offset >= doc.text.size()) break;
    while (byte < m.offset) {
      DecodeUtf8(doc.text, byte);
      ++chars;
    }
    if (!doc.runs.empty() && doc.runs.back().start == static_cast<long>(chars)) {
      doc.runs.back().format = m.format;
    } else {
      doc.runs.push_back({static_cast<long>(chars), m.format});
    }
  }
  return doc;
}

bool LoadRichTextDocument(const std::filesystem::path& file, RichText& doc) {
  FileView bytes;
  doc = RichText{};
  if (!bytes.Open(file)) return false;
  doc = DocumentBytesToRichText(bytes.Bytes());
  return true;
}

std::string TextToRtf(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 3 + 200);
  out.append(
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052"
      "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
      "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 ");
  std::string gbk;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\' || c == '{' || c == '}') {
      out.push_back('\\');
      out.push_back(c);
      ++i;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.append("\\par\r\n");
      i += 2;
      continue;
    }
    if (c == '\t') {
      out.append("\\tab ");
      ++i;
      continue;
    }
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    if (u < 0x20) {
      AppendUnicodeEscape(out, u);
      ++i;
      continue;
    }
    const char32_t cp = DecodeUtf8(text, i);
    gbk.clear();
    if (AppendGbk(gbk, cp)) {
      for (char b : gbk) {
        const auto ub = static_cast<unsigned char>(b);
        out.append("\\'");
        out.push_back(kHex[ub >> 4]);
        out.push_back(kHex[ub & 15]);
      }
    } else if (cp >= 0x10000) {
      AppendUnicodeEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
      AppendUnicodeEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      AppendUnicodeEscape(out, cp);
    }
  }
  out.append("\\par\r\n}\r\n");
  return out;
}

bool LoadTextDocument(const std::filesystem::path& file, std::string& text) {
  FileView bytes;
  if (!bytes.Open(file)) {
    text.clear();
    return false;
  }
  text = DecodeDocument(bytes.Bytes(), std::move(text));
  return true;
}

bool SaveTextDocument(const std::filesystem::path& file, std::string_view text,
                      WriteError* error) {
  return WriteFileAtomic(file, TextToRtf(text), error);
}

}  // namespace common
