/*
 * Reads a course from its plain-text source and ties its words to a dictionary. ParseCourse goes
 * line by line, recognises settings by their first word and treats what is left as sentences of
 * the latest lesson; Tokenize cuts the English into words and the text between them. LinkHeadwords
 * runs afterwards on the finished course and fills in the headwords through a lookup supplied by
 * the caller. Bad input ends the work with a SourceError. Order matters in the source: "running
 * text" affects only the lessons and sentences below it.
 */
#include "course.h"

#include <algorithm>
#include <charconv>

namespace content {
namespace {

// Only ASCII letters count. The bytes of other UTF-8 characters, such as a curly apostrophe,
// therefore end a word in Tokenize.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Carriage return is included so that files with Windows line ends read the same.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Only a bar with a blank on both sides separates, so the bar in "[went|go]" stays inside its
// field. Fields may come out empty, but at least one is returned.
std::vector<std::string> SplitBars(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t bar = s.find(" | ", start);
    if (bar == std::string::npos) {
      parts.push_back(Trim(s.substr(start)));
      return parts;
    }
    parts.push_back(Trim(s.substr(start, bar - start)));
    start = bar + 3;
  }
}

// Characters that the lesson file uses as structure and that no text of a
// sentence may hold.
void CheckText(const std::string& s, const std::string& what) {
  // The diamond is searched for as a whole string: it takes several bytes in UTF-8, and single
  // bytes of it also occur in other characters.
  if (s.find_first_of("*#^$~@{}|`/") != std::string::npos || s.find("◆") != std::string::npos) {
    throw SourceError(what + " holds a character the lesson file reserves: " + s);
  }
}

int ToInt(const std::string& s, const std::string& line) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be consumed, so "12a", an empty string and a value too large for int are
  // all refused.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
    throw SourceError("not a number in: " + line);
  }
  return v;
}

}  // namespace

// For example, "I *[gave up|give up]*." gives the word "I", a plain blank, the new word "gave up"
// with the given headword "give up", and a plain full stop. The marks themselves appear in no
// token.
std::vector<Token> Tokenize(const std::string& marked) {
  std::vector<Token> out;
  bool in_new = false;
  std::string plain;
  // Collected plain text has to go out before each word token, or the tokens would lose their
  // order in the sentence.
  auto flush_plain = [&] {
    if (plain.empty()) return;
    out.push_back(Token{plain, false, {}, {}, false});
    plain.clear();
  };
  for (size_t i = 0; i < marked.size();) {
    char c = marked[i];
    if (c == '*') {
      in_new = !in_new;
      ++i;
      continue;
    }
    if (c == '[') {
      size_t close = marked.find(']', i);
      if (close == std::string::npos) throw SourceError("unclosed [ in: " + marked);
      std::string inner = marked.substr(i + 1, close - i - 1);
      Token t;
      t.word = true;
      t.new_word = in_new;
      size_t bar = inner.find('|');
      t.text = Trim(inner.substr(0, bar));
      if (bar != std::string::npos) t.given_headword = Trim(inner.substr(bar + 1));
      if (t.text.empty() || !IsLetter(t.text.front())) {
        throw SourceError("empty or odd item in: " + marked);
      }
      flush_plain();
      out.push_back(std::move(t));
      i = close + 1;
      continue;
    }
    if (c == ']') throw SourceError("stray ] in: " + marked);
    if (IsLetter(c)) {
      size_t j = i;
      // An apostrophe belongs to the word only when a letter follows: "don't" is one word, while
      // in "boys' " the apostrophe becomes plain text. A hyphen ends the word, so "well-known"
      // needs brackets to stay whole.
      while (j < marked.size() &&
             (IsLetter(marked[j]) ||
              (marked[j] == '\'' && j + 1 < marked.size() && IsLetter(marked[j + 1]) && j > i))) {
        ++j;
      }
      flush_plain();
      out.push_back(Token{marked.substr(i, j - i), true, {}, {}, in_new});
      i = j;
      continue;
    }
    plain += c;
    ++i;
  }
  if (in_new) throw SourceError("unclosed * in: " + marked);
  flush_plain();
  return out;
}

std::string PlainText(const std::vector<Token>& tokens) {
  std::string s;
  for (const auto& t : tokens) s += t.text;
  return s;
}

namespace {

// The marks of a sentence, each a word of its own, in any order.
void ReadMarks(const std::string& marks, Sentence& s) {
  for (size_t at = 0; at < marks.size();) {
    // Without a further blank, find returns npos and min turns it into the end of the string; at
    // then passes the end and the loop stops. Doubled blanks give empty marks, which are skipped.
    const size_t end = std::min(marks.find(' ', at), marks.size());
    const std::string mark = marks.substr(at, end - at);
    at = end + 1;
    if (mark.empty()) continue;
    if (mark == "key") {
      s.key = true;
    } else if (mark == "flash") {
      s.flash = true;
    } else if (mark == "break") {
      s.paragraph_break = true;
    } else if (mark == "picture") {
      s.picture = true;
    } else {
      throw SourceError("unknown sentence mark " + mark);
    }
  }
}

// In running text one sentence follows another on the line: each ends with
// a blank item, so that the next does not touch it.
void EndWithBlank(const Course& course, Sentence& s) {
  // A sentence whose last token is already a single blank is left alone, so no second one is
  // added.
  if (course.running_text && !s.tokens.empty() && s.tokens.back().text != " ")
    s.tokens.push_back(Token{" ", false, {}, {}, false});
}

}  // namespace

