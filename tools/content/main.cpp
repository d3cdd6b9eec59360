// es_content: makes the bundled content of the program folder.
//
//   es_content dictionary --ecdict DB --out FILE [--all] [--course SOURCE]...
//       the dictionary text: the ranked and exam words of the source data
//       (every entry with --all) and every headword the courses use
//   es_content course --ecdict DB --source SOURCE --program-dir DIR --cache DIR
//       a course: lesson files, lesson sound with sentence times, page
//       pictures, word sounds, book list and results list
//   es_content notebook --source SOURCE --program-dir DIR
//       the notebook course: notebook names and the collected sentences
//   es_content interface --program-dir DIR
//       the interface pictures and the empty study lists
//   es_content help --source DIR --program-dir DIR --cache DIR
//       the phonetics chart with its sounds, the grammar articles, the help
//       documents, sample texts and local pages
// Every command takes --stamp FILE, written when it has finished. Files whose
// content would not change are left untouched.

#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio.h"
#include "bitmaps.h"
#include "common/fileio.h"
#include "common/number.h"
#include "common/program_folder.h"
#include "common/textdoc.h"
#include "course.h"
#include "dictionary.h"
#include "ecdict.h"
#include "help_content.h"
#include "lesson/courseware.h"
#include "lesson/format.h"
#include "page.h"
#include "process.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

struct Args {
  std::string command;
  std::map<std::string, std::string> values;
  std::vector<std::string> courses;
  bool all = false;

  std::string Need(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end() || it->second.empty()) throw std::runtime_error("missing --" + key);
    return it->second;
  }
  std::string Get(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }
};

Args ParseArgs(int argc, char** argv) {
  Args a;
  if (argc < 2) {
    throw std::runtime_error("usage: es_content dictionary|course|notebook|interface [options]");
  }
  a.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string k = argv[i];
    if (k == "--all") {
      a.all = true;
      continue;
    }
    if (k.rfind("--", 0) != 0 || i + 1 >= argc) throw std::runtime_error("bad argument " + k);
    std::string v = argv[++i];
    if (k == "--course") {
      a.courses.push_back(v);
    } else {
      a.values[k.substr(2)] = v;
    }
  }
  return a;
}

void Fail(const std::string& what, const std::string& error) {
  throw std::runtime_error(what + ": " + error);
}

// Writes bytes unless the file already holds exactly them.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::string old;
  if (common::ReadFileBytes(file, old) && old == bytes) return;
  fs::create_directories(file.parent_path());
  common::WriteError error;
  if (!common::WriteFileAtomic(file, bytes, &error)) Fail(file.string(), common::SystemText(error));
}

// Saves a text document unless the file already holds its very bytes.
void WriteText(const fs::path& file, const std::string& text) {
  std::string old;
  if (common::ReadFileBytes(file, old) && old == common::TextToRtf(text)) return;
  fs::create_directories(file.parent_path());
  common::WriteError error;
  if (!common::SaveTextDocument(file, text, &error)) Fail(file.string(), common::SystemText(error));
}

std::string ReadSource(const std::string& path) {
  std::string text;
  if (!common::ReadFileBytes(path, text)) throw std::runtime_error("cannot read " + path);
  return text;
}

fs::path Under(const common::ProgramFolder& folder, const std::string& relative) {
  auto p = folder.Resolve(relative);
  if (!p) throw std::runtime_error("not a name the program folder can hold: " + relative);
  return *p;
}

HeadwordFinder Finder(const Ecdict& db) {
  return [&db](const std::string& word, bool exact) -> std::optional<std::string> {
    if (!exact) return db.BaseHeadword(word);
    auto e = db.Find(word);
    if (!e || !UsableHeadword(e->headword)) return std::nullopt;
    return e->headword;
  };
}

Course LoadCourse(const std::string& source, const Ecdict* db) {
  Course c = ParseCourse(ReadSource(source));
  if (db) LinkHeadwords(c, Finder(*db));
  return c;
}

std::set<std::string> Headwords(const Course& c) {
  std::set<std::string> words;
  for (const auto& l : c.lessons) {
    for (const auto& s : l.sentences) {
      for (const auto& t : s.tokens) {
        if (t.word) words.insert(t.headword);
      }
    }
  }
  return words;
}

