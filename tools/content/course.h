#pragma once
// The lesson sources of the sample courses and the words they are made of.
//
// A course source is UTF-8 text, one statement a line; blank lines and lines
// starting with "#" are ignored:
//   course <name>
//   voice <speaker> <espeak-ng voice>      (optional, before the lessons)
//   video                                  (optional: the lessons are videos)
//   running text                           (optional: see Course::running_text)
//   lesson <title> | <Chinese title> | <scene> [| marks]
//   <speaker> | <English> | <Chinese> [| marks]
// where marks are words out of "key" (a key sentence), "flash" (animated
// courseware), "break" (a paragraph break after it) and "picture" (the
// picture slot after it shows the lesson's next picture). The lesson's
// title is its first sentence. In the English text "*word*" marks a new
// word, "[several words]" is one phrase item, and
// "[surface|headword]" names the dictionary word an item is linked to.
// A notebook source holds "course <name>", ten "notebook <name>" lines and
// "note <notebook> <course> <lesson> <sentence>" lines naming the sentences
// collected into each notebook.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One item of a sentence: a word item (linked to a headword) or the text
// between words (blanks, punctuation, digits).
struct Token {
  std::string text;
  bool word = false;
  std::string headword;        // for word items; filled by LinkHeadwords
  std::string given_headword;  // "[surface|headword]"
  bool new_word = false;
};

struct Sentence {
  std::string speaker;
  std::string english;  // as printed, markup removed
  std::string chinese;
  bool key = false;
  bool title = false;
  bool flash = false;  // has animated courseware (the "}" mark)
  // The running text of the picture-text courses: a new paragraph (in a
  // dialogue, a picture slot) after the sentence (the "|" mark), and the
  // slot showing the lesson's next picture (the "{" mark).
  bool paragraph_break = false;
  bool picture = false;
  std::vector<Token> tokens;
};

struct Lesson {
  std::string title;
  std::string scene;
  std::vector<Sentence> sentences;
};

struct Course {
  std::string name;
  std::vector<std::pair<std::string, std::string>> voices;  // speaker, voice
  // A video course: each lesson's media is a video (Sound\<course>\<n>.wmv)
  // of one picture a sentence under the spoken sentences.
  bool video = false;
  // The lessons are read as running text (the picture-text courses): every
  // sentence, the title too, ends with a blank item.
  bool running_text = false;
  std::vector<Lesson> lessons;
  // Notebook sources only.
  std::vector<std::string> notebooks;
  struct Note {
    int notebook = 1;
    std::string course;
    int lesson = 0;
    int sentence = 0;
  };
  std::vector<Note> notes;
};

// Cuts English text with markup into items: runs of letters (with
// apostrophes between letters, "It's") are word items, every other run is
// one plain item. Throws SourceError on unbalanced markup.
std::vector<Token> Tokenize(const std::string& marked);

// Reads a course source; throws SourceError naming the line.
Course ParseCourse(const std::string& text);

// Links every word item to its headword through find: the given headword,
// else the phrase or word itself, as find returns it (the base word of an
// inflected form). Throws SourceError naming the first word that is not
// found.
using HeadwordFinder =
    std::function<std::optional<std::string>(const std::string& word, bool exact)>;
void LinkHeadwords(Course& course, const HeadwordFinder& find);

// The English line as printed: the items' texts run together.
std::string PlainText(const std::vector<Token>& tokens);

}  // namespace content
