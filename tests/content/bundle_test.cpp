// The content the build puts into the program folder, read back the way the
// program reads it: through the text documents and the lesson format.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/fileio.h"
#include "common/program_folder.h"
#include "common/textdoc.h"
#include "course.h"
#include "dictionary.h"
#include "help/tables.h"
#include "lesson/format.h"
#include "process.h"

namespace {

using content::Course;
using content::FoldCase;

// The pieces run together (a path under the program folder, a trace line).
template <typename... Parts>
std::string Cat(const Parts&... parts) {
  std::string s;
  (s.append(parts), ...);
  // Appends the parts from left to right. Each must be something std::string::append takes alone,
  // so numbers go through std::to_string first.
  return s;
}

// Built on first use and then shared by the tests, which all look names up in the same folder.
const common::ProgramFolder& Folder() {
  static const common::ProgramFolder folder(ES_PROGRAM_DIR);
  return folder;
}

// EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
// value. The test of path comes first, so an empty result is not dereferenced. After a failure the
// caller goes on with an empty text.
std::string Text(const std::string& relative) {
  auto path = Folder().Resolve(relative);
  std::string text;
  EXPECT_TRUE(path && common::LoadTextDocument(*path, text)) << relative;
  return text;
}

// Reads the course source that the built files are compared with, from ES_CONTENT_SOURCES instead
// of the program folder.
Course Source(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(common::ReadFileBytes(std::string(ES_CONTENT_SOURCES) + "/" + name, bytes));
  return content::ParseCourse(bytes);
}

// Stricter than the program's caret reader: a list that does not both start and end with "^" gives
// no items, so a stray line break at either end shows up as a wrong count.
std::vector<std::string> CaretItems(const std::string& list) {
  std::vector<std::string> items;
  if (list.size() < 2 || list.front() != '^' || list.back() != '^') return items;
  size_t p = 0;
  // p stands on the caret that opens an item and q on the one that closes it. The last character
  // is a caret, so the search cannot fail. "^a^b^" gives "a" from 0 to 2 and "b" from 2 to 4, then
  // stops.
  while (p + 1 < list.size()) {
    size_t q = list.find('^', p + 1);
    items.push_back(list.substr(p + 1, q - p - 1));
    p = q;
  }
  return items;
}

// The look-up of the dictionary: the first "$" + word + "[" with letters
// compared without regard to case.
class Dictionary {
 public:
  Dictionary() : text_(Text("SETTING\\lib.dll")), folded_(FoldCase(text_)) {}
  const std::string& text() const { return text_; }
  // The "$" and "[" tie the match to a whole headword: "go" is not found inside "$cargo[".
  bool Has(const std::string& word) const {
    return folded_.find("$" + FoldCase(word) + "[") != std::string::npos;
  }

 private:
  // The order matters: members are initialised as declared, and folded_ is made from text_.
  std::string text_, folded_;
};

// Shared so that the large text is loaded and folded once, not at each word looked up.
const Dictionary& Dict() {
  static const Dictionary d;
  return d;
}

// A file that cannot be opened counts as 0 seconds, which fails the caller's length check. info is
// filled in by sf_open and stays usable after the close.
double Mp3Seconds(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) return 0;
  sf_close(f);
  return info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : 0;
}

// Width and height of a JPEG file, from its frame header.
std::pair<int, int> JpegSize(const std::filesystem::path& file) {
  std::string b;
  if (!common::ReadFileBytes(file, b)) return {0, 0};
  // Without the cast, bytes from 0x80 up could be negative and spoil the comparisons and shifts.
  auto at = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  // Starts behind the two-byte start marker. The bound keeps the furthest byte read, i + 8, inside
  // the file.
  for (size_t i = 2; i + 9 < b.size();) {
    if (at(i) != 0xFF) return {0, 0};
    unsigned char marker = at(i + 1);
    size_t len = static_cast<size_t>(at(i + 2) << 8 | at(i + 3));
    if (marker >= 0xC0 && marker <= 0xC3) {
      // The header stores the height before the width, high byte first, so the pair is swapped
      // into width and height here. Width bytes 0x03 0xC0 give 960.
      return {at(i + 7) << 8 | at(i + 8), at(i + 5) << 8 | at(i + 6)};
    }
    // The stored length counts its own two bytes but not the two of the marker, hence the 2.
    i += 2 + len;
  }
  return {0, 0};
}

// One course to check: name becomes the suffix of the test's name, source is its file among the
// course sources, and pages tells whether its lessons have page pictures and click regions.
struct CourseCase {
  const char* name;
  const char* source;
  bool pages;
};
// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.name; }