// "^" + each item + "^".
std::string CaretList(const std::vector<std::string>& items) {
  std::string s = "^";
  for (const auto& i : items) s += i + "^";
  return s;
}

// The page picture's name: the zoom as text with every "0" removed.
std::string ZoomFileName(double zoom) {
  std::string s = common::NumberText(zoom);
  s.erase(std::remove(s.begin(), s.end(), '0'), s.end());
  return s + ".jpg";
}

std::unique_ptr<QGuiApplication> StartQt() {
  // Pictures are drawn off screen: no display is needed or wanted.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "es_content";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

// ---- dictionary ----

void MakeDictionary(const Args& a) {
  Ecdict db(a.Need("ecdict"));
  std::vector<Entry> entries;
  db.ForEach(!a.all, [&](Entry&& e) { entries.push_back(std::move(e)); });
  for (const auto& source : a.courses) {
    Course c = LoadCourse(source, &db);
    for (const auto& w : Headwords(c)) {
      if (auto e = db.Find(w)) entries.push_back(std::move(*e));
    }
  }
  WriteText(a.Need("out"), BuildDictionaryText(std::move(entries)));
}

// ---- course ----

constexpr int kWordsPerMinute = 135;
constexpr const char* kDefaultVoice = "en-us";
// The encoder's settings: constant bit rate, so that seeking to a sentence
// lands where its time says.
const std::vector<std::string> kLameOptions = {
    "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", "48", "--resample", "22.05"};

std::string VoiceOf(const Course& c, const std::string& speaker) {
  for (const auto& [name, voice] : c.voices) {
    if (name == speaker) return voice;
  }
  return kDefaultVoice;
}

struct LessonSound {
  std::string mp3;
  std::vector<std::pair<double, double>> times;
};

// The lesson's MP3 and sentence times, from the cache when the same
// sentences were spoken before with the same voices and settings.
LessonSound SpeakLesson(Speaker& speaker, const Course& c, const Lesson& lesson,
                        const fs::path& cache) {
  std::string inputs = "lesson sound 2\n" + Speaker::Version() + "\n";
  for (const auto& o : kLameOptions) inputs += o + " ";
  inputs += "\n" + std::to_string(kWordsPerMinute) + "\n";
  for (const auto& s : lesson.sentences) inputs += VoiceOf(c, s.speaker) + "\t" + s.english + "\n";
  const std::string key = Hex(Fnv1a(inputs));
  const fs::path dir = cache / "audio";
  const fs::path mp3 = dir / (key + ".mp3"), times = dir / (key + ".times");

  LessonSound out;
  std::string times_text;
  if (common::ReadFileBytes(times, times_text) && common::ReadFileBytes(mp3, out.mp3)) {
    size_t pos = 0;
    while (pos < times_text.size()) {
      size_t nl = times_text.find('\n', pos);
      std::string line = times_text.substr(pos, nl - pos);
      pos = nl == std::string::npos ? times_text.size() : nl + 1;
      size_t tab = line.find('\t');
      auto a = common::ParseNumber(line.substr(0, tab));
      auto b = tab == std::string::npos ? std::nullopt : common::ParseNumber(line.substr(tab + 1));
      if (!a || !b) break;
      out.times.emplace_back(*a, *b);
    }
    if (out.times.size() == lesson.sentences.size()) return out;
    out = LessonSound{};
  }

  std::vector<Pcm> parts;
  for (const auto& s : lesson.sentences) {
    parts.push_back(speaker.Speak(s.english, VoiceOf(c, s.speaker), kWordsPerMinute));
  }
  Timeline line = JoinSentences(parts, parts.empty() ? 22050 : parts.front().rate);
  fs::create_directories(dir);
  const fs::path wav = dir / PartName(key, ".wav"), part = dir / PartName(key, ".mp3");
  common::WriteError error;
  if (!common::WriteFileAtomic(wav, WaveFile(line.pcm), &error)) Fail(wav.string(), common::SystemText(error));
  std::vector<std::string> argv = {"lame"};
  argv.insert(argv.end(), kLameOptions.begin(), kLameOptions.end());
  argv.push_back(wav.string());
  argv.push_back(part.string());
  RunTool(argv);
  fs::remove(wav);
  if (!common::ReadFileBytes(part, out.mp3)) throw std::runtime_error("lame wrote nothing");
  fs::rename(part, mp3);
  out.times = line.times;
  times_text.clear();
  for (const auto& [b, e] : out.times) {
    times_text += common::NumberText(b) + "\t" + common::NumberText(e) + "\n";
  }
  if (!common::WriteFileAtomic(times, times_text, &error)) Fail(times.string(), common::SystemText(error));
  return out;
}

// The picture of one sentence of a video lesson: the scene in the speaker's
// colour with the speaker at the table, and the lesson's title; the
// subtitles come from the program. The small preview beside the course tree
// crops the picture (up to a tenth off the top and the bottom, a sixth off
// the right), so the title and the sentence number keep clear of those
// edges.
QImage SentencePicture(const Lesson& lesson, const Sentence& s, size_t index) {
  QImage image(480, 360, QImage::Format_RGB32);
  const uint64_t h = Fnv1a(s.speaker);
  const QColor wall = QColor::fromHsv(static_cast<int>(h % 360), 60, 225);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(image.rect(), wall);
  p.fillRect(QRect(0, 250, 480, 110), wall.darker(135));
  // A window and a table.
  p.fillRect(QRect(270, 90, 110, 90), QColor(190, 220, 245));
  p.setPen(QPen(Qt::white, 6));
  p.drawRect(QRect(270, 90, 110, 90));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 100, 60));
  p.drawRect(QRect(60, 230, 360, 24));
  // The speaker.
  p.setBrush(QColor::fromHsv(static_cast<int>((h >> 12) % 360), 150, 170));
  p.drawRoundedRect(QRectF(150, 150, 120, 90), 30, 30);
  p.setBrush(QColor(245, 210, 180));
  p.drawEllipse(QPointF(210, 120), 38, 38);
  QFont font("DejaVu Sans");
  font.setPixelSize(22);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(40, 40, 40));
  p.drawText(QRect(20, 44, 360, 32), Qt::AlignHCenter, QString::fromStdString(lesson.title));
  font.setPixelSize(18);
  p.setFont(font);
  p.drawText(QRect(20, 80, 260, 30), Qt::AlignLeft,
             QString::fromStdString(std::to_string(index + 1) + "  " + s.speaker));
  return image;
}

