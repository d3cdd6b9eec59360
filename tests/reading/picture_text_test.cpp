// The running-text layout of the picture-text courses: the two forms'
// anchors, the wrap by a token's last character, the paragraph and picture
// gaps, the pictures in the order of their marks, the closing slot, the
// even lessons' second sentence in the speaker column, and marks without
// pictures.

#include <filesystem>
#include <string>
#include <vector>

#include "reading/reading_fixture.h"

namespace reading_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDialogue = "新概念第一册美音版";
constexpr const char* kProse = "新东方背诵美文30篇";

class PictureText : public ReadingView {
 protected:
  PictureText() {
    app.state.reading.AllChineseCheck = "0";
    app.state.reading.CloseWord = 0;
  }
  void OpenCourse(const std::string& course, long lesson, const std::vector<std::string>& records) {
    WriteLesson(course, lesson, lesson_test::Lesson(records));
    app.state.mode.ModeIndex = 1;
    lesson_test::Loader::Open(course, lesson);
    Size(8865, 8565);
  }
  // A picture of the lesson, 1500 × 900 twips.
  void AddPicture(long lesson, int n) {
    const std::string rel = "Picture/" + std::to_string(lesson) + "/" + std::to_string(n) + ".gif";
    Touch(rel);
    pictures.Add(Path(rel).string(), {1500, 900});
  }
  static std::string Marked(const std::string& record, const std::string& marks) {
    return record + marks;
  }
  ui::Image& Slot(int i) { return form->LessonImage[i]; }
};

TEST_F(PictureText, TheDialogueAndProseFormsStartAtTheirAnchors) {
  const struct {
    const char* course;
    long lesson;
    double first;
  } cases[] = {
      {kDialogue, 1, 2060},        {"新概念第一册英音版", 3, 2060},
      {"夏牧然中级美语", 2, 2060}, {"夏牧然中级美语", 1, 1005},
      {kProse, 1, 1005},           {"新概念第一册", 1, 1005}};  // part of a listed title: prose
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.course) + " " + std::to_string(c.lesson));
    OpenCourse(c.course, c.lesson,
               {Tokens({Word("Hello"), "."}), Tokens({Word("Hi")}, "嗨", "3", "4")});
    EXPECT_DOUBLE_EQ(W(1).Left(), c.first);
    const bool dialogue = c.first == 2060;
    EXPECT_EQ(form->CharLabel[1].Visible(), dialogue);
    if (dialogue) {
      EXPECT_DOUBLE_EQ(form->AllWordTextLabel[0].Left(), 1910);
      EXPECT_DOUBLE_EQ(form->LessonImage[0].Left(), 1820);
      EXPECT_DOUBLE_EQ(form->CharLabel[1].Left(), 500);
      EXPECT_DOUBLE_EQ(form->CharLabel[1].Width(), 690);
    }
    // Sentences run on: sentence 2 follows on sentence 1's line.
    EXPECT_DOUBLE_EQ(W(4).Top(), W(1).Top());
    EXPECT_FALSE(W(3).Visible());  // closing labels hidden
  }
}

TEST_F(PictureText, ATokenEndingInALetterWrapsPastTheLimitOthersStay) {
  // 40 pieces "word" "," alternating: the line passes 8265 twips.
  std::vector<std::string> items;
  for (int i = 0; i < 40; ++i) {
    items.push_back(Word(i % 3 == 0 ? "OK" : "word"));
    items.push_back(",");
  }
  for (const char* course : {kProse, kDialogue}) {
    SCOPED_TRACE(course);
    OpenCourse(course, 1, {Tokens(items)});
    const double limit = form->AllWordMainPicture.Width() - 300;
    int wrapped = 0;
    for (int k = 2; k <= 80; ++k) {
      const ui::Label& l = W(k);
      if (l.Top() == W(1).Top()) {
        // Only a token ending in something other than a letter stays past it.
        if (Right(l) > limit) {
          EXPECT_EQ(l.Caption(), ",") << k;
        }
      } else if (wrapped == 0) {
        wrapped = k;
      }
    }
    ASSERT_GT(wrapped, 0);
    EXPECT_NE(W(wrapped).Caption(), ",");
    EXPECT_DOUBLE_EQ(W(wrapped).Top(), W(1).Top() + kLine + 60);
    EXPECT_DOUBLE_EQ(W(wrapped).Left(), course == kProse ? 360 : 2060);
  }
}

