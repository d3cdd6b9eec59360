// The click-region editor's panel on a page lesson open on the fakes: the
// switch, every button on the chosen word's region and underline, the
// store that follows each, and the panel's sentence lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "authoring/authoring.h"
#include "common/number.h"
#include "lesson/format.h"
#include "reading/reading_fixture.h"
#include "video/windows.h"

namespace {

using reading_test::Tokens;
using reading_test::Word;

class RegionEditor : public reading_test::ReadingView {
 protected:
  RegionEditor() {
    app.authoring.BindMenus(app.form2());
    app.state.reading.AllReadCount = 1;
  }
  // Labels: 1 Hello, 2 " ", 3 Tom, 4 closing; 5 Good, 6 " ", 7 morning,
  // 8 closing; 9 Bye, 10 closing.
  void OpenPage() {
    Open({Tokens({Word("Hello", false, "1000/1000/600/300"), " ",
                  Word("Tom", false, "2000/1000/600/300")},
                 "你好，汤姆。", "1", "2"),
          Tokens({Word("Good", false, "1000/2000/600/300"), " ",
                  Word("morning", false, "2000/2000/900/300")},
                 "早上好", "3", "4.5"),
          Tokens({Word("Bye", false, "1000/3000/600/300")}, "再见", "5", "6")},
         13);
  }
  authoring::Authoring& a() { return app.authoring; }
  std::string Item(int sentence, int n) {
    const std::string text = ReadDocument(LessonFile(kCourse, 1));
    const auto record = lesson::RecordAt(text, sentence);
    if (!record) return "";
    const auto items = lesson::TokenItems(lesson::Field(*record, 0));
    return n <= static_cast<int>(items.size()) ? std::string(items[n - 1]) : "";
  }
  // The word chosen as a release on its region chooses it.
  void Choose(int k) {
    form->PictureClickLabel[k].RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
    form->PictureClickLabel[k].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  }
};

TEST_F(RegionEditor, TheSwitchShowsThePanelAndTheOutlinesAndTakesThemAway) {
  OpenPage();
  ASSERT_FALSE(form->Picture7[58].Visible());
  ASSERT_NE(app.video.form4().FindMenu("RegionEdit"), nullptr);
  app.video.form4().FindMenu("RegionEdit")->RaiseClick();
  EXPECT_EQ(app.reading.RegionEditMode, 1);
  EXPECT_TRUE(form->Picture7[58].Visible());
  for (int k : {0, 1, 3, 9}) EXPECT_EQ(form->PictureClickLabel[k].BorderStyle(), 1) << k;
  EXPECT_EQ(form->Label1[265].Caption(), "10");
  // The panel lies inside the part of the page the frame shows.
  const ui::PictureBox& panel = form->Picture7[58];
  EXPECT_GE(panel.Left() + form->Picture2.Left(), 0);
  EXPECT_LE(panel.Left() + form->Picture2.Left() + panel.Width(), form->Picture7[60].Width());
  // Its own button ends editing; a page click then reads again.
  auto* exit = dynamic_cast<ui::CommandButton*>(form->Find("RegionEditExit"));
  ASSERT_NE(exit, nullptr);
  exit->Click();
  EXPECT_EQ(app.reading.RegionEditMode, 0);
  EXPECT_FALSE(form->Picture7[58].Visible());
  EXPECT_FALSE(form->Label1[266].Visible());
  for (int k : {0, 1, 3, 9}) EXPECT_EQ(form->PictureClickLabel[k].BorderStyle(), 0) << k;
  const int plays = Plays();
  Choose(5);
  EXPECT_GT(Plays(), plays);
}

// Every button of the panel on the chosen word, and the store that follows
// it: the region's numbers always, the underline only once an underline
// button was pressed (an earlier store leaves it empty).
TEST_F(RegionEditor, EveryButtonChangesTheChosenRegionAndStoresIt) {
  OpenPage();
  a().SetRegionEditMode(1);
  Choose(3);
  ASSERT_EQ(app.reading.RegionLabelIndex, 3);
  ui::Label& r = form->PictureClickLabel[3];
  ui::Line& line = form->PictureClickLine[3];
  const struct {
    int index;
    double dw, dh, dx1, dx2, dy1, dy2;
  } steps[] = {
      {38, 30, 0, 0, 0, 0, 0},  {41, -30, 0, 0, 0, 0, 0}, {40, 0, 30, 0, 0, 0, 0},
      {42, 0, -30, 0, 0, 0, 0}, {43, 0, 0, 15, 0, 0, 0},  {45, 0, 0, -15, 0, 0, 0},
      {44, 0, 0, 0, 15, 0, 0},  {46, 0, 0, 0, -15, 0, 0}, {55, 0, 0, 0, 150, 0, 0},
      {47, 0, 0, 0, 0, 15, 0},  {49, 0, 0, 0, 0, -15, 0}, {48, 0, 0, 0, 0, 0, 15},
      {50, 0, 0, 0, 0, 0, -15},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.index);
    const double w = r.Width(), h = r.Height();
    const double x1 = line.X1(), x2 = line.X2(), y1 = line.Y1(), y2 = line.Y2();
    form->Command12[s.index].Click();
    EXPECT_DOUBLE_EQ(r.Width(), w + s.dw);
    EXPECT_DOUBLE_EQ(r.Height(), h + s.dh);
    EXPECT_DOUBLE_EQ(line.X1(), x1 + s.dx1);
    EXPECT_DOUBLE_EQ(line.X2(), x2 + s.dx2);
    EXPECT_DOUBLE_EQ(line.Y1(), y1 + s.dy1);
    EXPECT_DOUBLE_EQ(line.Y2(), y2 + s.dy2);
    const std::string item = Item(1, 3);
    EXPECT_EQ(lesson::Subfield(item, 3),
              lesson::RegionText({r.Left(), r.Top(), r.Width() - 30, r.Height()}));
    // Before the first underline button the store leaves the underline
    // empty, from it on it writes the line.
    EXPECT_EQ(lesson::Subfield(item, 4),
              s.index < 43 ? std::string()
                           : lesson::UnderlineText({line.X1(), line.X2(), line.Y1(), line.Y2()}));
  }
  // "隐藏" puts the line left of the page.
  form->Command12[51].Click();
  EXPECT_EQ(lesson::Subfield(Item(1, 3), 4), "-300/-200/0/0/");
  // Another word stored by a drag now writes its underline too.
  Choose(1);
  EXPECT_NE(lesson::Subfield(Item(1, 1), 4), "");
  // The other sentences are untouched.
  EXPECT_EQ(Item(2, 3), "morning$morning$$2000/2000/900/300$$$");
}

