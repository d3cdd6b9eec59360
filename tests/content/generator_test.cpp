// The generator's text handling: cleaning the source data, building the
// dictionary text, cutting lesson sources into items.

#include <gtest/gtest.h>

#include "course.h"
#include "dictionary.h"
#include "ecdict.h"

namespace content {
namespace {

TEST(CleanPhonetic, TurnsTheSourceStandInsIntoIpa) {
  const struct {
    const char* raw;
    const char* ipa;
  } cases[] = {
      {"'betә", "ˈbetə"},                        // Cyrillic schwa, ASCII stress
      {",æ^ri'kʌltʃәrist", "ˌæɡriˈkʌltʃərist"},  // secondary stress, "^" for g
      {"'ɑ:ftәw\\:ld", "ˈɑːftəwɜːld"},           // "\" for the open-mid vowel, ":" for length
      {"wєә", "wɛə"},                            // Cyrillic ye
      {"['pind]", "ˈpind"},                      // brackets would end the phonetic early
      {"bɔnɔ'mi:; (?@) bɔnә'mi:", "bɔnɔˈmiː; bɔnəˈmiː"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanPhonetic(c.raw), c.ipa) << c.raw;
}

TEST(CleanMeaning, JoinsLinesIntoOneWithoutStructure) {
  EXPECT_EQ(CleanMeaning("n. 书, 书籍\nv. 登记, 预订\r\n\n[计] 工作簿"),
            "n. 书, 书籍；v. 登记, 预订；[计] 工作簿");
  EXPECT_EQ(CleanMeaning("costs $5\ttoo"), "costs ＄5 too");
  EXPECT_EQ(CleanMeaning("\n\n"), "");
}

TEST(BuildDictionaryText, OneEntryPerHeadwordInTheLookUpForm) {
  std::vector<Entry> entries = {
      {"china", "ˈtʃainə", "n. 瓷器", 0},
      {"China", "ˈtʃainə", "n. 中国", 1973},
      {"book", "buk", "n. 书", 235},
      {"odd[word", "", "x", 1},  // cannot be looked up: left out
      {"quiet", "", "", 0},      // no meaning: the system's own words for it
  };
  EXPECT_EQ(BuildDictionaryText(entries), "$book[buk]n. 书$China[ˈtʃainə]n. 中国$quiet[]暂无解释$");
  EXPECT_EQ(BuildDictionaryText({}), "$");
}

TEST(Tokenize, WordsPhrasesAndMarks) {
  auto t = Tokenize("It's *[first floor]*, [Lucy's|Lucy] 7 o'clock!");
  std::vector<std::string> texts;
  texts.reserve(t.size());
  for (const auto& x : t) texts.push_back(x.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"It's", " ", "first floor", ", ", "Lucy's", " 7 ",
                                             "o'clock", "!"}));
  EXPECT_TRUE(t[0].word);
  EXPECT_FALSE(t[1].word);
  EXPECT_TRUE(t[2].word && t[2].new_word);
  EXPECT_EQ(t[4].given_headword, "Lucy");
  EXPECT_FALSE(t[6].new_word);
  EXPECT_EQ(PlainText(t), "It's first floor, Lucy's 7 o'clock!");
  EXPECT_THROW(Tokenize("an *open mark"), SourceError);
  EXPECT_THROW(Tokenize("an [open phrase"), SourceError);
}

TEST(ParseCourse, ReadsLessonsAndRefusesReservedCharacters) {
  Course c = ParseCourse(
      "# a comment\ncourse Test\nvoice Amy en-us+f3\n"
      "lesson Unit 1 Hi | 第一单元 | school\nAmy | Hi! | 嗨！ | key\n | Bye. | 再见。\n");
  ASSERT_EQ(c.lessons.size(), 1u);
  const Lesson& l = c.lessons[0];
  ASSERT_EQ(l.sentences.size(), 3u);  // the title is the first sentence
  EXPECT_TRUE(l.sentences[0].title);
  EXPECT_EQ(l.sentences[0].chinese, "第一单元");
  EXPECT_EQ(l.sentences[1].speaker, "Amy");
  EXPECT_TRUE(l.sentences[1].key);
  EXPECT_EQ(l.sentences[2].speaker, "");
  // Marks in any order; an unknown one names the line.
  Course marked = ParseCourse(
      "course X\nlesson T | 标题 | -\nA | Hi! | 嗨！ | picture break key\nB | Bye. | 再见。 | "
      "break\n");
  const Sentence& hi = marked.lessons[0].sentences[1];
  EXPECT_TRUE(hi.key && hi.paragraph_break && hi.picture && !hi.flash);
  const Sentence& bye = marked.lessons[0].sentences[2];
  EXPECT_TRUE(bye.paragraph_break && !bye.picture && !bye.key);
  EXPECT_THROW(ParseCourse("course X\nlesson T | 标题 | -\nA | Hi! | 嗨！ | keys\n"), SourceError);
  // Running text: the title takes marks too, and every sentence ends with a
  // blank, so that the next one on the line does not touch it.
  Course running = ParseCourse(
      "course X\nrunning text\nlesson T | 标题 | - | break\nA | Hi! | 嗨！\nB | Bye! | 再见！\n");
  const Lesson& r = running.lessons[0];
  EXPECT_TRUE(r.sentences[0].title && r.sentences[0].paragraph_break);
  for (const Sentence& s : r.sentences) {
    ASSERT_FALSE(s.tokens.empty());
    EXPECT_EQ(s.tokens.back().text, " ") << s.english;
    EXPECT_EQ(s.english.back(), s.english == "T" ? 'T' : '!') << "the spoken text stays as it was";
  }
  EXPECT_THROW(ParseCourse("course X\nlesson T | 标题 | -\nA | Hi#there | 嗨\n"), SourceError);
  EXPECT_THROW(ParseCourse("course X\nA | Hi | 嗨\n"), SourceError);
  EXPECT_THROW(ParseCourse("lesson T | 标题 | -\n"), SourceError);
}

TEST(LinkHeadwords, NamesTheWordThatIsMissing) {
  Course c = ParseCourse("course X\nlesson Hi | 嗨 | -\nA | Hello zorp. | 你好。\n");
  auto find = [](const std::string& w, bool) -> std::optional<std::string> {
    if (w == "Hi" || w == "Hello") return FoldCase(w);
    return std::nullopt;
  };
  try {
    LinkHeadwords(c, find);
    FAIL() << "zorp is not in the dictionary";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("zorp"), std::string::npos);
  }
}

}  // namespace
}  // namespace content