TEST_F(PictureText, BreaksGiveTheirGapsAndPicturesComeInTheOrderOfTheirMarks) {
  AddPicture(1, 1);
  AddPicture(1, 2);
  AddPicture(1, 3);
  // Five "|", three with "{"; the second plain one with "`".
  const char* marks[] = {"|{", "|", "|{", "|`", "|{", ""};
  std::vector<std::string> records;
  for (int i = 0; i < 6; ++i)
    records.push_back(Marked(Tokens({Word("s" + std::to_string(i))}, "中", "1", "2"), marks[i]));
  OpenCourse(kDialogue, 1, records);
  // Labels: 2i + 1 the word of sentence i + 1, 2i + 2 its closing label.
  ASSERT_EQ(app.reading.PictureSlotCount, 6);  // five breaks and the closing slot
  const std::string pictures_dir = (folder.path() / "Picture" / "1").string();
  int shown = 0;
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const ui::Label& P = W(2 * i);      // closing label of sentence i
    const ui::Label& L = W(2 * i + 1);  // first token of sentence i + 1
    const bool picture = std::string(marks[i - 1]).find('{') != std::string::npos;
    EXPECT_EQ(Slot(i).Visible(), picture);
    EXPECT_DOUBLE_EQ(L.Left(), 2060);
    if (picture) {
      ++shown;
      EXPECT_EQ(fs::path(Slot(i).Picture()).filename(), std::to_string(shown) + ".gif");
      EXPECT_DOUBLE_EQ(Slot(i).Top(), P.Top() + kLine + 60);
      EXPECT_DOUBLE_EQ(L.Top(), Bottom(Slot(i)) + 60);
    } else {
      const double gap = std::string(marks[i - 1]).find('`') != std::string::npos ? 150 : 90;
      EXPECT_DOUBLE_EQ(L.Top(), P.Top() + kLine + gap);
    }
  }
  // The closing slot: one line under the last line, no picture without "{".
  EXPECT_DOUBLE_EQ(Slot(6).Top(), W(12).Top() + kLine + 60);
  EXPECT_FALSE(Slot(6).Visible());
  // The speaker labels stand by their sentences' first lines.
  for (int s = 1; s <= 6; ++s)
    EXPECT_DOUBLE_EQ(form->CharLabel[s].Top(),
                     W(2 * s - 1).Top() + (kLine - form->CharLabel[s].Height()) / 2 - 15);
  // The word list under the last slot in this course.
  EXPECT_DOUBLE_EQ(form->WordListPicture.Top(), Bottom(Slot(5)) + 135);

  // Prose: a break starts the next sentence at the margin one line down.
  OpenCourse(kProse, 1, records);
  EXPECT_DOUBLE_EQ(W(3).Left(), 1005);
  EXPECT_DOUBLE_EQ(W(3).Top(), W(2).Top() + kLine + 60);
}

TEST_F(PictureText, TheLastRecordsPictureGoesToTheClosingSlot) {
  AddPicture(1, 1);
  OpenCourse(kDialogue, 1,
             {Tokens({Word("one")}), Marked(Tokens({Word("two")}, "二", "3", "4"), "{")});
  ASSERT_EQ(app.reading.PictureSlotCount, 1);
  EXPECT_TRUE(Slot(1).Visible());
  EXPECT_EQ(fs::path(Slot(1).Picture()).filename(), "1.gif");
}

TEST_F(PictureText, AnEvenDialogueLessonPutsSentenceTwoInTheSpeakerColumn) {
  std::vector<std::string> items;
  for (int i = 0; i < 30; ++i) items.push_back(Word("long"));  // wraps
  OpenCourse("夏牧然中级美语", 2,
             {Tokens({Word("Title")}), Tokens(items, "二", "3", "4"),
              Tokens({Word("three")}, "三", "5", "6")});
  // Labels: 1 Title, 2 closing, 3..32 sentence 2, 33 closing, 34 three.
  EXPECT_DOUBLE_EQ(W(3).Left(), 500);
  const ui::Line& line = form->AllWordLine[3];
  EXPECT_DOUBLE_EQ(line.X1(), 500);
  EXPECT_DOUBLE_EQ(line.X2(), 500 + W(3).Width());
  // Its wrapped line moves by the same distance (sentence 2 began right of
  // "Title", at 2060 + 5 × 142.5); sentence 3 stays where the pass put it.
  const double d = 2060 + 5 * kChar - 500;
  int wrapped = 0;
  for (int k = 4; k <= 32 && !wrapped; ++k)
    if (W(k).Top() > W(3).Top()) wrapped = k;
  ASSERT_GT(wrapped, 0);
  EXPECT_DOUBLE_EQ(W(wrapped).Left(), 2060 - d);
  EXPECT_DOUBLE_EQ(W(34).Left(), W(33).Left() + d + 15);
}

TEST_F(PictureText, MarksWithoutPicturesAndThousandsOfBreaksLayOutWithoutHanging) {
  std::vector<std::string> records;
  for (int i = 0; i < 2000; ++i)
    records.push_back(Marked(Tokens({Word("w")}, "中", "1", "2"), "|{`"));
  OpenCourse(kDialogue, 1, records);
  EXPECT_EQ(app.reading.PictureSlotCount, 2000);
  for (int i = 1; i <= 2000; i += 499) EXPECT_FALSE(Slot(i).Visible());
  // Each sentence 150 below the one before: no picture, the wide gap.
  EXPECT_DOUBLE_EQ(W(3).Top(), W(1).Top() + kLine + 150);
}

}  // namespace
}  // namespace reading_test
