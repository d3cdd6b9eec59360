/*
 * Builds the tutorial and help files of the program folder from written sources and from the help
 * tables. MakeHelpContent drives the work in order: the chart picture, its sounds, the grammar
 * articles, then the documents, sample texts and pages. The tables decide what must exist, so a
 * chart cell without a symbol, a grammar node without an article or an article without a node ends
 * the run with an exception. Files for the program folder go through Write, which leaves unchanged
 * ones alone, and finished recordings are cached. Drawing the chart needs a Qt GUI application
 * already started by the caller.
 */
#include "help_content.h"

#include <unistd.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include "audio.h"
#include "bitmaps.h"
#include "common/fileio.h"
#include "common/utf8.h"
#include "help/tables.h"
#include "process.h"

namespace fs = std::filesystem;

namespace content {

namespace {

// Put before the articles and sample texts to mark them as UTF-8. The RTF documents go without it,
// since their text is escaped to plain ASCII.
const std::string kBom = "\xEF\xBB\xBF";

// The chart's symbols are British: each sound is the phoneme of its symbol
// (espeak-ng's phoneme names) in a British English voice. The voiced
// stops b, d, g and dʒ on their own give espeak-ng nothing but the same
// short voicing, so they are released into a short schwa, as a teacher says
// them.
constexpr const char* kSymbolVoice = "en-gb";
// Speed and voice are both part of the cache key in SymbolSound, so changing either makes new
// recordings.
constexpr int kSymbolSpeed = 110;
// The sound field is the key that ties a row to a chart cell, and it also names the MP3 file in
// the program folder.
struct Symbol {
  const char* sound;
  const char* phoneme;
  const char* shown;  // the symbol drawn on the chart
};
// One row for each distinct sound of the chart. A cell whose sound is missing here stops the run;
// a row that no cell uses goes unnoticed. The picture states the totals (48 symbols, 28
// consonants, 20 vowels) as fixed text, so adding or removing rows means changing that line too.
const Symbol kSymbols[] = {
    {"p", "p", "p"},          {"t", "t", "t"},          {"k", "k", "k"},
    {"f", "f", "f"},          {"si", "T", "θ"},         {"s", "s", "s"},
    {"ss", "S", "ʃ"},         {"h", "h", "h"},          {"tss", "tS", "tʃ"},
    {"ts", "ts", "ts"},       {"tr", "tr", "tr"},       {"b", "b@", "b"},
    {"d", "d@", "d"},         {"g", "g@", "g"},         {"v", "v", "v"},
    {"qq", "D", "ð"},         {"z", "z", "z"},          {"n3", "Z", "ʒ"},
    {"r", "r", "r"},          {"d3", "dZ@", "dʒ"},      {"dz", "dz", "dz"},
    {"dr", "dr", "dr"},       {"j", "j", "j"},          {"w", "w", "w"},
    {"m", "m", "m"},          {"n", "n", "n"},          {"ng", "N", "ŋ"},
    {"l", "l", "l"},          {"i-sound2", "i:", "iː"}, {"er-sound", "3:", "ɜː"},
    {"a-sound2", "A:", "ɑː"}, {"o-sound2", "O:", "ɔː"}, {"u-sound2", "u:", "uː"},
    {"i-sound", "I", "ɪ"},    {"e-sound", "e", "e"},    {"an-sound", "a", "æ"},
    {"schwa", "@", "ə"},      {"^-sound", "V", "ʌ"},    {"o-sound", "0", "ɒ"},
    {"u-sound", "U", "ʊ"},    {"ei", "eI", "eɪ"},       {"ai", "aI", "aɪ"},
    {"oi", "OI", "ɔɪ"},       {"eu", "@U", "əʊ"},       {"ao", "aU", "aʊ"},
    {"ir", "I@", "ɪə"},       {"er", "e@", "eə"},       {"uer", "U@", "ʊə"},
};

// Used for both the drawn symbol and the recording, so the two cannot come from different rows.
// The reference points into the constant table and stays valid.
const Symbol& SymbolOf(const std::string& sound) {
  for (const Symbol& s : kSymbols) {
    if (sound == s.sound) return s;
  }
  throw std::runtime_error("no phoneme for the chart's sound " + sound);
}

std::string Read(const fs::path& file) {
  std::string bytes;
  if (!common::ReadFileBytes(file, bytes)) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

void Write(const fs::path& file, const std::string& bytes) {
  std::string old;
  // Skipping identical bytes keeps the file's modification time, so a repeated run does not make
  // unchanged content look new.
  if (common::ReadFileBytes(file, old) && old == bytes) return;
  fs::create_directories(file.parent_path());
  common::WriteError error;
  if (!common::WriteFileAtomic(file, bytes, &error))
    throw std::runtime_error(file.string() + ": " + common::SystemText(error));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  // The comparison includes the end of the text, so what follows the last line break counts as a
  // line, even when empty; trailing empty lines are then removed. "a\r\n\r\nb\n" gives "a", "" and
  // "b", and an empty text gives no lines.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    pos = nl + 1;
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// The break goes between lines only, so the result does not end with one.
std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += lines[i];
  }
  return out;
}

// ---- Symbol sounds --------------------------------------------------------------

// Loud enough to hear: the peak raised to about -3 dB, with 60 ms of
// silence on either side so that no player clips the start.
void Normalise(Pcm& pcm) {
  // Starting at 1 keeps the division below defined for silence or an empty recording. Samples are
  // widened to int first because the magnitude of -32768 does not fit in 16 bits.
  int peak = 1;
  for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // A recording that peaks at 11500 gets a gain of 2, and one that peaks at 32767 is turned down
  // to about 0.7.
  const double gain = 23000.0 / peak;
  for (int16_t& s : pcm.samples)
    s = static_cast<int16_t>(std::clamp(static_cast<int>(s * gain), -32767, 32767));
  // Six hundredths of a second in samples: 1323 at a rate of 22050. It is added after scaling and
  // is silent, so it does not affect the peak.
  const std::vector<int16_t> pad(static_cast<std::size_t>(pcm.rate * 6 / 100), 0);
  pcm.samples.insert(pcm.samples.begin(), pad.begin(), pad.end());
  pcm.samples.insert(pcm.samples.end(), pad.begin(), pad.end());
}

std::string SymbolSound(Speaker& speaker, const Symbol& sym, const HelpSources& s) {
  // Everything listed here goes into the hash that names the cached file. Normalise is not
  // covered, so after a change to it the number in "symbol sound 1" must change as well, or old
  // recordings are reused.
  std::string inputs = "symbol sound 1\n" + Speaker::Version() + "\n" + kSymbolVoice + "\n" +
                       std::to_string(kSymbolSpeed) + "\n" + sym.phoneme + "\n";
  for (const auto& o : s.lame_options) inputs += o + " ";
  const fs::path dir = s.cache / "symbols";
  const fs::path mp3 = dir / (Hex(Fnv1a(inputs)) + ".mp3");
  std::string bytes;
  if (common::ReadFileBytes(mp3, bytes)) return bytes;
  // espeak-ng reads text inside double square brackets as phoneme names instead of spelling, so
  // "T" is spoken as θ and not as a letter.
  Pcm pcm = speaker.Speak(std::string("[[") + sym.phoneme + "]]", kSymbolVoice, kSymbolSpeed);
  Normalise(pcm);
  fs::create_directories(dir);
  // The work files carry names of their own, and the MP3 gets its cache name only by the rename at
  // the end. A run that breaks off during encoding therefore leaves nothing that a later run would
  // take for a finished recording.
  const fs::path wav = dir / PartName(Hex(Fnv1a(inputs)), ".wav");
  const fs::path part = dir / PartName(Hex(Fnv1a(inputs)), ".mp3");
  Write(wav, WaveFile(pcm));
  std::vector<std::string> argv = {"lame"};
  argv.insert(argv.end(), s.lame_options.begin(), s.lame_options.end());
  argv.push_back(wav.string());
  argv.push_back(part.string());
  RunTool(argv);
  fs::remove(wav);
  bytes = Read(part);
  fs::rename(part, mp3);
  return bytes;
}

// ---- The chart picture ----------------------------------------------------------

QImage ChartPicture() {
  // The window is 8160 × 7185 twips: 15 twips a pixel at 96 DPI.
  const auto px = [](double twips) { return static_cast<int>(twips / 15.0 + 0.5); };
  // The picture is 544 by 479 pixels (8160 / 15 and 7185 / 15). Positions below are in twips as
  // well and go through px, so they line up with the cells, which use the same unit.
  QImage image(px(8160), px(7185), QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(image.rect(), QColor(236, 241, 247));
  p.fillRect(QRect(0, 0, image.width(), px(510)), QColor(54, 104, 168));
  p.setPen(QColor(120, 155, 190));
  p.drawRect(QRect(px(90), px(1200), px(7920), px(5400)).adjusted(0, 0, -1, -1));

  QFont heading(QStringLiteral("WenQuanYi Micro Hei"));
  heading.setPixelSize(13);
  heading.setBold(true);
  p.setFont(heading);
  p.setPen(QColor(54, 104, 168));
  const struct {
    double top;
    const char* text;
  } rows[] = {{1410, "清辅音"}, {2595, "浊辅音"}, {3735, "其他辅音"},
              {4575, "长元音"}, {5250, "短元音"}, {5865, "双元音"}};
  for (const auto& r : rows) {
    p.drawText(QRect(px(240), px(r.top), px(2400), px(525)), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8(r.text));
  }
  // A copy of the heading font, so the family carries over and only weight and size change.
  QFont small = heading;
  small.setBold(false);
  small.setPixelSize(12);
  p.setFont(small);
  p.setPen(QColor(90, 90, 90));
  p.drawText(QRect(px(240), px(6720), px(7680), px(300)), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("点击音标即可听到它的发音。"));
  p.drawText(QRect(px(240), px(720), px(7680), px(360)), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("英式英语国际音标 48 个：辅音 28 个，元音 20 个"));

  // A separate font for the phonetic symbols; the Chinese text above uses the other one.
  QFont symbol(QStringLiteral("DejaVu Sans"));
  symbol.setPixelSize(19);
  p.setFont(symbol);
  for (const help::Cell& c : help::Cells()) {
    // The box is set in from the cell so that neighbouring outlines do not touch: a cell 30 pixels
    // wide gets a box that starts one pixel in and is 27 wide, plus its outline.
    const QRect box(px(c.left) + 1, px(c.top) + 1, px(c.width) - 3, px(c.height) - 3);
    p.setPen(QColor(120, 155, 190));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(box, 5, 5);
    p.setPen(QColor(30, 30, 30));
    p.drawText(box, Qt::AlignCenter, QString::fromUtf8(SymbolOf(c.sound).shown));
  }
  // The painter has to finish and release the image before the image is returned.
  p.end();
  return image;
}

// ---- Grammar articles -----------------------------------------------------------

// The source: "== <article name>" opens an article; then "要点：", "规则："
// and "例：<English> | <Chinese>" lines, or any other line of text.
std::map<std::string, std::vector<std::string>> ParseArticles(const std::string& text) {
  std::map<std::string, std::vector<std::string>> out;
  // Points at the body of the open article. Inserting into a std::map does not move its other
  // elements, so the pointer stays good until the next heading replaces it.
  std::vector<std::string>* current = nullptr;
  for (const std::string& line : Lines(text)) {
    if (line.rfind("== ", 0) == 0) {
      const std::string name = line.substr(3);
      // Without this check a second heading of the same name would silently add its lines to the
      // first article.
      if (out.count(name)) throw std::runtime_error("the article " + name + " is written twice");
      current = &out[name];
      continue;
    }
    // Blank lines are dropped here, so the spacing of the source does not reach the article.
    if (line.empty() || line[0] == '#') continue;
    if (!current) throw std::runtime_error("text before the first article: " + line);
    current->push_back(line);
  }
  return out;
}

std::string ArticleText(const std::string& name, const std::vector<std::string>& body) {
  std::vector<std::string> lines = {name, ""};
  // Counts through the whole article: the heading appears once, and numbering continues even when
  // a rule stands between two examples.
  int example = 0;
  for (const std::string& l : body) {
    if (l.rfind("要点：", 0) == 0) {
      lines.push_back("【要点】" + l.substr(std::string("要点：").size()));
    } else if (l.rfind("规则：", 0) == 0) {
      lines.push_back("【规则】" + l.substr(std::string("规则：").size()));
    } else if (l.rfind("例：", 0) == 0) {
      if (example == 0) lines.push_back("【例句】");
      const std::string pair = l.substr(std::string("例：").size());
      const std::size_t bar = pair.find(" | ");
      if (bar == std::string::npos) throw std::runtime_error("an example without Chinese: " + l);
      lines.push_back(std::to_string(++example) + ". " + pair.substr(0, bar));
      // Skips the three characters of " | ".
      lines.push_back("   " + pair.substr(bar + 3));
    } else {
      lines.push_back(l);
    }
  }
  return kBom + JoinCrLf(lines);
}

// ---- Help documents -------------------------------------------------------------

void AppendRtfText(std::string& out, const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x80) {
      // Backslash and braces are RTF syntax and need a backslash before them to appear as text.
      if (text[i] == '\\' || text[i] == '{' || text[i] == '}') out.push_back('\\');
      out.push_back(text[i++]);
      continue;
    }
    // The loop relies on DecodeUtf8 moving i past the character it reads.
    const char32_t cp = common::DecodeUtf8(text, i);
    const auto unit = [&](long v) {
      out += "\\u" + std::to_string(v > 32767 ? v - 65536 : v) + "?";
    };
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(static_cast<long>(cp));
    }
  }
}

