// The key-sentence switch of the full text (重点句设置) on the composed
// program, over a lesson of the learner's own course: the switch comes back
// to the sentence the learner was on, a note still being typed reaches the
// sentence it was typed for in either direction, and the notes panel does
// not stay over sentences it was not opened for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "own_course.h"
#include "ui/control.h"

namespace {

using namespace authoring_test;

class KeyView : public OwnCourseTest {
 protected:
  // Eight sentences, 2, 5 and 7 marked as key sentences.
  void OpenMarked() {
    Start();
    std::vector<std::string> records;
    for (int i = 1; i <= 8; ++i) {
      const std::string r = Rec("S" + std::to_string(i));
      records.push_back(i == 2 || i == 5 || i == 7 ? r + "@#" : r);
    }
    OpenOwn(records);
  }
  void Menu(const char* name, int index = -1) {
    app().form2().Item(name, index).RaiseClick();
    c->clock.Advance(500);
  }
  std::vector<std::string> Records() const {
    std::string text;
    common::LoadTextDocument(File(kOwn, 1), text);
    std::vector<std::string> out;
    for (std::string_view r : lesson::CutRecords(text)) out.emplace_back(r);
    return out;
  }
  // The notes panel opened from the word menu, the learner typing into it
  // and not leaving it.
  void TypeInNotesPanel(const std::string& note) {
    Menu("WordSetAll");
    ASSERT_TRUE(form().Picture7[22].Visible());
    form().AllNoteText.SetText(note);
    int key = 65;
    ui::Invoke(form().AllNoteText.OnKeyUp, key, 0);
  }
};

// Key sentence 3 is sentence 7 of the lesson.
TEST_F(KeyView, BackFromTheKeySentencesLandsOnTheSentenceThatWasCurrent) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  OpenMarked();
  Menu("ShowTextMode", 1);  // 只显示重点句
  ASSERT_EQ(st().lesson.AllSenCount, 3);
  Current(3);
  Menu("ShowTextMode", 0);  // 显示全文
  ASSERT_EQ(st().lesson.AllSenCount, 8);
  EXPECT_EQ(st().sentence.f, 7);
}

// Typed for key sentence 2 (sentence 5) and left pending over 显示全文, or
// typed for sentence 5 and left pending over 只显示重点句: written to
// sentence 5, every sentence kept, and the panel closed with the view.
TEST_F(KeyView, ANotePendingOverTheSwitchGoesToItsSentenceAndThePanelCloses) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  const struct {
    const char* name;
    bool from_keys;
    long current;
  } cases[] = {{"back to the whole text", true, 2}, {"to the key sentences", false, 5}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    OpenMarked();
    if (k.from_keys) Menu("ShowTextMode", 1);
    Current(k.current);
    TypeInNotesPanel(std::string("note ") + k.name);
    Menu("ShowTextMode", k.from_keys ? 0 : 1);
    EXPECT_FALSE(form().Picture7[22].Visible());
    const auto records = Records();
    ASSERT_EQ(records.size(), 8u);
    for (std::size_t i = 0; i < records.size(); ++i)
      EXPECT_EQ(lesson::Field(records[i], lesson::field::SentenceNote),
                i == 4 ? std::string("note ") + k.name : std::string())
          << i + 1;
    c->program.start.ExitCommand_Click();
    c.reset();
  }
}

}  // namespace