// The lesson's video: one picture a sentence, each shown from the start of
// its sentence (the first from 0) under the lesson sound, 0.5 s longer than
// the last sentence, at 25 frames a second to its end (the last picture is
// not one frame with the sound running on under it: a player that draws a
// picture standing still again, after a resize, finds a frame wherever it
// stands); WMV2 with WMA2 sound, from the cache when made before.
std::string VideoLesson(const Lesson& lesson, const LessonSound& sound, const fs::path& cache) {
  std::string inputs = "lesson video 3\n" + Hex(Fnv1a(sound.mp3)) + "\n";
  for (size_t k = 0; k < lesson.sentences.size(); ++k)
    inputs += lesson.sentences[k].speaker + "\t" + common::NumberText(sound.times[k].first) + "\t" +
              common::NumberText(sound.times[k].second) + "\n";
  inputs += lesson.title;
  const std::string key = Hex(Fnv1a(inputs));
  const fs::path dir = cache / "video";
  const fs::path wmv = dir / (key + ".wmv");
  std::string bytes;
  if (common::ReadFileBytes(wmv, bytes)) return bytes;

  const fs::path work = fs::temp_directory_path() / ("es_video-" + std::to_string(getpid()));
  fs::create_directories(work);
  common::WriteError error;
  std::string list = "ffconcat version 1.0\n";
  const double total = sound.times.empty() ? 1.0 : sound.times.back().second + 0.5;
  for (size_t k = 0; k < lesson.sentences.size(); ++k) {
    const fs::path png = work / (std::to_string(k) + ".png");
    if (!SentencePicture(lesson, lesson.sentences[k], k).save(QString::fromStdString(png.string())))
      Fail(png.string(), "the picture could not be written");
    const double from = k == 0 ? 0 : sound.times[k].first;
    const double to = k + 1 < lesson.sentences.size() ? sound.times[k + 1].first : total;
    list += "file '" + png.filename().string() + "'\nduration " + common::NumberText(to - from) + "\n";
  }
  // The last picture once more: the concat demuxer drops the last duration.
  list += "file '" + std::to_string(lesson.sentences.size() - 1) + ".png'\n";
  const fs::path list_file = work / "list.txt", mp3 = work / "sound.mp3";
  if (!common::WriteFileAtomic(list_file, list, &error)) Fail(list_file.string(), common::SystemText(error));
  if (!common::WriteFileAtomic(mp3, sound.mp3, &error)) Fail(mp3.string(), common::SystemText(error));
  fs::create_directories(dir);
  const fs::path part = dir / PartName(key, ".wmv");
  RunTool({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "concat", "-safe", "0", "-i",
           list_file.string(), "-i", mp3.string(), "-af", "apad", "-t", common::NumberText(total),
           "-r", "25", "-vf", "fps=25,format=yuv420p", "-c:v", "wmv2", "-b:v", "600k", "-c:a",
           "wmav2", "-b:a", "64k", "-ar", "22050", "-f", "asf", part.string()});
  fs::remove_all(work);
  if (!common::ReadFileBytes(part, bytes)) throw std::runtime_error("ffmpeg wrote no video");
  fs::rename(part, wmv);
  return bytes;
}

