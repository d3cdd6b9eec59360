/*
 * Works out which word sounds the open lesson lacks and writes the hand-off texts for the
 * downloader. The list is built from LessonText, passing over headwords that are unfit as file
 * names, already listed or already on the disk. Course titles become store codes through one
 * shared table, of which the notebook look-up sees just the first rows. The methods that write
 * files report a failure by returning false and show no message themselves.
 */
#include "downloads/download_lists.h"

#include <array>
#include <utility>

#include "app/app.h"
#include "common/number.h"
#include "common/program_folder.h"
#include "common/textdoc.h"
#include "common/utf8.h"

namespace downloads {

namespace {

using Row = std::pair<std::string_view, std::string_view>;

// Course title and its folder on the voice-file store. Rows 1 to 26 also
// serve the notebook look-up, where rows 22 and 26 have their own codes.
constexpr std::array<Row, 63> kCodeTable = {{
    {"英语900句经典版", "yy900jdb"},
    {"新英语900句基础篇", "xyy900jcp"},
    {"新英语900句生活篇", "xyy900shp"},
    {"英语口语900句", "yyky900"},
    {"新东方英语口语开口篇", "xdfyykykkp"},
    {"新东方英语口语提高篇", "xdfyykytgp"},
    {"真实生活口语", "zsshky"},
    {"轻松美语会话口袋丛书", "qsmyhhkdcs"},
    {"英语会话入门与提高", "yyhhrmytg"},
    {"商务英语口语900句", "swyyky900"},
    {"轻松美语会话", "qsmyhh"},
    {"新概念第一册英音版", "xgnyy1yyb"},
    {"新概念第二册英音版", "xgnyy2yyb"},
    {"新概念第三册英音版", "xgnyy3yyb"},
    {"新概念第四册英音版", "xgnyy4yyb"},
    {"新概念第一册美音版", "xgnyy1myb"},
    {"新概念第二册美音版", "xgnyy2myb"},
    {"新概念第三册美音版", "xgnyy3myb"},
    {"新概念第四册美音版", "xgnyy4myb"},
    {"雅思口语必背句", "yskybbj"},
    {"新东方背诵美文30篇", "xdfbsmw30"},
    {"英语四级听力真题", "yysjtlzt2"},
    {"实用旅游口语", "sylyky"},
    {"从ABC到流利口语", "cabcdllky"},
    {"十天学会简单英语", "stxhjdyy"},
    {"名人励志演讲", "mrlzyj2"},
    {"美国观光英语会话", "mgggyyhh"},
    {"疯狂英语句子速成", "fkyyjzsc"},
    {"英语900句", "yy900"},
    {"常用英语会话", "cyyyhh"},
    {"常用口语1000句", "cyky1000"},
    {"英语会话300句", "yyhh300"},
    {"出国实用英语会话", "cgsyyyhh"},
    {"出国口语一本通", "cgkyybt"},
    {"求职口语300句", "qzky300"},
    {"求职口语实战", "qzkysz"},
    {"职场口语急救包", "zckyjjb"},
    {"商务英语300句", "swyy300"},
    {"背诵为王第一册", "bsww1"},
    {"背诵为王第二册", "bsww2"},
    {"背诵为王第三册", "bsww3"},
    {"背诵为王第四册", "bsww4"},
    {"夏牧然美语入门", "xmrmyrm"},
    {"夏牧然初级美语", "xmrcjmy"},
    {"夏牧然中级美语", "xmrzjmy"},
    {"夏牧然高级美语", "xmrgjmy"},
    {"走遍美国MP3版", "zbmgmp3"},
    {"听故事背六级单词", "tgsbljdc"},
    {"考研英语高分必背30篇", "kyyygfbb30"},
    {"新托福口语黄金70题", "xtfkyhj70"},
    {"英语名篇名段背诵精华", "yympmdbsjh"},
    {"励志美文精华", "lzmwjh"},
    {"罗安德演讲", "ladyj"},
    {"办公室实用英语口语", "bgssyyyky"},
    {"ruzi8000v", "yyky8000"},
    {"[电影原声]阿甘正传", "dyysagzz"},
    {"[电影原声]冰河世纪1", "dyysbhsj1"},
    {"[电影原声]功夫熊猫1", "dyysgfxm1"},
    {"[电影原声]肖申克的救赎", "dyysxhkdjs"},
    {"[电影原声]公主日记", "dyysgzrj"},
    {"[电影原声]逃跑的新娘", "dyystpdxn"},
    {"[电影原声]泰坦尼克号", "dyysttnkh"},
    {"[电影原声]蒙娜丽莎的微笑", "dyysmnlsdwx"},
}};

// A row inserted among these would push another out of the notebook's reach and shift the fixed
// indexes 21 and 25 in CodeOf, so new rows belong after them.
constexpr std::size_t kNotebookRows = 26;

}  // namespace

// The view returned points at string literals and stays valid for the whole run. Titles must match
// byte for byte.
std::string_view DownloadLists::CodeOf(std::string_view course, bool notebook) {
  const std::size_t rows = notebook ? kNotebookRows : kCodeTable.size();
  for (std::size_t i = 0; i < rows; ++i) {
    if (kCodeTable[i].first != course) continue;
    // Index 21 is row 22: the notebook gets "yysjtlzt" where the course look-up gets "yysjtlzt2".
    if (notebook && i == 21) return "yysjtlzt";
    if (notebook && i == 25) return "mrlzyj";
    return kCodeTable[i].second;
  }
  return {};
}

bool DownloadLists::IsBareName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Read as unsigned bytes: as plain char, the bytes of a UTF-8 letter could be negative and miss
  // the test below.
  for (unsigned char c : name) {
    if (c >= 0x80) continue;  // part of a non-ASCII letter
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) continue;
    if (c == ' ' || c == '\'' || c == '.' || c == '_' || c == '-') continue;
    return false;
  }
  return true;
}