class BundledCourse : public ::testing::TestWithParam<CourseCase> {};

// Walks one course from its lists down to its words, comparing each level with the source: titles
// and results, then each lesson's sound and pictures, then each sentence's fields and times, then
// each word's dictionary entry, sound and region.
TEST_P(BundledCourse, LessonsReadBackWithWordsTimesAndRegions) {
  Course course = Source(GetParam().source);
  const std::string& name = course.name;
  auto titles = CaretItems(Text("SETTING\\BookList\\" + name + ".dat"));
  auto results = CaretItems(Text("SETTING\\Results\\" + name + ".dat"));
  // Fatal, because the loop below indexes both lists by the lesson's number in the source.
  ASSERT_EQ(titles.size(), course.lessons.size());
  ASSERT_EQ(results.size(), course.lessons.size());

  for (size_t i = 0; i < course.lessons.size(); ++i) {
    const auto& source = course.lessons[i];
    // Files are numbered from 1, the vectors from 0.
    const std::string n = std::to_string(i + 1);
    SCOPED_TRACE(Cat(name, " lesson ", n));
    EXPECT_EQ(titles[i], source.title);
    EXPECT_EQ(results[i], "☆" + source.title);

    const std::string text = Text(Cat("Book\\", name, "\\", n, ".dat"));
    ASSERT_EQ(lesson::SentenceCount(text), static_cast<int>(source.sentences.size()));
    auto sound = Folder().Resolve(Cat("Sound\\", name, "\\", n, ".mp3"));
    ASSERT_TRUE(sound && std::filesystem::exists(*sound));
    const double length = Mp3Seconds(*sound);
    ASSERT_GT(length, 1.0);

    std::pair<int, int> page{0, 0};
    if (GetParam().pages) {
      for (const char* zoom : {".85", "1", "1.15", "1.3"}) {
        auto picture = Folder().Resolve("Picture\\" + n + "\\" + zoom + ".jpg");
        ASSERT_TRUE(picture && std::filesystem::exists(*picture)) << zoom;
      }
      page = JpegSize(*Folder().Resolve("Picture\\" + n + "\\1.jpg"));
      EXPECT_EQ(page, std::make_pair(960, 679));  // 14400 x 10185 twips
      // 960 x 1.3 is 1248, and 679 x 1.3 is 882.7, rounded up to 883.
      EXPECT_EQ(JpegSize(*Folder().Resolve("Picture\\" + n + "\\1.3.jpg")),
                std::make_pair(1248, 883));
    }

    // Carries the end of one sentence to the next, so times must run forward without overlap. They
    // may touch, and the first may start at 0.
    double previous_end = 0;
    auto records = lesson::CutRecords(text);
    for (size_t k = 0; k < records.size(); ++k) {
      const std::string record = lesson::FixUpRecord(records[k]);
      const auto& s = source.sentences[k];
      SCOPED_TRACE(s.english);
      EXPECT_EQ(lesson::Field(record, lesson::field::ChineseText), s.chinese);
      EXPECT_EQ(lesson::Field(record, lesson::field::SpeakerName), s.speaker);
      EXPECT_EQ(lesson::HasFinalKeyMark(record), s.key);
      EXPECT_EQ(lesson::HasSpacingMark(record), k == 0);  // the title line

      const double start = lesson::StartTimeOf(record), end = lesson::EndTimeOf(record);
      EXPECT_GE(start, previous_end);
      EXPECT_GT(end, start + 0.2);
      EXPECT_LE(end, length);
      previous_end = end;

      std::string shown;
      for (auto item : lesson::TokenItems(lesson::Field(record, lesson::field::EnglishTokens))) {
        // Comes before both continue statements: blanks and marks that are not words, and words
        // without regions, must also go into shown, or it could not equal the whole sentence at
        // the end.
        shown += lesson::ItemDisplayText(item);
        if (!lesson::IsWordItem(item)) continue;
        lesson::WordItem w = lesson::ParseWordItem(item);
        EXPECT_TRUE(Dict().Has(w.Headword)) << w.Headword;
        // std::tolower is undefined for negative values, hence the unsigned char. The lower-case
        // first letter names the folder: "School" is looked for under "Word\s".
        auto first = static_cast<char>(std::tolower(static_cast<unsigned char>(w.Headword[0])));
        EXPECT_TRUE(Folder().Exists("Word\\" + std::string(1, first) + "\\" + w.Headword + ".wav"))
            << w.Headword;
        // A course without page pictures must leave the region empty, and the geometry checks
        // below do not apply to it.
        if (!GetParam().pages) {
          EXPECT_EQ(w.ClickRegion, "");
          continue;
        }
        // Inside the page at zoom 1, with the width the page view gives it.
        auto placed = lesson::ScaleRegion(lesson::ReadClickRegion(w.ClickRegion), 1.0, 1.0);
        // Fatal, since the four optional values are dereferenced below.
        ASSERT_TRUE(placed.Left && placed.Top && placed.Width && placed.Height) << w.ClickRegion;
        // The page size is in pixels and regions are in twips, 15 to a pixel: 960 pixels allow a
        // right edge up to 14400.
        EXPECT_LE(*placed.Left + *placed.Width, page.first * 15.0) << w.ClickRegion;
        EXPECT_LE(*placed.Top + *placed.Height, page.second * 15.0) << w.ClickRegion;
        auto line = lesson::ReadRegionUnderline(w.RegionUnderline);
        EXPECT_GT(line.Y1, *placed.Top);
        EXPECT_LE(line.Y1, *placed.Top + *placed.Height);
        // The underline is 30 twips, or two pixels, shorter than its region.
        EXPECT_EQ(line.X2 - line.X1, *placed.Width - 30);
      }
      EXPECT_EQ(shown, s.english);
    }
  }
}