// The source of a help document: "# " a title (bold, larger), "! " a line
// in colour, any other line plain. The link phrases show blue, underlined.
std::string RtfDocument(const std::string& source) {
  static const char* const kLinks[] = {"点击这里", "下载地址1（推荐）", "下载地址2（备选）"};
  // In the colour table \cf1 is the red of the "! " lines and \cf2 the blue of the links; the
  // empty first entry is the default colour. \fs counts half points, so body text is 10 points and
  // titles are 15.
  std::string out =
      "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}"
      "{\\colortbl;\\red192\\green40\\blue20;\\red0\\green70\\blue200;}\r\n"
      "\\uc1\\pard\\f0\\fs20 ";
  for (const std::string& line : Lines(source)) {
    if (line.rfind("# ", 0) == 0) {
      out += "{\\b\\fs30 ";
      AppendRtfText(out, line.substr(2));
      out += "}\\par\r\n";
      continue;
    }
    const bool coloured = line.rfind("! ", 0) == 0;
    std::string rest = coloured ? line.substr(2) : line;
    // This group stays open for the whole line, and links open their own group inside it. Closing
    // a link therefore returns to the line's colour and bold, and closing the line returns to
    // plain text.
    if (coloured) out += "{\\cf1\\b ";
    while (!rest.empty()) {
      std::size_t at = std::string::npos;
      std::string phrase;
      for (const char* l : kLinks) {
        const std::size_t k = rest.find(l);
        // Picks the phrase that starts earliest in what is left of the line. A phrase that is not
        // found gives npos, which is never smaller than at, so at stays npos when no link remains.
        if (k < at) {
          at = k;
          phrase = l;
        }
      }
      // With at still npos this writes the whole remainder, and the loop then ends.
      AppendRtfText(out, rest.substr(0, at));
      if (at == std::string::npos) break;
      out += "{\\cf2\\ul ";
      AppendRtfText(out, phrase);
      out += "}";
      rest = rest.substr(at + phrase.size());
    }
    if (coloured) out += "}";
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

}  // namespace

// Files are written as the work proceeds, so an exception leaves those already made in place.
void MakeHelpContent(const HelpSources& s) {
  const fs::path setting = s.program_dir / "SETTING";

  // The chart: its picture and one sound for every cell.
  Write(s.program_dir / "Bitmap" / "yb.jpg", JpegFile(ChartPicture()));
  // The process number keeps the working folders of runs at the same time apart.
  Speaker speaker(fs::temp_directory_path() / ("es_content-help-" + std::to_string(getpid())));
  std::set<std::string> sounds;
  for (const help::Cell& c : help::Cells()) {
    // Cells may share a sound, which is then made and written only once.
    if (!sounds.insert(c.sound).second) continue;
    Write(setting / "Sound" / "pron" / (std::string(c.sound) + ".mp3"),
          SymbolSound(speaker, SymbolOf(c.sound), s));
  }

  // One article for every node of the grammar tree.
  const auto articles = ParseArticles(Read(s.source / "grammar.txt"));
  // A set, because a category and a topic may have the same text; they then share one article
  // file.
  std::set<std::string> names;
  for (const help::GrammarCategory& c : help::GrammarTree()) {
    names.insert(c.text);
    for (const char* t : c.topics) names.insert(t);
  }
  for (const std::string& name : names) {
    const auto it = articles.find(name);
    if (it == articles.end()) throw std::runtime_error("no article written for " + name);
    Write(setting / "Grammar" / (name + ".txt"), ArticleText(name, it->second));
  }
  // The reverse check: an article whose name matches no node, for instance through a misspelt
  // heading, is reported instead of being left out quietly.
  for (const auto& [name, body] : articles) {
    if (!names.count(name)) throw std::runtime_error("an article of no node: " + name);
  }

  // The help documents, the sample texts and the pages.
  for (const char* doc : {"download", "word", "sound"})
    Write(setting / (std::string(doc) + ".rtf"),
          RtfDocument(Read(s.source / (std::string(doc) + ".txt"))));
  // The samples are rewritten with a byte order mark and CR LF line ends, whatever line ends the
  // source has; the page files below are copied byte for byte.
  for (const char* sample : {"1.txt", "2.txt"})
    Write(setting / sample, kBom + JoinCrLf(Lines(Read(s.source / "samples" / sample))));
  Write(setting / "question.htm", Read(s.source / "question.htm"));
  // The iterator does not descend, so pages in subfolders are not picked up.
  for (const auto& entry : fs::directory_iterator(s.source / "pages")) {
    Write(setting / "pages" / entry.path().filename(), Read(entry.path()));
  }
  Write(setting / "help-pages.ini", Read(s.source / "help-pages.ini"));
}

}  // namespace content