// The lesson's own sound heads the list without a look at the disk: lesson 5 with "apple" missing
// gives "|5.mp3|apple.wav|".
bool DownloadLists::nct() {
  const auto& lesson = app_.state.lesson;
  const std::string& text = lesson.LessonText;
  std::string list = "|" + common::IntText(lesson.LessonIndex) + ".mp3|";
  const std::size_t last = text.rfind('$');
  if (last != std::string::npos) {
    std::size_t begin = text.empty() ? 0 : 1;  // after the leading "*"
    while (begin <= last) {
      // A "$" is sure to be found, since begin is not past the last one. Text after the last "$"
      // is no headword and is left out.
      const std::size_t end = text.find('$', begin);
      const std::string_view piece(text.data() + begin, end - begin);
      begin = end + 1;
      if (piece.empty()) continue;
      const char first = piece.front();
      if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) continue;
      // A headword goes into the list only as a bare file name.
      if (!IsBareName(piece)) continue;
      const std::string entry = std::string(piece) + ".wav|";
      // The leading "|" makes this compare whole entries: "all.wav|" would also be found inside
      // "|ball.wav|".
      if (list.find("|" + entry) != std::string::npos) continue;
      // Word sounds lie in a folder named by their first letter, in the headword's own case:
      // "apple" is looked for as Word\a\apple.wav.
      if (app_.folder.Exists("Word\\" + std::string(1, first) + "\\" + std::string(piece) + ".wav"))
        continue;
      list += entry;
    }
  }
  // A course name that cannot be handed on leaves both files as they were:
  // a new list beside the previous course's name would be fetched into the
  // wrong course.
  if (!common::IsSafePathComponent(lesson.CurrentBook)) return false;
  const auto file = app_.folder.Resolve("downloadfile.dat");
  if (!file || !common::SaveTextDocument(*file, list)) return false;
  const auto course = app_.folder.Resolve("downloadlesson.dat");
  return course && common::SaveTextDocument(*course, lesson.CurrentBook);
}

bool DownloadLists::DownLoadBook() {
  DownLoadIndex = std::string(CodeOf(app_.state.lesson.CurrentBook));
  const auto file = app_.folder.Resolve("downloadindex.dat");
  return file && common::SaveTextDocument(*file, DownLoadIndex);
}

void DownloadLists::DownLoadNote() {
  const std::string_view code = CodeOf(app_.state.note.NoteCurrentBook, true);
  if (!code.empty()) DownLoadNoteIndex = std::string(code);
}

}  // namespace downloads