Course ParseCourse(const std::string& text) {
  Course course;
  size_t pos = 0;
  int number = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line =
        Trim(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
    pos = nl == std::string::npos ? text.size() : nl + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    // The blank is part of the comparison, so "note" does not match a "notebook" line. A keyword
    // with nothing after it does not match either and is read as a sentence, which then fails.
    auto starts = [&](const char* word) {
      std::string w = std::string(word) + " ";
      return line.compare(0, w.size(), w) == 0;
    };
    try {
      if (line == "video") {
        course.video = true;
      } else if (starts("course")) {
        course.name = Trim(line.substr(7));
      } else if (starts("voice")) {
        std::string rest = Trim(line.substr(6));
        // Splitting at the last blank lets a speaker's name contain blanks, while the voice
        // cannot.
        size_t sp = rest.rfind(' ');
        if (sp == std::string::npos) throw SourceError("voice needs a speaker and a voice");
        course.voices.emplace_back(Trim(rest.substr(0, sp)), Trim(rest.substr(sp + 1)));
      } else if (starts("notebook")) {
        std::string name = Trim(line.substr(9));
        CheckText(name, "a notebook name");
        course.notebooks.push_back(name);
      } else if (starts("note")) {
        std::string rest = Trim(line.substr(5));
        // The line is taken apart from both ends because the course name may contain blanks: "2
        // New Course 5 7" gives notebook 2, course "New Course", lesson 5 and sentence 7. In "1 2
        // 3" the first blank is also the last but one, so no name is left and the line is refused.
        size_t first = rest.find(' ');
        size_t b = rest.rfind(' ');
        size_t a = b == std::string::npos || b == 0 ? std::string::npos : rest.rfind(' ', b - 1);
        if (first == std::string::npos || a == std::string::npos || a <= first) {
          throw SourceError("note needs a notebook, a course, a lesson and a sentence");
        }
        Course::Note note;
        note.notebook = ToInt(rest.substr(0, first), line);
        note.course = Trim(rest.substr(first + 1, a - first - 1));
        note.lesson = ToInt(rest.substr(a + 1, b - a - 1), line);
        note.sentence = ToInt(rest.substr(b + 1), line);
        course.notes.push_back(note);
      } else if (line == "running text") {
        course.running_text = true;
      } else if (starts("lesson")) {
        auto parts = SplitBars(line.substr(7));
        if (parts.size() != 3 && parts.size() != 4) {
          throw SourceError("lesson needs a title, a Chinese title and a scene [| marks]");
        }
        Lesson lesson;
        lesson.scene = parts[2];
        // The title is stored as the lesson's first sentence, so it has tokens and a translation
        // like the others.
        Sentence title;
        if (parts.size() == 4) ReadMarks(parts[3], title);
        title.title = true;
        title.tokens = Tokenize(parts[0]);
        title.english = PlainText(title.tokens);
        title.chinese = parts[1];
        lesson.title = title.english;
        EndWithBlank(course, title);
        CheckText(title.english, "a title");
        CheckText(title.chinese, "a title");
        lesson.sentences.push_back(std::move(title));
        course.lessons.push_back(std::move(lesson));
      } else {
        if (course.lessons.empty()) throw SourceError("a sentence before the first lesson");
        // The line was trimmed, so a leading bar has no blank before it and SplitBars would miss
        // it. With the blank, "| Hi | 你好" yields an empty speaker, "Hi" and "你好".
        auto parts = SplitBars(line[0] == '|' ? " " + line : line);  // "| ..." has no speaker
        if (parts.size() < 3 || parts.size() > 4) {
          throw SourceError(
              "a sentence is: speaker | English | Chinese [| key] [flash] [break] [picture]");
        }
        Sentence s;
        ReadMarks(parts.size() == 4 ? parts[3] : "", s);
        s.speaker = parts[0];
        s.tokens = Tokenize(parts[1]);
        // Taken before EndWithBlank, so the added blank is in the tokens but not in the English
        // text.
        s.english = PlainText(s.tokens);
        EndWithBlank(course, s);
        s.chinese = parts[2];
        CheckText(s.speaker, "a speaker name");
        CheckText(s.english, "an English sentence");
        CheckText(s.chinese, "a translation");
        if (s.english.empty() || s.chinese.empty()) {
          throw SourceError("a sentence needs English and Chinese");
        }
        course.lessons.back().sentences.push_back(std::move(s));
      }
    } catch (const SourceError& e) {
      // Adds the line number to errors from the helpers, which do not know it.
      throw SourceError(where + e.what());
    }
  }
  if (course.name.empty()) throw SourceError("the source names no course");
  CheckText(course.name, "the course name");
  return course;
}

void LinkHeadwords(Course& course, const HeadwordFinder& find) {
  for (auto& lesson : course.lessons) {
    for (auto& s : lesson.sentences) {
      for (auto& t : s.tokens) {
        if (!t.word) continue;
        std::optional<std::string> hw;
        if (!t.given_headword.empty()) {
          // A headword given in the source is always looked up as a phrase, whatever its form.
          hw = find(t.given_headword, true);
        } else {
          // A blank or hyphen can only come from a bracketed item, since Tokenize ends bare words
          // there.
          bool phrase = t.text.find_first_of(" -") != std::string::npos;
          hw = find(t.text, phrase);
        }
        if (!hw) {
          // The first missing word stops the pass; tokens before it already have their headwords.
          throw SourceError("the dictionary has no word \"" +
                            (t.given_headword.empty() ? t.text : t.given_headword) + "\" (in \"" +
                            s.english + "\")");
        }
        t.headword = *hw;
      }
    }
  }
}

}  // namespace content