TEST_F(RegionEditor, TheFontButtonsSizeTheRegionToItsWordAndShowTheSize) {
  OpenPage();
  a().SetRegionEditMode(1);
  Choose(7);
  ui::Label& r = form->PictureClickLabel[7];
  // A region read from the file stands for the size its height tells (a
  // line of the fake metrics is 25 times the size high), not the
  // template's small font.
  const double size = r.Height() / 25;
  ASSERT_NE(size, form->PictureClickLabel[0].Font().size);
  form->Command12[37].Click();
  EXPECT_DOUBLE_EQ(r.Font().size, size + 1);
  EXPECT_EQ(form->Label1[271].Caption(), common::NumberText(size + 1));
  EXPECT_EQ(r.Caption(), "");
  // The fake metrics: an ASCII character is ten times the size wide.
  EXPECT_DOUBLE_EQ(r.Width(), 7 * (size + 1) * 10);
  const std::string wide = Item(2, 3);
  form->Command12[39].Click();
  form->Command12[39].Click();
  EXPECT_DOUBLE_EQ(r.Font().size, size - 1);
  EXPECT_DOUBLE_EQ(r.Width(), 7 * (size - 1) * 10);
  EXPECT_NE(Item(2, 3), wide);
  EXPECT_EQ(form->Label1[271].Caption(), common::NumberText(size - 1));
}

// The chosen word's sentence is the one written, even after the learner
// stepped to another sentence; a store followed by a reload at another
// zoom gives the region back at that zoom.
TEST_F(RegionEditor, AStoreGoesToTheChosenWordsSentenceAndSurvivesAReloadAtAnotherZoom) {
  OpenPage();
  a().SetRegionEditMode(1);
  Choose(5);  // "Good", sentence 2
  app.state.sentence.f = 1;
  app.sentence.GoToSentence();
  form->Command12[38].Click();
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(Item(1, 1), "Hello$hello$$1000/1000/600/300$$$");
  EXPECT_EQ(Item(2, 1), "Good$good$$1000/2000/630/300$$$");
  form->Command12[47].Click();
  const std::string stored = Item(2, 1);
  app.state.display.PictureZoomIndex = 1.3;
  app.lesson.LoadData();
  const ui::Label& r = form->PictureClickLabel[5];
  EXPECT_DOUBLE_EQ(r.Left(), 1000 * 1.3);
  EXPECT_DOUBLE_EQ(r.Width(), (630 + 30) * 1.3);
  const lesson::Underline u = lesson::ReadRegionUnderline(lesson::Subfield(stored, 4));
  EXPECT_DOUBLE_EQ(form->PictureClickLine[5].Y1(), u.Y1 * 1.3);
  // Stored again unchanged at 1.3, the numbers stay as they were.
  a().SetRegionEditMode(1);
  Choose(5);
  EXPECT_EQ(Item(2, 1), stored);
}

TEST_F(RegionEditor, ThePanelNamesTheSentenceAndTheNextOne) {
  OpenPage();
  for (long f : {1L, 3L}) {
    app.state.sentence.f = f;
    app.sentence.GoToSentence();
    EXPECT_EQ(form->Label1[269].Caption(), f == 1 ? "Hello Tom" : "Bye");
    EXPECT_EQ(form->Label1[270].Caption(), f == 1 ? "Good morning" : "已经是最后一句");
  }
}

// Without a chosen word the buttons do nothing and write nothing.
TEST_F(RegionEditor, ButtonsWithoutAChosenWordChangeNothing) {
  OpenPage();
  a().SetRegionEditMode(1);
  app.reading.RegionLabelIndex = 0;
  const std::string before = ReadDocument(LessonFile(kCourse, 1));
  for (int i : {37, 38, 43, 51, 55}) form->Command12[i].Click();
  EXPECT_EQ(ReadDocument(LessonFile(kCourse, 1)), before);
}

}  // namespace