// The third argument names each case by its ASCII label, as GoogleTest takes only letters, digits
// and underscores in test names.
INSTANTIATE_TEST_SUITE_P(Courses, BundledCourse,
                         ::testing::Values(CourseCase{"Textbook", "orvina-4b.txt", true},
                                           CourseCase{"Fallback", "ruzi8000v.txt", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last number that ffprobe prints for a file, one entry a line.
double LastProbed(const std::filesystem::path& file, const std::string& streams,
                  const std::string& entries) {
  // The process id keeps test programs that run at the same time from sharing one output file.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("es_probe-" + std::to_string(::getpid()));
  content::RunTool({"ffprobe", "-v", "error", "-select_streams", streams, "-show_entries", entries,
                    "-of", "csv=p=0", "-o", out.string(), file.string()});
  std::string text;
  common::ReadFileBytes(out, text);
  std::filesystem::remove(out);
  std::istringstream lines(text);
  // Stays -1 when nothing was printed, which fails the checks of the caller.
  double last = -1;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) last = std::stod(line);
  return last;
}

// Each lesson of the video course shows a picture at every moment of its
// sound: the last sentence's picture runs to the end as frames, not as one
// frame with nothing after it.
TEST(BundledContent, VideoLessonsHavePicturesToTheirEnd) {
  const std::string course = "实用英语情景会话";
  // Lessons are counted up from 1 until a number has no file, so the course's length is not fixed
  // here. The check on n keeps a course with no videos from passing unnoticed.
  for (int n = 1;; ++n) {
    auto file = Folder().Resolve(Cat("Sound\\", course, "\\", std::to_string(n), ".wmv"));
    if (!file || !std::filesystem::exists(*file)) {
      EXPECT_GT(n, 1) << "the course has no video lesson";
      break;
    }
    SCOPED_TRACE(file->string());
    const double sound = LastProbed(*file, "a", "stream=duration");
    const double last_frame = LastProbed(*file, "v", "packet=pts_time");
    ASSERT_GT(sound, 1.0);
    // Allows the last picture to begin up to a tenth of a second before the sound ends.
    EXPECT_GE(last_frame, sound - 0.1);
  }
}

TEST(BundledContent, TextbookCourseHasNewWordsAndKeySentences) {
  int new_words = 0, keys = 0;
  for (int n = 1; n <= 6; ++n) {
    std::string text = Text("Book\\Orvina小学英语四年级下册\\" + std::to_string(n) + ".dat");
    new_words += lesson::NewWordCount(text);
    for (auto r : lesson::CutRecords(text)) keys += lesson::HasFinalKeyMark(r) ? 1 : 0;
  }
  EXPECT_GE(new_words, 12);
  EXPECT_GE(keys, 6);
}

TEST(BundledContent, WordsAreLinkedToTheirDictionaryForms) {
  std::map<std::string, std::string> headword;
  for (int n = 1; n <= 6; ++n) {
    std::string text = Text("Book\\Orvina小学英语四年级下册\\" + std::to_string(n) + ".dat");
    for (auto r : lesson::CutRecords(text)) {
      for (auto item : lesson::TokenItems(lesson::Field(r, lesson::field::EnglishTokens))) {
        if (lesson::IsWordItem(item)) {
          auto w = lesson::ParseWordItem(item);
          // A surface form that occurs more than once keeps the headword of its last occurrence.
          headword[w.SurfaceText] = w.Headword;
        }
      }
    }
  }
  // Covers irregular and regular plurals, a doubled consonant, verb endings, a possessive,
  // capitals and phrases kept as one word item. "I" keeps its capital while "It's" loses it.
  const std::pair<const char*, const char*> cases[] = {
      {"children", "child"},
      {"stopped", "stop"},
      {"tomatoes", "tomato"},
      {"raining", "rain"},
      {"starts", "start"},
      {"It's", "it's"},
      {"first floor", "first floor"},
      {"Lucy's", "lucy"},
      {"School", "school"},
      {"I", "I"},
      {"have a look", "have a look"},
  };
  // A word that no lesson contains reads as an empty string here, so it fails with its name shown.
  for (const auto& [surface, base] : cases) EXPECT_EQ(headword[surface], base) << surface;
}

TEST(BundledContent, NotebookCourseHoldsTenNamesAndImportedSentences) {
  Course notebook = Source("notebook.txt");
  auto names = CaretItems(Text("SETTING\\BookList\\我的笔记本.dat"));
  EXPECT_EQ(names.size(), 10u);
  EXPECT_EQ(names, notebook.notebooks);
  EXPECT_EQ(CaretItems(Text("SETTING\\Results\\我的笔记本.dat")).size(), 10u);

  std::map<int, int> seen;
  for (const auto& note : notebook.notes) {
    std::string book = Text("Book\\我的笔记本\\" + std::to_string(note.notebook) + ".dat");
    // Counts the notes met so far in each notebook, so the first note of a notebook is compared
    // with its record 1, the next with record 2. The source must therefore list them in stored
    // order.
    auto record = lesson::RecordAt(book, ++seen[note.notebook]);
    ASSERT_TRUE(record);
    auto from = lesson::ReadNoteSource(*record);
    ASSERT_TRUE(from);
    EXPECT_EQ(from->Course, note.course);
    EXPECT_EQ(from->Lesson, std::to_string(note.lesson));
    std::string lesson_text =
        Text("Book\\" + note.course + "\\" + std::to_string(note.lesson) + ".dat");
    auto source = lesson::RecordAt(lesson_text, note.sentence);
    ASSERT_TRUE(source);
    // Only the front of the note's record is compared, over the length of the lesson's record
    // without its key mark, so the note may hold more after it.
    EXPECT_EQ(record->substr(0, lesson::WithoutFinalKeyMark(*source).size()),
              lesson::WithoutFinalKeyMark(*source));
  }
}

namespace fs = std::filesystem;

TEST(BundledContent, EveryChartSoundAndGrammarArticleIsThere) {
  std::error_code ec;
  for (const help::Cell& c : help::Cells()) {
    const auto file = Folder().Resolve(Cat("SETTING\\Sound\\pron\\", c.sound, ".mp3"));
    ASSERT_TRUE(file) << c.sound;
    EXPECT_GT(fs::file_size(*file, ec), 1000u) << c.sound;
  }
  int articles = 0;
  for (const help::GrammarCategory& c : help::GrammarTree()) {
    // A category has an article of its own besides those of its topics, so both go into the list
    // and into the count.
    std::vector<const char*> names = {c.text};
    names.insert(names.end(), c.topics.begin(), c.topics.end());
    for (const char* name : names) {
      // Each article starts with its own name, then its point.
      const std::string text = Text(Cat("SETTING\\Grammar\\", name, ".txt"));
      // rfind with position 0 tries only the very start, so this means "begins with".
      EXPECT_EQ(text.rfind(Cat(name, "\r\n\r\n【要点】"), 0), 0u) << name;
      EXPECT_NE(text.find("【例句】"), std::string::npos) << name;
      ++articles;
    }
  }
  EXPECT_EQ(articles, 219);
  // The help documents show formatting: a bold title and a coloured line.
  for (const char* doc : {"download", "word", "sound"}) {
    // Reads the raw bytes, because Text would drop the control words looked for here. \fs counts
    // half points, so \fs30 is 15 pt.
    std::string bytes;
    ASSERT_TRUE(
        common::ReadFileBytes(Folder().Resolve(Cat("SETTING\\", doc, ".rtf")).value(), bytes));
    EXPECT_NE(bytes.find("{\\b\\fs30 "), std::string::npos) << doc;
    EXPECT_NE(bytes.find("{\\cf1"), std::string::npos) << doc;
  }
  EXPECT_NE(Text("SETTING\\download.rtf").find("下载地址1（推荐）"), std::string::npos);
  EXPECT_NE(Text("SETTING\\word.rtf").find("点击这里"), std::string::npos);
}

TEST(BundledContent, EveryFileStartUpReadsIsThere) {
  const char* files[] = {
      "SETTING\\lib.dll",
      "SETTING\\StudyData.dat",
      "SETTING\\WordData.dat",
      "Recorder.wav",
      "Book\\ruzi8000v\\1.dat",
      "Sound\\ruzi8000v\\1.mp3",
      "SETTING\\Results\\ruzi8000v.dat",
      "SETTING\\BookList\\Orvina小学英语四年级下册.dat",
      "SETTING\\BookList\\我的笔记本.dat",
      "Bitmap\\check_0.jpg",
      "Bitmap\\check_1.jpg",
      "Bitmap\\EnglishCheck_0.jpg",
      "Bitmap\\EnglishCheck_1.jpg",
      "Bitmap\\ChineseCheck_0.jpg",
      "Bitmap\\ChineseCheck_1.jpg",
      "Bitmap\\Read_0.gif",
      "Bitmap\\Read_1.gif",
      "Bitmap\\Voice.gif",
      "Bitmap\\Note.gif",
      "Bitmap\\Key.gif",
      "Bitmap\\Point.gif",
      "Bitmap\\Pen.gif",
      "Bitmap\\WordAdd.gif",
      "Bitmap\\Help.gif",
      "Bitmap\\Star_0.jpg",
      "Bitmap\\Star_1.jpg",
      "Bitmap\\face01.jpg",
      "Bitmap\\face02.jpg",
      "Bitmap\\face03.jpg",
      "Bitmap\\face04.jpg",
      "Bitmap\\face05.jpg",
      "Bitmap\\face06.jpg",
      "Bitmap\\ico1.gif",
      "Bitmap\\ico2.gif",
      "Bitmap\\ico3.gif",
      "Bitmap\\yb.jpg",
      "SETTING\\Sound\\MouDown.wav",
      "SETTING\\Sound\\MouUp.wav",
      "SETTING\\Sound\\WordRight.wav",
      "SETTING\\Sound\\Wrong.wav",
      "SETTING\\Sound\\type.wav",
      "SETTING\\Sound\\SenWrong.wav",
      "SETTING\\Sound\\SenDone.wav",
      "SETTING\\Sound\\Reg.wav",
  };
  for (const char* f : files) {
    auto path = Folder().Resolve(f);
    ASSERT_TRUE(path) << f;
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(*path, ec), 0u) << f;
  }
  EXPECT_EQ(Text("SETTING\\StudyData.dat"), "*");
  EXPECT_EQ(Text("SETTING\\WordData.dat"), "*");
}

TEST(BundledDictionary, EntriesKeepTheLookUpForm) {
  const std::string& text = Dict().text();
  ASSERT_GT(text.size(), 2u);
  // With a "$" at both ends, the search for the next "$" in the loop cannot fail. Neighbouring
  // entries share one "$", which closes the first and opens the second.
  ASSERT_EQ(text.front(), '$');
  ASSERT_EQ(text.back(), '$');
  std::set<std::string> headwords;
  size_t count = 0;
  for (size_t p = 0; p + 1 < text.size();) {
    size_t q = text.find('$', p + 1);
    std::string entry = text.substr(p + 1, q - p - 1);
    p = q;
    ++count;
    size_t open = entry.find('[');
    size_t close = entry.find(']', open == std::string::npos ? 0 : open);
    // An opening bracket at 0 would mean an empty headword, which could not be looked up and has
    // no first character to test below.
    ASSERT_TRUE(open != std::string::npos && open > 0 && close != std::string::npos) << entry;
    ASSERT_EQ(entry.find_first_of("\r\n"), std::string::npos) << entry;
    std::string headword = entry.substr(0, open);
    ASSERT_NE(headword.front(), ' ') << entry;
    // Headwords are compared folded, as the look-up does. It stops at the first match, so a second
    // entry that differs only in case would never be reached.
    ASSERT_TRUE(headwords.insert(FoldCase(headword)).second) << "twice: " << headword;
    // The meaning is what follows the "]", so at least one character must stand there.
    ASSERT_GT(entry.size(), close + 1) << "no meaning: " << entry;
  }
  EXPECT_GT(count, 40000u);
  // Phonetics in IPA: the source data's Cyrillic look-alikes are gone.
  for (const char* stand_in : {"ә", "є"}) {
    EXPECT_EQ(text.find(stand_in), std::string::npos) << stand_in;
  }
  // The words of the sample lessons are there as their dictionary forms.
  for (const char* w : {"go", "child", "tomato", "have a look", "I'm", "o'clock", "first floor"}) {
    EXPECT_TRUE(Dict().Has(w)) << w;
  }
}

}  // namespace