// A sentence's animated courseware: its picture for three seconds as a
// Flash file (ffmpeg's SWF muxer, Flash video), from the cache when made
// before.
std::string Courseware(const Lesson& lesson, const Sentence& s, size_t index, const fs::path& cache) {
  const std::string key = Hex(Fnv1a("courseware 1\n" + lesson.title + "\n" + s.speaker + "\n" + s.english));
  const fs::path dir = cache / "courseware";
  const fs::path swf = dir / (key + ".swf");
  std::string bytes;
  if (common::ReadFileBytes(swf, bytes)) return bytes;
  const fs::path work = fs::temp_directory_path() / ("es_flash-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path png = work / "picture.png";
  if (!SentencePicture(lesson, s, index).save(QString::fromStdString(png.string())))
    Fail(png.string(), "the picture could not be written");
  fs::create_directories(dir);
  const fs::path part = dir / PartName(key, ".swf");
  RunTool({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-loop", "1", "-i", png.string(),
           "-t", "3", "-r", "12", "-an", "-c:v", "flv1", "-f", "swf", part.string()});
  fs::remove_all(work);
  if (!common::ReadFileBytes(part, bytes)) throw std::runtime_error("ffmpeg wrote no courseware");
  fs::rename(part, swf);
  return bytes;
}

// A word's sound file, from the cache when it was spoken before.
std::string WordSound(Speaker& speaker, const std::string& word, const fs::path& cache) {
  const std::string inputs = "word sound 1\n" + Speaker::Version() + "\n" + kDefaultVoice + "\n" +
                             std::to_string(kWordsPerMinute) + "\n" + word;
  const fs::path file = cache / "words" / (Hex(Fnv1a(inputs)) + ".wav");
  std::string bytes;
  if (common::ReadFileBytes(file, bytes)) return bytes;
  bytes = WaveFile(speaker.Speak(word, kDefaultVoice, kWordsPerMinute));
  fs::create_directories(file.parent_path());
  common::WriteError error;
  if (!common::WriteFileAtomic(file, bytes, &error)) Fail(file.string(), common::SystemText(error));
  return bytes;
}

std::string MakeRecord(const Sentence& s, const std::vector<WordBox>* boxes,
                       std::pair<double, double> time) {
  std::vector<std::string> items;
  for (size_t i = 0; i < s.tokens.size(); ++i) {
    const Token& t = s.tokens[i];
    if (!t.word) {
      items.push_back(t.text);
      continue;
    }
    std::string item = lesson::MakeWordItem(t.text, t.headword);
    if (t.new_word) item = lesson::ReplaceSubfield(item, 2, lesson::kNewWordMark);
    if (boxes) {
      const WordBox& b = (*boxes)[i];
      lesson::Region r;
      r.Left = static_cast<double>(b.left);
      r.Top = static_cast<double>(b.top);
      r.Width = static_cast<double>(b.width);
      r.Height = static_cast<double>(b.height);
      lesson::Underline u;
      u.X1 = static_cast<double>(b.line_x1);
      u.X2 = static_cast<double>(b.line_x2);
      u.Y1 = u.Y2 = static_cast<double>(b.line_y);
      item = lesson::ReplaceSubfield(item, 3, lesson::RegionText(r));
      item = lesson::ReplaceSubfield(item, 4, lesson::UnderlineText(u));
    }
    items.push_back(std::move(item));
  }
  std::string record =
      lesson::NewRecord(lesson::JoinTokenItems(items), lesson::SanitizeFreeText(s.chinese));
  record = lesson::ReplaceField(record, lesson::field::StartTime, common::NumberText(time.first));
  record = lesson::ReplaceField(record, lesson::field::EndTime, common::NumberText(time.second));
  if (!s.speaker.empty()) {
    record = lesson::ReplaceField(record, lesson::field::SpeakerName,
                                  lesson::SanitizeFreeText(s.speaker));
  }
  // The title line of the lesson: the "`" mark in an empty field near the end.
  if (s.title) record = lesson::ReplaceField(record, 13, "`");
  if (s.flash) record += "}";
  if (s.paragraph_break) record += "|";
  if (s.picture) record += "{";
  if (s.key) record += lesson::kKeySentenceMark;
  return record;
}

void MakeCourse(const Args& a) {
  auto app = StartQt();
  Ecdict db(a.Need("ecdict"));
  Course c = LoadCourse(a.Need("source"), &db);
  common::ProgramFolder folder(a.Need("program-dir"));
  const fs::path cache = a.Need("cache");
  Speaker speaker(fs::temp_directory_path() / ("es_content-" + std::to_string(getpid())));

  std::vector<std::string> titles, results;
  for (size_t i = 0; i < c.lessons.size(); ++i) {
    const Lesson& lesson = c.lessons[i];
    const int n = static_cast<int>(i) + 1;
    const std::string number = std::to_string(n);
    const bool pages = lesson.scene != "-";

    LessonSound sound = SpeakLesson(speaker, c, lesson, cache);
    if (c.video) {
      WriteBytes(Under(folder, "Sound\\" + c.name + "\\" + number + ".wmv"),
                 VideoLesson(lesson, sound, cache));
    } else {
      WriteBytes(Under(folder, "Sound\\" + c.name + "\\" + number + ".mp3"), sound.mp3);
    }

    PageLayout layout;
    if (pages) {
      layout = LayOutPage(lesson, n);
      for (double zoom : {0.85, 1.0, 1.15, 1.3}) {
        WriteBytes(Under(folder, "Picture\\" + number + "\\" + ZoomFileName(zoom)),
                   JpegFile(RenderPage(lesson, n, zoom)));
      }
    }
    for (size_t k = 0; k < lesson.sentences.size(); ++k) {
      const Sentence& s = lesson.sentences[k];
      if (!s.flash) continue;
      const std::string name = lesson::FlashName(s.english);
      if (!lesson::FlashNameIsBare(name)) Fail(s.english, "makes no courseware file name");
      WriteBytes(Under(folder, "Flash\\" + number + "\\" + name + ".swf"), Courseware(lesson, s, k, cache));
    }
    std::vector<std::string> records;
    for (size_t k = 0; k < lesson.sentences.size(); ++k) {
      records.push_back(
          MakeRecord(lesson.sentences[k], pages ? &layout.boxes[k] : nullptr, sound.times[k]));
    }
    WriteText(Under(folder, "Book\\" + c.name + "\\" + number + ".dat"),
              lesson::JoinRecords(records));
    titles.push_back(lesson.title);
    results.push_back("☆" + lesson.title);
  }
  WriteText(Under(folder, "SETTING\\BookList\\" + c.name + ".dat"), CaretList(titles));
  WriteText(Under(folder, "SETTING\\Results\\" + c.name + ".dat"), CaretList(results));

  for (const auto& word : Headwords(c)) {
    std::string first(1, static_cast<char>(std::tolower(static_cast<unsigned char>(word[0]))));
    std::string relative = "Word\\";
    relative.append(first).append("\\").append(word).append(".wav");
    WriteBytes(Under(folder, relative), WordSound(speaker, word, cache));
  }
}

// ---- notebook ----

void MakeNotebook(const Args& a) {
  Course c = LoadCourse(a.Need("source"), nullptr);
  common::ProgramFolder folder(a.Need("program-dir"));
  if (c.notebooks.empty() || c.notebooks.size() > 10) {
    throw std::runtime_error("a notebook course has 1 to 10 notebooks");
  }
  std::vector<std::string> results;
  for (const auto& n : c.notebooks) results.push_back("☆" + n);
  WriteText(Under(folder, "SETTING\\BookList\\" + c.name + ".dat"), CaretList(c.notebooks));
  WriteText(Under(folder, "SETTING\\Results\\" + c.name + ".dat"), CaretList(results));
  // The sentences collected, notebook by notebook, in the form the program's
  // own import writes.
  std::map<int, std::vector<std::string>> books;
  for (const auto& note : c.notes) {
    const std::string number = std::to_string(note.lesson);
    std::string text;
    if (!common::LoadTextDocument(Under(folder, "Book\\" + note.course + "\\" + number + ".dat"),
                                  text)) {
      throw std::runtime_error("no lesson " + number + " of " + note.course);
    }
    auto record = lesson::RecordAt(text, note.sentence);
    if (!record) {
      throw std::runtime_error("no sentence " + std::to_string(note.sentence) + " in lesson " +
                               number);
    }
    books[note.notebook].push_back(lesson::MakeNoteRecord(*record, note.course, number));
  }
  for (const auto& [n, records] : books) {
    if (n < 1 || n > static_cast<int>(c.notebooks.size())) {
      throw std::runtime_error("no such notebook");
    }
    WriteText(Under(folder, "Book\\" + c.name + "\\" + std::to_string(n) + ".dat"),
              lesson::JoinRecords(records));
  }
}

// ---- the learner's own courses ----

// The three courses the learner fills with sentences of their own: their
// lesson lists ("第1课" to "第100课") and results lists, and no lessons yet.
void MakeUserCourses(const Args& a) {
  common::ProgramFolder folder(a.Need("program-dir"));
  std::vector<std::string> titles, results;
  for (int n = 1; n <= 100; ++n) {
    titles.push_back("第" + std::to_string(n) + "课");
    results.push_back("☆" + titles.back());
  }
  for (const char* name : {"[自建]课本1", "[自建]课本2", "[自建]课本3"}) {
    WriteText(Under(folder, std::string("SETTING\\BookList\\") + name + ".dat"), CaretList(titles));
    WriteText(Under(folder, std::string("SETTING\\Results\\") + name + ".dat"), CaretList(results));
  }
}

// ---- interface ----

void WriteInterfaceFile(const fs::path& file, const std::string& bytes) { WriteBytes(file, bytes); }

void MakeInterface(const Args& a) {
  auto app = StartQt();
  common::ProgramFolder folder(a.Need("program-dir"));
  fs::path bitmaps = Under(folder, "Bitmap");
  MakeBitmaps(bitmaps, &WriteInterfaceFile);
  // The study lists start empty: "*" holds no entry.
  WriteText(Under(folder, "SETTING\\StudyData.dat"), "*");
  WriteText(Under(folder, "SETTING\\WordData.dat"), "*");
  // The read-after recorder opens this empty wave file and records in its
  // format: 22050 Hz, 16 bits, mono.
  WriteBytes(Under(folder, "Recorder.wav"), WaveFile(Pcm{22050, {}}));
}

// ---- help ----

void MakeHelp(const Args& a) {
  auto app = StartQt();
  HelpSources s;
  s.source = a.Need("source");
  s.program_dir = a.Need("program-dir");
  s.cache = a.Need("cache");
  s.lame_options = kLameOptions;
  MakeHelpContent(s);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Args a = ParseArgs(argc, argv);
    if (a.command == "dictionary") {
      MakeDictionary(a);
    } else if (a.command == "course") {
      MakeCourse(a);
    } else if (a.command == "notebook") {
      MakeNotebook(a);
    } else if (a.command == "usercourses") {
      MakeUserCourses(a);
    } else if (a.command == "interface") {
      MakeInterface(a);
    } else if (a.command == "help") {
      MakeHelp(a);
    } else {
      throw std::runtime_error("unknown command " + a.command);
    }
    if (std::string stamp = a.Get("stamp"); !stamp.empty()) {
      common::WriteError error;
      if (!common::WriteFileAtomic(stamp, "done\n", &error)) Fail(stamp, common::SystemText(error));
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "es_content: %s\n", e.what());
    return 1;
  }
}
